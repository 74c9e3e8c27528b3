// Word documents through the converter: LibreOffice's command line, the message without the
// converter, and a document handed to the desktop's own program. The real LibreOffice runs in
// tst_libreoffice.

#include "encodings/forms/frmrich.h"
#include "mainwindow/core/wordconverter.h"
#include "mainwindow/tests/framefixture.h"
#include "platform/process/fakeprocess.h"
#include "platform/process/process.h"
#include "platform/timer/formtimer.h"

#include <QTest>

using namespace pelapad;
using platform::FileAnswer;
using platform::MsgAnswer;

namespace {

// Stands for LibreOffice: every file reads as one fixed text.
struct FakeWord : mainwindow::WordConverter
{
    // Every path handed to toRtf, in call order; a test can check that exactly the chosen file
    // went through the converter.
    QStringList read;
    // Ignores the file and returns the same RTF for any path, whose only text is "pz", so the
    // imported document's text can be compared exactly.
    std::optional<QByteArray> toRtf(const QString &path) override
    {
        read << path;
        return QByteArray("{\\rtf1{\\fonttbl{\\f0 MenduvakApple;}}\\f0 pz}");
    }
    // Always reports failure without writing, so nothing saved through this converter can appear
    // on disk.
    bool saveAsWord(const QByteArray &, const QString &) override { return false; }
};

} // namespace

// Members used here without a declaration (m_services, m_dialogs, m_main, m_dir, m_fakeProcesses,
// start, newDocument) come from testing::FrameFixture; each test fills m_services before start().
class tst_Word : public QObject, public testing::FrameFixture<>
{
    Q_OBJECT

    platform::QProcessService m_processes;
    // Reassigned in init, so paths recorded by one test never show up in the next.
    FakeWord m_word;
    // The desktop's own opener, over the fixture's recording process service.
    platform::SystemDesktopOpener m_desktop { m_fakeProcesses };

    // An RTF file whose text contains "Pelapad round trip"; the tests copy it under other names
    // and extensions.
    QString fixture() { return QStringLiteral(PELAPAD_TEST_DATA "/word_round_trip.rtf"); }

private Q_SLOTS:
    void init()
    {
        setUpFrame();
        m_word = FakeWord {};
    }
    void cleanup() { tearDownFrame(); }

    // The file name's extension decides the path: a .doc must go through the converter, while an
    // .RTF (in capitals) is still loaded without it.
    void withoutTheConverterTheMessageAndNothingElse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loadsDirectly");
        QTest::newRow("Word document") << QStringLiteral("letter.doc") << false;
        QTest::newRow("RTF") << QStringLiteral("letter.RTF") << true;
    }
    void withoutTheConverterTheMessageAndNothingElse()
    {
        QFETCH(QString, name);
        QFETCH(bool, loadsDirectly);
        // Searching only this empty folder finds no soffice, which the isEmpty check on program()
        // confirms before anything else runs.
        QTemporaryDir empty; // a PATH without LibreOffice
        // The converter is local to this method, so the main window holding a pointer to it must
        // be released before it goes out of scope.
        mainwindow::LibreOfficeWordConverter converter(m_processes, { empty.path() });
        QVERIFY(converter.program().isEmpty());
        m_services.word = &converter;
        start();
        const QString file = m_dir->filePath(name);
        QVERIFY(QFile::copy(fixture(), file));
        m_dialogs.answerOpen(FileAnswer { file, 1 });
        m_main->openword_Click();
        const auto messages = m_dialogs.messages();
        // One message in both rows: even for the RTF the conversion error appears, and only the
        // loaded text tells the rows apart.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].prompt, QStringLiteral("Error converting Word Document"));
        QCOMPARE(messages[0].icon, platform::MsgIcon::Critical);
        QCOMPARE(
            m_main->ActiveForm()->rtfText()->text().contains(QStringLiteral("Pelapad round trip")),
            loadsDirectly);

        // Saving fails the same way and writes nothing.
        const QString out = m_dir->filePath(QStringLiteral("out.doc"));
        // Answering Yes to the LibreOffice question makes the save try the missing converter, so
        // it fails like the open did.
        m_dialogs.answerSave(FileAnswer { out, 1 });
        m_dialogs.answerMessage(MsgAnswer::Yes);
        m_main->saveWord_Click();
        // Message 0 is the open's error and message 1 the save's question; the last message must
        // then be the same error again.
        QCOMPARE(m_dialogs.messages().at(1).prompt,
            QStringLiteral("Do you want to use LibreOffice to save the document !\r\nYou need to "
                           "have LibreOffice "
                           "installed to do it ! Click No to use the built in system !"));
        QCOMPARE(
            m_dialogs.messages().last().prompt, QStringLiteral("Error converting Word Document"));
        QVERIFY(!QFile::exists(out));
        m_main.reset(); // before the converter it was given
    }

    void richAppleImportOfAWordDocumentGoesThroughTheConverter()
    {
        FakeWord &word = m_word;
        m_services.word = &word;
        start();
        // An empty document exists before the import, so the check below can tell a new window
        // from reuse of this one.
        document::frmDocument *empty = m_main->LoadNewDoc();
        empty->Timer7()->fireForTest();
        const QString file = m_dir->filePath(QStringLiteral("apple.doc"));
        // The content is irrelevant because FakeWord never opens the file.
        testing::writeAll(file, "not read here");
        m_dialogs.answerOpen(FileAnswer { file, 1 });
        m_main->wordapple_Click();
        // Exactly one conversion, of exactly the file the open dialog returned.
        QCOMPARE(word.read, QStringList { file });
        // The setting was never saved: the empty document stays and a new one opens.
        document::frmDocument *doc = m_main->ActiveForm();
        QVERIFY(doc != empty);
        QCOMPARE(doc->Caption(), QStringLiteral("New Sinhala Document (Original Apple Document)"));
        // "pz" is the only text in FakeWord's RTF, so the document holds the converter's output
        // and nothing else.
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("pz"));
        QVERIFY(m_main->frmRichForm()->Timer1()->Enabled());
        // Closed before cleanup tears the frame down.
        m_main->frmRichForm()->close();
    }

    // The filters are named: LibreOffice reads a page by its name as a web document, which
    // has no RTF export, and still ends with status 0.
    void sofficeRunsWithArgumentsAPrivateProfileAndNamedFilters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("inputFilter");
        QTest::addColumn<QString>("input");
        QTest::newRow("Word") << QStringLiteral("letter.doc") << QString()
                              << QStringLiteral("document.doc");
        QTest::newRow("RTF") << QStringLiteral("letter.rtf") << QString()
                             << QStringLiteral("document.rtf");
        // Only the page rows get an input filter; "PAGE.HTM" shows the extension is matched
        // regardless of case.
        QTest::newRow("page") << QStringLiteral("page.html")
                              << QStringLiteral("--infilter=HTML (StarWriter)")
                              << QStringLiteral("document.html");
        QTest::newRow("page, capitals")
            << QStringLiteral("PAGE.HTM") << QStringLiteral("--infilter=HTML (StarWriter)")
            << QStringLiteral("document.htm");
    }
    void sofficeRunsWithArgumentsAPrivateProfileAndNamedFilters()
    {
        QFETCH(QString, name);
        QFETCH(QString, inputFilter);
        QFETCH(QString, input);
        // Records each start without running anything, so no output file ever appears.
        platform::FakeProcessService fake;
        QTemporaryDir bin;
        const QString soffice = bin.filePath(QStringLiteral("soffice"));
        testing::writeAll(soffice, "#!/bin/sh\n");
        // An owner-executable soffice in the searched folder is enough for the converter to find
        // and launch it.
        QFile::setPermissions(soffice, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        start();
        const QString file = m_dir->filePath(name);
        QVERIFY(QFile::copy(fixture(), file));
        mainwindow::LibreOfficeWordConverter converter(fake, { bin.path() });
        QVERIFY(!converter.toRtf(file)); // the fake writes no output
        QCOMPARE(fake.starts().size(), 1);
        QStringList args = fake.starts().at(0).arguments;
        // The private profile comes first, as a file URL under the program's Temp/LibreOffice
        // folder.
        QVERIFY(args.takeFirst().startsWith(QStringLiteral("-env:UserInstallation=file://")));
        QVERIFY(fake.starts().at(0).arguments.at(0).contains(QStringLiteral("/Temp/LibreOffice")));
        // Second-to-last is the value after --outdir; it is read before takeLast removes the input
        // path, which follows it.
        const QString out = args.at(args.size() - 2);
        QVERIFY(args.takeLast().endsWith(u'/' + input));
        QStringList expected { QStringLiteral("--headless"), QStringLiteral("--norestore"),
            QStringLiteral("--nologo") };
        if (!inputFilter.isEmpty())
            expected << inputFilter;
        // Compared as a whole list, so the order headless, norestore, nologo, optional filter,
        // conversion target, output folder is fixed.
        expected << QStringLiteral("--convert-to") << QStringLiteral("rtf:Rich Text Format")
                 << QStringLiteral("--outdir") << out;
        QCOMPARE(args, expected);
    }

    // The desktop opener runs on the fixture's recording process service, so xdg-open is recorded,
    // not launched.
    void openInTheOutsideProgramUsesXdgOpen()
    {
        platform::FakeProcessService &fake = m_fakeProcesses;
        m_services.desktop = &m_desktop;
        start();
        newDocument(QStringLiteral("abc"), QStringLiteral("Arial"), 12);
        m_main->open_msword_Click();
        QCOMPARE(fake.starts().size(), 1);
        QCOMPARE(fake.starts().at(0).program, QStringLiteral("xdg-open"));
        const QString temp = platform::dataFile(u"Temp/temp.doc");
        QCOMPARE(fake.starts().at(0).arguments, QStringList { temp });
        // The file handed to xdg-open is named .doc but holds RTF.
        QVERIFY(testing::readAll(temp).startsWith("{\\rtf"));
    }

    // Answering No selects the built-in writer, which writes RTF even though the chosen name ends
    // in .doc.
    void saveAnsweredNoWritesRtfUnderAnyName()
    {
        start();
        newDocument(QStringLiteral("abc"), QStringLiteral("Arial"), 12);
        const QString out = m_dir->filePath(QStringLiteral("plain.doc"));
        m_dialogs.answerSave(FileAnswer { out, 1 });
        m_dialogs.answerMessage(MsgAnswer::No);
        m_main->saveWord_Click();
        QVERIFY(testing::readAll(out).startsWith("{\\rtf"));
    }
};

QTEST_MAIN(tst_Word)
#include "tst_word.moc"
