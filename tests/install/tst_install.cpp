// `cmake --install` gives a program that runs from a read-only prefix: the shipped files are read
// from where it is installed, everything it writes goes to the user's data folder, and both
// plug-ins run from the installed Plugins folder on the exchange file in that data folder.

#include "mainwindow/tests/framefixture.h"
#include "platform/process/process.h"
#include "shell/forms/frmplugin.h"
#include "tests/support/fileevents.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

using namespace pelapad;
using namespace Qt::StringLiterals;

namespace {

// Every path under folder with its size and modification time.
QStringList snapshot(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << info.filePath() + u' ' + QString::number(info.size()) + u' '
                + QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

bool run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, arguments);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class tst_Install : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_prefix;
    QString m_program; // the installed program folder
    // The installed plug-ins really run; each test counts its processes from 1.
    std::unique_ptr<platform::QProcessService> m_processes;

    QString dataHome() const { return m_root.filePath(u"data"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_prefix = m_root.filePath(u"prefix"_s);
        m_program = m_prefix + u"/lib/pelapad"_s;
        QVERIFY(run(QStringLiteral(CMAKE_COMMAND),
            { u"--install"_s, QStringLiteral(PELAPAD_BINARY_DIR), u"--prefix"_s, m_prefix }));
        // Read-only, as a package installs it (root may still write; the snapshot below tells).
        QVERIFY(run(u"chmod"_s, { u"-R"_s, u"a-w"_s, m_prefix }));
    }
    void cleanupTestCase() { run(u"chmod"_s, { u"-R"_s, u"u+w"_s, m_prefix }); }
    void init()
    {
        setUpFrame();
        platform::setProgramFolderForTesting(m_program);
        platform::setDataFolderForTesting(dataHome() + u"/Pelapad"_s);
        // The plug-ins find the user's data folder as the program does.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
    }
    void cleanup()
    {
        tearDownFrame();
        m_processes.reset();
        platform::setDataFolderForTesting({});
    }

    void theInstalledLayoutHoldsProgramPluginsAndShippedData()
    {
        for (const char *name : { "pelapad", "Plugins/Tembar.sdll", "Plugins/Romakan.sdll" }) {
            const QFileInfo exe(m_program + u'/' + QString::fromLatin1(name));
            QVERIFY2(exe.isFile() && exe.isExecutable(), name);
        }
        for (const char *name : { "Tips.TXT", "fonts.db", "fonts1.db" })
            QVERIFY2(QFileInfo(m_program + u'/' + QString::fromLatin1(name)).isFile(), name);
        const QFileInfo link(m_prefix + u"/bin/pelapad"_s);
        QVERIFY(link.isSymLink());
        QCOMPARE(
            link.canonicalFilePath(), QFileInfo(m_program + u"/pelapad"_s).canonicalFilePath());
        QVERIFY(!QFileInfo(m_prefix + u"/lib/pelapad"_s).isWritable() || ::geteuid() == 0);
    }

    // Shipped files are read from the prefix; the user's copies are seeded into the data folder.
    void shippedFilesAreFoundAndUserFilesGoToTheDataFolder()
    {
        const QStringList before = snapshot(m_prefix);
        QCOMPARE(platform::programFile(u"Tips.TXT"), m_program + u"/Tips.TXT"_s);
        QVERIFY(QFileInfo(platform::programFile(u"Tips.TXT")).isFile());
        const QString fonts = platform::dataFile(u"fonts.db");
        QCOMPARE(fonts, dataHome() + u"/Pelapad/fonts.db"_s);
        QVERIFY(QFileInfo(fonts).isFile());
        QVERIFY(QFileInfo(fonts).isWritable());
        QCOMPARE(snapshot(m_prefix), before);
    }

    void bothPluginsRunFromTheReadOnlyPrefix_data()
    {
        QTest::addColumn<QString>("plugin");
        QTest::newRow("Tembar") << u"Tembar.sdll"_s;
        QTest::newRow("Romakan") << u"Romakan.sdll"_s;
    }
    void bothPluginsRunFromTheReadOnlyPrefix()
    {
        QFETCH(QString, plugin);
        const QStringList before = snapshot(m_prefix);
        m_processes = std::make_unique<platform::QProcessService>();
        m_services.processes = m_processes.get();
        start();
        document::frmDocument *doc = m_main->LoadNewDoc();
        doc->Timer7()->fireForTest();
        doc->rtfText()->model()->setText(u"plain words"_s);
        m_main->action(u"plugin_manager"_s)->trigger();
        shell::frmPlugin *form = m_main->frmPluginForm();
        QVERIFY(form);
        const auto rows = form->File1()->findItems(plugin, Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        form->File1()->setCurrentItem(rows.first());
        const QString exchangeFolder = dataHome() + u"/Pelapad/Plugins"_s;
        QVERIFY(QDir().mkpath(exchangeFolder));
        testing::FileEvents watch(exchangeFolder, u"Sinhala.rtf"_s);
        form->findChild<QPushButton *>(u"Command1"_s)->click();

        // The host keeps what it handed over without reading the file back, so the read is the
        // plug-in's, which then stays (Tembar ends at once when it finds no exchange file).
        platform::ProcessService &processes = m_main->processService();
        QTRY_VERIFY_WITH_TIMEOUT(watch.reads() >= 1, 60000);
        QVERIFY(processes.isRunning(1));
        // No "could not be applied": the exchange file went into the user's data folder.
        QVERIFY2(m_dialogs.calls().isEmpty(), qPrintable(m_dialogs.messages().value(0).prompt));
        QCOMPARE(shell::frmPlugin::exchangePath(), dataHome() + u"/Pelapad/Plugins/Sinhala.rtf"_s);
        QCOMPARE(
            testing::readAll(shell::frmPlugin::exchangePath()), doc->rtfText()->model()->textRTF());

        // Done asks the plug-in to end and takes its work back once it has, without holding the
        // user meanwhile.
        form->findChild<QPushButton *>(u"Command3"_s)->click(); // Done
        QTRY_VERIFY_WITH_TIMEOUT(!processes.isRunning(1), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(m_main->isEnabled(), 30000);
        QCOMPARE(doc->rtfText()->model()->text(), u"plain words"_s);
        QCOMPARE(snapshot(m_prefix), before);
    }

    // The control for the check above: without the exchange file the installed Tembar ends.
    void installedTembarWithoutExchangeFileEnds()
    {
        QFile::remove(dataHome() + u"/Pelapad/Plugins/Sinhala.rtf"_s);
        const QStringList before = snapshot(m_prefix);
        QProcess p;
        p.start(m_program + u"/Plugins/Tembar.sdll"_s, { u"Pelapad_1.0"_s });
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(snapshot(m_prefix), before);
    }
};

QTEST_MAIN(tst_Install)
#include "tst_install.moc"
