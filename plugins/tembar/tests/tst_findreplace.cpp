/*
 * Runs the FindReplace engine over three QTextDocuments that stand for the document, the Find box
 * and the Replace box, with no window involved. Each test builds them through Boxes as plain text,
 * adds formats with mergeFormat where needed, and sets Options before the first call. It then
 * drives findNext, replace or replaceAll and checks the selection, the returned Message and icon,
 * replaceEnabled, searchPos, the Find box selection, and the document's text and character formats
 * afterwards. hitsUntilMessage turns a run of silent Find Next presses into a list of hits.
 */
#include "plugins/tembar/core/findreplace.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

using namespace Qt::StringLiterals;
using tembar::FindReplace;
using tembar::Icon;
using tembar::Message;
using tembar::Selection;

// QTest data columns and QFETCH need Selection registered as a metatype;
// formatMatchingNeedsEveryCharacter_data uses it as a column type.
Q_DECLARE_METATYPE(Selection)

namespace {

// Members are built in declaration order, so the three documents exist before the engine is given
// them.
struct Boxes
{
    QTextDocument doc;
    QTextDocument find;
    QTextDocument rep;
    // The engine reads the boxes at call time, not only at construction:
    // caseFollowsTheCodePageNotUnicode changes the Find box text after setup and the next search
    // uses the new text.
    FindReplace engine { doc, find, rep };

    Boxes(const QString &docText, const QString &findText, const QString &repText = {})
    {
        // '\n' makes a new paragraph, as typing Enter does.
        QTextCursor(&doc).insertText(docText);
        QTextCursor(&find).insertText(findText);
        QTextCursor(&rep).insertText(repText);
        // Without this, the setup insertion would be one more undo step, and the undo checks in
        // replaceAllCountsPast32767AndUndoesInOneStep and
        // replaceWritesTheHitAndSearchesRightAfterIt would reach past the state they expect.
        doc.clearUndoRedoStacks();
    }
};

// Merges rather than sets, so a later bold on part of an italic range keeps the italic, as
// selectedPatternsCopyOnlyTheChosenAttributes needs.
void mergeFormat(QTextDocument &d, int from, int to, const QTextCharFormat &f)
{
    QTextCursor c(&d);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
}

QTextCharFormat boldFormat()
{
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    return f;
}

// QTextCursor::charFormat gives the format of the character before the cursor, so the cursor goes
// one past position to read the character at position. The cast only lets the cursor be built;
// nothing is written.
QTextCharFormat charFormat(const QTextDocument &d, int position)
{
    QTextCursor c(const_cast<QTextDocument *>(&d));
    c.setPosition(position + 1);
    return c.charFormat();
}

// Presses Find Next until a message comes; returns the hits and that message.
QList<Selection> hitsUntilMessage(FindReplace &e, Message &message)
{
    QList<Selection> hits;
    // The guard ends a run that never yields a message after 100 presses; the hits are then
    // returned and message is left as the caller made it.
    for (int guard = 0; guard < 100; ++guard) {
        if (const auto m = e.findNext()) {
            message = *m;
            return hits;
        }
        hits.append(e.selection());
    }
    return hits;
}

// The Replace All no-hit message has other wording ("Is Not Found", no full stop), so
// replaceAll_data spells that one out instead.
const QString notFound = u"Search has Finished !\r\n\r\nSearch Text is not Found."_s;

} // namespace

class TstFindReplace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each search starts one past the previous hit's start, so hits in "aaaa" overlap at 0, 1 and
    // 2. After the message the selection collapses to {0,0} and Replace is off, and the next press
    // starts again from the top.
    void findNextOverlappingThenWraps()
    {
        Boxes b(u"aaaa"_s, u"aa"_s);
        Message m;
        QCOMPARE(
            hitsUntilMessage(b.engine, m), (QList<Selection> { { 0, 2 }, { 1, 2 }, { 2, 2 } }));
        QCOMPARE(m.text, notFound);
        QCOMPARE(m.icon, Icon::Exclamation);
        QCOMPARE(b.engine.selection(), (Selection { 0, 0 }));
        QVERIFY(!b.engine.replaceEnabled());
        QVERIFY(!b.engine.findNext());
        QCOMPARE(b.engine.selection(), (Selection { 0, 2 }));
        QVERIFY(b.engine.replaceEnabled());
    }

    void findNextOptions_data()
    {
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QList<int>>("starts");
        // Positions in "Cat cat concat cat.": C0, c4, the cat inside concat at 11, c15. Match Case
        // drops 0; Whole Word drops 11 because n comes before it.
        QTest::newRow("neither") << false << false << QList<int> { 0, 4, 11, 15 };
        QTest::newRow("case") << true << false << QList<int> { 4, 11, 15 };
        QTest::newRow("whole word") << false << true << QList<int> { 0, 4, 15 };
        QTest::newRow("both") << true << true << QList<int> { 4, 15 };
    }
    void findNextOptions()
    {
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QList<int>, starts);
        Boxes b(u"Cat cat concat cat."_s, u"cat"_s);
        tembar::Options o;
        o.matchCase = matchCase;
        o.wholeWord = wholeWord;
        b.engine.setOptions(o);
        Message m;
        QList<int> found;
        for (const Selection &s : hitsUntilMessage(b.engine, m)) {
            QCOMPARE(s.length, 3);
            found.append(s.start);
        }
        QCOMPARE(found, starts);
        QCOMPARE(m.text, notFound);
    }

    void caseFollowsTheCodePageNotUnicode()
    {
        // U+0161/U+0160 are one code pair of Windows-1252; U+0101/U+0100 are outside it.
        Boxes b(u"\u0160 \u0100"_s, u"\u0161"_s);
        // Without Match Case the lower-case find text matches the upper-case letter at 0 because
        // the pair is folded in the code page; the pair outside it is not folded, so the second
        // search ends with notFound.
        QVERIFY(!b.engine.findNext());
        QCOMPARE(b.engine.selection(), (Selection { 0, 1 }));
        b.find.setPlainText(u"\u0101"_s);
        QCOMPARE(b.engine.findNext()->text, notFound);
    }

    // The hit at 3 sits on the last character, so the next search would start at 4, past the end.
    // That press gives the shorter Information message without searching, unlike the Exclamation
    // notFound of findNextOverlappingThenWraps, where the search still had text to scan.
    void hitOnLastCharacterEndsOnceThenWraps()
    {
        Boxes b(u"abca"_s, u"a"_s);
        QVERIFY(!b.engine.findNext());
        QCOMPARE(b.engine.findBoxSelection(), std::optional<Selection>(Selection { 1, 0 }));
        QVERIFY(!b.engine.findNext());
        QCOMPARE(b.engine.selection(), (Selection { 3, 1 }));
        const auto m = b.engine.findNext();
        QVERIFY(m);
        QCOMPARE(m->text, u"Search has Finished !"_s);
        QCOMPARE(m->icon, Icon::Information);
        QCOMPARE(b.engine.selection(), (Selection { 0, 0 }));
        QVERIFY(!b.engine.replaceEnabled());
        QVERIFY(!b.engine.findBoxSelection()); // no search was made
        QVERIFY(!b.engine.findNext());
        QCOMPARE(b.engine.selection(), (Selection { 0, 1 }));
    }

    void emptyBoxesDoNothing_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("find");
        QTest::newRow("empty find box") << u"abc"_s << QString();
        QTest::newRow("empty document") << QString() << u"a"_s;
    }
    // An empty Find box or document leaves everything as set: no message, selection untouched,
    // searchPos still -1, no Find box selection.
    void emptyBoxesDoNothing()
    {
        QFETCH(QString, doc);
        QFETCH(QString, find);
        Boxes b(doc, find);
        b.engine.setSelection({ 1, 0 });
        QVERIFY(!b.engine.findNext());
        QCOMPARE(b.engine.selection(), (Selection { 1, 0 }));
        QCOMPARE(b.engine.searchPos(), -1);
        QVERIFY(!b.engine.findBoxSelection());
    }

    void findsAcrossBreaksAndKeepsNoBreakSpace_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        // A paragraph break counts CR LF, a line break one: x0 _1 a2 nbsp3 b4 CR5 LF6 y7 VT8 z9
        QTest::newRow("no-break space") << u"a\u00a0b"_s << 2 << 3;
        // The find text has an ordinary space where the document has U+00A0, so nothing matches
        // and a message comes back.
        QTest::newRow("plain space is another code") << u"a b"_s << -1 << 0;
        QTest::newRow("across a paragraph break") << u"b\ny"_s << 4 << 4;
        QTest::newRow("across a line break") << u"y\u2028z"_s << 7 << 3;
        QTest::newRow("after both breaks") << u"z"_s << 9 << 1;
    }
    void findsAcrossBreaksAndKeepsNoBreakSpace()
    {
        QFETCH(QString, find);
        QFETCH(int, start);
        QFETCH(int, length);
        Boxes b(u"x a\u00a0b\ny\u2028z"_s, find);
        const auto m = b.engine.findNext();
        // A negative start in the data means no hit is expected; only the arrival of a message is
        // checked.
        if (start < 0) {
            QVERIFY(m);
            return;
        }
        QVERIFY(!m);
        QCOMPARE(b.engine.selection(), (Selection { start, length }));
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("rep");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        // After each write the search goes on past the written text, so the "aa" just inserted is
        // never hit again and three a's give three replacements.
        QTest::newRow("grows past its own hits")
            << u"banana."_s << u"a"_s << u"aa"_s << u"baanaanaa."_s
            << u"Search has Finished !\r\n3 Items Replaced"_s;
        QTest::newRow("hit on the last character")
            << u"banana"_s << u"a"_s << u"aa"_s << u"baanaanaa"_s
            << u"Search has Finished !\r\n3 Items Replaced"_s;
        QTest::newRow("empty replace box deletes")
            << u"a-b-c"_s << u"-"_s << QString() << u"abc"_s
            << u"Search has Finished !\r\n2 Items Replaced"_s;
        // Unlike Find Next, Replace All does not overlap: "aaaaa" takes hits at 0 and 2, leaving
        // the fifth a, so two replacements give "bba".
        QTest::newRow("hits do not overlap") << u"aaaaa"_s << u"aa"_s << u"b"_s << u"bba"_s
                                             << u"Search has Finished !\r\n2 Items Replaced"_s;
        QTest::newRow("across paragraphs") << u"ab\ncd"_s << u"b\nc"_s << u"-"_s << u"a-d"_s
                                           << u"Search has Finished !\r\n1 Items Replaced"_s;
        QTest::newRow("replacement with a paragraph break")
            << u"abcb"_s << u"b"_s << u"x\ny"_s << u"ax\nycx\ny"_s
            << u"Search has Finished !\r\n2 Items Replaced"_s;
        QTest::newRow("no hit") << u"banana"_s << u"x"_s << u"y"_s << u"banana"_s
                                << u"Search has Finished !\r\n\r\nSearch Text Is Not Found"_s;
    }
    void replaceAll()
    {
        QFETCH(QString, doc);
        QFETCH(QString, find);
        QFETCH(QString, rep);
        QFETCH(QString, result);
        QFETCH(QString, message);
        Boxes b(doc, find, rep);
        const auto m = b.engine.replaceAll();
        QVERIFY(m);
        QCOMPARE(b.doc.toPlainText(), result);
        QCOMPARE(m->text, message);
        // Information when at least one item was replaced, Exclamation for the no-hit message.
        QCOMPARE(m->icon, message.contains(u"Replaced"_s) ? Icon::Information : Icon::Exclamation);
        // Replace All leaves no search running and Replace off, whatever it found.
        QCOMPARE(b.engine.searchPos(), -1);
        QVERIFY(!b.engine.replaceEnabled());
    }

    void replaceAllWholeWordSeesTheWrittenText()
    {
        // Once "-" becomes "x", the next "-" follows a letter and is no whole word any more.
        Boxes b(u"--"_s, u"-"_s, u"x"_s);
        tembar::Options o;
        o.wholeWord = true;
        b.engine.setOptions(o);
        QCOMPARE(b.engine.replaceAll()->text, u"Search has Finished !\r\n1 Items Replaced"_s);
        QCOMPARE(b.doc.toPlainText(), u"x-"_s);
    }

    // 40000 is past the 16-bit signed range, and the count still comes out whole. All replacements
    // form one undo step: a single undo restores the text and leaves nothing more to undo.
    void replaceAllCountsPast32767AndUndoesInOneStep()
    {
        const QString original = QString(40000, u'x');
        Boxes b(original, u"x"_s, u"y"_s);
        QCOMPARE(b.engine.replaceAll()->text, u"Search has Finished !\r\n40000 Items Replaced"_s);
        QCOMPARE(b.doc.toPlainText(), QString(40000, u'y'));
        b.doc.undo();
        QCOMPARE(b.doc.toPlainText(), original);
        QVERIFY(!b.doc.isUndoAvailable());
    }

    void replaceWritesTheHitAndSearchesRightAfterIt()
    {
        Boxes b(u"abab"_s, u"ab"_s, u"x"_s);
        // With no hit selected, Replace only searches, finding "ab" at 0 and leaving the text
        // alone.
        QVERIFY(!b.engine.replace()); // nothing selected: a Find Next
        QCOMPARE(b.engine.selection(), (Selection { 0, 2 }));
        QCOMPARE(b.doc.toPlainText(), u"abab"_s);
        // The hit is written and the caret lands after it at {1,0}, so Replace is off until a
        // search selects a new hit.
        QVERIFY(!b.engine.replace());
        QCOMPARE(b.doc.toPlainText(), u"xab"_s);
        QCOMPARE(b.engine.selection(), (Selection { 1, 0 }));
        QVERIFY(!b.engine.replaceEnabled());
        QVERIFY(!b.engine.findNext()); // the adjacent occurrence
        QCOMPARE(b.engine.selection(), (Selection { 1, 2 }));
        QVERIFY(!b.engine.replace());
        QCOMPARE(b.doc.toPlainText(), u"xx"_s);
        // After "xx" the caret is at 2, the end of the document, so the plain end message comes
        // without a search.
        QCOMPARE(b.engine.findNext()->text, u"Search has Finished !"_s);
        // One undo takes back only the last Replace, so each Replace is its own undo step.
        b.doc.undo();
        QCOMPARE(b.doc.toPlainText(), u"xab"_s);
    }

    void replaceOnlyAtTheLastHit_data()
    {
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("edit"); // typed over the hit before Replace
        QTest::newRow("selection moved") << 4 << 2 << QString();
        QTest::newRow("hit edited") << 0 << 2 << u"c"_s;
    }
    // Replace writes only while the selection is still the hit of the last Find Next with its text
    // unchanged. Moving the selection to the other "ab" at 4, or typing "c" at 1 so that {0,2}
    // covers "cc", makes it search instead, and the hit it finds has length 2 and lies past 1.
    void replaceOnlyAtTheLastHit()
    {
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, edit);
        Boxes b(u"cab ab"_s, u"ab"_s, u"x"_s);
        QVERIFY(!b.engine.findNext());
        QCOMPARE(b.engine.selection(), (Selection { 1, 2 }));
        if (!edit.isEmpty()) {
            QTextCursor c(&b.doc);
            c.setPosition(1);
            c.insertText(edit);
        }
        b.engine.setSelection({ selStart, selLength });
        const QString before = b.doc.toPlainText();
        QVERIFY(!b.engine.replace());
        QCOMPARE(b.doc.toPlainText(), before);
        QCOMPARE(b.engine.selection().length, 2);
        QVERIFY(b.engine.selection().start > 1);
    }

    void formatMatchingNeedsEveryCharacter_data()
    {
        QTest::addColumn<unsigned>("attributes");
        QTest::addColumn<int>("start");
        QTest::addColumn<Selection>("findSelection");
        // Find box "ab" with only b bold; document "ab ab" with only the second b bold.
        QTest::newRow("bold asked") << unsigned(tembar::Bold) << 3 << Selection { 1, 1 };
        QTest::newRow("other attributes")
            << unsigned(tembar::Italic | tembar::Color) << 0 << Selection { 1, 1 };
        QTest::newRow("nothing asked") << 0u << 0 << Selection { 1, 1 };
    }
    void formatMatchingNeedsEveryCharacter()
    {
        QFETCH(unsigned, attributes);
        QFETCH(int, start);
        QFETCH(Selection, findSelection);
        Boxes b(u"ab ab"_s, u"ab"_s);
        mergeFormat(b.find, 1, 2, boldFormat());
        mergeFormat(b.doc, 4, 5, boldFormat());
        tembar::Options o;
        o.usePatternMatching = true;
        o.matchAttributes = attributes;
        b.engine.setOptions(o);
        QVERIFY(!b.engine.findNext());
        QCOMPARE(b.engine.selection(), (Selection { start, 2 }));
        QCOMPARE(b.engine.findBoxSelection(), std::optional<Selection>(findSelection));
    }

    void boldFindBoxNeedsAWhollyBoldHit()
    {
        // Bold is asked for every character: the half-bold "ab" at 0 and the plain one at 3 are
        // rejected and only the wholly bold one at 6 is a hit. Replace All with the empty Replace
        // box then deletes just that one.
        Boxes b(u"ab ab ab"_s, u"ab"_s);
        mergeFormat(b.find, 0, 2, boldFormat());
        mergeFormat(b.doc, 0, 1, boldFormat()); // half bold
        mergeFormat(b.doc, 6, 8, boldFormat());
        tembar::Options o;
        o.usePatternMatching = true;
        o.matchAttributes = tembar::Bold;
        b.engine.setOptions(o);
        Message m;
        QCOMPARE(hitsUntilMessage(b.engine, m), (QList<Selection> { { 6, 2 } }));
        QCOMPARE(m.text, notFound);
        QCOMPARE(b.engine.replaceAll()->text, u"Search has Finished !\r\n1 Items Replaced"_s);
        QCOMPARE(b.doc.toPlainText(), u"ab ab "_s);
        o.usePatternMatching = false;
        b.engine.setOptions(o);
        QVERIFY(!b.engine.findNext());
        QCOMPARE(b.engine.findBoxSelection(), std::optional<Selection>(Selection { 1, 1 }));
    }

    void replaceAllPatternRejectsEveryHit()
    {
        // No document "ab" is bold like the Find box, so Replace All finds nothing and the text
        // stays as it was.
        Boxes b(u"ab ab"_s, u"ab"_s, u"x"_s);
        mergeFormat(b.find, 0, 2, boldFormat());
        tembar::Options o;
        o.usePatternMatching = true;
        o.matchAttributes = tembar::Bold;
        b.engine.setOptions(o);
        QCOMPARE(b.engine.replaceAll()->text,
            u"Search has Finished !\r\n\r\nSearch Text Is Not Found"_s);
        QCOMPARE(b.doc.toPlainText(), u"ab ab"_s);
    }

    // Without replaceSelectedPatterns the written text takes the Replace box formats whole: both
    // copies of "xy" become red bold, and the italic of the second hit at 2 is gone. The b at 5
    // keeps its own format.
    void wholeContentModeTakesTheReplaceBoxFormats()
    {
        Boxes b(u"a ab"_s, u"a"_s, u"xy"_s);
        QTextCharFormat red = boldFormat();
        red.setForeground(QColor(255, 0, 0));
        mergeFormat(b.rep, 0, 2, red);
        QTextCharFormat italic;
        italic.setFontItalic(true);
        mergeFormat(b.doc, 2, 3, italic);
        b.engine.replaceAll();
        QCOMPARE(b.doc.toPlainText(), u"xy xyb"_s);
        for (int i : { 0, 1, 3, 4 }) {
            const QTextCharFormat f = charFormat(b.doc, i);
            QCOMPARE(f.fontWeight(), int(QFont::Bold));
            QCOMPARE(f.foreground().color(), QColor(255, 0, 0));
            QVERIFY(!f.fontItalic());
        }
        QVERIFY(charFormat(b.doc, 5).fontWeight() != QFont::Bold);
    }

    // Only Color comes from the Replace box; italic stays from the hit and the underline is not
    // taken. Bold follows the hit per character: x takes a's plain format, y takes b's bold, and
    // z, beyond the two-letter hit, takes the format of its last character, giving false, true,
    // true. The dash at 4 shows the hit's italic does not spread past the replacement.
    void selectedPatternsCopyOnlyTheChosenAttributes()
    {
        // Replace box three green letters; the hit two black italic letters, the second bold.
        Boxes b(u"-ab-"_s, u"ab"_s, u"xyz"_s);
        QTextCharFormat green;
        green.setForeground(QColor(0, 128, 0));
        green.setFontUnderline(true);
        mergeFormat(b.rep, 0, 3, green);
        QTextCharFormat italic;
        italic.setFontItalic(true);
        mergeFormat(b.doc, 1, 3, italic);
        mergeFormat(b.doc, 2, 3, boldFormat());
        tembar::Options o;
        o.replaceSelectedPatterns = true;
        o.replaceAttributes = tembar::Color;
        b.engine.setOptions(o);
        QCOMPARE(b.engine.replaceAll()->text, u"Search has Finished !\r\n1 Items Replaced"_s);
        QCOMPARE(b.doc.toPlainText(), u"-xyz-"_s);
        const QList<bool> bold { false, true, true };
        for (int i = 0; i < 3; ++i) {
            const QTextCharFormat f = charFormat(b.doc, 1 + i);
            QCOMPARE(f.foreground().color(), QColor(0, 128, 0));
            QVERIFY(f.fontItalic());
            QVERIFY(!f.fontUnderline());
            QCOMPARE(f.fontWeight() == QFont::Bold, bold[i]);
        }
        QVERIFY(!charFormat(b.doc, 4).fontItalic());
    }

    // A one-letter replacement for the four-letter hit takes the format of the hit's first
    // character, here bold. The clipboard still holds the text set before, so Replace leaves it as
    // it found it.
    void selectedPatternsShorterReplacementKeepsFirstFormat()
    {
        Boxes b(u"abcd"_s, u"abcd"_s, u"x"_s);
        mergeFormat(b.doc, 0, 1, boldFormat());
        QGuiApplication::clipboard()->setText(u"keep"_s);
        tembar::Options o;
        o.replaceSelectedPatterns = true;
        o.replaceAttributes = tembar::Color;
        b.engine.setOptions(o);
        QVERIFY(!b.engine.findNext());
        QVERIFY(!b.engine.replace());
        QCOMPARE(b.doc.toPlainText(), u"x"_s);
        QCOMPARE(charFormat(b.doc, 0).fontWeight(), int(QFont::Bold));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"keep"_s);
    }
};

// QTEST_MAIN builds the GUI application object that QGuiApplication::clipboard needs in
// selectedPatternsShorterReplacementKeepsFirstFormat.
QTEST_MAIN(TstFindReplace)
#include "tst_findreplace.moc"
