// The program itself, started as the user starts it, on a desktop with a window manager and
// driven by the keyboard: a new document typed, saved through the Save dialog, the program
// closed, started again with the file, typed into and saved once more.

#include "desktop.h"

#include "shell/core/startup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using pelapad::testing::Desktop;

namespace {

const QString kTitle = QStringLiteral("Pelapad 1.0");

// The real program starts, loads and saves as a user sees it; on a loaded machine a start with a
// large document alone may take a minute.
constexpr int kProgramWaitMs = 120000;

bool activeWindowBecomes(const QString &name)
{
    return QTest::qWaitFor([&] { return Desktop::activeWindowName() == name; }, kProgramWaitMs);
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
        QStringList answered;
        for (int i = 0; i < messages; ++i) {
            // Each message is a dialog window of its own, titled as the program.
            QString window;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    window = Desktop::activeWindow();
                    return !answered.contains(window) && Desktop::isDialog(window)
                        && Desktop::activeWindowName() == kTitle;
                },
                kProgramWaitMs));
            answered << window;
            QVERIFY(Desktop::key(QStringLiteral("Return")));
        }
        QVERIFY2(activeWindowBecomes(kTitle + QStringLiteral(" - [") + document + u']'),
            qPrintable(Desktop::activeWindowName()));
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
        QVERIFY(activeWindowBecomes(kTitle + QStringLiteral(" - [") + path + u']'));
        QVERIFY(contents(path).contains(" abc}"));
        quitProgram();

        startProgram({ path }, path);
        QVERIFY(Desktop::key(QStringLiteral("ctrl+End")));
        QVERIFY(Desktop::type(QStringLiteral("def")));
        QVERIFY(Desktop::key(QStringLiteral("ctrl+s")));
        QTRY_VERIFY_WITH_TIMEOUT(contents(path).contains(" abcdef}"), kProgramWaitMs);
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
        QCOMPARE(Desktop::activeWindowName(), kTitle + QStringLiteral(" - [") + path + u']');
        quitProgram();
    }
};

QTEST_GUILESS_MAIN(tst_RealProgram)
#include "tst_realprogram.moc"
