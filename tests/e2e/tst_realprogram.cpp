// The program itself, started as the user starts it, on a desktop with a window manager and
// driven by the keyboard: a new document typed, saved through the Save dialog, the program
// closed, started again with the file, typed into and saved once more; a document that takes
// the keys and Ctrl+S at once after a plug-in run, after a browser preview and after the save
// question of another document that closed; files handed over under the first run's question
// open after its restart.

#include "desktop.h"

#include "shell/core/startup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <utility>

#include <csignal>

using pelapad::testing::Desktop;

namespace {

const QString kTitle = QStringLiteral("Pelapad 1.0");

// The real program starts, loads and saves as a user sees it; on a loaded machine a start with a
// large document alone may take a minute.
constexpr int kProgramWaitMs = 120000;

// The main window's title with that document active.
QString titleWith(const QString &document)
{
    return kTitle + QStringLiteral(" - [") + document + u']';
}

bool activeWindowBecomes(const QString &name)
{
    return QTest::qWaitFor([&] { return Desktop::activeWindowName() == name; }, kProgramWaitMs);
}

// The window of that name brought to the front, as a click on it does (again while a closing
// window lets the window manager hand the activation elsewhere).
bool activate(const QString &name)
{
    return QTest::qWaitFor(
        [&] {
            if (Desktop::activeWindowName() == name)
                return true;
            Desktop::xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), u'^' + QRegularExpression::escape(name) + u'$',
                QStringLiteral("windowactivate") });
            return false;
        },
        kProgramWaitMs);
}

// Answers `count` messages with Return, each a dialog window of its own with that title.
bool answerMessages(int count, const QString &title)
{
    QStringList answered;
    for (int i = 0; i < count; ++i) {
        QString window;
        if (!QTest::qWaitFor(
                [&] {
                    window = Desktop::activeWindow();
                    return !answered.contains(window) && Desktop::isDialog(window)
                        && Desktop::activeWindowName() == title;
                },
                kProgramWaitMs))
            return false;
        answered << window;
        if (!Desktop::key(QStringLiteral("Return")))
            return false;
    }
    return true;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_RealProgram : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QProcess m_program;
    // A copy of the program that is not this test's child (a restart's) may still run.
    bool m_detachedCopy = false;

    // Ends every program that runs for this test's user and is not a child of the test.
    static void endDetachedCopies()
    {
        const QByteArray user = "XDG_RUNTIME_DIR=" + qgetenv("XDG_RUNTIME_DIR");
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &entry : entries) {
            bool number = false;
            const int pid = entry.toInt(&number);
            if (!number || pid == QCoreApplication::applicationPid())
                continue;
            QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
            if (environment.open(QIODevice::ReadOnly)
                && environment.readAll().split('\0').contains(user))
                ::kill(pid, SIGKILL);
        }
    }

    // A user of their own, past the first start, with no tip at start.
    void setUpUser()
    {
        QVERIFY(m_home.isValid());
        for (const char *name :
            { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR" }) {
            const QString folder = m_home.filePath(QString::fromLatin1(name));
            QVERIFY(QDir().mkpath(folder));
            qputenv(name, QFile::encodeName(folder)); // the font check below looks there too
        }
        QVERIFY(QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QSettings settings(
            m_home.filePath(QStringLiteral("XDG_CONFIG_HOME/Pelapad/Pelapad 1.0.ini")),
            QSettings::IniFormat);
        settings.setValue(QStringLiteral("Options/Typing"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("Options/Show Tips at Startup"), QStringLiteral("0"));
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }

    // Starts the program and waits for its main window, past the messages of the start: the one
    // about missing fonts that a machine without the legacy fonts shows, and `messages` more.
    void startProgram(const QStringList &arguments, const QString &document, int messages = 0)
    {
        m_program.setProgram(QStringLiteral(PELAPAD_PROGRAM));
        m_program.setArguments(arguments);
        m_program.setWorkingDirectory(m_home.path());
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start();
        QVERIFY(m_program.waitForStarted());
        if (!pelapad::shell::requiredFontsInstalled(pelapad::shell::fontFolders()))
            ++messages;
        QVERIFY(answerMessages(messages, kTitle));
        QVERIFY2(activeWindowBecomes(titleWith(document)), qPrintable(Desktop::activeWindowName()));
    }

    // The program started on a file of its own that holds text in Tahoma.
    void startOnFile(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\pard\\f0 " + text + '}');
        file.close();
        startProgram({ path }, path);
    }

    void quitProgram()
    {
        QVERIFY(Desktop::key(QStringLiteral("ctrl+q")));
        QVERIFY(m_program.waitForFinished(kProgramWaitMs));
        QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program.exitCode(), 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(Desktop::available() && Desktop::hasWindowManager(),
            "runs under tests/xcb/run-xcb.sh, with xdotool");
        setUpUser();
    }
    void cleanup()
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished();
        }
        if (std::exchange(m_detachedCopy, false))
            endDetachedCopies();
        m_program.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    }

    void typeSaveCloseAndReopen()
    {
        const QString path = m_home.filePath(QStringLiteral("letter.pdz"));
        startProgram({}, QStringLiteral("New Sinhala Document 1"));
        QVERIFY(Desktop::type(QStringLiteral("abc")));
        QVERIFY(Desktop::key(QStringLiteral("ctrl+s")));
        QVERIFY(activeWindowBecomes(QStringLiteral("Save")));
        QVERIFY(Desktop::type(path));
        QVERIFY(Desktop::key(QStringLiteral("Return")));
        QVERIFY(activeWindowBecomes(titleWith(path)));
        QVERIFY(contents(path).contains(" abc}"));
        quitProgram();

        startProgram({ path }, path);
        QVERIFY(Desktop::key(QStringLiteral("ctrl+End")));
        QVERIFY(Desktop::type(QStringLiteral("def")));
        QVERIFY(Desktop::key(QStringLiteral("ctrl+s")));
        QTRY_VERIFY_WITH_TIMEOUT(contents(path).contains(" abcdef}"), kProgramWaitMs);
        quitProgram();
    }

    // The merged text saved by Ctrl+S with no click in between: the frame gives its document
    // back the activation and the keys when the plug-in manager goes. The typing is handed back
    // saved in Romakan and closed there; the manager's Done, which only a click reaches while the
    // plug-in's window is up, is tried in tst_pluginwindow.
    void aPluginRunThenCtrlSWritesTheFile()
    {
        const QString path = m_home.filePath(QStringLiteral("plugin.rtf"));
        startOnFile(path, "amma");
        const QString main = titleWith(path);
        QVERIFY(Desktop::key(QStringLiteral("ctrl+m")));
        QVERIFY(activeWindowBecomes(QStringLiteral("Plugin Manager")));
        QVERIFY(Desktop::key(QStringLiteral("alt+l"))); // Romakan.sdll, the first entry
        // "Load text as Romakan ?": Yes; then the text typed on.
        QVERIFY(answerMessages(1, QStringLiteral("Romakan")));
        QVERIFY(activeWindowBecomes(QStringLiteral("Romakan Plugin For Pelapad 1.0")));
        QVERIFY(Desktop::key(QStringLiteral("ctrl+End")));
        QVERIFY(Desktop::type(QStringLiteral(" thaaththaa")));
        QVERIFY(Desktop::key(QStringLiteral("ctrl+s")));
        QVERIFY(Desktop::key(QStringLiteral("alt+d")));
        QVERIFY2(
            activate(QStringLiteral("Plugin Manager")), qPrintable(Desktop::activeWindowName()));
        QVERIFY(Desktop::key(QStringLiteral("alt+d")));
        QVERIFY2(activeWindowBecomes(main), qPrintable(Desktop::activeWindowName()));
        QVERIFY(Desktop::type(QStringLiteral("Z")));
        QVERIFY(Desktop::key(QStringLiteral("ctrl+s")));
        QTRY_VERIFY_WITH_TIMEOUT(contents(path).contains("dumlorwriter"), kProgramWaitMs);
        // "amma thaaththaa" in the font's codes, and the key typed after.
        QVERIFY(contents(path).contains("am|m w`w~w` Z}"));
        quitProgram();
    }

    // A second document typed in and closed, by its close box or by Ctrl+F4, with No to the
    // save question: the next key goes into the document left, and Ctrl+S saves it with the key.
    void aKeyAfterTheCloseQuestionLandsAndIsSaved_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("close box") << true;
        QTest::newRow("Ctrl+F4") << false;
    }
    void aKeyAfterTheCloseQuestionLandsAndIsSaved()
    {
        QFETCH(bool, closeBox);
        const QString path = m_home.filePath(QStringLiteral("kept.rtf"));
        startOnFile(path, "abc");
        const QString main = titleWith(path);
        QVERIFY(Desktop::type(QStringLiteral("z")));
        QVERIFY(Desktop::key(QStringLiteral("ctrl+n")));
        QVERIFY(QTest::qWaitFor(
            [] { return Desktop::activeWindowName().contains(u"New Sinhala Document"); },
            kProgramWaitMs));
        QVERIFY(Desktop::type(QStringLiteral("x")));
        const QString frame = Desktop::activeWindow();
        if (closeBox) {
            // The maximised document's close box: the last button at the right of the menu bar,
            // just below the frame's top left corner on the screen.
            QProcess info;
            info.start(QStringLiteral("xwininfo"), { QStringLiteral("-id"), frame });
            QVERIFY(info.waitForFinished(30000));
            int x = 0, y = 0, width = 0;
            for (const QString &line :
                QString::fromLocal8Bit(info.readAllStandardOutput()).split(u'\n')) {
                const int value = line.section(u':', 1).trimmed().toInt();
                if (line.contains(u"Absolute upper-left X:"))
                    x = value;
                else if (line.contains(u"Absolute upper-left Y:"))
                    y = value;
                else if (line.trimmed().startsWith(u"Width:"))
                    width = value;
            }
            QVERIFY(width > 0);
            QVERIFY(Desktop::pointAt(QPoint(x + width - 11, y + 9)));
            QVERIFY(Desktop::xdotool({ QStringLiteral("click"), QStringLiteral("1") }));
        } else {
            QVERIFY(Desktop::key(QStringLiteral("ctrl+F4")));
        }
        // "Do you want to save changes made to this document ?": No.
        QVERIFY(QTest::qWaitFor(
            [] { return Desktop::isDialog(Desktop::activeWindow()); }, kProgramWaitMs));
        QVERIFY(Desktop::key(QStringLiteral("alt+n")));
        QVERIFY2(activeWindowBecomes(main), qPrintable(Desktop::activeWindowName()));
        QVERIFY(Desktop::type(QStringLiteral("q")));
        QVERIFY(Desktop::key(QStringLiteral("ctrl+s")));
        QVERIFY(QTest::qWaitFor([&] { return contents(path).contains("zq"); }, kProgramWaitMs));
        QVERIFY(contents(path).contains("zqabc"));
        quitProgram();
    }

    void aBrowserPreviewThenCtrlSWritesTheFile()
    {
        // A desktop without a web browser, whatever this machine has.
        const QString bin = m_home.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        QFile opener(bin + QStringLiteral("/xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nexit 3\n");
        opener.close();
        QVERIFY(opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(
            QStringLiteral("PATH"), bin + u':' + environment.value(QStringLiteral("PATH")));
        m_program.setProcessEnvironment(environment);
        const QString path = m_home.filePath(QStringLiteral("preview.rtf"));
        startOnFile(path, "page");
        const QString main = titleWith(path);
        // File > Preview In Web Browser, the ninth item.
        QVERIFY(Desktop::key(QStringLiteral("alt+f")));
        for (int i = 0; i < 8; ++i)
            QVERIFY(Desktop::key(QStringLiteral("Down")));
        QVERIFY(Desktop::key(QStringLiteral("Return")));
        // "This may take a few moments !", then the one that says no browser took the page.
        QVERIFY(answerMessages(2, kTitle));
        QVERIFY(activeWindowBecomes(main));
        QVERIFY(Desktop::key(QStringLiteral("ctrl+End")));
        QVERIFY(Desktop::type(QStringLiteral(" seen")));
        QVERIFY(Desktop::key(QStringLiteral("ctrl+s")));
        QTRY_VERIFY_WITH_TIMEOUT(contents(path).contains("page seen}"), kProgramWaitMs);
        quitProgram();
    }

    // Its undo is off above 500 KB: the message says so at the load, before the user types,
    // and no key typed afterwards is lost to it.
    void aLargeDocumentWarnsAtItsLoadAndKeepsEveryKey()
    {
        const QString path = m_home.filePath(QStringLiteral("large.rtf"));
        QFile large(path);
        QVERIFY(large.open(QIODevice::WriteOnly));
        large.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\pard\\f0 ");
        for (int i = 0; i < 60 * 1024; ++i)
            large.write("word word ");
        large.write("}");
        large.close();
        startProgram({ path }, path, 1);
        QVERIFY(Desktop::key(QStringLiteral("ctrl+Home")));
        QVERIFY(Desktop::type(QStringLiteral("typed at once ")));
        QVERIFY(Desktop::key(QStringLiteral("ctrl+s")));
        QTRY_VERIFY_WITH_TIMEOUT(
            contents(path).contains("typed at once word word"), kProgramWaitMs);
        QCOMPARE(Desktop::activeWindowName(), titleWith(path));
        quitProgram();
    }

    // The first run's question answered Yes while two files were handed over under it: the copy
    // that starts after the restart opens them both.
    void aRestartAtTheFirstRunOpensTheFilesHandedOverUnderItsQuestion()
    {
        QSettings settings(
            m_home.filePath(QStringLiteral("XDG_CONFIG_HOME/Pelapad/Pelapad 1.0.ini")),
            QSettings::IniFormat);
        settings.setValue(QStringLiteral("Options/Typing"), QStringLiteral("0"));
        settings.sync();
        m_program.setProgram(QStringLiteral(PELAPAD_PROGRAM));
        m_program.setArguments({});
        m_program.setWorkingDirectory(m_home.path());
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start();
        QVERIFY(m_program.waitForStarted());
        // "… Do you want to restart Pelapad now ?", over the lesson it opened.
        QString question;
        QVERIFY(QTest::qWaitFor(
            [&] {
                question = Desktop::activeWindow();
                return Desktop::isDialog(question) && Desktop::activeWindowName() == kTitle;
            },
            kProgramWaitMs));
        QStringList files;
        for (const char *name : { "first.rtf", "second.rtf" }) {
            files << m_home.filePath(QString::fromLatin1(name));
            QFile file(files.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\\rtf1\\ansi handed over}");
        }
        for (const QString &file : std::as_const(files)) {
            QProcess later;
            later.setWorkingDirectory(m_home.path());
            later.start(QStringLiteral(PELAPAD_PROGRAM), { file });
            QVERIFY(later.waitForFinished(kProgramWaitMs));
            QCOMPARE(later.exitCode(), 0); // handed over
        }
        // The fonts the lesson asks for, installed before the restart that makes them seen.
        const QString fonts = m_home.filePath(QStringLiteral("HOME/.fonts"));
        QVERIFY(QDir().mkpath(fonts));
        for (const char *font : { "AKBN1.ttf", "AKBN1S.ttf" })
            QVERIFY(QFile(fonts + u'/' + QString::fromLatin1(font)).open(QIODevice::WriteOnly));
        QCOMPARE(Desktop::activeWindow(), question);
        QVERIFY(Desktop::key(QStringLiteral("Return"))); // Yes
        QVERIFY(m_program.waitForFinished(kProgramWaitMs));
        QCOMPARE(m_program.exitCode(), 0);

        // The new copy, not a child of this test, with both files.
        const QString recent = m_home.filePath(QStringLiteral("XDG_DATA_HOME/Pelapad/recent.txt"));
        const auto opened = [&] {
            const QByteArray list = contents(recent);
            return std::all_of(files.begin(), files.end(),
                [&](const QString &file) { return list.contains(QFile::encodeName(file)); });
        };
        m_detachedCopy = true;
        QVERIFY(QTest::qWaitFor(
            [&] {
                return opened()
                    && (Desktop::activeWindowName() == titleWith(files[0])
                        || Desktop::activeWindowName() == titleWith(files[1]));
            },
            kProgramWaitMs));
        const std::optional<QString> pid = Desktop::xdotool(
            { QStringLiteral("getactivewindow"), QStringLiteral("getwindowpid") });
        QVERIFY(pid && pid->trimmed().toInt() > 0);
        QVERIFY(Desktop::key(QStringLiteral("ctrl+q")));
        QVERIFY(QTest::qWaitFor(
            [&] { return ::kill(pid->trimmed().toInt(), 0) != 0; }, kProgramWaitMs));
        m_detachedCopy = false;
    }
};

QTEST_GUILESS_MAIN(tst_RealProgram)
#include "tst_realprogram.moc"
