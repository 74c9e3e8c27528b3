#include "platform/color/namedcolors.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/runs.h"
#include "web/core/htmltortf.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

using namespace pelapad;

// An HTML page through the importer and our RTF reader: the runs keep their formats.
class tst_HtmlImport : public QObject
{
    Q_OBJECT

    struct Run
    {
        QString text;
        QTextCharFormat format;
    };

    static QList<Run> runs(const QTextDocument &doc)
    {
        QList<Run> out;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it)
                out.append({ it.fragment().text(), it.fragment().charFormat() });
        }
        return out;
    }

    static QStringList words(const QString &text)
    {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        return text.split(blanks, Qt::SkipEmptyParts);
    }

    static Run runWith(const QList<Run> &all, const QString &text)
    {
        for (const Run &r : all) {
            if (r.text.contains(text))
                return r;
        }
        return {};
    }

private Q_SLOTS:
    void fixturePageKeepsItsFormats()
    {
        QFile page(QStringLiteral(PELAPAD_TEST_DATA "/formats.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray rtf = web::HTMLToRTF(web::readHtmlFileText(page.readAll()));
        QTextDocument doc;
        QVERIFY(rtf::readDocument(rtf, doc).ok);
        const QList<Run> all = runs(doc);

        const Run sinhala = runWith(all, QStringLiteral("l,kak"));
        QCOMPARE(
            sinhala.format.fontFamilies().toStringList().value(0), QStringLiteral("DUDERUVUD"));
        QCOMPARE(sinhala.format.fontPointSize(), 18.0);
        QCOMPARE(sinhala.format.foreground().color(), QColor(255, 0, 0));

        QCOMPARE(runWith(all, QStringLiteral("Bold")).format.fontWeight(), int(QFont::Bold));
        QVERIFY(runWith(all, QStringLiteral("italic")).format.fontItalic());
        QVERIFY(runWith(all, QStringLiteral("under")).format.fontUnderline());
        QVERIFY(!runWith(all, QStringLiteral("under")).format.fontItalic());

        const Run link = runWith(all, QStringLiteral("<http:%2F%2Fwww.example.lk%2Fpage.htm>"));
        QVERIFY(link.format.fontUnderline());
        QCOMPARE(link.format.foreground().color(), QColor(0, 0, 255));
        QCOMPARE(
            runWith(all, QStringLiteral("site")).format.foreground().color(), QColor(0, 0, 255));

        QVERIFY(doc.toPlainText().contains(QStringLiteral("x& y")));
        const Run hostile = runWith(all, QStringLiteral("z"));
        // The name as the page gave it: nothing of it is RTF, and nothing of it is lost.
        QCOMPARE(hostile.format.fontFamilies().toStringList().value(0),
            QStringLiteral("EVIL}{\\FONTTBL;"));
        // One paragraph per </p>.
        QVERIFY(doc.blockCount() >= 5);

        // Round trip: what the reader made writes and reads back the same.
        const QByteArray once = rtf::writeDocument(doc);
        QTextDocument again;
        QVERIFY(rtf::readDocument(once, again).ok);
        QCOMPARE(rtf::writeDocument(again), once);
        QCOMPARE(again.toPlainText(), doc.toPlainText());
    }

    // Real documentation pages: the import shows the words a browser shows, none joined, no
    // reference left undecoded but those for "<" (kept as written, so that a page published
    // from the document shows "<" there again), nothing of the head, the scripts or the style
    // sheets. The words are compared with those of Qt's own reading of the page; the addresses
    // that the import shows in front of each link ("<page.html>") are taken out first.
    void realPagesKeepTheWordsABrowserShows_data()
    {
        QTest::addColumn<QString>("page");
        // The title, a joined heading and a licence with curly quotes.
        QTest::newRow("texinfo manual") << QStringLiteral("texinfo_manual_top.html");
        // A code example in "pre" with "&lt;stdio.h&gt;".
        QTest::newRow("texinfo code") << QStringLiteral("texinfo_code_example.html");
        // A style sheet in the head, tables of links.
        QTest::newRow("faq with tables") << QStringLiteral("styled_faq_tables.html");
    }

    void realPagesKeepTheWordsABrowserShows()
    {
        QFETCH(QString, page);
        QFile file(QStringLiteral(PELAPAD_TEST_DATA "/") + page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString html = web::readHtmlFileText(bytes);
        QTextDocument imported;
        QVERIFY(rtf::readDocument(web::HTMLToRTF(html), imported).ok);
        // Readable too: no text that can hardly be told from the page's colours behind it.
        QCOMPARE(rtf::unreadableCharacters(imported), 0);
        QString text = imported.toPlainText();
        static const QRegularExpression href(
            QStringLiteral("href=\"([^\"]*)\""), QRegularExpression::CaseInsensitiveOption);
        for (auto it = href.globalMatch(html); it.hasNext();) {
            QString address = it.next().captured(1);
            address.remove(u'\r').remove(u'\n');
            if (!address.isEmpty())
                text.replace(u'<' + web::shownLinkAddress(address) + u'>', QString());
        }
        static const QRegularExpression lessThan(QStringLiteral("&(lt;?|#0*60;?|#[xX]0*3[cC];?)"));
        text.replace(lessThan, QStringLiteral("<"));
        QTextDocument shown;
        shown.setHtml(html);
        const QStringList ours = words(text);
        QVERIFY(ours.size() > 100);
        // Qt shows a picture as an object character; the import leaves pictures out.
        QCOMPARE(ours, words(shown.toPlainText().remove(QChar::ObjectReplacementCharacter)));
    }

    // The link colour ends with each link: on real pages the characters in it are those of the
    // links, their text and the address shown in front of it, as Qt reads the page, and no
    // more.
    void onlyLinksAreInTheLinkColour_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("texinfo manual") << QStringLiteral("texinfo_manual_top.html");
        QTest::newRow("texinfo code") << QStringLiteral("texinfo_code_example.html");
        QTest::newRow("faq with tables") << QStringLiteral("styled_faq_tables.html");
        QTest::newRow("page on white") << QStringLiteral("white_page_api.html");
    }

    void onlyLinksAreInTheLinkColour()
    {
        QFETCH(QString, page);
        QFile file(QStringLiteral(PELAPAD_TEST_DATA "/") + page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = web::readHtmlFileText(file.readAll());
        QTextDocument imported;
        QVERIFY(rtf::readDocument(web::HTMLToRTF(html), imported).ok);
        // Qt shows a picture as an object character; the import leaves pictures out.
        const auto shown = [](const QString &text) {
            return std::count_if(text.begin(), text.end(),
                [](QChar c) { return !c.isSpace() && c != QChar::ObjectReplacementCharacter; });
        };
        qsizetype blue = 0;
        for (const Run &r : runs(imported)) {
            if (r.format.foreground().style() != Qt::NoBrush
                && r.format.foreground().color() == QColor(0, 0, 255))
                blue += shown(r.text);
        }
        QTextDocument read;
        read.setHtml(html);
        qsizetype links = 0;
        for (const Run &r : runs(read)) {
            if (r.format.isAnchor() && !r.format.anchorHref().isEmpty())
                links += shown(r.text);
        }
        static const QRegularExpression href(QStringLiteral("<a\\s[^>]*href=\"([^\"]*)\""),
            QRegularExpression::CaseInsensitiveOption);
        for (auto it = href.globalMatch(html); it.hasNext();)
            // The address as the import shows it, with "<" and ">" around it.
            links += shown(web::shownLinkAddress(it.next().captured(1))) + 2;
        QVERIFY(links > 0);
        QCOMPARE(blue, links);
    }

    // A page on white ("bgcolor=white"): dark text on a white highlight, nothing unreadable.
    void whitePageReadsDarkOnWhite()
    {
        QFile page(QStringLiteral(PELAPAD_TEST_DATA "/white_page_api.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QTextDocument doc;
        QVERIFY(rtf::readDocument(web::HTMLToRTF(web::readHtmlFileText(page.readAll())), doc).ok);
        QVERIFY(doc.characterCount() > 500);
        QCOMPARE(rtf::unreadableCharacters(doc), 0);
        const Run run = runWith(runs(doc), QStringLiteral("xsltFreeStylePreComps"));
        QCOMPARE(run.format.background().color(), QColor(Qt::white));
    }

    // A page with its body's colours ("<body bgcolor=... text=...>"): every run of its text
    // stands in the body's text colour on the body's background, after the end of a font
    // element and of a link too, until the page gives a colour of its own.
    void bodyColoursHoldForEveryRun_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        const QString dark = QStringLiteral("body_colours_light_on_dark.html");
        const QColor light(0xff, 0xff, 0xcc);
        const QColor night(0x00, 0x00, 0x33);
        QTest::newRow("heading") << dark << QStringLiteral("Night notes") << light << night;
        QTest::newRow("first words") << dark << QStringLiteral("Light words") << light << night;
        QTest::newRow("in the font element")
            << dark << QStringLiteral("A line in Arial.") << light << night;
        QTest::newRow("after the font element")
            << dark << QStringLiteral("The words after the font") << light << night;
        QTest::newRow("own colour on the page")
            << dark << QStringLiteral("in white") << QColor(Qt::white) << night;
        QTest::newRow("after its own colour on the page")
            << dark << QStringLiteral("then on in the page") << light << night;
        QTest::newRow("bold") << dark << QStringLiteral("Bold") << light << night;
        QTest::newRow("italic") << dark << QStringLiteral("italic") << light << night;
        const QString ivory = QStringLiteral("body_colours_dark_on_light.html");
        const QColor ink(0x20, 0x20, 0x20);
        const QColor paper(0xff, 0xff, 0xf0);
        QTest::newRow("dark first words") << ivory << QStringLiteral("Dark words") << ink << paper;
        QTest::newRow("its own colour")
            << ivory << QStringLiteral("A red line.") << QColor(0x80, 0x00, 0x00) << paper;
        QTest::newRow("after its own colour")
            << ivory << QStringLiteral("The words after it") << ink << paper;
        QTest::newRow("link in blue")
            << ivory << QStringLiteral("link") << QColor(Qt::blue) << paper;
        QTest::newRow("after a link on ivory")
            << ivory << QStringLiteral("and the rest of the line") << ink << paper;
    }

    void bodyColoursHoldForEveryRun()
    {
        QFETCH(QString, page);
        QFETCH(QString, words);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFile file(QStringLiteral(PELAPAD_TEST_DATA "/") + page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextDocument doc;
        QVERIFY(rtf::readDocument(web::HTMLToRTF(web::readHtmlFileText(file.readAll())), doc).ok);
        const Run run = runWith(runs(doc), words);
        QVERIFY(!run.text.isEmpty());
        QCOMPARE(run.format.foreground().style(), Qt::SolidPattern);
        QCOMPARE(run.format.foreground().color(), text);
        QCOMPARE(run.format.background().color(), background);
        QCOMPARE(rtf::unreadableCharacters(doc), 0);
    }

    // The names the import knows are those of the SVG colour table that Qt keeps.
    void colourNamesAreThoseOfTheSvgTable()
    {
        const QStringList names = QColor::colorNames();
        QVERIFY(names.size() >= 147);
        for (const QString &name : names) {
            const auto ours = platform::namedColor(name.toStdU16String());
            if (name == u"transparent") {
                QVERIFY(!ours);
                continue;
            }
            QVERIFY2(ours, qPrintable(name));
            QCOMPARE(ours->value(), platform::ColorRef::of(QColor(name)).value());
        }
    }

    // Every character of a page reaches the document as text, escaped for RTF after it is
    // mapped to its byte (U+F05C is "\\", U+F07B "{", U+F07D "}"): no control word, no group.
    void symbolCodesStayText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("shown");
        const QString bold
            = u"A &#xF05C;b &#xF05C;fs72 big &#xF07D;&#xF07D;&#xF07B;&#xF05C;rtf1 tail END"_qs;
        const QString boldShown = u"A \\b \\fs72 big }}{\\rtf1 tail END"_qs;
        QTest::newRow("references") << bold << boldShown;
        QTest::newRow("utf-8")
            << u"A \uF05Cb \uF05Cfs72 big \uF07D\uF07D\uF07B\uF05Crtf1 tail END"_qs << boldShown;
        QTest::newRow("symbol face")
            << (u"<font face=\"Wingdings\">"_qs + bold + u"</font>"_qs) << boldShown;
        QTest::newRow("field")
            << u"G &#xF07B;&#xF05C;field&#xF07B;&#xF05C;*&#xF05C;fldinst INCLUDEPICTURE "
               "\"http://example.invalid/x.png\"&#xF07D;&#xF07B;&#xF05C;fldrslt x&#xF07D;&#xF07D; END"_qs
            << u"G {\\field{\\*\\fldinst INCLUDEPICTURE "
               u"\"http://example.invalid/x.png\"}{\\fldrslt "
               "x}} END"_qs;
        QTest::newRow("lone brace") << u"H &#xF07B; END"_qs << u"H { END"_qs;
        QTest::newRow("plain") << u"I \\b {\\i} END"_qs << u"I \\b {\\i} END"_qs;
        QTest::newRow("in a face name")
            << u"<font face=\"X&#xF07D;&#xF05C;b&#xF03B;Y\">J END</font>"_qs << u"J END"_qs;
    }

    void symbolCodesStayText()
    {
        QFETCH(QString, html);
        QFETCH(QString, shown);
        QTextDocument doc;
        const auto read = rtf::readDocument(web::HTMLToRTF(html), doc);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(doc.toPlainText(), shown);
        for (const Run &r : runs(doc)) {
            QCOMPARE(r.format.fontWeight(), int(QFont::Normal));
            QCOMPARE(r.format.fontPointSize(), 12.0);
        }
    }

    void progressRunsToTheEnd()
    {
        QList<int> seen;
        web::HTMLToRTF(QStringLiteral("<b>a</b><i>b</i>"), [&](int p) { seen << p; });
        QVERIFY(!seen.isEmpty());
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QVERIFY(seen.last() <= 100);
    }
};

QTEST_MAIN(tst_HtmlImport)
#include "tst_htmlimport.moc"
