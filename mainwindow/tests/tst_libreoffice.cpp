// Word documents and HTML pages through the real LibreOffice: what the converter's command line
// is worth is only known by running it.

#include "mainwindow/core/wordconverter.h"
#include "mainwindow/tests/framefixture.h"
#include "platform/process/process.h"
#include "platform/timer/formtimer.h"
#include "shell/core/makeraddresses.h"
#include "web/core/htmlexport.h"
#include "web/core/sinhalafaces.h"
#include "web/core/webpageexport.h"
#include "web/tests/publishedpage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

using namespace pelapad;
using platform::FileAnswer;
using platform::MsgAnswer;

class tst_LibreOffice : public QObject, public testing::FrameFixture<>
{
    Q_OBJECT

    platform::QProcessService m_processes;
    std::unique_ptr<mainwindow::LibreOfficeWordConverter> m_converter;

    QString fixture(const char *name)
    {
        return QStringLiteral(PELAPAD_TEST_DATA "/") + QLatin1String(name);
    }

    // Open HTML File, answered No: the page goes through LibreOffice instead of the built-in
    // converter. The document it opened.
    document::frmDocument *openThroughLibreOffice(const QString &page)
    {
        m_dialogs.answerOpen(FileAnswer { page, 1 });
        m_dialogs.answerMessage(MsgAnswer::No);
        m_main->openhtml_Click();
        return m_main->ActiveForm();
    }

    // A page of the paragraphs, each in a Latin face, opened through LibreOffice.
    document::frmDocument *openPageThroughLibreOffice(const QStringList &html)
    {
        const QString source = m_dir->filePath(QStringLiteral("page.html"));
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        file.write(web::testing::hostilePage(html).toUtf8());
        file.close();
        return openThroughLibreOffice(source);
    }

    // The document saved as Save as HTML saves it, under the addresses of the settings: the
    // page as a browser's tokenizer reads it.
    web::testing::PageTokens publishedTokens(const QTextDocument &document, const QString &name)
    {
        const QString target = m_dir->filePath(name);
        m_dialogs.answerSave(FileAnswer { target, 1 });
        bool embed = false;
        web::HtmlExportProgress progress;
        web::WebPageExport(m_context, m_dialogs, m_fakeDesktop)
            .shtml2(&document, embed, 0, false, progress);
        return web::testing::pageTokens(QString::fromLatin1(testing::readAll(target)));
    }

private Q_SLOTS:
    void init()
    {
        setUpFrame();
        m_converter = std::make_unique<mainwindow::LibreOfficeWordConverter>(m_processes);
        if (m_converter->program().isEmpty())
            QSKIP("LibreOffice (libreoffice-writer-nogui) is not installed");
        m_services.word = m_converter.get();
        start();
    }
    void cleanup()
    {
        tearDownFrame();
        m_converter.reset();
    }

    void roundTripThroughLibreOffice()
    {
        // The clipboard holds the user's own things, which no conversion touches.
        auto *mime = new QMimeData;
        mime->setText(QStringLiteral("users text"));
        mime->setHtml(QStringLiteral("<b>users</b>"));
        mime->setData(QStringLiteral("application/x-pelapad-test"), "x");
        QGuiApplication::clipboard()->setMimeData(mime);
        const QStringList formats = QGuiApplication::clipboard()->mimeData()->formats();

        document::frmDocument *doc = m_main->LoadNewDoc();
        doc->Timer7()->fireForTest();
        QVERIFY(doc->rtfText()->loadFile(fixture("word_round_trip.rtf")).ok);
        const QString word
            = m_dir->filePath(QStringLiteral("-round trip.doc")); // a name like an option
        m_dialogs.answerSave(FileAnswer { word, 1 });
        m_dialogs.answerMessage(MsgAnswer::Yes);
        m_main->saveWord_Click();
        QCOMPARE(m_dialogs.messages().size(), 1); // the question, no error
        QVERIFY(m_dialogs.messages().at(0).rightToLeft);
        QVERIFY(testing::readAll(word).startsWith(QByteArray("\xD0\xCF\x11\xE0", 4)));

        m_dialogs.answerOpen(FileAnswer { word, 1 });
        m_main->openword_Click();
        document::frmDocument *opened = m_main->ActiveForm();
        QVERIFY(opened != doc);
        QCOMPARE(
            opened->Caption(), QStringLiteral("New Sinhala Document (Microsoft Word Document)"));
        QVERIFY(opened->rtfText()->text().contains(QStringLiteral("Pelapad round trip")));
        QVERIFY(opened->rtfText()->text().contains(QStringLiteral("Second line")));
        QCOMPARE(m_dialogs.messages().size(), 1);

        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), formats);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("users text"));
    }

    // Open HTML File, answered No: the page goes through LibreOffice instead of the built-in
    // converter.
    void aPageOpensThroughLibreOffice_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow(".html") << QStringLiteral("page.html");
        QTest::newRow(".htm") << QStringLiteral("page.htm");
    }
    void aPageOpensThroughLibreOffice()
    {
        QFETCH(QString, name);
        const QString page = m_dir->filePath(name);
        QVERIFY(QFile::copy(fixture("page_through_libreoffice.html"), page));
        document::frmDocument *doc = openThroughLibreOffice(page);
        QCOMPARE(
            m_dialogs.messages().size(), 1); // the question, no "Error converting Word Document"
        QVERIFY(doc);
        QCOMPARE(doc->Caption(), QStringLiteral("New Sinhala Document (HTML File)"));
        const QString text = doc->rtfText()->text();
        QVERIFY2(
            text.contains(QStringLiteral("Pelapad page through LibreOffice")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Second paragraph")));
        QVERIFY(!text.contains(QStringLiteral("<p>")));
    }

    // A page whose text shows mark-up, opened through LibreOffice and published: the text stays
    // text, as the built-in import keeps it.
    void aPageKeepsItsTextTextThroughLibreOffice()
    {
        const QString page = m_dir->filePath(QStringLiteral("page.html"));
        QVERIFY(QFile::copy(
            fixture("../../../web/tests/data/page_text_through_libreoffice.html"), page));
        document::frmDocument *doc = openThroughLibreOffice(page);
        QCOMPARE(m_dialogs.messages().size(), 1);
        QVERIFY(doc);
        const QString text = doc->rtfText()->text();
        QVERIFY2(
            text.contains(QStringLiteral("A &lt;script>alert(1)&lt;/script> Z")), qPrintable(text));
        web::HtmlConversionOptions options;
        options.outputFolder = m_dir->path() + u'/';
        options.pageName = QStringLiteral("page");
        options.isSinhalaFace = web::isSinhalaFace;
        web::HtmlExportProgress progress;
        const std::string body
            = web::ConvertRTFToHTML(*doc->rtfText()->model()->document(), options, progress).body;
        for (const char *element : { "<script", "<img", "<iframe", "\"onmouseover" })
            QVERIFY2(body.find(element) == std::string::npos, body.c_str());
        QVERIFY2(body.find("D &lt;script&gt;alert(4)&lt;/script&gt; Z") != std::string::npos,
            body.c_str());
    }

    // A page whose text shows mark-up beside the body's placeholders, a local address and link
    // addresses that a placeholder completes, opened through LibreOffice and saved as Save as
    // HTML saves it, under the shipped addresses, a web site's and one with a quote and a ">":
    // the published page holds no element, attribute, comment or link that the page showed as
    // text.
    void placeholdersNeverMakeTextMarkup_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("fonts");
        QTest::newRow("shipped") << QString() << QString();
        QTest::newRow("web site") << QStringLiteral("http://example.com/pelapad/")
                                  << QStringLiteral("http://example.com/pelapad/fonts.htm");
        QTest::newRow("quote and >") << QStringLiteral("http://x/\"><img src=x onerror=alert(9)>/")
                                     << QStringLiteral("http://x/f\" onmouseover=\"alert(10)");
    }
    void placeholdersNeverMakeTextMarkup()
    {
        QFETCH(QString, home);
        QFETCH(QString, fonts);
        const QList<web::testing::HostileCase> cases
            = web::testing::placeholderCases(shell::defaultMakerAddresses().HomePageUrl);
        QStringList html;
        for (const web::testing::HostileCase &c : cases)
            html << c.html;
        document::frmDocument *doc = openPageThroughLibreOffice(html);
        QCOMPARE(m_dialogs.messages().size(), 1);
        QVERIFY(doc);

        if (!home.isEmpty()) {
            platform::writeSetting(platform::keys::HomePageUrl, home);
            platform::writeSetting(platform::keys::FontDownloadUrl, fonts);
        }
        m_context.makerAddresses = shell::readMakerAddresses();
        QTextDocument plain(QStringLiteral("a"));
        const web::testing::PageTokens frame = publishedTokens(plain, QStringLiteral("frame.html"));
        const web::testing::PageTokens page = publishedTokens(
            *doc->rtfText()->model()->document(), QStringLiteral("published.html"));
        const QString fault = web::testing::textThatBecameMarkup(page, frame);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        for (const web::testing::HostileCase &c : cases)
            QVERIFY2(page.text.contains(c.shown), qPrintable(c.shown + u'\n' + page.text));
    }

    // A page whose text shows what a browser would read as a character reference, an address
    // in angle brackets, or links whose addresses a tag would take attributes from, opened
    // through LibreOffice and saved as Save as HTML saves it, under the shipped addresses, a web
    // site's and plain paths: the published page holds no element, attribute, comment or
    // reference that the page showed as text, and shows the text it showed.
    void pageTextIsPublishedAsItShowed()
    {
        QStringList html;
        for (const web::testing::ShownCase &c : web::testing::shownTextCases())
            html << c.html;
        document::frmDocument *doc = openPageThroughLibreOffice(html);
        QCOMPARE(m_dialogs.messages().size(), 1);
        QVERIFY(doc);

        for (const web::testing::AddressSetting &setting : web::testing::shownTextSettings()) {
            if (!setting.home.isEmpty()) {
                platform::writeSetting(platform::keys::HomePageUrl, setting.home);
                platform::writeSetting(platform::keys::FontDownloadUrl, setting.fonts);
            }
            m_context.makerAddresses = shell::readMakerAddresses();
            QTextDocument plain(QStringLiteral("a"));
            const web::testing::PageTokens frame
                = publishedTokens(plain, QStringLiteral("frame.html"));
            const web::testing::PageTokens published = publishedTokens(
                *doc->rtfText()->model()->document(), QStringLiteral("published.html"));
            const QString fault = web::testing::textThatBecameMarkup(published, frame);
            QVERIFY2(fault.isEmpty(),
                qPrintable(QString::fromLatin1(setting.name) + QStringLiteral(": ") + fault));
            const QString text = published.text.simplified();
            for (const web::testing::ShownCase &c : web::testing::shownTextCases()) {
                const QString shown = web::testing::shownTextFilled(
                    web::testing::hostilePage({ c.html }), m_context.makerAddresses.HomePageUrl,
                    m_context.makerAddresses.FontDownloadUrl);
                QVERIFY2(text.contains(shown),
                    qPrintable(QString::fromLatin1(setting.name) + QStringLiteral(": ") + shown
                        + u'\n' + text));
            }
        }
    }

    // A page whose text shows mark-up in a face that only Unicode's case folding makes a Sinhala
    // one, or whose name holds a ";", opened through LibreOffice and published: the face is
    // judged on the name the document holds, so nothing the page showed as text is mark-up, and
    // the published page shows what it showed.
    void faceNamesAreJudgedAsTheDocumentHoldsThem()
    {
        const QList<web::testing::HostileCase> cases = web::testing::faceNameCases();
        QStringList html;
        for (const web::testing::HostileCase &c : cases)
            html << c.html;
        const QString source = m_dir->filePath(QStringLiteral("page.html"));
        testing::writeAll(source, web::testing::utf8Page(html));
        document::frmDocument *doc = openThroughLibreOffice(source);
        QCOMPARE(m_dialogs.messages().size(), 1);
        QVERIFY(doc);

        QTextDocument plain(QStringLiteral("a"));
        const web::testing::PageTokens frame = publishedTokens(plain, QStringLiteral("frame.html"));
        const web::testing::PageTokens page = publishedTokens(
            *doc->rtfText()->model()->document(), QStringLiteral("published.html"));
        const QString fault = web::testing::textThatBecameMarkup(page, frame);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        for (const web::testing::HostileCase &c : cases)
            QVERIFY2(page.text.contains(c.shown), qPrintable(c.shown + u'\n' + page.text));
    }
};

QTEST_MAIN(tst_LibreOffice)
#include "tst_libreoffice.moc"
