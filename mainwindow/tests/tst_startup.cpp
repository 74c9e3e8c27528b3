#include "document/forms/frmdocument.h"
#include "mainwindow/forms/startup.h"
#include "mainwindow/tests/framefixture.h"
#include "platform/program/wholefile.h"
#include "shell/forms/frmchoose.h"
#include "shell/forms/frmstart.h"
#include "shell/forms/frmtip.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>

using namespace pelapad;
using mainwindow::StartUp;
using mainwindow::SystemFacts;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
namespace keys = platform::keys;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kTitle = QStringLiteral("Pelapad 1.0");

// Message boxes that stay open, their loop running as a real box's does, until `closes` says
// so: as while the user reads one.
struct HeldMessages : platform::FakeDialogPresenter
{
    std::function<bool()> closes;
    int open = 0;
    int mostOpen = 0;

    using FakeDialogPresenter::msgBox;
    platform::MsgAnswer msgBox(const platform::MessageRequest &request) override
    {
        const platform::MsgAnswer answer = FakeDialogPresenter::msgBox(request);
        mostOpen = std::max(mostOpen, ++open);
        if (closes && !closes()) {
            // An event loop of its own, as a box's exec() runs.
            QEventLoop loop;
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, &loop, [this, &loop] {
                if (closes())
                    loop.quit();
            });
            look.start(20);
            QTimer::singleShot(60000, &loop, &QEventLoop::quit); // only against a hang
            // A real box posts events of its own as it shows, and only then do calls queued
            // before it (hand-offs that came together) run in its loop; this one shows nothing.
            QCoreApplication::postEvent(&loop, new QEvent(QEvent::None));
            loop.exec();
        }
        --open;
        return answer;
    }
};

// The files a "Finish current task" message names, one a line after a blank line.
QStringList namedFiles(const QString &prompt)
{
    const qsizetype start = prompt.indexOf(QStringLiteral("\r\n\r\n"));
    return start < 0 ? QStringList() : prompt.mid(start + 4).split(QStringLiteral("\r\n"));
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The captions of the documents open in a main window's area, in its order.
QStringList openCaptions(const QMdiArea *area)
{
    QStringList open;
    for (QMdiSubWindow *sub : area->subWindowList())
        if (auto *doc = qobject_cast<document::frmDocument *>(sub->widget()))
            open << doc->Caption();
    return open;
}

} // namespace

class tst_StartUp : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

private:
    SystemFacts m_facts;
    std::unique_ptr<StartUp> m_startUp;
    QProcess *m_later = nullptr;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString configRoot() const { return path(QStringLiteral("config")); }

    StartUp &instance(const QString &commandLine = {})
    {
        m_startUp = std::make_unique<StartUp>(m_context, m_services, commandLine, m_facts);
        return *m_startUp;
    }
    // Instance A as a start without a file leaves it: main window up, no document open.
    StartUp &running()
    {
        StartUp &a = instance();
        a.Main();
        a.startWindow()->Timer1()->fireForTest();
        return a;
    }
    // Starts the program again with args and lets this instance run until that start ended.
    int laterStart(const QStringList &args, const QString &folder = {})
    {
        QProcess later;
        later.setWorkingDirectory(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configRoot());
        later.setProcessEnvironment(env);
        QEventLoop loop;
        connect(&later, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit); // only against a hang
        later.start(QStringLiteral(PELAPAD_EXE), args);
        if (!later.waitForStarted())
            return -1;
        m_later = &later;
        loop.exec();
        m_later = nullptr;
        if (later.state() != QProcess::NotRunning) {
            later.kill();
            later.waitForFinished();
            return -2;
        }
        return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -3;
    }
    // The program's own event loop, run until the program ends as it does (or a minute passes).
    static bool runUntilTheProgramEnds()
    {
        QTimer hang;
        connect(&hang, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        hang.start(120000);
        const int code = QCoreApplication::exec();
        // Quits that came as the last window closed, for a loop that has gone.
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
        return code == 0;
    }
    QString documentFile(const char *name)
    {
        const QString file = path(QString::fromLatin1(name));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write("{\\rtf1\\ansi handed over}");
        return file;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // The instance sockets, this one's and the later starts', stay in the test's folder.
        const QString runtime = path(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        platform::setProgramFolderForTesting(path(QStringLiteral("Pelapad")));
        QDir().mkpath(path(QStringLiteral("Pelapad")));
        platform::setSettingsRootForTesting(configRoot());
        platform::setExecutableFileNameForTesting(QStringLiteral("pelapad"));
        platform::writeSetting(keys::Typing, QStringLiteral("1"));
        platform::writeSetting(keys::OpenNewWindow, QStringLiteral("0"));
        resetDialogs();
        resetServices();
        // A system that meets every recommendation.
        QDir().mkpath(path(QStringLiteral("fonts")));
        QFile(path(QStringLiteral("fonts/AKBN1.ttf"))).open(QIODevice::WriteOnly);
        QFile(path(QStringLiteral("fonts/AKBN1S.ttf"))).open(QIODevice::WriteOnly);
        m_facts = SystemFacts { QSize(1024, 768), { path(QStringLiteral("fonts")) } };
    }
    void cleanup()
    {
        m_startUp.reset();
        tearDownFrame();
        platform::setExecutableFileNameForTesting({});
    }

    void firstStartMakesFoldersAndOpensTheCommandLineFile()
    {
        const QString file = documentFile("letter.rtf");
        StartUp &a = instance(file);
        a.Main();
        for (const char *folder : { "Temp", "Plugins", "My Sinhala Documents" })
            QVERIFY2(
                QFileInfo(path(QStringLiteral("Pelapad/") + QString::fromLatin1(folder))).isDir(),
                folder);
        QVERIFY(a.startWindow()->isVisible());
        QCOMPARE(platform::readSetting(keys::InstanceHWnd), a.server().id());
        QPointer<shell::frmStart> start = a.startWindow();
        start->Timer1()->fireForTest();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!start);
        QVERIFY(a.mainWindow() && a.mainWindow()->isVisible());
        QCOMPARE(m_context.frame, static_cast<platform::MainFrame *>(a.mainWindow()));
        QCOMPARE(a.mainWindow()->Timer(1)->Tag(), file);
        // The 1 ms timer may already have run while the main window let events through.
        QTRY_VERIFY(
            a.mainWindow()->ActiveForm() && a.mainWindow()->ActiveForm()->Caption() == file);
        QCOMPARE(readAll(path(QStringLiteral("Pelapad/recent.txt"))), file.toLatin1() + "\r\n");
        QVERIFY(m_dialogs.messages().isEmpty()); // 1024 x 768 and both fonts pass
    }

    // A start-up window slow to show (a loaded machine, a cold start, a remote display): its show()
    // runs events before the event loop does, and the start must not run in there. It runs from
    // the event loop once show() has returned, with the window up until then.
    void aStartUpWindowSlowToShowStartsOnceItIsUp()
    {
        // Holds the window's showing longer than its timer, as a loaded machine does.
        struct SlowShow : QObject
        {
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Show
                    && watched->objectName() == QStringLiteral("frmStart")) {
                    const auto *start = static_cast<shell::frmStart *>(watched);
                    const int hold = start->Timer1()->Interval() + 500;
                    QThread::msleep(static_cast<unsigned long>(hold));
                }
                return false;
            }
        } slowShow;
        qApp->installEventFilter(&slowShow);
        const QString file = documentFile("letter.rtf");
        StartUp &a = instance(file);
        bool mainReturned = false;
        bool startedUnderMain = false;
        bool startUpWindowUp = false;
        connect(&a, &StartUp::mainCreated, this, [&] {
            startedUnderMain = !mainReturned;
            startUpWindowUp = a.startWindow() && a.startWindow()->isVisible();
        });
        a.Main();
        mainReturned = true;
        qApp->removeEventFilter(&slowShow);
        QVERIFY(!startedUnderMain);
        QVERIFY(!a.mainWindow());
        QPointer<shell::frmStart> start = a.startWindow();
        QVERIFY(start && start->isVisible());
        QCOMPARE(start->ProgressBar1()->value(), 0); // its strip starts with it too
        QTRY_VERIFY_WITH_TIMEOUT(a.mainWindow(), 60000);
        QVERIFY(!startedUnderMain);
        QVERIFY(startUpWindowUp);
        QTRY_VERIFY(!start);
        QTRY_VERIFY(
            a.mainWindow()->ActiveForm() && a.mainWindow()->ActiveForm()->Caption() == file);
        QVERIFY(m_dialogs.messages().isEmpty());
    }

    // While the start-up questions are up, every window of the program that the desktop lists
    // as a task of its own (the window switcher, the task bar) has a title; the start-up window
    // behind them is none.
    void everyWindowUpWhileTheStartUpAsksHasATitle()
    {
        m_facts.fontFolders = { path(QStringLiteral("no-fonts")) }; // the requirement message
        HeldMessages held;
        m_context.dialogs = &held;
        QStringList untitled;
        bool asked = false;
        held.closes = [&] {
            asked = true;
            for (const QWidget *w : QApplication::topLevelWidgets()) {
                const Qt::WindowType type = w->windowType();
                if (w->isVisible() && w->windowTitle().isEmpty() && type != Qt::SplashScreen
                    && type != Qt::Popup && type != Qt::ToolTip)
                    untitled << w->objectName();
            }
            return true;
        };
        StartUp &a = instance();
        a.Main();
        QVERIFY(a.startWindow()->isVisible());
        a.startWindow()->Timer1()->fireForTest();
        QVERIFY(asked);
        QCOMPARE(untitled, QStringList());
        m_startUp.reset();
    }

    void requirementMessageListsOnlyTheFailedChecks_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("fonts");
        QTest::addColumn<QString>("failed");
        const QString screen
            = QStringLiteral("> Screen area must be 1024x768 pixels or higher.\r\n\r\n");
        const QString fonts = QStringLiteral("> DuderuVud or Supplement Font Missing !\r\n\r\n"
                                             "Use the [ HELP > Links > Download Fonts ] page to\r\n"
                                             "Download and Install The Fonts Pack.\r\n\r\n");
        QTest::newRow("screen") << QSize(1024, 700) << true << screen;
        QTest::newRow("fonts") << QSize(1280, 1024) << false << fonts;
        QTest::newRow("both") << QSize(800, 600) << false << screen + fonts;
    }
    void requirementMessageListsOnlyTheFailedChecks()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, fonts);
        QFETCH(QString, failed);
        m_facts.screen = screen;
        if (!fonts)
            m_facts.fontFolders = { path(QStringLiteral("no-fonts")) };
        instance().InitApplication();
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].prompt,
            QStringLiteral("Your System does not meet the recommended settings\r\n"
                           "to run Pelapad 1.0\r\n\r\n")
                + failed + QStringLiteral("See Documentation For More Info."));
        QCOMPARE(messages[0].icon, MsgIcon::Information);
        QCOMPARE(messages[0].buttons, MsgButtons::OKOnly);
        QCOMPARE(messages[0].title, kTitle);
    }

    // A save in place stopped dead part-way (the program killed at a chosen byte): the file is
    // spliced, and the next start offers its old contents back, naming the file and the copy.
    // The file stays as it is until the user answers; the question does not come back.
    void aStartOffersBackTheContentsThatAWriteInPlaceStoppedByACrashKept_data()
    {
        QTest::addColumn<bool>("putBack");
        QTest::newRow("put back") << true;
        QTest::newRow("kept as it is") << false;
    }
    void aStartOffersBackTheContentsThatAWriteInPlaceStoppedByACrashKept()
    {
        QFETCH(bool, putBack);
        // A name that leaves no room for a temporary one beside it is written in place, for
        // root too.
        const QString file = path(QString(251, u'k') + QStringLiteral(".rtf"));
        const QByteArray old = "{\\rtf1 " + QByteArray(300000, 'o') + "}";
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        f.close();
        const QString newer = path(QStringLiteral("newer.rtf"));
        QFile n(newer);
        QVERIFY(n.open(QIODevice::WriteOnly) && n.write(QByteArray(500000, 'n')) == 500000);
        n.close();
        QProcess writer;
        writer.start(QStringLiteral(CRASHWRITE_EXE),
            { platform::dataFolder(), file, newer, QStringLiteral("120000") });
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        const QByteArray spliced = readAll(file);
        QVERIFY(spliced.startsWith(QByteArray(120000, 'n'))
            && spliced.mid(120000, old.size() - 120000) == old.mid(120000));
        const QString copyFolder = platform::dataFolder() + QStringLiteral("/Kept Copies");
        const QStringList kept = QDir(copyFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(kept.size(), 1);
        const QString copy = copyFolder + u'/' + kept[0] + u'/' + QFileInfo(file).fileName();

        HeldMessages held;
        m_context.dialogs = &held;
        QByteArray whileAsked;
        held.closes = [&] {
            whileAsked = readAll(file);
            return true;
        };
        held.answerMessage(putBack ? MsgAnswer::Yes : MsgAnswer::No);
        running();
        const auto messages = held.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].prompt,
            file
                + QStringLiteral("\r\nWas being written over in place when the program stopped: "
                                 "it may hold part of the new text and part of the old.\r\nIts "
                                 "contents from before that save are kept in:\r\n")
                + copy
                + QStringLiteral("\r\nDo you want to put those contents back ?\r\nClick No to "
                                 "keep the file as it is; the copy is then deleted."));
        QCOMPARE(messages[0].icon, MsgIcon::Exclamation);
        QCOMPARE(messages[0].buttons, MsgButtons::YesNo);
        QCOMPARE(messages[0].title, kTitle);
        QVERIFY(whileAsked == spliced);
        QVERIFY(readAll(file) == (putBack ? old : spliced));
        QVERIFY(!QFileInfo::exists(copy));
        QCOMPARE(QDir(copyFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());

        // Asked once.
        m_startUp.reset();
        held.clear();
        running();
        QCOMPARE(held.messages().size(), 0);
        m_startUp.reset();
        m_context.dialogs = &m_dialogs;
    }

    void runningFromTheRootFolderIsRefused()
    {
        platform::setProgramFolderForTesting(QStringLiteral("/"));
        StartUp &a = instance();
        QSignalSpy ended(&a, &StartUp::ended);
        a.InitApplication();
        QCOMPARE(ended.size(), 1);
        QVERIFY(!a.mainWindow());
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages()[0].prompt,
            QStringLiteral(
                "You Should Run Pelapad 1.0 Inside A Folder. Install this to a new folder and run "
                "again !\r\nCureent Path Is : /"));
    }

    void aFirstRunThatClosedTheProgramEndsIt()
    {
        platform::writeSetting(keys::Typing, QStringLiteral("0"));
        m_dialogs.answerMessage(platform::MsgAnswer::Yes); // restart now
        // The lesson the first run opens, as the program folder holds it.
        QVERIFY(QFile::copy(QStringLiteral(PELAPAD_TEST_DATA "/../../../data/typing.pdz"),
            platform::programFile(u"typing.pdz")));
        StartUp &a = instance(QStringLiteral("/d/a.rtf"));
        QSignalSpy ended(&a, &StartUp::ended);
        a.InitApplication();
        QCOMPARE(ended.size(), 1);
        QVERIFY(!a.mainWindow()->isVisible());
        QVERIFY(!a.mainWindow()->Timer(1)->Enabled());
        QCOMPARE(m_dialogs.messages().size(), 1);
    }

    // A start that ends before its main window takes files keeps every file handed over
    // meanwhile: their starts were answered and have gone. Run from the root folder, it names
    // them while its message can be read. Its first run closed the program (restart chosen): the
    // close quits the program and a message would close unread, so the copy that starts after it
    // opens them. Both end inside a running event loop, as the program does.
    void aStartThatEndsKeepsTheFilesHandedOverMeanwhile_data()
    {
        QTest::addColumn<bool>("fromRoot");
        QTest::newRow("runs from the root folder") << true;
        QTest::newRow("first run closed the program") << false;
    }
    void aStartThatEndsKeepsTheFilesHandedOverMeanwhile()
    {
        QFETCH(bool, fromRoot);
        HeldMessages held;
        m_context.dialogs = &held;
        if (fromRoot) {
            platform::setProgramFolderForTesting(QStringLiteral("/"));
        } else {
            platform::writeSetting(keys::Typing, QStringLiteral("0"));
            held.answerMessage(MsgAnswer::Yes); // restart now
            QVERIFY(QFile::copy(QStringLiteral(PELAPAD_TEST_DATA "/../../../data/typing.pdz"),
                platform::programFile(u"typing.pdz")));
        }
        StartUp &a = instance();
        a.Main();
        QSignalSpy handed(&a.server(), &platform::InstanceServer::InstanceMessage);
        QSignalSpy ended(&a, &StartUp::ended);
        connect(
            &a, &StartUp::ended, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        // In the order of their names: the starts may come in either order.
        const QStringList files { documentFile("first.rtf"), documentFile("second.rtf") };
        std::vector<std::unique_ptr<QProcess>> later;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configRoot());
        for (const QString &file : files) {
            later.push_back(std::make_unique<QProcess>());
            later.back()->setProcessEnvironment(env);
            later.back()->start(QStringLiteral(PELAPAD_EXE), { file });
        }
        // The start's first message stays open until the later starts have handed their files
        // over and gone.
        bool namedBeforeTheEnd = false;
        held.closes = [&] {
            if (held.messages().size() == 2)
                namedBeforeTheEnd = ended.isEmpty();
            return handed.size() == files.size()
                && std::all_of(later.begin(), later.end(),
                    [](const auto &start) { return start->state() == QProcess::NotRunning; });
        };
        QTimer::singleShot(0, a.startWindow(), [&a] { a.startWindow()->Timer1()->fireForTest(); });
        QVERIFY(runUntilTheProgramEnds());
        QCOMPARE(ended.size(), 1);
        for (const auto &start : later) {
            QCOMPARE(start->exitStatus(), QProcess::NormalExit);
            QCOMPARE(start->exitCode(), 0);
        }
        QVERIFY(!a.mainWindow() || !a.mainWindow()->isVisible());
        auto messages = held.messages();
        if (fromRoot) {
            QCOMPARE(messages.size(), 2);
            QVERIFY(messages[1].prompt.startsWith(
                QStringLiteral("Finish current task before opening new file !\r\n\r\n")));
            QCOMPARE(sorted(namedFiles(messages[1].prompt)), files);
            QCOMPARE(messages[1].icon, MsgIcon::Information);
            QCOMPARE(messages[1].title, kTitle);
            // Before the program is told to end: it would take the message down with it.
            QVERIFY(namedBeforeTheEnd);
            QVERIFY(m_restart.toOpen.isEmpty());
        } else {
            QCOMPARE(messages.size(), 1); // the question alone
            QCOMPARE(m_restart.requests, 1);
            QCOMPARE(sorted(m_restart.toOpen), files);
        }

        // One that comes while the program ends is kept the same way.
        const QString last = documentFile("last.rtf");
        a.WindowProc(last);
        messages = held.messages();
        if (fromRoot) {
            QCOMPARE(messages.size(), 3);
            QCOMPARE(namedFiles(messages[2].prompt), QStringList { last });
        } else {
            QCOMPARE(messages.size(), 1);
            QCOMPARE(m_restart.toOpen.size(), 3);
            QCOMPARE(m_restart.toOpen.last(), last);
        }
        QVERIFY(!QFile::exists(path(QStringLiteral("Pelapad/recent.txt"))));
        m_startUp.reset();
        m_context.dialogs = &m_dialogs;
    }

    // A copy whose main window closes takes no more files, and loses none it took: one that waits
    // for the main window to be free opens in the copy that starts after it, and a start that
    // comes while it ends (here under its clipboard question) is not answered, so it runs on its
    // own.
    void aCopyThatEndsTakesNoMoreFilesAndLosesNone()
    {
        HeldMessages held;
        m_context.dialogs = &held;
        StartUp &a = running();
        mainwindow::frmMain *main = a.mainWindow();
        // Busy with a task of its own (and then closed by the session, say).
        main->enabledLock().take();
        const QString promised = documentFile("promised.rtf");
        a.WindowProc(promised, true);
        // A large clipboard: the close asks whether to clear it.
        QGuiApplication::clipboard()->setText(QString(2000, u'a'));
        held.answerMessage(MsgAnswer::No);
        QProcess later;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configRoot());
        later.setProcessEnvironment(env);
        // The question stays open until a start made under it has ended.
        bool started = false;
        held.closes = [&] {
            if (!std::exchange(started, true))
                later.start(QStringLiteral(INSTANCE_HELPER), { documentFile("late.rtf") });
            return later.state() == QProcess::NotRunning;
        };
        QTimer::singleShot(0, main, [main] { main->close(); });
        QVERIFY(runUntilTheProgramEnds());
        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.exitCode(), 3); // found no copy to take it
        QCOMPARE(m_restart.toOpen, QStringList { promised });
        QVERIFY(openCaptions(main->findChild<QMdiArea *>()).isEmpty());
        QCOMPARE(held.messages().size(), 1); // the clipboard question alone
        m_startUp.reset();
        m_context.dialogs = &m_dialogs;
    }

    void tipShowsWithDefaultsOnlyWithoutAFile()
    {
        for (const bool withFile : { false, true }) {
            shell::frmStart start(withFile ? QStringLiteral("/d/a.rtf") : QString());
            QSignalSpy tips(&start, &shell::frmStart::ShowTip);
            QSignalSpy inits(&start, &shell::frmStart::InitApplication);
            start.Timer1()->fireForTest();
            start.Timer1()->fireForTest();
            QCOMPARE(inits.size(), 1);
            QCOMPARE(tips.size(), withFile ? 0 : 1);
            QVERIFY(!start.Timer2()->Enabled());
        }
        platform::writeSetting(keys::ShowTipsAtStartupFile, QStringLiteral("1"));
        shell::frmStart start(QStringLiteral("/d/a.rtf"));
        QSignalSpy tips(&start, &shell::frmStart::ShowTip);
        start.Timer1()->fireForTest();
        QCOMPARE(tips.size(), 1);
    }

    void startWithoutAFileShowsTheTipWindow_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("withTips");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("no file, no Tips.TXT")
            << false << false << true << QStringLiteral("That the Tips.TXT file was not found? ");
        QTest::newRow("no file, Tips.TXT") << false << true << true << QStringLiteral("Tip one.");
        QTest::newRow("file") << true << true << false << QString();
    }
    void startWithoutAFileShowsTheTipWindow()
    {
        QFETCH(bool, withFile);
        QFETCH(bool, withTips);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        if (withTips) {
            QFile tips(path(QStringLiteral("Pelapad/Tips.TXT")));
            QVERIFY(tips.open(QIODevice::WriteOnly));
            tips.write("Tip one.\r\n");
        }
        StartUp &a = instance(withFile ? documentFile("letter.rtf") : QString());
        a.Main();
        a.startWindow()->Timer1()->fireForTest();
        QCoreApplication::processEvents();
        QCOMPARE(a.tipWindow() != nullptr, shown);
        if (!shown)
            return;
        QVERIFY(a.tipWindow()->isVisible());
        QCOMPARE(a.tipWindow()->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText(),
            text);
        // OK with nothing being edited brings up the start chooser.
        QTest::mouseClick(
            a.tipWindow()->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QVERIFY(a.mainWindow()->frmChooseForm() && a.mainWindow()->frmChooseForm()->isVisible());
    }

    void tipOKAsksForTheChooserOnlyWhenNothingIsEdited_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("chooser");
        QTest::newRow("no document") << QString() << false << true;
        QTest::newRow("empty document") << QStringLiteral("") << false << true;
        QTest::newRow("document with text") << QStringLiteral("x") << false << false;
        QTest::newRow("main window disabled") << QString() << true << false;
    }
    void tipOKAsksForTheChooserOnlyWhenNothingIsEdited()
    {
        QFETCH(QString, document);
        QFETCH(bool, disabled);
        QFETCH(bool, chooser);
        StartUp &a = running();
        if (!document.isNull())
            a.mainWindow()->LoadNewDoc()->rtfText()->setText(document);
        if (disabled)
            a.mainWindow()->enabledLock().take();
        QPointer<shell::frmTip> tip = new shell::frmTip(m_context);
        tip->Show();
        QSignalSpy chooserAsked(tip.data(), &shell::frmTip::ShowChooser);
        QTest::mouseClick(tip->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QCOMPARE(chooserAsked.size(), chooser ? 1 : 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!tip);
        if (disabled)
            a.mainWindow()->enabledLock().release();
    }

    void progressFillsInFifteenStepsShortOfTheEnd()
    {
        shell::frmStart start { QString() };
        QCOMPARE(start.Timer2()->Interval(), 15);
        QCOMPARE(start.Timer1()->Interval(), 800);
        int steps = 0;
        double last = start.progress();
        while (start.Timer2()->fireForTest()) {
            if (start.progress() > last)
                ++steps;
            last = start.progress();
        }
        QCOMPARE(steps, 15);
        QVERIFY(start.progress() < 100);
        QCOMPARE(start.ProgressBar1()->value(), 99);
    }

    void laterStartHandsItsFileToTheRunningInstance()
    {
        StartUp &a = running();
        const QString file = documentFile("other.rtf");
        QCOMPARE(laterStart({ file }), 0);
        QTRY_VERIFY(a.mainWindow()->ActiveForm());
        QCOMPARE(a.mainWindow()->ActiveForm()->Caption(), file);
        QCOMPARE(readAll(path(QStringLiteral("Pelapad/recent.txt"))), file.toLatin1() + "\r\n");

        // Without a file: nothing opens.
        QSignalSpy handed(&a.server(), &platform::InstanceServer::InstanceMessage);
        QCOMPARE(laterStart({}), 0);
        QTRY_COMPARE(handed.size(), 1);
        QCOMPARE(a.mainWindow()->mdiArea()->subWindowList().size(), 1);
    }

    void laterStartKeepsItsNameWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("quote inside") << QStringLiteral("quote\".rtf") << true;
        QTest::newRow("line break") << QStringLiteral("two\nlines.rtf") << false;
    }
    void laterStartKeepsItsNameWhole()
    {
        QFETCH(QString, name);
        QFETCH(bool, remembered);
        StartUp &a = running();
        const QString file = path(name);
        testing::writeAll(file, "{\\rtf1\\ansi handed over}");
        QCOMPARE(laterStart({ file }), 0);
        QTRY_VERIFY(a.mainWindow()->ActiveForm());
        QCOMPARE(a.mainWindow()->ActiveForm()->Caption(), file);
        QCOMPARE(a.mainWindow()->ActiveForm()->rtfText()->text(), QStringLiteral("handed over"));
        // The list holds one path a line: a name with a line break would make two false ones.
        QCOMPARE(readAll(path(QStringLiteral("Pelapad/recent.txt"))),
            remembered ? file.toUtf8() + "\r\n" : QByteArray());
        QVERIFY(m_dialogs.messages().isEmpty());
    }

    void aFileThatCannotBeOpenedIsReportedAsFileOpenReportsIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("laterStart");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing, first start")
            << QStringLiteral("missing.rtf") << false << QString();
        QTest::newRow("missing, later start") << QStringLiteral("missing.rtf") << true << QString();
        QTest::newRow("a folder, first start") << QStringLiteral("Pelapad") << false << QString();
        QTest::newRow("a folder, later start") << QStringLiteral("Pelapad") << true << QString();
        // Opening one for reading would hold the program until something wrote into it.
        const QString notAFile = platform::notAFileText();
        QTest::newRow("a named pipe, first start") << QStringLiteral("p.rtf") << false << notAFile;
        QTest::newRow("a named pipe, later start") << QStringLiteral("p.rtf") << true << notAFile;
        QTest::newRow("a device, later start") << QStringLiteral("/dev/null") << true << notAFile;
    }
    void aFileThatCannotBeOpenedIsReportedAsFileOpenReportsIt()
    {
        QFETCH(QString, name);
        QFETCH(bool, laterStart);
        QFETCH(QString, reason);
        const QString file = name.startsWith(u'/') ? name : path(name);
        if (name == u"p.rtf")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        StartUp *a = nullptr;
        if (laterStart) {
            a = &running();
            QCOMPARE(this->laterStart({ file }), 0);
        } else {
            a = &instance(file);
            a->Main();
            a->startWindow()->Timer1()->fireForTest();
        }
        QTRY_COMPARE(m_dialogs.messages().size(), 1);
        const auto message = m_dialogs.messages().at(0);
        QVERIFY2(message.prompt.startsWith(file + QStringLiteral("\r\nCould Not Be Opened !\r\n")),
            qPrintable(message.prompt));
        if (!reason.isEmpty())
            QVERIFY2(message.prompt.endsWith(QStringLiteral("\r\n") + reason),
                qPrintable(message.prompt));
        QCOMPARE(message.icon, MsgIcon::Critical);
        QCOMPARE(message.title, kTitle);
        QCOMPARE(a->mainWindow()->mdiArea()->subWindowList().size(), 0);
        QVERIFY(!a->mainWindow()->Timer(1)->Enabled());
        QVERIFY(!QFile::exists(path(QStringLiteral("Pelapad/recent.txt"))));
    }

    void laterStartIsRefusedWhileTheMainWindowIsBusy()
    {
        StartUp &a = running();
        a.mainWindow()->enabledLock().take();
        const QString file = documentFile("other.rtf");
        QCOMPARE(laterStart({ file }), 0);
        QTRY_COMPARE(m_dialogs.messages().size(), 1);
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        // The file it refuses is named: the user knows what to open again.
        QCOMPARE(messages[0].prompt,
            QStringLiteral("Finish current task before opening new file !\r\n\r\n") + file);
        QCOMPARE(messages[0].icon, MsgIcon::Information);
        QCOMPARE(messages[0].title, kTitle);
        QVERIFY(!a.mainWindow()->ActiveForm());
        QVERIFY(!QFile::exists(path(QStringLiteral("Pelapad/recent.txt"))));
    }

    void laterStartIsRefusedWhileAModalDialogIsOpen()
    {
        StartUp &a = running();
        // A modal dialog (a file dialog, a question) holds the main window as a disabled one would.
        QDialog dialog(a.mainWindow());
        dialog.setModal(true);
        dialog.show();
        const QString file = documentFile("other.rtf");
        QCOMPARE(laterStart({ file }), 0);
        QTRY_COMPARE(m_dialogs.messages().size(), 1);
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].prompt,
            QStringLiteral("Finish current task before opening new file !\r\n\r\n") + file);
        QVERIFY(!a.mainWindow()->ActiveForm());
        QVERIFY(!QFile::exists(path(QStringLiteral("Pelapad/recent.txt"))));
    }

    // Later starts refused while the message about an earlier one is open do not stack boxes
    // of their own: they wait for it to close and are named together in the next one.
    void refusedStartsWhileTheMessageIsOpenShareTheNextMessage()
    {
        HeldMessages held;
        m_context.dialogs = &held;
        StartUp &a = running();
        a.mainWindow()->enabledLock().take();
        QSignalSpy handed(&a.server(), &platform::InstanceServer::InstanceMessage);
        const int count = 10;
        // The first message stays open until all the others have handed their files over (the
        // spy takes the first hand-off only once the message about it has closed).
        held.closes = [&handed] { return handed.size() == count - 1; };
        QStringList files;
        std::vector<std::unique_ptr<QProcess>> starts;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configRoot());
        for (int i = 0; i < count; ++i) {
            files << documentFile(qPrintable(QStringLiteral("late%1.rtf").arg(i)));
            starts.push_back(std::make_unique<QProcess>());
            starts.back()->setProcessEnvironment(env);
            starts.back()->start(QStringLiteral(PELAPAD_EXE), { files.back() });
        }
        QTRY_COMPARE_WITH_TIMEOUT(held.messages().size(), 2, 60000);
        for (const auto &start : starts) {
            QVERIFY(start->state() == QProcess::NotRunning || start->waitForFinished(60000));
            QCOMPARE(start->exitCode(), 0);
        }
        QCOMPARE(held.mostOpen, 1);
        const auto messages = held.messages();
        QCOMPARE(messages.size(), 2);
        QStringList named;
        for (const auto &message : messages) {
            QVERIFY2(message.prompt.startsWith(
                         QStringLiteral("Finish current task before opening new file !\r\n\r\n")),
                qPrintable(message.prompt));
            QCOMPARE(message.icon, MsgIcon::Information);
            named << namedFiles(message.prompt);
        }
        QCOMPARE(namedFiles(messages[0].prompt).size(), 1);
        named.sort();
        files.sort();
        QCOMPARE(named, files);
        QVERIFY(!a.mainWindow()->ActiveForm());
        QVERIFY(!QFile::exists(path(QStringLiteral("Pelapad/recent.txt"))));
        m_context.dialogs = &m_dialogs;
    }

    // Qt's own options are file names here, taken whole from the folder the start was made in.
    void laterStartTakesAWordLikeAQtOptionForItsFile_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::newRow("-reverse") << QStringList { QStringLiteral("-reverse") };
        QTest::newRow("-style") << QStringList { QStringLiteral("-style"),
            QStringLiteral("x.rtf") };
        QTest::newRow("-platform")
            << QStringList { QStringLiteral("-platform"), QStringLiteral("none.rtf") };
        QTest::newRow("--qwindowtitle")
            << QStringList { QStringLiteral("--qwindowtitle"), QStringLiteral("t.rtf") };
    }
    void laterStartTakesAWordLikeAQtOptionForItsFile()
    {
        QFETCH(QStringList, words);
        StartUp &a = running();
        const QString file = path(words.join(u' '));
        testing::writeAll(file, "{\\rtf1\\ansi handed over}");
        QCOMPARE(laterStart(words, m_dir->path()), 0);
        QTRY_VERIFY(a.mainWindow()->ActiveForm());
        QCOMPARE(a.mainWindow()->ActiveForm()->Caption(), file);
        QCOMPARE(a.mainWindow()->ActiveForm()->rtfText()->text(), QStringLiteral("handed over"));
        QVERIFY(m_dialogs.messages().isEmpty());
    }

    // A later start that got no answer in time told its user that the file opens as soon as
    // Pelapad is free: so it does, once the task (a message box, a disabled frame) is over.
    void aFilePromisedByABusyStartOpensOnceTheMainWindowIsFree_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("message box") << true;
        QTest::newRow("disabled frame") << false;
    }
    void aFilePromisedByABusyStartOpensOnceTheMainWindowIsFree()
    {
        QFETCH(bool, modal);
        StartUp &a = running();
        QDialog box(a.mainWindow());
        box.setModal(true);
        if (modal)
            box.show();
        else
            a.mainWindow()->enabledLock().take();
        QSignalSpy handed(&a.server(), &platform::InstanceServer::InstanceMessage);
        const QString file = documentFile("after.rtf");
        // This instance serves nothing while the later start waits, as one busy loading.
        platform::InstanceLock lock;
        QCOMPARE(platform::handOffToRunningInstance(file, lock, 300), platform::HandOff::Busy);
        QTRY_COMPARE(handed.size(), 1);
        QCOMPARE(handed.at(0).at(1).toBool(), true);
        QCoreApplication::processEvents();
        QVERIFY(m_dialogs.messages().isEmpty());
        QVERIFY(!a.mainWindow()->ActiveForm());

        if (modal)
            box.reject();
        else
            a.mainWindow()->enabledLock().release();
        QTRY_VERIFY(a.mainWindow()->ActiveForm());
        QCOMPARE(a.mainWindow()->ActiveForm()->Caption(), file);
        QCOMPARE(readAll(path(QStringLiteral("Pelapad/recent.txt"))), file.toLatin1() + "\r\n");
        QVERIFY(m_dialogs.messages().isEmpty());
    }

    // Many starts at the same moment, each with a file: this copy, which runs, opens its own into
    // the empty window it opens with, and the others' files after it, each once; nothing else,
    // whenever their files arrive.
    void startsAtTheSameMomentOpenTheirFilesAndNothingElse_data()
    {
        QTest::addColumn<QString>("arriving");
        QTest::newRow("before the main window") << QStringLiteral("before the main window");
        QTest::newRow("before its own file opens") << QStringLiteral("before its own file");
        QTest::newRow("as they come") << QStringLiteral("as they come");
    }
    void startsAtTheSameMomentOpenTheirFilesAndNothingElse()
    {
        QFETCH(QString, arriving);
        // As a user has it by default: the main window opens with an empty document.
        platform::writeSetting(keys::OpenNewWindow, QStringLiteral("1"));
        const QString own = documentFile("f0.rtf");
        StartUp &a = instance(own);
        a.Main();
        platform::FormTimer *startTick = a.startWindow()->Timer1();
        const int startInterval = startTick->Interval();
        const auto createMain = [&] {
            startTick->setInterval(startInterval);
            QVERIFY(startTick->fireForTest());
            QVERIFY(a.mainWindow());
        };
        platform::FormTimer *openTick = nullptr;
        if (arriving != u"as they come") {
            // Held where the files are to arrive.
            startTick->setInterval(0);
            if (arriving == u"before its own file") {
                createMain();
                openTick = a.mainWindow()->Timer(1);
                openTick->setInterval(0);
            }
        }

        QSignalSpy handed(&a.server(), &platform::InstanceServer::InstanceMessage);
        constexpr int later = 19;
        QStringList files { own };
        std::vector<std::unique_ptr<QProcess>> starts;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configRoot());
        for (int i = 1; i <= later; ++i) {
            files << documentFile(QStringLiteral("f%1.rtf").arg(i).toLatin1().constData());
            starts.push_back(std::make_unique<QProcess>());
            starts.back()->setProcessEnvironment(env);
        }
        for (int i = 0; i < later; ++i)
            starts[std::size_t(i)]->start(QStringLiteral(PELAPAD_EXE), { files[i + 1] });
        const auto ended = [&starts] {
            return std::all_of(starts.begin(), starts.end(),
                [](const auto &start) { return start->state() == QProcess::NotRunning; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 120000);
        for (const auto &start : starts) {
            QCOMPARE(start->exitStatus(), QProcess::NormalExit);
            QCOMPARE(start->exitCode(), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(handed.size(), later, 60000);

        if (arriving == u"before the main window")
            createMain();
        if (openTick)
            openTick->setInterval(1);
        QTRY_VERIFY(a.mainWindow());
        const auto captions = [&a] { return openCaptions(a.mainWindow()->mdiArea()); };
        // Its own file open, and as many as all of them.
        QTRY_VERIFY_WITH_TIMEOUT(
            captions().contains(own) && captions().size() >= files.size(), 60000);
        QCoreApplication::processEvents();
        QStringList open = captions();
        open.sort();
        files.sort();
        QCOMPARE(open, files);
        QVERIFY(m_dialogs.messages().isEmpty());
    }

    // The main window's empty window loads as it shows, and events run meanwhile: a file handed
    // over just then waits, and this copy's own file still takes that window.
    void aFileHandedOverWhileTheMainWindowShowsOpensAfterItsOwn()
    {
        platform::writeSetting(keys::OpenNewWindow, QStringLiteral("1"));
        const QString own = documentFile("own.rtf");
        const QString other = documentFile("other.rtf");
        StartUp &a = instance(own);
        a.Main();
        // Handed over from the event loop, as the server hands a later start's file.
        QMetaObject::invokeMethod(
            &a, [&a, other] { a.WindowProc(other); }, Qt::QueuedConnection);
        a.startWindow()->Timer1()->fireForTest();
        QVERIFY(a.mainWindow());
        const auto captions = [&a] { return openCaptions(a.mainWindow()->mdiArea()); };
        QTRY_VERIFY(captions().contains(other));
        QCoreApplication::processEvents();
        QCOMPARE(captions(), (QStringList { own, other }));
        QVERIFY(m_dialogs.messages().isEmpty());
    }

    void aStartWithNoLiveInstanceRunsOnItsOwn_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("none") << QStringLiteral("0");
        QTest::newRow("dead") << QStringLiteral("999999999");
    }
    void aStartWithNoLiveInstanceRunsOnItsOwn()
    {
        QFETCH(QString, stored);
        platform::writeSetting(keys::InstanceHWnd, stored);
        QProcess later;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configRoot());
        later.setProcessEnvironment(env);
        later.start(QStringLiteral(PELAPAD_EXE), {});
        QVERIFY(later.waitForStarted());
        // A full instance takes over the single-instance id.
        QTRY_VERIFY_WITH_TIMEOUT(platform::readSetting(keys::InstanceHWnd) != stored, 60000);
        QCOMPARE(later.state(), QProcess::Running);
        later.kill();
        later.waitForFinished();
    }
};

QTEST_MAIN(tst_StartUp)
#include "tst_startup.moc"
