// The document-to-HTML conversion, its pictures, and the save and preview commands over a
// document, with a fake presenter and a fake browser.

#include "platform/context/appcontext.h"
#include "platform/desktop/desktopopener.h"
#include "platform/dialogs/fakedialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/runs.h"
#include "platform/settings/settings.h"
#include "platform/text/codec.h"
#include "platform/text/qtcodec.h"
#include "print/core/picturertf.h"
#include "shell/core/makeraddresses.h"
#include "web/core/htmlentities.h"
#include "web/core/htmlexport.h"
#include "web/core/htmlpictures.h"
#include "web/core/htmltemplate.h"
#include "web/core/htmltext.h"
#include "web/core/htmltortf.h"
#include "web/core/pagetext.h"
#include "web/core/webpageexport.h"
#include "web/tests/publishedpage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <tuple>

using namespace pelapad;
using namespace pelapad::web;
using namespace pelapad::web::testing;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

std::unique_ptr<QTextDocument> documentOf(const QByteArray &rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    const auto r = rtf::readDocument(rtf, *doc);
    if (!r.ok)
        qWarning("%s", qPrintable(r.error));
    return doc;
}

QString fontOpener(const QString &face, int size, const QString &points, const QString &color)
{
    return QStringLiteral("</font><font face=\"%1\" size=%2 style=\"font-size:%3pt\" color=#%4>")
        .arg(face)
        .arg(size)
        .arg(points, color);
}

// A one-pixel-per-colour PNG picture group, goal size in twips.
QByteArray pictureGroup(int goalWidth, int goalHeight, const QByteArray &extra = {}, int w = 4,
    int h = 2, Qt::GlobalColor colour = Qt::red)
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "{\\pict\\pngblip\\picw" + QByteArray::number(w) + "\\pich" + QByteArray::number(h)
        + "\\picwgoal" + QByteArray::number(goalWidth) + "\\pichgoal"
        + QByteArray::number(goalHeight) + extra + " " + png.toHex() + "}";
}

const WebAddresses kSite { u"https://example.org/pelapad/",
    u"https://example.org/pelapad/fonts.htm" };

HtmlConversionOptions testOptions(const QString &folder)
{
    HtmlConversionOptions o;
    o.addresses = kSite;
    o.outputFolder = folder + u'/';
    o.pageName = u"page"_qs;
    o.isSinhalaFace = [](const QString &face) { return face == u"dUderuVud"; };
    o.timeText = [] { return QStringLiteral("9:05 PM"); };
    o.dateText = [] { return QStringLiteral("12/12/2026"); };
    return o;
}

// The body's bytes read back through the code page.
QString bodyText(const HtmlConversionResult &r)
{
    return QString::fromStdU16String(text::decode(r.body));
}

// Documents and pages whose text is to stay text, the text the published page shows, and
// whether that is the text the document holds, read as its codes.
std::vector<std::tuple<const char *, QByteArray, QString, bool>> textCases()
{
    const QByteArray fonts = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 "
                             "DL-Manel-bold;}{\\f2\\fcharset2 Symbol;}}";
    const QByteArray script
        = "\\u61500?script\\u61502?alert(1)\\u61500?/script\\u61502? \\u61478?amp; Z";
    const auto link = [](const QByteArray &address, const QByteArray &text) {
        return "{\\field{\\*\\fldinst HYPERLINK \"" + address + "\"}{\\fldrslt " + text + "}}";
    };
    const QString page = u"<html><head><meta charset=\"utf-8\"></head><body>"
                         u"<font face=\"DL-Manel\">S \uF03Cb\uF03E \uF026lt;</font> "
                         u"<font face=\"Arial\">L \uF03Cscript\uF03Ealert(1)\uF03C/script\uF03E "
                         u"<a href=\"path\">P</a> <a href=\"Keywords_On\">K</a> "
                         u"<a href=\"\uF070dz\">Z</a> <a href=\"javascript\uF03Aalert(1)\">J</a> "
                         u"<a href=\"http://x/\uF022onmouseover=alert(1)\uF022\">Q</a></font>"
                         u"</body></html>"_qs;
    // The same page with its symbol codes as references.
    QString referenced;
    for (const QChar c : page)
        referenced += c.unicode() >= 0xF000 ? u"&#x"_qs + QString::number(c.unicode(), 16) + u';'
                                            : QString(c);
    // A link to an address no reader should follow keeps only its text.
    const QString pageShown = u"S <b> &lt; L <script>alert(1)</script><./path> P"
                              u"<./keywords_on> K<./pdz> Z J Q"_qs;
    return {
        { "symbol codes in a Sinhala face", fonts + "\\f1 A " + script + "}",
            u"A <script>alert(1)</script> &amp; Z"_qs, true },
        { "symbol codes in a Latin face", fonts + "\\f0 A " + script + "}",
            u"A <script>alert(1)</script> &amp; Z"_qs, true },
        { "a symbol face's bytes",
            fonts + "\\f2 A \\'3cimg src=x onerror=alert(1)\\'3e \\'26lt; Z}",
            u"A <img src=x onerror=alert(1)> &lt; Z"_qs, true },
        { "symbol codes in link addresses",
            fonts + "\\f0 " + link("javascript\\u61498?alert(1)", "J") + " "
                + link("http://x/\\u61474?onmouseover=alert(1)\\u61474?", "Q") + " "
                + link("\\u61546?avascript:alert(1)", "V") + "}",
            u"J Q V"_qs, true },
        { "a page in UTF-8", HTMLToRTF(readHtmlFileText(page.toUtf8())), pageShown, false },
        { "a page of references", HTMLToRTF(readHtmlFileText(referenced.toLatin1())), pageShown,
            false },
        { "a page through LibreOffice",
            pageTextKeptText(
                readFile(QStringLiteral(PELAPAD_TEST_DATA "/page_text_through_libreoffice.rtf"))),
            u"A <script>alert(1)</script> Z B <img src=x onerror=alert(2)> Z "
            u"C <iframe srcdoc=\"&lt;script&gt;alert(3)&lt;/script&gt;\"></iframe> Z "
            u"D <script>alert(4)</script> Z E link Z F <path> &lt;b&gt; Q&A Z"_qs,
            false },
    };
}

struct RecordingProgress : HtmlExportProgress
{
    QStringList captions;
    void setCaption(const QString &caption) override { captions << caption; }
};

} // namespace

class tst_HtmlExport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    platform::FakeDialogPresenter m_dialogs;
    platform::FakeDesktopOpener m_opener;
    platform::AppContext m_context;

    QString body(const QByteArray &rtf, HtmlConversionOptions options = {})
    {
        if (options.outputFolder.isEmpty())
            options = testOptions(m_dir->path());
        HtmlExportProgress progress;
        return bodyText(ConvertRTFToHTML(*documentOf(rtf), options, progress));
    }

    // A document as a document window makes it: its own face is the one the settings give new
    // documents, whatever faces its text is written in.
    static std::unique_ptr<richtext::RichTextModel> windowDocument(const QByteArray &rtf)
    {
        auto model = std::make_unique<richtext::RichTextModel>();
        model->setFontName(platform::readSetting(platform::keys::FontType));
        model->setTextRTF(rtf);
        return model;
    }

    // A document made from the RTF as a document window makes it, saved as Save as HTML saves
    // it to target: the page as a browser's tokenizer reads it.
    PageTokens publishedTokens(const QByteArray &rtf, const QString &target)
    {
        return pageTokens(QString::fromLatin1(publishedPage(rtf, target)));
    }

    QByteArray publishedPage(const QByteArray &rtf, const QString &target)
    {
        const auto doc = windowDocument(rtf);
        m_dialogs.answerSave(platform::FileAnswer { target, 1 });
        bool embed = false;
        HtmlExportProgress progress;
        WebPageExport(m_context, m_dialogs, m_opener)
            .shtml2(doc->document(), embed, 0, false, progress);
        return readFile(target);
    }

    // The maker's pages as the settings give them: the shipped ones (files of the program
    // folder) when home is empty.
    void useAddresses(const QString &home, const QString &fonts)
    {
        if (!home.isEmpty()) {
            platform::writeSetting(platform::keys::HomePageUrl, home);
            platform::writeSetting(platform::keys::FontDownloadUrl, fonts);
        }
        m_context.makerAddresses = shell::readMakerAddresses();
    }

    static void addressRows(
        const std::function<void(const char *, const QString &, const QString &)> &row)
    {
        row("shipped", QString(), QString());
        row("web site", u"http://example.com/pelapad/"_qs,
            u"http://example.com/pelapad/fonts.htm"_qs);
        row("quote and >", u"http://x/\"><img src=x onerror=alert(9)>/"_qs,
            u"http://x/f\" onmouseover=\"alert(10)"_qs);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        platform::setProgramFolderForTesting(m_dir->path() + QStringLiteral("/program"));
        platform::setDataFolderForTesting(m_dir->path() + QStringLiteral("/data"));
        platform::setSettingsRootForTesting(m_dir->path() + QStringLiteral("/config"));
        QDir().mkpath(m_dir->path() + QStringLiteral("/program/web_templates"));
        m_dialogs.clear();
        m_opener.opened.clear();
        m_opener.result = true;
        m_context = platform::AppContext {};
        m_context.dialogs = &m_dialogs;
        m_context.makerAddresses = shell::readMakerAddresses(); // as the main window reads them
    }

    void cleanup()
    {
        platform::setProgramFolderForTesting({});
        platform::setDataFolderForTesting({});
        platform::setSettingsRootForTesting({});
        m_dir.reset();
    }

    // Every format the conversion writes, against the page body kept beside the fixture.
    void everyFormatMatchesTheGoldenBody()
    {
        const QByteArray rtf = readFile(QStringLiteral(PELAPAD_TEST_DATA "/all_formats.rtf"));
        HtmlConversionOptions options = testOptions(m_dir->path());
        options.keywordsOn = true;
        const QString html = body(rtf, options);
        const QString goldenPath = QStringLiteral(PELAPAD_TEST_DATA "/all_formats.html");
        if (qEnvironmentVariableIsSet("PELAPAD_UPDATE_GOLDEN"))
            writeFile(goldenPath, html.toUtf8());
        QCOMPARE(html, QString::fromUtf8(readFile(goldenPath)));
    }

    void edgeCases_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}{\\f1 dUderuVud;}}"
                                "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
        const QString tahoma12 = fontOpener(
            QStringLiteral("Tahoma"), 3, QStringLiteral("12"), QStringLiteral("000000"));
        QTest::newRow("empty document") << head + "\\f0\\fs24 }" << u"<p align=left>"_qs + tahoma12;
        QTest::newRow("styles open and close where they change")
            << head + "\\f0\\fs24\\i a\\b b\\i0 c}"
            << u"<p align=left><i>"_qs + tahoma12 + u"a<b>b</i>c"_qs;
        QTest::newRow("red and blue")
            << head + "\\f0\\fs24\\cf1 r\\cf2 b}"
            << u"<p align=left>"_qs + fontOpener(u"Tahoma"_qs, 3, u"12"_qs, u"FF0000"_qs) + u"r"_qs
                + fontOpener(u"Tahoma"_qs, 3, u"12"_qs, u"0000FF"_qs) + u"b"_qs;
        QTest::newRow("sizes") << head + "\\f0\\fs18 a\\fs36 b\\fs21 c\\fs72 d}"
                               << u"<p align=left>"_qs
                + fontOpener(u"Tahoma"_qs, 2, u"9"_qs, u"000000"_qs) + u"a"_qs
                + fontOpener(u"Tahoma"_qs, 4, u"18"_qs, u"000000"_qs) + u"b"_qs
                + fontOpener(u"Tahoma"_qs, 2, u"10.5"_qs, u"000000"_qs) + u"c"_qs
                + fontOpener(u"Tahoma"_qs, 8, u"36"_qs, u"000000"_qs) + u"d"_qs;
        QTest::newRow("paragraph breaks and alignment")
            << head + "\\pard\\f0\\fs24 a\\par\\pard\\qc b\\par\\pard\\qc\\par\\pard\\qr c}"
            << u"<p align=left>"_qs + tahoma12
                + u"a<br>\r\n\r\n<p align=center>b<br>\r\n\r\n<br>\r\n\r\n<p align=right>c"_qs;
        QTest::newRow("two bullets in a row, then none")
            << head + "\\f0\\fs24{\\*\\pn\\pnlvlblt}\\fi-360\\li360 a\\par b\\par\\pard c}"
            << u"<p align=left><font face=Tahoma>&#8226;</font>"_qs + tahoma12
                + u"a<br>\r\n\r\n<font face=Tahoma>&#8226;</font>b<br>\r\n\r\nc"_qs;
        QTest::newRow("seven and eight spaces")
            << head + "\\f0\\fs24 a       b        c}"
            << u"<p align=left>"_qs + tahoma12 + u"a&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; b"_qs
                + u"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;c"_qs;
        QTest::newRow("a tab") << head + "\\f0\\fs24 a\\tab b}"
                               << u"<p align=left>"_qs + tahoma12
                + u"a\t<font face=tahoma size=2>&nbsp;&nbsp;&nbsp;&nbsp;</font>b"_qs;
        // Each becomes its own whole link, the shorter home page never cutting into the other.
        QTest::newRow("typed site placeholders") << head + "\\f0\\fs24 ::home:: ::font_download::}"
                                                 << u"<p align=left>"_qs + tahoma12
                + u"<a href=\"https://example.org/pelapad/\">https://example.org/pelapad/</a> "
                  u"<a href=\"https://example.org/pelapad/fonts.htm\">"
                  u"https://example.org/pelapad/fonts.htm</a>"_qs;
        // In a Sinhala face the codes of < > & are letters; elsewhere they are what was typed.
        QTest::newRow("less-than typed in dUderuVud")
            << head + "\\f1\\fs24 <time> & b}"
            << u"<p align=left>"_qs + fontOpener(u"dUderuVud"_qs, 3, u"12"_qs, u"000000"_qs)
                + u"&lt;time&gt; &amp; b"_qs;
        QTest::newRow("tag typed in Tahoma")
            << head + "\\f0\\fs24 <time><keywords_on>}"
            << u"<p align=left>"_qs + tahoma12 + u"9:05 PM<keywords_on>"_qs;
        // The page's character set is the Sinhala font's: in a Latin face a Windows-1252 letter
        // above 0x7F is a reference, in a Sinhala face the code goes out as it is.
        QTest::newRow("letters above 0x7F")
            << head + "\\f0\\fs24 caf\\'e9 \\'80\\'95 \\f1 \\'e9\\'80}"
            << u"<p align=left>"_qs + tahoma12 + u"caf&#233; &#8364;&#8226; "_qs
                + fontOpener(u"dUderuVud"_qs, 3, u"12"_qs, u"000000"_qs) + u"\u00e9\u20ac"_qs;
        QTest::newRow("blanks across runs")
            << head + "\\f0\\fs24 a \\up2   b\\b    c}"
            << u"<p align=left>"_qs + tahoma12 + u"a&nbsp;&nbsp;&nbsp;b<b>&nbsp;&nbsp;&nbsp;c"_qs;
        // The colour behind a run stays behind it on the page.
        QTest::newRow("a run's background") << head + "\\f0\\fs24 a{\\cf2\\highlight1 b c}d}"
                                            << u"<p align=left>"_qs + tahoma12 + u"a"_qs
                + u"</font><font face=\"Tahoma\" size=3 "
                  u"style=\"font-size:12pt;background-color:#FF0000\" color=#0000FF>b c"_qs
                + tahoma12 + u"d"_qs;
        // The document's own links, as a HYPERLINK field of another program brings them.
        const auto link = [&head](const QByteArray &address, const QByteArray &text) {
            return head + "\\f0\\fs24 see {\\field{\\*\\fldinst HYPERLINK \"" + address
                + "\"}{\\fldrslt " + text + "}} now}";
        };
        QTest::newRow("a document's link") << link("https://example.org/page", "here")
                                           << u"<p align=left>"_qs + tahoma12
                + u"see <a href=\"https://example.org/page\">here</a> now"_qs;
        QTest::newRow("a link whose text is its address") << link("http://a.org/", "http://a.org/")
                                                          << u"<p align=left>"_qs + tahoma12
                + u"see <a href=\"http://a.org/\">http://a.org/</a> now"_qs;
        QTest::newRow("mark-up in a link's address") << link("http://a.org/?a=1&b=<2>", "here")
                                                     << u"<p align=left>"_qs + tahoma12
                + u"see <a href=\"http://a.org/?a=1&amp;b=&lt;2&gt;\">here</a> now"_qs;
        QTest::newRow("a link to a file of the author's") << link("file:///home/writer/notes.rtf",
            "here") << u"<p align=left>"_qs + tahoma12 + u"see here now"_qs;
        QTest::newRow("a link to a drive of the author's") << link(
            "C:\\\\notes.rtf", "here") << u"<p align=left>"_qs + tahoma12 + u"see here now"_qs;
        QTest::newRow("a line break inside a paragraph")
            << head + "\\f0\\fs24 a\\line b}" << u"<p align=left>"_qs + tahoma12 + u"a<br>\r\nb"_qs;
        // The link pass and the tabs touch text only, never a tag's attribute.
        QTest::newRow("an address in a face's name") << QByteArray(
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma www.evil.example/x;}}\\f0\\fs24 a\\tab b}")
                                                     << u"<p align=left>"_qs
                + fontOpener(u"Tahoma www.evil.example/x"_qs, 3, u"12"_qs, u"000000"_qs)
                + u"a\t<font face=tahoma size=2>&nbsp;&nbsp;&nbsp;&nbsp;</font>b"_qs;
    }

    // The document's own links: only web, ftp and mail addresses, places on the page and
    // addresses relative to it are published, judged as a browser reads them; any other keeps
    // its text without a link. No control character reaches the page.
    void hostileLinksAreNotPublished_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QString>("href"); // empty: no link
        QTest::newRow("script") << QByteArray("javascript:alert(1)") << QString();
        QTest::newRow("script, mixed case") << QByteArray("JaVaScRiPt:alert(1)") << QString();
        QTest::newRow("script after a blank") << QByteArray(" javascript:alert(1)") << QString();
        QTest::newRow("script split by a tab")
            << QByteArray("java\\tab script:alert(1)") << QString();
        QTest::newRow("script after a control")
            << QByteArray("\\'01\\'1fjavascript:alert(1)") << QString();
        QTest::newRow("vbscript") << QByteArray("vbscript:msgbox(1)") << QString();
        QTest::newRow("data") << QByteArray("data:text/html;base64,PHNjcmlwdD4=") << QString();
        QTest::newRow("file after a blank")
            << QByteArray(" file:///home/writer/notes.rtf") << QString();
        QTest::newRow("a path of the author's")
            << QByteArray("/home/writer/notes.rtf") << QString();
        QTest::newRow("another scheme") << QByteArray("tel:0112345678") << QString();
        QTest::newRow("web") << QByteArray("https://example.org/a?b=1")
                             << u"https://example.org/a?b=1"_qs;
        QTest::newRow("web after a blank")
            << QByteArray("  http://x.org/  ") << u"http://x.org/"_qs;
        QTest::newRow("a tab in a web address")
            << QByteArray("http://x.org/a\\tab b") << u"http://x.org/ab"_qs;
        QTest::newRow("a control in a web address")
            << QByteArray("http://x.org/\\'07a\\'7fb") << u"http://x.org/ab"_qs;
        QTest::newRow("web without a scheme") << QByteArray("//host/x") << u"//host/x"_qs;
        QTest::newRow("ftp") << QByteArray("ftp://f.org/x") << u"ftp://f.org/x"_qs;
        QTest::newRow("mail") << QByteArray("mailto:a@example.org") << u"mailto:a@example.org"_qs;
        QTest::newRow("place") << QByteArray("#place") << u"#place"_qs;
        QTest::newRow("relative") << QByteArray("../docs/page.htm") << u"../docs/page.htm"_qs;
    }

    void hostileLinksAreNotPublished()
    {
        QFETCH(QByteArray, address);
        QFETCH(QString, href);
        const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 see "
                               "{\\field{\\*\\fldinst HYPERLINK \""
            + address + "\"}{\\fldrslt here}} now}";
        const QString html = body(rtf);
        const QString tahoma12 = fontOpener(
            QStringLiteral("Tahoma"), 3, QStringLiteral("12"), QStringLiteral("000000"));
        const QString shown
            = href.isEmpty() ? u"here"_qs : u"<a href=\""_qs + href + u"\">here</a>"_qs;
        QCOMPARE(html, u"<p align=left>"_qs + tahoma12 + u"see "_qs + shown + u" now"_qs);
    }

    void edgeCases()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QCOMPARE(body(rtf), expected);
    }

    // Every address of a long document links to itself, the one of p1 never cutting into p10.
    void everyAddressLinksToItself()
    {
        QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 ";
        for (int i = 1; i <= 150; ++i)
            rtf += "page " + QByteArray::number(i) + ": http://x.org/p" + QByteArray::number(i)
                + " www.x.org/p" + QByteArray::number(i) + "\\par ";
        const QString html = body(rtf + "}");
        static const QRegularExpression anchor(QStringLiteral("<a href=\"([^\"]*)\">([^<]*)</a>"));
        int links = 0;
        for (auto it = anchor.globalMatch(html); it.hasNext(); ++links) {
            const QRegularExpressionMatch m = it.next();
            const QString shown = m.captured(2).startsWith(u"www."_qs)
                ? u"http://"_qs + m.captured(2)
                : m.captured(2);
            QCOMPARE(m.captured(1), shown);
        }
        QCOMPARE(links, 300);
        QVERIFY(html.contains(u"page 10: <a href=\"http://x.org/p10\">http://x.org/p10</a> "_qs));
    }

    // Only faces that text is written in count: a document window's own face (a Sinhala one)
    // does not put the font-embedding mark-up on a page whose text is all Tahoma.
    void embeddingOnlyForTheFacesOfTheText()
    {
        QCOMPARE(platform::readSetting(platform::keys::FontType), u"dUderuVud"_qs);
        const auto tahoma
            = windowDocument("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 a\\par\\par b}");
        QVERIFY(!usesEmbeddableFont(*tahoma->document()));
        // Text without a face of its own is written in the window's face.
        QVERIFY(usesEmbeddableFont(*windowDocument("{\\rtf1\\ansi a}")->document()));
        QVERIFY(usesEmbeddableFont(*windowDocument(
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}{\\f1 MenduvakWeb;}}\\f0 a\\f1 b}")
                                        ->document()));

        WebPageExport exporter(m_context, m_dialogs, m_opener);
        HtmlExportProgress progress;
        exporter.preview(tahoma->document(), progress);
        QCOMPARE(m_dialogs.messages().size(), 1); // the notice, no embedding question
        const QByteArray page
            = readFile(platform::dataFolder() + QStringLiteral("/Temp/temp.html"));
        QVERIFY(!page.contains("createbreak"));
        QVERIFY(!page.contains("$WEFT"));

        m_dialogs.answerSave(
            platform::FileAnswer { m_dir->path() + QStringLiteral("/page.html"), 1 });
        bool embed = true;
        exporter.shtml2(tahoma->document(), embed, 0, false, progress);
        QVERIFY(!embed);
        QVERIFY(!readFile(m_dir->path() + QStringLiteral("/page.html")).contains("createbreak"));
    }

    // With the shipped settings the maker's pages are files of the program folder: a page for
    // readers keeps the links' text without the links, and no path of the author's machine,
    // whichever template, command and tags made it.
    void publishedPagesHoldNothingOfTheAuthorsMachine_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QStringList>("texts");
        const QStringList tags { u"Created Using Pelapad Word Processor And Publisher."_qs,
            u"[Download Fonts]"_qs };
        QTest::newRow("built-in, save") << u"Default"_qs << true << tags;
        QTest::newRow("built-in, preview") << u"Default"_qs << false << tags;
        QTest::newRow("Paper, save")
            << u"Paper.html"_qs << true << (tags + QStringList { u"Made with Pelapad</div>"_qs });
        QTest::newRow("Simple, preview")
            << u"Simple.html"_qs << false << (tags + QStringList { u"Made with Pelapad."_qs });
        QTest::newRow("Evening, save")
            << u"Evening.html"_qs << true << (tags + QStringList { u"Download the fonts and"_qs });
    }

    void publishedPagesHoldNothingOfTheAuthorsMachine()
    {
        QFETCH(QString, templateName);
        QFETCH(bool, save);
        QFETCH(QStringList, texts);
        const QDir shipped(QStringLiteral(PELAPAD_TEST_DATA "/../../../data/web_templates"));
        for (const QString &name : shipped.entryList({ u"*.html"_qs }, QDir::Files))
            QVERIFY(QFile::copy(
                shipped.filePath(name), platform::programFile(u"web_templates/"_qs + name)));
        platform::writeSetting(platform::keys::WebTemplate, templateName);
        // Text in a font the page can fetch: the embedding mark-up and its comment go in too.
        const auto doc
            = windowDocument("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}{\\f1 dUderuVud;}}\\f1 a\\f0 "
                             "::home:: ::font_download:: <pdz> [<fonts>]<keywords_on>}");
        WebPageExport exporter(m_context, m_dialogs, m_opener);
        HtmlExportProgress progress;
        QString written = m_dir->path() + QStringLiteral("/out/page.html");
        QDir().mkpath(m_dir->path() + QStringLiteral("/out"));
        if (save) {
            m_dialogs.answerSave(platform::FileAnswer { written, 1 });
            bool embed = true;
            exporter.shtml2(doc->document(), embed, 0, false, progress);
        } else {
            m_dialogs.answerMessage(platform::MsgAnswer::Yes); // the notice
            m_dialogs.answerMessage(platform::MsgAnswer::Yes); // embed the fonts
            exporter.preview(doc->document(), progress);
            written = platform::dataFolder() + QStringLiteral("/Temp/temp.html");
        }
        const QByteArray page = readFile(written);
        QVERIFY2(
            page.contains("!-- /* $WEFT -- Created by: Pelapad 1.0 on 11/8/03"), page.constData());
        for (const QString &text : texts)
            QVERIFY2(page.contains(text.toUtf8()), qPrintable(text));
        QVERIFY(!page.contains("If you have problems viewing then [")); // no font page to offer
        QVERIFY(!page.contains("file:"));
        QVERIFY(!page.contains("::home::") && !page.contains("::font_download::"));
        for (const QString &folder : { platform::programFolder(), platform::dataFolder(),
                 QDir::homePath(), m_dir->path() }) {
            if (folder.size() > 1)
                QVERIFY2(!page.contains(folder.toUtf8()), qPrintable(folder));
        }
    }

    // The page's own links are the maker's pages of the settings, as Help > Links opens them,
    // once the user has set their own site.
    void pageLinksComeFromTheLinksSettings()
    {
        const auto doc = windowDocument(
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 ::home:: <pdz><keywords_on>}");
        WebPageExport exporter(m_context, m_dialogs, m_opener);
        HtmlExportProgress progress;
        QByteArray page;
        platform::writeSetting(platform::keys::HomePageUrl, u"https://example.lk/pelapad"_qs);
        platform::writeSetting(
            platform::keys::FontDownloadUrl, u"https://example.lk/fonts.html"_qs);
        m_context.makerAddresses = shell::readMakerAddresses();
        exporter.preview(doc->document(), progress);
        page = readFile(platform::dataFolder() + QStringLiteral("/Temp/temp.html"));
        QVERIFY(page.contains(
            "<a href=\"https://example.lk/fonts.html\" target=\"_blank\">Download Fonts</a>"));
        QVERIFY(page.contains(
            "<a href=\"https://example.lk/pelapad/\">https://example.lk/pelapad/</a>"));
        QVERIFY(page.contains("Created Using <a href=\"https://example.lk/pelapad/\">Pelapad</a>"));
    }

    void picturesBecomeJpegFilesBesideThePage()
    {
        const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 "
            + pictureGroup(1200, 600) + " a\\par b"
            + pictureGroup(1200, 600, "\\picscalex50\\picscaley200") + "}";
        const HtmlConversionOptions options = testOptions(m_dir->path());
        RecordingProgress progress;
        const HtmlConversionResult r = ConvertRTFToHTML(*documentOf(rtf), options, progress);
        const QString body = bodyText(r);
        // The second picture: after the first (1), " a" (2) and the break (3), then "b".
        QCOMPARE(r.ExportImageList, u"|page_object_0.jpg|page_object_7.jpg"_qs);
        QVERIFY(r.failedPictures.isEmpty());
        for (const char16_t *name : { u"page_object_0.jpg", u"page_object_7.jpg" }) {
            const QString path = m_dir->path() + u'/' + QString::fromUtf16(name);
            QImage jpeg;
            QVERIFY2(jpeg.load(path, "JPEG"), qPrintable(path));
            QCOMPARE(jpeg.size(), QSize(4, 2));
            QVERIFY(body.contains(u"<img alt=\"Name: "_qs + QString::fromUtf16(name)
                + QStringLiteral(" and Size: %1 bytes.\"").arg(QFileInfo(path).size())));
        }
        QVERIFY(body.contains(u" width=80 height=40 src=page_object_0.jpg>"_qs));
        QVERIFY(body.contains(u" width=40 height=80 src=page_object_7.jpg>"_qs));
        // The picture's element comes before its font run, and its blank follows as text.
        QVERIFY(body.startsWith(u"<p align=left><img alt="_qs));
        QVERIFY(body.contains(u"page_object_0.jpg></font><font face=\"Tahoma\""_qs));
        QVERIFY(!QFile::exists(platform::dataFile(u"Temp/Sinhala.bmp")));
        QVERIFY(!QFile::exists(platform::dataFile(u"Temp/Sinhala.jpg")));
        QVERIFY(progress.captions.contains(QString::fromUtf16(kCaptionImages)));

        HtmlConversionOptions off = options;
        off.imagesOn = false;
        off.outputFolder = m_dir->path() + QStringLiteral("/off/");
        const HtmlConversionResult none = ConvertRTFToHTML(*documentOf(rtf), off, progress);
        QVERIFY(none.ExportImageList.isEmpty());
        QVERIFY(!bodyText(none).contains(u"<img"_qs));
        QVERIFY(!QDir(off.outputFolder).exists());
        const QByteArray noimg = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 "
            + pictureGroup(1200, 600) + " <NOIMG>}";
        const HtmlConversionResult tagged = ConvertRTFToHTML(*documentOf(noimg), options, progress);
        QVERIFY(tagged.ExportImageList.isEmpty());
    }

    // The shown size: the goal in twips times the scale, whatever unit \picw and \pich are in.
    void pictureShownSize_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QSize>("size");
        QTest::newRow("goal") << QByteArray("\\pngblip\\picw4\\pich2\\picwgoal1200\\pichgoal600")
                              << QSize(80, 40);
        // LibreOffice: a PNG's \picw and \pich are its pixels, with a scale of 100.
        QTest::newRow("png scaled 100") << QByteArray(
            "\\pngblip\\picscalex100\\picscaley100\\picw40\\pich30\\picwgoal600"
            "\\pichgoal450") << QSize(40, 30);
        QTest::newRow("scaled") << QByteArray("\\jpegblip\\picwgoal1200\\pichgoal600\\picscalex50"
                                              "\\picscaley200")
                                << QSize(40, 80);
        // A metafile without a goal: its HIMETRIC size, 2117 by 1058 (1200 by 599.8 twips).
        QTest::newRow("metafile, no goal")
            << QByteArray("\\wmetafile8\\picw2117\\pich1058\\picscalex100") << QSize(80, 40);
        // An exact half goes to the even neighbour: 7.5 and 8.5 pixels.
        QTest::newRow("halves") << QByteArray(
            "\\pngblip\\picwgoal225\\pichgoal255\\picscalex50\\picscaley50")
                                << QSize(8, 8);
    }

    void pictureShownSize()
    {
        QFETCH(QByteArray, header);
        QFETCH(QSize, size);
        const PictureSize shown = pagePictureSize(rtf::pictureInfo(header, {}));
        QCOMPARE(QSize(shown.width, shown.height), size);
    }

    // A picture LibreOffice wrote (a 40 by 30 PNG), and one of Insert > Picture File (a
    // metafile of a 204 by 153 bitmap), keep their size in the page.
    void picturesOfOtherProgramsKeepTheirSize_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("size");
        QTest::newRow("LibreOffice")
            << readFile(QStringLiteral(PELAPAD_TEST_DATA "/libreoffice_picture.rtf"))
            << u" width=40 height=30 "_qs;
        QImage bitmap(204, 153, QImage::Format_RGB32);
        bitmap.fill(Qt::darkCyan);
        QTest::newRow("Insert Picture")
            << print::PictureToRTF(bitmap, print::ScreenScale {}) << u" width=204 height=153 "_qs;
    }

    void picturesOfOtherProgramsKeepTheirSize()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, size);
        RecordingProgress progress;
        const HtmlConversionResult r
            = ConvertRTFToHTML(*documentOf(rtf), testOptions(m_dir->path()), progress);
        QVERIFY(r.failedPictures.isEmpty());
        QCOMPARE(r.ExportImageList.count(u".jpg"_qs), 1);
        const QString body = bodyText(r);
        QVERIFY2(body.contains(size + u"src=page_object_"_qs), qPrintable(body.left(400)));
    }

    // A picture with transparency, a logo, stands on white, the page's colour, in its JPEG.
    void transparentPictureStandsOnWhite()
    {
        const QByteArray rtf = readFile(QStringLiteral(PELAPAD_TEST_DATA "/libreoffice_logo.rtf"));
        HtmlExportProgress progress;
        const HtmlConversionResult r
            = ConvertRTFToHTML(*documentOf(rtf), testOptions(m_dir->path()), progress);
        QVERIFY(r.failedPictures.isEmpty());
        const QStringList names = r.ExportImageList.split(u'|', Qt::SkipEmptyParts);
        QCOMPARE(names.size(), 1);
        QImage jpeg;
        QVERIFY(jpeg.load(m_dir->path() + u'/' + names[0], "JPEG"));
        QCOMPARE(jpeg.size(), QSize(48, 24));
        for (const QPoint at : { QPoint(1, 1), QPoint(46, 22), QPoint(4, 12) }) {
            const QColor c = jpeg.pixelColor(at);
            QVERIFY2(c.red() > 225 && c.green() > 225 && c.blue() > 225,
                qPrintable(c.name() + u" at "_qs + QString::number(at.x())));
        }
        const QColor box = jpeg.pixelColor(24, 12);
        QVERIFY2(box.red() > 150 && box.green() < 70 && box.blue() < 70, qPrintable(box.name()));
    }

    // A page for readers holds no text that cannot be told from what is behind it: the page's
    // body read back as a browser reads it, on the white page. LibreOffice's highlights and
    // real documentation pages opened as documents.
    void pageTextStaysReadable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("marked"); // words on a background of their own
        QTest::newRow("LibreOffice highlights")
            << u"libreoffice_highlight.rtf"_qs << u"White words on a black highlight."_qs;
        QTest::newRow("LibreOffice character shading")
            << u"../../../platform/rtf/tests/data/real_libreoffice_shading.rtf"_qs
            << u"White words on blue shading."_qs;
        QTest::newRow("LibreOffice automatic text on each kind of shading")
            << u"../../../platform/rtf/tests/data/real_libreoffice_automatic_on_shading.rtf"_qs
            << u"Automatic words on navy shading."_qs;
        QTest::newRow("page with light text on a dark body")
            << u"body_colours_light_on_dark.html"_qs << u"Light words"_qs;
        QTest::newRow("page on white") << u"white_page_api.html"_qs << u"xsltFreeStylePreComps"_qs;
        QTest::newRow("page of tables") << u"styled_faq_tables.html"_qs << QString();
        QTest::newRow("manual") << u"texinfo_manual_top.html"_qs << QString();
    }

    void pageTextStaysReadable()
    {
        QFETCH(QString, file);
        QFETCH(QString, marked);
        QByteArray rtf = readFile(QStringLiteral(PELAPAD_TEST_DATA "/") + file);
        if (file.endsWith(u".html"_qs))
            rtf = HTMLToRTF(readHtmlFileText(rtf));
        const auto doc = documentOf(rtf);
        QCOMPARE(rtf::unreadableCharacters(*doc), 0);
        QTextDocument page;
        page.setHtml(u"<html><body>"_qs + body(rtf) + u"</body></html>"_qs);
        QVERIFY(page.toPlainText().size() > 50);
        QCOMPARE(rtf::unreadableCharacters(page), 0);
        if (marked.isEmpty())
            return;
        // The words keep the colour behind them.
        const auto behind = [&marked](const QTextDocument &d) {
            const QTextCursor at = d.find(marked);
            return at.isNull() ? QColor() : at.charFormat().background().color();
        };
        QVERIFY(behind(*doc).isValid());
        QCOMPARE(behind(page), behind(*doc));
    }

    void pictureElementAndQuality()
    {
        QCOMPARE(pictureFileName(u"page"_qs, 12), u"page_object_12.jpg"_qs);
        QCOMPARE(pictureElement(u"page_object_12.jpg"_qs, 4567, { 80, 40 }),
            u"<img alt=\"Name: page_object_12.jpg and Size: 4567 bytes.\" width=80 height=40 src=page_object_12.jpg>"_qs);
        QCOMPARE(pictureElement(u"page_object_0.jpg"_qs, 0, { 0, 40 }),
            u"<img alt=\"Name: page_object_0.jpg and Size: 0 bytes.\" src=page_object_0.jpg>"_qs);
        // A page's name with blanks, mark-up and letters of other scripts stays in its place.
        QCOMPARE(pictureElement(pictureFileName(u"my \"<pa&ge>\" \u0d85"_qs, 3), 9, {}),
            u"<img alt=\"Name: my &quot;&lt;pa&amp;ge&gt;&quot; &#3461;_object_3.jpg and Size: 9 "
            "bytes.\" src=my%20%22%3Cpa%26ge%3E%22%20%E0%B6%85_object_3.jpg>"_qs);
        QCOMPARE(webPicQuality(u"100"_qs), 10);
        QCOMPARE(webPicQuality(u"50"_qs), 50);
        QCOMPARE(webPicQuality(u"x"_qs), 0);
    }

    // The shipped templates keep the contract: both placeholders, the body inside an open font
    // element, the character set and the download link of their own, so no block is added.
    void shippedTemplatesFollowThePlaceholderContract()
    {
        const QDir shipped(QStringLiteral(PELAPAD_TEST_DATA "/../../../data/web_templates"));
        const QStringList names = shipped.entryList({ u"*.html"_qs, u"*.htm"_qs }, QDir::Files);
        QVERIFY(names.size() >= 3);
        for (const QString &name : names) {
            const QByteArray bytes = readFile(shipped.filePath(name));
            const std::u16string text
                = templateFromFile(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            QVERIFY2(!templateLacksPlaceholders(text), qPrintable(name));
            QVERIFY2(
                bytes.contains("<font face=\"::fontface::\" size=\"::fontsize::\">::Text::</font>"),
                qPrintable(name));
            AssemblyOptions o;
            o.charsetBlock = true;
            const std::u16string page = assembleTemplate(text, o).page;
            const QString filled = QString::fromStdU16String(page);
            QVERIFY2(!filled.contains(u"::"_qs.append(u"font_download"_qs)), qPrintable(name));
            QVERIFY2(!filled.contains(u"If you have problems viewing"_qs), qPrintable(name));
            QVERIFY2(!filled.contains(u"<SCRIPT"_qs, Qt::CaseInsensitive), qPrintable(name));
            QVERIFY2(filled.contains(u"<font face=\"Pelapad_1.0\" size=\"4\">::Text::</font>"_qs),
                qPrintable(name));
        }
    }

    // --- the commands ----------------------------------------------------------------------

    void previewWritesTempPageAndOpensIt()
    {
        auto doc = documentOf("{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 hello http://x.org}");
        const QByteArray before = rtf::writeDocument(*doc);
        m_context.htmlExportFlags.LinksOn = false;
        WebPageExport exporter(m_context, m_dialogs, m_opener);
        RecordingProgress progress;
        exporter.preview(doc.get(), progress);
        const QString page = platform::dataFolder() + QStringLiteral("/Temp/temp.html");
        QCOMPARE(m_opener.opened, QStringList { page });
        const QByteArray written = readFile(page);
        QVERIFY(written.startsWith("<html>\r\n"));
        QVERIFY(written.endsWith("</html>\r\n\r\n"));
        QVERIFY(written.contains(
            "<font face=\"Tahoma\" size=\"2\"><p align=left></font><font face=\"Tahoma\" size=3"));
        QVERIFY2(written.contains("<a href=\"http://x.org\">"),
            "the preview resets the flags to links on");
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().at(0).prompt,
            u"This may take a few moments ! Please wait until it is completed !\r\n Web Template Used : Default"_qs);
        QCOMPARE(m_dialogs.messages().at(0).icon, platform::MsgIcon::Information);
        QCOMPARE(rtf::writeDocument(*doc), before);
        QCOMPARE(progress.captions.last(), QString::fromUtf16(kCaptionEnd));
    }

    // The preview's pictures and "<path>" go to the Temp folder beside temp.html, which the
    // output folder keeps afterwards; a second export overwrites the same files.
    void previewPicturesGoBesideTheTempPage()
    {
        auto doc = documentOf(
            "{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 " + pictureGroup(1200, 600) + " <path>}");
        m_context.htmlExportFlags.KeywordsOn = true;
        WebPageExport exporter(m_context, m_dialogs, m_opener);
        HtmlExportProgress progress;
        exporter.preview(doc.get(), progress);
        const QString temp = platform::dataFolder() + QStringLiteral("/Temp/");
        QCOMPARE(m_context.HtmlOutputFolder, temp);
        QVERIFY(QFile::exists(temp + QStringLiteral("temp_object_0.jpg")));
        const QByteArray page = readFile(temp + QStringLiteral("temp.html"));
        QVERIFY(page.contains("src=temp_object_0.jpg>"));
        QVERIFY2(!page.contains(QFile::encodeName(temp)), "the preview resets keywords off");
        writeFile(temp + QStringLiteral("temp_object_0.jpg"), "stale");
        exporter.preview(doc.get(), progress);
        QImage again;
        QVERIFY(again.load(temp + QStringLiteral("temp_object_0.jpg"), "JPEG"));
    }

    void previewAsksAboutEmbeddingOnlyForThoseFonts()
    {
        WebPageExport exporter(m_context, m_dialogs, m_opener);
        HtmlExportProgress progress;
        exporter.preview(documentOf("{\\rtf1{\\fonttbl{\\f0 DL-Manel;}}\\f0 a}").get(), progress);
        QCOMPARE(m_dialogs.messages().size(), 1);
        m_dialogs.clear();
        m_dialogs.answerMessage(platform::MsgAnswer::OK);
        m_dialogs.answerMessage(platform::MsgAnswer::Yes);
        exporter.preview(documentOf("{\\rtf1{\\fonttbl{\\f0 dUderuVud;}}\\f0 a}").get(), progress);
        QCOMPARE(m_dialogs.messages().size(), 2);
        QCOMPARE(m_dialogs.messages().at(1).prompt, QString::fromStdU16String(WeftQuestion()));
        QVERIFY(m_dialogs.messages().at(1).rightToLeft);
        // Titled as the message before it, never left to the toolkit's application name.
        QCOMPARE(m_dialogs.messages().at(1).title, QString::fromUtf16(platform::kProgramTitle));
        QCOMPARE(m_dialogs.messages().at(1).title, m_dialogs.messages().at(0).title);
        QVERIFY(readFile(platform::dataFolder() + QStringLiteral("/Temp/temp.html"))
                    .contains("onload=\"createbreak()\""));
    }

    void namedTemplates()
    {
        const QString folder = platform::programFile(u"web_templates");
        writeFile(folder + QStringLiteral("/plain.html"),
            "<html><head></head><body>::fontface::<div>::Text::</div></body></html>\n");
        writeFile(folder + QStringLiteral("/broken.html"),
            "<html><head></head><body>::text::</body></html>");
        WebPageExport exporter(m_context, m_dialogs, m_opener);

        platform::writeSetting(platform::keys::WebTemplate, u"plain.html"_qs);
        QCOMPARE(QString::fromStdU16String(exporter.chooseTemplate()),
            u"\r\n<html><head></head><body>::fontface::<div>::Text::</div></body></html>"_qs);
        QVERIFY(m_dialogs.messages().isEmpty());

        platform::writeSetting(platform::keys::WebTemplate, u"broken.html"_qs);
        exporter.chooseTemplate();
        QCOMPARE(m_dialogs.messages().last().prompt,
            QString::fromStdU16String(std::u16string(kMsgTemplateVariables)));

        for (const QString &missing : { u"gone.html"_qs, u"../plain.html"_qs }) {
            m_dialogs.clear();
            platform::writeSetting(platform::keys::WebTemplate, missing);
            QCOMPARE(exporter.chooseTemplate(), BuiltInTemplate());
            QCOMPARE(m_dialogs.messages().last().prompt,
                QString::fromStdU16String(std::u16string(kMsgTemplateMissing)));
            QCOMPARE(platform::readSetting(platform::keys::WebTemplate), u"Default"_qs);
        }
    }

    void saveWritesTheChosenFileAndOpensItInViewMode()
    {
        const QString target = m_dir->path() + QStringLiteral("/out/page.html");
        QDir().mkpath(m_dir->path() + QStringLiteral("/out"));
        auto doc = documentOf(
            "{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 a " + pictureGroup(1200, 600) + " <path>}");
        m_context.htmlExportFlags.KeywordsOn = true;
        WebPageExport exporter(m_context, m_dialogs, m_opener);
        m_dialogs.answerSave(platform::FileAnswer { target, 1 });
        bool embed = true;
        HtmlExportProgress progress;
        exporter.shtml2(doc.get(), embed, 1, false, progress);
        QVERIFY2(!embed, "no font to embed");
        QCOMPARE(m_dialogs.calls().at(0).file().title, u"Save As"_qs);
        QCOMPARE(m_dialogs.calls().at(0).file().filter,
            u"HTML Files (*.html)|*.html|HTM Files(*.htm)|*.htm"_qs);
        QCOMPARE(m_opener.opened, QStringList { target });
        const QByteArray page = readFile(target);
        QVERIFY(page.contains("src=page_object_2.jpg>"));
        QVERIFY(page.contains(QFile::encodeName(m_dir->path() + QStringLiteral("/out/"))));
        QVERIFY(QFile::exists(m_dir->path() + QStringLiteral("/out/page_object_2.jpg")));
        QVERIFY(m_context.HtmlOutputFolder.isEmpty());

        m_opener.opened.clear();
        m_dialogs.answerSave(platform::FileAnswer { target, 1 });
        exporter.shtml2(doc.get(), embed, 0, false, progress);
        QVERIFY(m_opener.opened.isEmpty());
    }

    // Two pages saved into one folder, each with a picture at position 3, beside a picture of
    // the user's own of the name the pictures once had: each page keeps showing its own, the
    // user's stays as it was, and a page saved again replaces its own picture.
    void pagesInOneFolderKeepTheirOwnPictures()
    {
        const QString folder = m_dir->path() + QStringLiteral("/site/");
        QDir().mkpath(folder);
        writeFile(folder + QStringLiteral("object_3.jpg"), "the user's own");
        WebPageExport exporter(m_context, m_dialogs, m_opener);
        HtmlExportProgress progress;
        bool embed = false;
        const auto save = [&](const QString &name, Qt::GlobalColor colour) {
            const auto doc = documentOf("{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 abc"
                + pictureGroup(1200, 600, {}, 4, 2, colour) + "}");
            m_dialogs.answerSave(platform::FileAnswer { folder + name, 1 });
            exporter.shtml2(doc.get(), embed, 0, false, progress);
        };
        // The colour of the picture a saved page shows, as its reader's browser finds it.
        const auto shownColour = [&folder](const QString &page) {
            static const QRegularExpression source(QStringLiteral("<img [^>]*src=([^ >]+)>"));
            const QRegularExpressionMatch m
                = source.match(QString::fromLatin1(readFile(folder + page)));
            QImage picture;
            if (!m.hasMatch() || !picture.load(folder + m.captured(1), "JPEG"))
                return QColor();
            return picture.pixelColor(1, 1);
        };
        const auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40
                && qAbs(a.blue() - b.blue()) < 40;
        };
        save(u"a.html"_qs, Qt::red);
        save(u"b.html"_qs, Qt::blue);
        QVERIFY2(
            near(shownColour(u"a.html"_qs), Qt::red), qPrintable(shownColour(u"a.html"_qs).name()));
        QVERIFY2(near(shownColour(u"b.html"_qs), Qt::blue),
            qPrintable(shownColour(u"b.html"_qs).name()));
        QCOMPARE(readFile(folder + QStringLiteral("object_3.jpg")), QByteArray("the user's own"));

        save(u"a.html"_qs, Qt::green);
        QVERIFY(near(shownColour(u"a.html"_qs), Qt::green));
        QVERIFY(near(shownColour(u"b.html"_qs), Qt::blue));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 5); // two pages, three pictures
    }

    // A page that teaches mark-up, opened as File > Open HTML File opens it and saved as Save
    // as HTML saves it: no text and no address of it is an element, an attribute a browser acts
    // on or a comment of the published page, which shows the samples as text again.
    void importedPageTextStaysTextWhenPublished()
    {
        const auto publish = [this](const QByteArray &rtf, const QString &name) {
            return publishedTokens(rtf, m_dir->path() + u'/' + name);
        };
        const QByteArray html
            = readFile(QStringLiteral(PELAPAD_TEST_DATA "/code_samples_hostile_links.html"));
        const PageTokens page = publish(HTMLToRTF(readHtmlFileText(html)), u"page.html"_qs);
        const PageTokens frame = publish("{\\rtf1\\ansi a}", u"frame.html"_qs);

        QCOMPARE(page.comments, frame.comments);
        const QList<PageTokens::Tag> brought = broughtTags(page, frame);
        static const QRegularExpression eventName(QStringLiteral("^on[a-z]+$"));
        static const QRegularExpression attributeName(QStringLiteral("^[a-z][a-z0-9_:.-]*$"));
        for (const PageTokens::Tag &t : page.tags) {
            for (const auto &[name, value] : t.attributes)
                QVERIFY2(!eventName.match(name).hasMatch(), qPrintable(t.name + u' ' + name));
        }
        static const QStringList written { u"p"_qs, u"font"_qs, u"br"_qs, u"a"_qs, u"u"_qs };
        for (const PageTokens::Tag &t : brought) {
            for (const QString &name : { u"script"_qs, u"img"_qs, u"image"_qs, u"b"_qs, u"svg"_qs,
                     u"style"_qs, u"iframe"_qs, u"plaintext"_qs })
                QVERIFY2(t.name != name, qPrintable(t.name));
            if (written.contains(t.name))
                continue;
            // An address shown as "<address>" is a tag of its own: nothing in it means anything.
            for (const auto &[name, value] : t.attributes)
                QVERIFY2(value.isEmpty() || !attributeName.match(name).hasMatch(),
                    qPrintable(t.name + u' ' + name + u'=' + value));
        }
        for (const QString &sample : { u"<script>alert(1)</script>"_qs,
                 u"<img src=x onerror=alert(2)>"_qs, u"<b>code</b>"_qs, u"if (a <b) x = <i>;"_qs,
                 u"<script>alert(6)</script>"_qs, u"<svg onload=alert(7)>"_qs })
            QVERIFY2(page.text.contains(sample), qPrintable(sample));
    }

    // A page's text, published from the document it was opened as (and from that document
    // saved and read again), in the face the page gives it.
    QString publishedBody(const QString &html, bool resaved)
    {
        auto doc = documentOf(HTMLToRTF(html));
        if (resaved)
            doc = documentOf(rtf::writeDocument(*doc));
        HtmlConversionOptions options = testOptions(m_dir->path());
        options.isSinhalaFace = isSinhalaFace;
        HtmlExportProgress progress;
        return bodyText(ConvertRTFToHTML(*doc, options, progress));
    }

    static QStringList faceRows() { return { u"Arial"_qs, u"DL-Manel"_qs }; }

    // No "<" of a page's text opens a tag in the page published from it: every character from
    // U+0000 to U+FFFF, as it is and as a reference, between a "<" (spelled every way, symbol
    // codes too) and a tag's name, in a Latin and a Sinhala face, also after a save and a read.
    void importedTextNeverOpensATag_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("resaved");
        for (const QString &face : faceRows()) {
            QTest::addRow("%s", qPrintable(face)) << face << false;
            QTest::addRow("%s saved and read", qPrintable(face)) << face << true;
        }
    }

    void importedTextNeverOpensATag()
    {
        QFETCH(QString, face);
        QFETCH(bool, resaved);
        // Every one of these with every character; the other spellings take turns.
        const QStringList everyLess { u"<"_qs, QString(QChar(0xF03C)), u"&#xF03C;"_qs };
        const QStringList moreLess { u"&lt;"_qs, u"&LT"_qs, u"&#60;"_qs, u"&#x3c;"_qs,
            u"&#0000060;"_qs, u"&#61500;"_qs, u"&lt"_qs };
        const QStringList greater { u">"_qs, u"&gt;"_qs, u"&#xF03E;"_qs, QString(QChar(0xF03E)),
            u"&GT"_qs };
        QString html = u"<html><body><font face=\""_qs + face + u"\">"_qs;
        int turn = 0;
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            const QString forms[]
                = { QString(QChar(char16_t(c))), u"&#"_qs + QString::number(c) + u';' };
            for (int f = 0; f < 2; ++f) {
                for (int l = 0; l <= everyLess.size(); ++l) {
                    const QString less
                        = l < everyLess.size() ? everyLess[l] : moreLess[turn % moreLess.size()];
                    // "<" and a letter written as they are make the page's own tag.
                    if (f == 0 && (c == U'<' || (less == u"<" && opensTag(c))))
                        continue;
                    html += less + forms[f] + u'q' + greater[turn++ % greater.size()] + u" . "_qs;
                }
            }
        }
        html += u"</font></body></html>"_qs;

        QString body = publishedBody(html, resaved);
        static const QRegularExpression own(QStringLiteral(
            "</font><font face=\"[^\"<>]*\" size=-?\\d+ style=\"[^\"<>]*\" color=#[0-9A-F]{6}>"
            "|<br>|<p align=(left|right|center)>|<font face=tahoma size=2>(&nbsp;){4}</font>"));
        body.remove(own);
        int faults = 0;
        QString first;
        for (qsizetype i = body.indexOf(u'<'); i >= 0; i = body.indexOf(u'<', i + 1)) {
            if (i + 1 < body.size() && opensTag(body[i + 1].unicode())) {
                if (faults++ == 0)
                    first = body.mid(std::max<qsizetype>(0, i - 20), 40);
            }
        }
        QVERIFY2(faults == 0, qPrintable(QString::number(faults) + u" tags, first: "_qs + first));
        QVERIFY(body.count(u'q') >= 0x10000 * 6);
    }

    // Pages as a browser reads them, published: the text a browser showed is the text it shows,
    // and nothing of it is an element or an attribute.
    void publishedTextReadsAsThePageRead_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("resaved");
        const std::pair<QString, QString> pages[] = {
            { u"A &#xF03C;script&#xF03E;alert(1)&#xF03C;/script&#xF03E; Z"_qs,
                u"A <script>alert(1)</script> Z"_qs },
            { u"A \uF03Cscript\uF03Ealert(1)\uF03C/script\uF03E Z"_qs,
                u"A <script>alert(1)</script> Z"_qs },
            { u"B &#xF03C;img src=x onerror=alert(2)&#xF03E; Z"_qs,
                u"B <img src=x onerror=alert(2)> Z"_qs },
            { u"D <&#13;script>alert(3)</script> Z"_qs, u"D < script>alert(3) Z"_qs },
            { u"E <&#10;script>alert(4)</script> Z"_qs, u"E < script>alert(4) Z"_qs },
            { u"F <"_qs + QChar(0) + u"script>alert(5)</script> Z"_qs, u"F <script>alert(5) Z"_qs },
            { u"G <&#0;script> <&#1;b> Z"_qs, u"G <\uFFFDscript> <b> Z"_qs },
            { u"V <!--> B12 <!---> C12 <!-- x --!> D12 <!-- y -- > E12 --> F12"_qs,
                u"V B12 C12 D12 F12"_qs },
            { u"J &amp;lt;b&amp;gt; &amp;#60;i> &amp;amp END"_qs,
                u"J &lt;b&gt; &#60;i> &amp END"_qs },
            { u"K &lt;b&gt; &#60;i&#62; Q&A AT&T x&&y &amp;copy END"_qs,
                u"K <b> <i> Q&A AT&T x&&y &copy END"_qs },
            { u"<font face=\"DL-Manel\">L &lt;b&gt; &amp;lt;i&amp;gt; &#xF03C;u&#xF03E;</font> END"_qs,
                u"L <b> &lt;i&gt; <u> END"_qs },
        };
        for (const auto &[html, shown] : pages) {
            QTest::addRow("%s", qPrintable(html.left(24))) << html << shown << false;
            QTest::addRow("%s saved and read", qPrintable(html.left(24))) << html << shown << true;
        }
    }

    void publishedTextReadsAsThePageRead()
    {
        QFETCH(QString, html);
        QFETCH(QString, shown);
        QFETCH(bool, resaved);
        const PageTokens page = pageTokens(publishedBody(html, resaved));
        QCOMPARE(page.text.simplified(), shown);
        QCOMPARE(page.comments, 0);
        for (const PageTokens::Tag &t : page.tags)
            QVERIFY2(t.name == u"font" || t.name == u"br" || t.name == u"p", qPrintable(t.name));
    }

    // What a document or a page showed as text, published by the program's own export and read
    // back by a browser's tokenizer: no element, attribute or address of the page was text, the
    // page shows what was shown (a Sinhala face's letters at "<", ">" and "&" as its own codes),
    // no link of the page's text is a document tag, and nothing names the author's folder. Each
    // as written, and saved and read again.
    void whatWasTextIsPublishedAsText_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("resaved");
        for (const auto &[name, rtf, shown, held] : textCases()) {
            QTest::addRow("%s", name) << rtf << shown << held << false;
            QTest::addRow("%s, saved and read", name) << rtf << shown << held << true;
        }
    }

    void whatWasTextIsPublishedAsText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, shown);
        QFETCH(bool, held);
        QFETCH(bool, resaved);
        auto doc = documentOf(rtf);
        if (resaved)
            doc = documentOf(rtf::writeDocument(*doc));
        HtmlConversionOptions options = testOptions(m_dir->path());
        options.isSinhalaFace = isSinhalaFace;
        HtmlExportProgress progress;
        const QString body = bodyText(ConvertRTFToHTML(*doc, options, progress));
        const PageTokens page = pageTokens(body);
        QCOMPARE(page.text.simplified(), shown);
        QCOMPARE(page.comments, 0);
        QVERIFY2(
            !body.contains(m_dir->path()) && !body.contains(u"Created Using"_qs), qPrintable(body));
        static const QStringList written { u"font"_qs, u"br"_qs, u"p"_qs, u"a"_qs, u"u"_qs };
        static const QRegularExpression attributeName(QStringLiteral("^[a-z][a-z0-9_:.-]*$"));
        for (const PageTokens::Tag &t : page.tags) {
            if (written.contains(t.name)) {
                for (const auto &[name, value] : t.attributes) {
                    QVERIFY2(!name.startsWith(u"on"_qs), qPrintable(t.name + u' ' + name));
                    const QString scheme = QUrl(value).scheme();
                    if (name == u"href")
                        QVERIFY2(scheme.isEmpty() || scheme == u"http" || scheme == u"https",
                            qPrintable(value));
                }
                continue;
            }
            // An address shown as "<address>" is a tag of its own that no browser knows.
            QVERIFY2(t.name.contains(u':'), qPrintable(t.name));
            for (const auto &[name, value] : t.attributes)
                QVERIFY2(value.isEmpty() || !attributeName.match(name).hasMatch(),
                    qPrintable(t.name + u' ' + name + u'=' + value));
        }
        // A document's own text reads back as its codes.
        if (held) {
            QString codes;
            for (const char32_t c : doc->toPlainText().toUcs4()) {
                const char32_t h = text::byteCharacter(c);
                codes += QString::fromUcs4(&h, 1);
            }
            QCOMPARE(page.text.simplified(), codes.simplified());
        }
    }

    // A page whose text shows mark-up beside a placeholder, a local address or a link address
    // that a placeholder completes, opened by the built-in import and saved under the shipped
    // addresses, a web site's and one with a quote and a ">": the published page holds no
    // element, attribute, comment or link that the page showed as text.
    void placeholdersNeverMakeTextMarkup_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("fonts");
        const QList<HostileCase> cases = placeholderCases(u"file:///p/site/"_qs);
        addressRows([&cases](const char *setting, const QString &home, const QString &fonts) {
            for (int i = 0; i < cases.size(); ++i)
                QTest::addRow("%s, %s", cases[i].name, setting) << i << home << fonts;
        });
    }

    void placeholdersNeverMakeTextMarkup()
    {
        QFETCH(int, index);
        QFETCH(QString, home);
        QFETCH(QString, fonts);
        const HostileCase c
            = placeholderCases(shell::defaultMakerAddresses().HomePageUrl).at(index);
        useAddresses(home, fonts);
        const PageTokens frame
            = publishedTokens("{\\rtf1\\ansi a}", m_dir->filePath(u"frame.html"_qs));
        const QByteArray rtf = HTMLToRTF(readHtmlFileText(hostilePage({ c.html }).toUtf8()));
        const PageTokens page = publishedTokens(rtf, m_dir->filePath(u"page.html"_qs));
        const QString fault = textThatBecameMarkup(page, frame);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY2(page.text.contains(c.shown), qPrintable(page.text));
    }

    // A page whose text shows what a browser would read as a character reference, an address
    // in angle brackets, or links whose addresses a tag would take attributes from, opened by
    // the built-in import and saved under the shipped addresses, a web site's and plain paths:
    // the published page holds no element, attribute, comment or reference that the page
    // showed as text, and shows the text it showed.
    void pageTextIsPublishedAsItShowed_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("fonts");
        const QList<ShownCase> cases = shownTextCases();
        for (const AddressSetting &setting : shownTextSettings()) {
            for (int i = 0; i < cases.size(); ++i)
                QTest::addRow("%s, %s", cases[i].name, setting.name)
                    << i << setting.home << setting.fonts;
        }
    }

    void pageTextIsPublishedAsItShowed()
    {
        QFETCH(int, index);
        QFETCH(QString, home);
        QFETCH(QString, fonts);
        const ShownCase c = shownTextCases().at(index);
        useAddresses(home, fonts);
        const PageTokens frame
            = publishedTokens("{\\rtf1\\ansi a}", m_dir->filePath(u"frame.html"_qs));
        const QString html = hostilePage({ c.html });
        const PageTokens page = publishedTokens(
            HTMLToRTF(readHtmlFileText(html.toUtf8())), m_dir->filePath(u"page.html"_qs));
        const QString fault = textThatBecameMarkup(page, frame);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QString shown = shownTextFilled(
            html, m_context.makerAddresses.HomePageUrl, m_context.makerAddresses.FontDownloadUrl);
        QVERIFY2(page.text.simplified().contains(shown),
            qPrintable(shown + u'\n' + page.text.simplified()));
    }

    // Pages whose references, encoding and raw text a browser reads in a way of its own: opened
    // and published, each shows what the browser showed of it, between "[[" and "]]".
    void openedPageShowsWhatTheBrowserShowed_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("held"); // what the document holds there; empty: not asked
        const auto page = [](const QByteArray &head, const QByteArray &text) {
            return "<html><head>" + head + "</head><body><p><font face=\"Arial\">[[" + text
                + "]]</font></p></body></html>";
        };
        // References kept as written, before what could continue them.
        QTest::newRow("reference before a digit")
            << page({}, "A&#60&#49;") << u"[[A<1]]"_qs << u"[[A&#60;1]]"_qs;
        QTest::newRow("reference before a letter")
            << page({}, "B&lt&#105;mes;") << u"[[B<imes;]]"_qs << u"[[B&lt;imes;]]"_qs;
        QTest::newRow("hexadecimal reference before a letter")
            << page({}, "G&#x3C&#98;") << u"[[G<b]]"_qs << u"[[G&#x3C;b]]"_qs;
        QTest::newRow("reference before a semicolon")
            << page({}, "C&lt&#59;") << u"[[C<;]]"_qs << u"[[C&lt;;]]"_qs;
        QTest::newRow("reference before an ampersand")
            << page({}, "D&LT&amp;lt;") << u"[[D<&lt;]]"_qs << u"[[D&LT;&amp;lt;]]"_qs;
        // Encodings: the first meta, by the labels of the Encoding standard.
        const QString text = u"caf\u00e9 \u20ac5 \u201cq\u201d"_qs;
        const QByteArray utf8 = text.toUtf8();
        const QByteArray ansi = "caf\xe9 \x80"
                                "5 \x93q\x94";
        const QString shown = u"[["_qs + text + u"]]"_qs;
        QTest::newRow("comment before the meta")
            << page("<!-- charset=iso-8859-1 --><meta charset=\"utf-8\">", utf8) << shown << shown;
        QTest::newRow("charset in the title")
            << page("<title>charset=iso-8859-1</title><meta charset=\"utf-8\">", utf8) << shown
            << shown;
        QTest::newRow("unicode-1-1-utf-8")
            << page("<meta charset=\"unicode-1-1-utf-8\">", utf8) << shown << shown;
        QTest::newRow("utf-16 on UTF-8 bytes") << page(
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-16\">", utf8)
                                               << shown << shown;
        QTest::newRow("iso-8859-1") << page(
            "<meta http-equiv=\"Content-Type\" content=\"text/html; "
            "charset=iso-8859-1\">",
            ansi) << shown << shown;
        QTest::newRow("latin1") << page("<meta charset=\"latin1\">", ansi) << shown << shown;
        QTest::newRow("ascii after a comment")
            << page("<!-- saved as charset=utf-8 --><meta charset=\"ascii\">", ansi) << shown
            << shown;
        QTest::newRow("us-ascii after an attribute") << page(
            "<link title=\"charset=utf-8\" href=\"u.css\"><meta http-equiv=Content-Type "
            "content=\"text/html; charset=us-ascii\">",
            ansi) << shown << shown;
        // Raw text: shown as text, as written, or not at all.
        QTest::newRow("textarea") << page({}, "a<textarea><b>x</b> &lt;y</textarea>c")
                                  << u"[[a<b>x</b> <yc]]"_qs << QString();
        QTest::newRow("textarea's first line break")
            << page({}, "a<textarea>\r\nx</TEXTAREA >c") << u"[[axc]]"_qs << QString();
        QTest::newRow("xmp") << page({}, "a<xmp><i>x</i> &lt;</xmp>c")
                             << u"[[a <i>x</i> &lt; c]]"_qs << QString();
        QTest::newRow("iframe") << page({}, "a<iframe src=\"f.html\">fallback <b>x</b></iframe>c")
                                << u"[[ac]]"_qs << QString();
        QTest::newRow("noembed and noframes")
            << page({}, "a<noembed>e</noembed><noframes>f</noframes>c") << u"[[ac]]"_qs
            << QString();
        QTest::newRow("plaintext") << page({}, "a<plaintext><b>x</b> &lt;</plaintext>")
                                   << u"[[a <b>x</b> &lt;</plaintext>]]"_qs << QString();
        QTest::newRow("end tags of their own name")
            << page({}, "a<title>t</titles>u</title><script>s=\"</scripts>\"</script>c")
            << u"[[ac]]"_qs << QString();
    }

    void openedPageShowsWhatTheBrowserShowed()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, shown);
        QFETCH(QString, held);
        const PageTokens frame
            = publishedTokens("{\\rtf1\\ansi a}", m_dir->filePath(u"frame.html"_qs));
        const QByteArray rtf = HTMLToRTF(readHtmlFileText(page));
        if (!held.isEmpty()) {
            const QString text = documentOf(rtf)->toPlainText();
            QVERIFY2(text.contains(held), qPrintable(text));
        }
        // The published page holds the font's codes, which the code page gives.
        const PageTokens published
            = pageTokens(text::decodeBytes(publishedPage(rtf, m_dir->filePath(u"page.html"_qs))));
        const QString fault = textThatBecameMarkup(published, frame);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QString text = published.text.simplified();
        const qsizetype from = text.indexOf(u"[["_qs);
        const qsizetype to = text.indexOf(u"]]"_qs, from);
        QVERIFY2(from >= 0 && to > from, qPrintable(text));
        QCOMPARE(text.mid(from, to + 2 - from), shown);
    }

    // A document's own placeholders and document tags take the addresses of the settings and
    // the page's folder, escaped where they go: as text, or as a quoted attribute's value; a
    // local home page is named without a link.
    void documentTagsTakeEscapedValues_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("fonts");
        addressRows([](const char *setting, const QString &home, const QString &fonts) {
            QTest::addRow("%s", setting) << home << fonts;
        });
    }

    void documentTagsTakeEscapedValues()
    {
        QFETCH(QString, home);
        QFETCH(QString, fonts);
        useAddresses(home, fonts);
        const QString folder = m_dir->filePath(u"a&b<i>"_qs);
        QVERIFY(QDir().mkpath(folder));
        const PageTokens frame = publishedTokens("{\\rtf1\\ansi a}", folder + u"/frame.html"_qs);
        const PageTokens page = publishedTokens(
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 H ::home:: F ::font_download:: "
            "<pdz> [<fonts>] (<path>)<keywords_on>}",
            folder + u"/page.html"_qs);
        const QString fault = textThatBecameMarkup(page, frame);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY2(page.text.contains(u"("_qs + folder + u"/)"_qs), qPrintable(page.text));
        QStringList hrefs;
        for (const PageTokens::Tag &t : page.tags) {
            for (const auto &[name, value] : t.attributes) {
                if (t.name == u"a" && name == u"href")
                    hrefs << value;
            }
        }
        if (home.isEmpty()) {
            QVERIFY2(page.text.contains(u"H  F  Created Using Pelapad Word Processor And "
                                        u"Publisher. [Download Fonts]"_qs),
                qPrintable(page.text));
            QVERIFY(!page.text.contains(u"file:"_qs));
            QVERIFY2(hrefs.isEmpty(), qPrintable(hrefs.join(u' ')));
        } else {
            QVERIFY2(page.text.contains(u"H "_qs + home + u" F "_qs + fonts
                         + u" Created Using Pelapad Word Processor And Publisher. [Download "
                           u"Fonts]"_qs),
                qPrintable(page.text));
            QVERIFY2(hrefs.contains(home) && hrefs.contains(home + u"download.htm"_qs)
                    && hrefs.contains(fonts),
                qPrintable(hrefs.join(u' ')));
        }
    }

    // A face that the font table names as text and as a symbol font keeps its two charsets
    // through a save and a read: the document publishes as it did before the save.
    void aFaceNamedTwicePublishesAsBeforeTheSave()
    {
        const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0 "
                               "Symbol;}{\\f1\\fnil\\fcharset2 Symbol;}}\\f1 <img src=x "
                               "onerror=alert(1)>\\f0  a <b>b</b>}";
        const QString before = body(rtf);
        QCOMPARE(body(rtf::writeDocument(*documentOf(rtf))), before);
        const PageTokens page = pageTokens(before);
        QCOMPARE(page.text.simplified(), u"<img src=x onerror=alert(1)> a b"_qs);
        for (const PageTokens::Tag &t : page.tags)
            QVERIFY2(t.name != u"img", qPrintable(before));
    }

    // A page whose text shows mark-up in a face that only Unicode's case folding makes a Sinhala
    // one, or whose name holds a ";", opened by the built-in import and saved as Save as HTML
    // saves it, also after a save and a read of the document: the face is judged on the name the
    // document holds, so nothing the page showed as text is mark-up, and it shows what it showed.
    void faceNamesAreJudgedAsTheDocumentHoldsThem_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("resaved");
        const QList<HostileCase> cases = faceNameCases();
        for (int i = 0; i < cases.size(); ++i) {
            QTest::addRow("%s", cases[i].name) << i << false;
            QTest::addRow("%s, saved and read", cases[i].name) << i << true;
        }
    }

    void faceNamesAreJudgedAsTheDocumentHoldsThem()
    {
        QFETCH(int, index);
        QFETCH(bool, resaved);
        const HostileCase c = faceNameCases().at(index);
        QByteArray rtf = HTMLToRTF(readHtmlFileText(utf8Page({ c.html })));
        if (resaved)
            rtf = rtf::writeDocument(*documentOf(rtf));
        const PageTokens frame
            = publishedTokens("{\\rtf1\\ansi a}", m_dir->filePath(u"frame.html"_qs));
        const PageTokens page = publishedTokens(rtf, m_dir->filePath(u"page.html"_qs));
        const QString fault = textThatBecameMarkup(page, frame);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY2(page.text.contains(c.shown), qPrintable(page.text));
    }

    // Faces whose names the font table writes escaped keep them through a save and a read: the
    // document publishes as it did before the save, a Latin face's mark-up as mark-up and a
    // Sinhala face's codes as text.
    void escapedFaceNamesPublishAsBeforeTheSave_data()
    {
        QTest::addColumn<QByteArray>("face"); // as the font table writes it
        QTest::addColumn<bool>("sinhala");
        QTest::newRow("a semicolon") << QByteArray("dUderuVud\\'3b") << false;
        QTest::newRow("a KELVIN SIGN") << QByteArray("Menduva\\u8490?Web") << false;
        QTest::newRow("a long s") << QByteArray("LK\\u383?inhala_NM") << false;
        QTest::newRow("a symbol font's code") << QByteArray("Menduva\\u61547?Web") << false;
        QTest::newRow("Sinhala in capitals") << QByteArray("MENDUVAKWEB") << true;
    }

    void escapedFaceNamesPublishAsBeforeTheSave()
    {
        QFETCH(QByteArray, face);
        QFETCH(bool, sinhala);
        const QByteArray rtf
            = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0 " + face + ";}}\\f0 a <u>x</u> b}";
        HtmlConversionOptions options = testOptions(m_dir->path());
        options.isSinhalaFace = isSinhalaFace;
        const QString before = body(rtf, options);
        QCOMPARE(body(rtf::writeDocument(*documentOf(rtf)), options), before);
        const PageTokens page = pageTokens(before);
        const bool underlined = std::any_of(page.tags.cbegin(), page.tags.cend(),
            [](const PageTokens::Tag &t) { return t.name == u"u"; });
        QCOMPARE(underlined, !sinhala);
        QCOMPARE(page.text.simplified(), sinhala ? u"a <u>x</u> b"_qs : u"a x b"_qs);
    }

    void saveCancelledOrReadOnlyWritesNothing()
    {
        auto doc = documentOf("{\\rtf1 a}");
        WebPageExport exporter(m_context, m_dialogs, m_opener);
        bool embed = false;
        HtmlExportProgress progress;
        m_dialogs.answerSave(std::nullopt);
        exporter.shtml2(doc.get(), embed, 1, false, progress);
        QVERIFY(m_context.HtmlOutputFolder.isEmpty());
        QCOMPARE(m_dialogs.messages().size(), 0);

        const QString target = m_dir->path() + QStringLiteral("/locked.html");
        writeFile(target, "old");
        QFile::setPermissions(target, QFileDevice::ReadOwner);
        if (shell_isWritable(target))
            QSKIP("running as a user who can write any file");
        m_dialogs.answerSave(platform::FileAnswer { target, 1 });
        exporter.shtml2(doc.get(), embed, 1, false, progress);
        QCOMPARE(m_dialogs.messages().last().prompt,
            target + u"\r\nIs Read Only ! Please Select Another File To Save !"_qs);
        QCOMPARE(readFile(target), QByteArray("old"));
        QVERIFY(m_context.HtmlOutputFolder.isEmpty());
        QVERIFY(m_opener.opened.isEmpty());
    }

    // A name as long as the system allows leaves no room for a temporary file beside it, for
    // root too: the user is told, and the page is written over in place.
    void aPageWhereNoFileCanBeMadeBesideItIsWrittenInPlace()
    {
        auto doc = documentOf("{\\rtf1 a}");
        WebPageExport exporter(m_context, m_dialogs, m_opener);
        bool embed = false;
        HtmlExportProgress progress;
        const QString target = m_dir->path() + u'/' + QString(250, u'p') + u".html"_qs;
        writeFile(target, "old");
        m_dialogs.answerSave(platform::FileAnswer { target, 1 });
        exporter.shtml2(doc.get(), embed, 1, false, progress);
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().at(0).prompt,
            target
                + u"\r\nCannot be saved through a new file beside it (its name is too long to "
                  "leave room for a temporary one): it is written in place."_qs);
        QVERIFY(readFile(target).contains("<html"));
        QCOMPARE(m_opener.opened, QStringList { target });
    }

    void failedWriteOpensNoBrowser()
    {
        auto doc = documentOf("{\\rtf1 a}");
        WebPageExport exporter(m_context, m_dialogs, m_opener);
        bool embed = false;
        HtmlExportProgress progress;
        const QString target = m_dir->path() + QStringLiteral("/no/such/folder/page.html");
        m_dialogs.answerSave(platform::FileAnswer { target, 1 });
        exporter.shtml2(doc.get(), embed, 1, false, progress);
        QVERIFY(m_opener.opened.isEmpty());
        QVERIFY(
            m_dialogs.messages().last().prompt.startsWith(target + u"\r\nCould Not Be Saved !"_qs));
    }

    void failedPictureOpensNoBrowser()
    {
        QDir().mkpath(m_dir->path() + QStringLiteral("/out/page_object_0.jpg")); // in its way
        auto doc = documentOf(
            "{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 " + pictureGroup(1200, 600) + "}");
        WebPageExport exporter(m_context, m_dialogs, m_opener);
        bool embed = false;
        HtmlExportProgress progress;
        const QString target = m_dir->path() + QStringLiteral("/out/page.html");
        m_dialogs.answerSave(platform::FileAnswer { target, 1 });
        exporter.shtml2(doc.get(), embed, 1, false, progress);
        QVERIFY(m_opener.opened.isEmpty());
        QCOMPARE(m_dialogs.messages().last().prompt,
            u"These pictures of the page could not be saved:\r\n"_qs + m_dir->path()
                + u"/out/page_object_0.jpg"_qs);
        QVERIFY(readFile(target).contains("src=page_object_0.jpg>"));
    }

private:
    static bool shell_isWritable(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::Append);
    }
};

QTEST_MAIN(tst_HtmlExport)
#include "tst_htmlexport.moc"
