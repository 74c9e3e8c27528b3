// Word documents through LibreOffice: the real round trip, the message without the converter,
// the clipboard left alone, and a document handed to the desktop's own program.

#include "encodings/forms/frmrich.h"
#include "mainwindow/core/wordconverter.h"
#include "mainwindow/tests/framefixture.h"
#include "platform/process/fakeprocess.h"
#include "platform/process/process.h"
#include "platform/timer/formtimer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

using namespace pelapad;
using platform::FileAnswer;
using platform::MsgAnswer;

namespace {

// Stands for LibreOffice: every file reads as one fixed text.
struct FakeWord : mainwindow::WordConverter
{
    QStringList read;
    std::optional<QByteArray> toRtf(const QString &path) override
    {
        read << path;
        return QByteArray("{\\rtf1{\\fonttbl{\\f0 MenduvakApple;}}\\f0 pz}");
    }
    bool saveAsWord(const QByteArray &, const QString &) override { return false; }
};

} // namespace

class tst_Word : public QObject, public testing::FrameFixture<>
{
    Q_OBJECT

    platform::QProcessService m_processes;

    QString fixture() { return QStringLiteral(PELAPAD_TEST_DATA "/word_round_trip.rtf"); }

private Q_SLOTS:
    void init() { setUpFrame(); }
    void cleanup() { tearDownFrame(); }

    void roundTripThroughLibreOffice()
    {
        mainwindow::LibreOfficeWordConverter converter(m_processes);
        if (converter.program().isEmpty())
            QSKIP("LibreOffice (libreoffice-writer-nogui) is not installed");
        start();
        m_main->setWordConverter(&converter);

        // The clipboard holds the user's own things, which no conversion touches.
        auto *mime = new QMimeData;
        mime->setText(QStringLiteral("users text"));
        mime->setHtml(QStringLiteral("<b>users</b>"));
        mime->setData(QStringLiteral("application/x-pelapad-test"), "x");
        QGuiApplication::clipboard()->setMimeData(mime);
        const QStringList formats = QGuiApplication::clipboard()->mimeData()->formats();

        document::frmDocument *doc = m_main->LoadNewDoc();
        doc->Timer7()->fireForTest();
        QVERIFY(doc->rtfText()->loadFile(fixture()).ok);
        const QString word = m_dir->filePath(QStringLiteral("-round trip.doc")); // a name like an option
        m_dialogs.answerSave(FileAnswer {word, 1});
        m_dialogs.answerMessage(MsgAnswer::Yes);
        m_main->saveWord_Click();
        QCOMPARE(m_dialogs.messages().size(), 1); // the question, no error
        QVERIFY(m_dialogs.messages().at(0).rightToLeft);
        QVERIFY(testing::readAll(word).startsWith(QByteArray("\xD0\xCF\x11\xE0", 4)));

        m_dialogs.answerOpen(FileAnswer {word, 1});
        m_main->openword_Click();
        document::frmDocument *opened = m_main->ActiveForm();
        QVERIFY(opened != doc);
        QCOMPARE(opened->Caption(), QStringLiteral("New Sinhala Document (Microsoft Word Document)"));
        QVERIFY(opened->rtfText()->text().contains(QStringLiteral("Pelapad round trip")));
        QVERIFY(opened->rtfText()->text().contains(QStringLiteral("Second line")));
        QCOMPARE(m_dialogs.messages().size(), 1);

        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), formats);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("users text"));
    }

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
        QTemporaryDir empty; // a PATH without LibreOffice
        mainwindow::LibreOfficeWordConverter converter(m_processes, {empty.path()});
        QVERIFY(converter.program().isEmpty());
        start();
        m_main->setWordConverter(&converter);
        const QString file = m_dir->filePath(name);
        QVERIFY(QFile::copy(fixture(), file));
        m_dialogs.answerOpen(FileAnswer {file, 1});
        m_main->openword_Click();
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].prompt, QStringLiteral("Error converting Word Document"));
        QCOMPARE(messages[0].icon, platform::MsgIcon::Critical);
        QCOMPARE(m_main->ActiveForm()->rtfText()->text().contains(QStringLiteral("Pelapad round trip")), loadsDirectly);

        // Saving fails the same way and writes nothing.
        const QString out = m_dir->filePath(QStringLiteral("out.doc"));
        m_dialogs.answerSave(FileAnswer {out, 1});
        m_dialogs.answerMessage(MsgAnswer::Yes);
        m_main->saveWord_Click();
        QCOMPARE(m_dialogs.messages().at(1).prompt,
            QStringLiteral("Do you want to use LibreOffice to save the document !\r\nYou need to have LibreOffice "
                           "installed to do it ! Click No to use the built in system !"));
        QCOMPARE(m_dialogs.messages().last().prompt, QStringLiteral("Error converting Word Document"));
        QVERIFY(!QFile::exists(out));
    }

    void richAppleImportOfAWordDocumentGoesThroughTheConverter()
    {
        FakeWord word;
        start();
        m_main->setWordConverter(&word);
        document::frmDocument *empty = m_main->LoadNewDoc();
        empty->Timer7()->fireForTest();
        const QString file = m_dir->filePath(QStringLiteral("apple.doc"));
        testing::writeAll(file, "not read here");
        m_dialogs.answerOpen(FileAnswer {file, 1});
        m_main->wordapple_Click();
        QCOMPARE(word.read, QStringList {file});
        // The setting was never saved: the empty document stays and a new one opens.
        document::frmDocument *doc = m_main->ActiveForm();
        QVERIFY(doc != empty);
        QCOMPARE(doc->Caption(), QStringLiteral("New Sinhala Document (Original Apple Document)"));
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("pz"));
        QVERIFY(m_main->frmRichForm()->Timer1()->Enabled());
        m_main->frmRichForm()->close();
    }

    void sofficeRunsWithArgumentsAndAPrivateProfile()
    {
        platform::FakeProcessService fake;
        QTemporaryDir bin;
        const QString soffice = bin.filePath(QStringLiteral("soffice"));
        testing::writeAll(soffice, "#!/bin/sh\n");
        QFile::setPermissions(soffice, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        start();
        mainwindow::LibreOfficeWordConverter converter(fake, {bin.path()});
        QVERIFY(!converter.toRtf(fixture())); // the fake writes no output
        QCOMPARE(fake.starts().size(), 1);
        const QStringList args = fake.starts().at(0).arguments;
        QVERIFY(args.at(0).startsWith(QStringLiteral("-env:UserInstallation=file://")));
        QVERIFY(args.at(0).contains(QStringLiteral("/Temp/LibreOffice")));
        QVERIFY(args.contains(QStringLiteral("--headless")));
        QVERIFY(args.last().endsWith(QStringLiteral("/document.rtf")));
    }

    void openInTheOutsideProgramUsesXdgOpen()
    {
        platform::FakeProcessService fake;
        start();
        m_main->setProcessService(&fake);
        newDocument(QStringLiteral("abc"), QStringLiteral("Arial"), 12);
        m_main->open_msword_Click();
        QCOMPARE(fake.starts().size(), 1);
        QCOMPARE(fake.starts().at(0).program, QStringLiteral("xdg-open"));
        const QString temp = platform::dataFile(u"Temp/temp.doc");
        QCOMPARE(fake.starts().at(0).arguments, QStringList {temp});
        QVERIFY(testing::readAll(temp).startsWith("{\\rtf"));
    }

    void saveAnsweredNoWritesRtfUnderAnyName()
    {
        start();
        newDocument(QStringLiteral("abc"), QStringLiteral("Arial"), 12);
        const QString out = m_dir->filePath(QStringLiteral("plain.doc"));
        m_dialogs.answerSave(FileAnswer {out, 1});
        m_dialogs.answerMessage(MsgAnswer::No);
        m_main->saveWord_Click();
        QVERIFY(testing::readAll(out).startsWith("{\\rtf"));
    }
};

QTEST_MAIN(tst_Word)
#include "tst_word.moc"
