/*
 * Checks that the main frame and a document window keep their menu items, toolbar buttons, format
 * boxes, status panels and labels in step with the rich-text selection, and that those controls
 * write back into the text. Each test gets a fresh frame from the fixture through init and
 * cleanup, calls start(), and loads a document through newDocument. Timers are driven by
 * fireForTest rather than waited on, and dialogs return canned answers queued on m_dialogs, so
 * every check runs in order on one thread.
 */
#include "mainwindow/tests/framefixture.h"
#include "platform/text/qtcodec.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <cmath>

using namespace pelapad;
using document::frmDocument;
using mainwindow::frmMain;
namespace keys = platform::keys;

namespace {

// Two lines: "abc" in dUderuVud 12 black, then "de" in DL-Manel 18 in colour 0x123456 (\cf2),
// then "fg" in red; the second line is plain dUderuVud.
const QByteArray kTwoFacesRtf = QByteArrayLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil dUderuVud;}{\\f1\\fnil DL-Manel;}}"
    "{\\colortbl;\\red0\\green0\\blue0;\\red86\\green52\\blue18;\\red255\\green0\\blue0;}"
    "\\f0\\fs24\\cf1 abc\\f1\\fs36\\cf2 de\\cf3 fg\\par\\f0\\fs24\\cf1 second line}");
// The colour table stores red in the low byte: \red86\green52\blue18 gives 0x56, 0x34, 0x12, read
// back as 0x123456, just as \red255 is read back as 0x0000FF.
constexpr int kOddColor = 0x123456;

} // namespace

class tst_SelectionState : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

private:
    // The RTF is loaded with SuppressFlag raised, so the load itself is not measured as a change.
    // Timer7 is then fired by hand so its work is done before the test looks at the document.
    frmDocument *newDocument(const QByteArray &rtf = kTwoFacesRtf)
    {
        frmDocument *doc = m_main->LoadNewDoc();
        doc->setSuppressFlag(true);
        doc->rtfText()->setTextRTF(rtf);
        doc->setSuppressFlag(false);
        doc->Timer7()->fireForTest();
        return doc;
    }
    // Toolbar buttons are found by their key, such as "Copy" or "Align Left".
    QAction *button(const char16_t *key) const { return m_main->button(QString::fromUtf16(key)); }
    // Menu actions are found by object name, such as "mnuEditPaste".
    QAction *item(const char16_t *name) const { return m_main->action(QString::fromUtf16(name)); }
    // A missing or disabled button fails the check and is not triggered.
    void click(const char16_t *key)
    {
        QAction *b = button(key);
        QVERIFY(b && b->isEnabled());
        b->trigger();
    }

private Q_SLOTS:
    void init()
    {
        setUpFrame();
        // The paste tests expect to start with nothing on the clipboard.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { tearDownFrame(); }

    void selectingTextEnablesCutAndCopy()
    {
        start();
        frmDocument *doc = newDocument();
        const char16_t *copyItems[] = { u"mnuEditCopy", u"mnuEditCut", u"copytext" };
        // A caret with nothing selected leaves every copy command disabled, and selecting two
        // characters enables them all.
        doc->rtfText()->setSelStart(1);
        for (const char16_t *name : copyItems)
            QVERIFY(!item(name)->isEnabled());
        QVERIFY(!button(u"Copy")->isEnabled() && !button(u"Cut")->isEnabled());
        doc->rtfText()->select(0, 2);
        for (const char16_t *name : copyItems)
            QVERIFY(item(name)->isEnabled());
        QVERIFY(button(u"Copy")->isEnabled() && button(u"Cut")->isEnabled());
        doc->rtfText()->setSelStart(0);
        QVERIFY(!item(u"mnuEditCut")->isEnabled());
    }

    // Paste looks at whatever the clipboard holds, while Paste Text needs text on it.
    void pasteFollowsTheClipboard()
    {
        start();
        frmDocument *doc = newDocument();
        doc->rtfText()->setSelStart(1);
        QVERIFY(!item(u"mnuEditPaste")->isEnabled() && !button(u"Paste")->isEnabled());
        QVERIFY(!item(u"pastetext")->isEnabled());

        // A picture alone: Paste but not Paste Text.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(picture);
        // The caret is moved so that the selection change checks Paste against the new clipboard.
        doc->rtfText()->setSelStart(2);
        QVERIFY(item(u"mnuEditPaste")->isEnabled() && button(u"Paste")->isEnabled());
        QVERIFY(!item(u"pastetext")->isEnabled());

        // What the document copies can be pasted at once, before the caret moves.
        QGuiApplication::clipboard()->clear();
        doc->rtfText()->select(0, 2);
        QVERIFY(!item(u"pastetext")->isEnabled());
        // Copy refreshes the paste commands itself, so both are enabled without a further
        // selection change.
        click(u"Copy");
        QVERIFY(item(u"mnuEditPaste")->isEnabled() && item(u"pastetext")->isEnabled());
    }

    void boxesFollowTheCaret()
    {
        start();
        frmDocument *doc = newDocument();
        richtext::RichTextBox *box = doc->rtfText();
        // "ab" is \f0\fs24\cf1. RTF sizes are in half points, so 24 shows as 12, and black is row
        // 0.
        box->select(0, 2);
        QCOMPARE(doc->lstFontName()->currentText(), QStringLiteral("dUderuVud"));
        QCOMPARE(doc->lstFontSize()->currentText(), QStringLiteral("12"));
        QCOMPARE(doc->lstFontColor()->currentIndex(), 0);
        // "d" is \f1\fs36\cf2, which gives DL-Manel at 18 points and the odd colour in the swatch.
        box->select(3, 1);
        QCOMPARE(doc->lstFontName()->currentText(), QStringLiteral("DL-Manel"));
        QCOMPARE(doc->lstFontSize()->currentText(), QStringLiteral("18"));
        QCOMPARE(doc->Shape1FillColor(), kOddColor);
        // A colour none of the named rows holds is added once, and found again later.
        const int rows = doc->lstFontColor()->count();
        QCOMPARE(rows, 7);
        // Rows 0 to 5 are the named ones. The appended row holds the colour as a decimal number,
        // 0x123456 = 1193046.
        QCOMPARE(doc->lstFontColor()->itemText(6), QString::number(kOddColor));
        QCOMPARE(doc->lstFontColor()->currentIndex(), 0); // an appended row is not selected
        // "f" is \cf3, which is red.
        box->select(5, 1);
        QCOMPARE(doc->lstFontColor()->currentIndex(), 2); // red
        QCOMPARE(doc->Shape1FillColor(), 0x0000FF);
        // "e" still has the odd colour. Its row at index 6 is found again, so the count stays at
        // 7.
        box->select(4, 1);
        QCOMPARE(doc->lstFontColor()->count(), rows);
        QCOMPARE(doc->lstFontColor()->currentIndex(), 6);
        // Showing the values applies nothing: the text is unchanged.
        QCOMPARE(box->selColor(), std::optional<int>(kOddColor));
        QVERIFY(!doc->undoHistory().canUndo());
    }

    // White, the widest colour number, shows whole in the colour box: its text field holds
    // every digit in the box's own font.
    void colourBoxShowsTheWidestNumberWhole()
    {
        start();
        // The window is shown so the style reports the real geometry of the edit field.
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        frmDocument *doc = newDocument(QByteArrayLiteral(
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil dUderuVud;}}"
            "{\\colortbl;\\red255\\green255\\blue255;}\\f0\\fs24\\cf1 white\\par}"));
        doc->rtfText()->select(0, 2);
        QComboBox *colors = doc->lstFontColor();
        // White, 0xFFFFFF, is the 8-digit 16777215.
        QCOMPARE(colors->itemText(colors->count() - 1), QStringLiteral("16777215"));
        // The new row is selected so the box shows the widest number.
        colors->setCurrentIndex(colors->count() - 1);
        QTRY_VERIFY(colors->isVisible());
        QStyleOptionComboBox option;
        option.initFrom(colors);
        const QRect field = colors->style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, colors);
        QVERIFY2(
            field.width() >= colors->fontMetrics().horizontalAdvance(QStringLiteral("16777215")),
            qPrintable(QStringLiteral("%1 wide").arg(field.width())));
    }

    void mixedSelectionLeavesBoxesAndButtons()
    {
        start();
        frmDocument *doc = newDocument();
        richtext::RichTextBox *box = doc->rtfText();
        // Only "d" is made bold. The caret is moved away and back so that Bold is read from the
        // text again.
        box->select(3, 1);
        box->setSelBold(true);
        box->setSelStart(0);
        box->select(3, 1);
        QVERIFY(button(u"Bold")->isChecked());
        // The boxes keep the last single value, DL-Manel 18 and the odd colour, while the
        // selection itself reports no font or size.
        box->select(1, 3); // "bc" plain dUderuVud 12, "d" bold DL-Manel 18
        QVERIFY(!button(u"Bold")->isChecked());
        QCOMPARE(doc->lstFontName()->currentText(), QStringLiteral("DL-Manel"));
        QCOMPARE(doc->lstFontSize()->currentText(), QStringLiteral("18"));
        QCOMPARE(doc->Shape1FillColor(), kOddColor);
        QCOMPARE(box->selFontName(), std::nullopt);
        QCOMPARE(box->selFontSize(), std::nullopt);
    }

    void statusPanelsAndLabel()
    {
        frmMain &main = start();
        frmDocument *doc = newDocument();
        richtext::RichTextBox *box = doc->rtfText();
        // The caret is moved off 0 and back so the panels are written from a real caret move.
        box->setSelStart(1);
        box->setSelStart(0);
        QCOMPARE(main.panelText(2), QStringLiteral("Line : 1   Col : 1"));
        // The panel shows the stored RTF length in KB rounded to two places, for example 1536
        // bytes gives 1.5.
        const double kb
            = std::round(double(doc->undoHistory().LastRtfLength()) / 1024.0 * 100.0) / 100.0;
        QCOMPARE(main.panelText(1),
            QStringLiteral("Status : New Sinhala Document.. Now Active. ( ") + QString::number(kb)
                + QStringLiteral(" KB )"));

        const int length = box->textLength();
        box->setSelStart(2); // within the line
        QCOMPARE(doc->Label1()->text(), QStringLiteral("Characters : %1").arg(length));
        // Offset 11 is two characters into "second line", so the column is 3 and Label1 switches
        // to the line number.
        box->setSelStart(11); // "se|cond line": line 2, column 3
        QCOMPARE(main.panelText(2), QStringLiteral("Line : 2   Col : 3"));
        QCOMPARE(doc->Label1()->text(), QStringLiteral("Line : 2"));
        // Timer3 puts the character count back after the line display.
        QVERIFY(doc->Timer3()->Enabled());
        doc->Timer3()->fireForTest();
        QCOMPARE(doc->Label1()->text(), QStringLiteral("Characters : %1").arg(length));
        // A 10-character selection still shows the total count, while selecting all 11 characters
        // of "second line" shows the selected count.
        box->select(9, 10);
        QCOMPARE(doc->Label1()->text(), QStringLiteral("Characters : %1").arg(length));
        box->select(9, 11);
        QCOMPARE(doc->Label1()->text(), QStringLiteral("Selected : 11"));
    }

    void closingTheDocumentResetsThePanels()
    {
        frmMain &main = start();
        frmDocument *doc = newDocument();
        doc->rtfText()->select(0, 2);
        // Closing the only document makes the frame show the no-document state and disable the
        // copy commands.
        QVERIFY(doc->close());
        QCOMPARE(main.panelText(2), QStringLiteral("Font : No Document"));
        QVERIFY(!item(u"mnuEditCopy")->isEnabled() && !button(u"Cut")->isEnabled());
    }

    // The same toggle test runs once for each style button.
    void styleButtonsToggleAndShowTheTextState_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Bold") << QStringLiteral("Bold");
        QTest::newRow("Italic") << QStringLiteral("Italic");
        QTest::newRow("Underline") << QStringLiteral("Underline");
    }
    void styleButtonsToggleAndShowTheTextState()
    {
        QFETCH(QString, key);
        start();
        frmDocument *doc = newDocument();
        richtext::RichTextBox *box = doc->rtfText();
        // Reads the style that matches the button under test from the current selection.
        const auto state = [&] {
            return key == u"Bold"  ? box->selBold()
                : key == u"Italic" ? box->selItalic()
                                   : box->selUnderline();
        };
        box->select(0, 4);
        QAction *b = m_main->button(key);
        b->trigger();
        QCOMPARE(state(), std::optional<bool>(true));
        QVERIFY(b->isChecked());
        b->trigger();
        QCOMPARE(state(), std::optional<bool>(false));
        QVERIFY(!b->isChecked());
        // A mixed selection turns the style on.
        box->select(0, 1);
        b->trigger();
        box->select(0, 4);
        b->trigger();
        QCOMPARE(state(), std::optional<bool>(true));
        QVERIFY(b->isChecked());
    }

    // The rows pair each button with its alignment number: 0 for left, 1 for right, 2 for centre.
    void alignmentButtons()
    {
        start();
        frmDocument *doc = newDocument();
        richtext::RichTextBox *box = doc->rtfText();
        box->setSelStart(1);
        const std::pair<const char16_t *, int> rows[]
            = { { u"Align Right", 1 }, { u"Center", 2 }, { u"Align Left", 0 } };
        // Each click must check its own button and uncheck the other two.
        for (const auto &[key, alignment] : rows) {
            click(key);
            QCOMPARE(box->selAlignment(), std::optional<int>(alignment));
            for (const auto &[other, unused] : rows)
                QCOMPARE(button(other)->isChecked(), other == key);
        }
        // Offset 13 lies in the second paragraph, which was never aligned and so reads as left.
        box->setSelStart(13); // the other paragraph keeps its alignment
        QVERIFY(button(u"Align Left")->isChecked());
    }

    void clipboardButtons()
    {
        start();
        frmDocument *doc = newDocument();
        richtext::RichTextBox *box = doc->rtfText();
        box->select(0, 3);
        // Cutting "abc" empties the selection, so Cut is disabled again.
        click(u"Cut");
        QVERIFY(box->text().startsWith(QStringLiteral("defg")));
        QVERIFY(!button(u"Cut")->isEnabled());
        // Offset 4 is just after "defg", so the pasted "abc" lands before the line break.
        box->setSelStart(4);
        click(u"Paste");
        QVERIFY(box->text().startsWith(QStringLiteral("defgabc\r\n")));
        box->select(0, 2);
        click(u"Copy");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("de"));
    }

    void fontColourDateAndTimeButtons()
    {
        // The clock is fixed so the date and time captions are the same on every run.
        m_services.commands.now = [] { return QDateTime(QDate(2026, 12, 5), QTime(9, 5, 7)); };
        start();
        frmDocument *doc = newDocument();
        richtext::RichTextBox *box = doc->rtfText();
        box->select(0, 3);
        platform::FontSpec font;
        font.name = QStringLiteral("Tahoma");
        font.size = 20;
        // The font dialog returns this spec without being shown.
        m_dialogs.answerFont(font);
        click(u"font");
        QCOMPARE(box->selFontName(), std::optional<QString>(QStringLiteral("Tahoma")));
        m_dialogs.answerColor(0x00FF00);
        click(u"color");
        QCOMPARE(box->selColor(), std::optional<int>(0x00FF00));

        // The captions are refreshed first, so the long date comes out without the menu opened.
        box->setText(QString());
        // Date inserts the long-date caption followed by a space.
        click(u"date");
        const QString longDate = item(u"mnuDate_2")->text();
        QVERIFY(!longDate.isEmpty());
        QCOMPARE(box->text(), longDate + u' ');
        box->setText(QString());
        click(u"time");
        QCOMPARE(box->text(), item(u"mnuTime_1")->text() + u' ');

        // "Export Text" saves the text as ANSI text.
        const QString path = m_dir->filePath(QStringLiteral("out.txt"));
        // The save dialog is answered with the output path.
        m_dialogs.answerSave(platform::FileAnswer { path, 1 });
        click(u"text");
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file must start with the box text in the codec's byte form.
        QVERIFY(saved.readAll().startsWith(text::encodeText(box->text())));
    }

    void buttonsWithoutADocumentDoNothing()
    {
        frmMain &main = start();
        // Every button is triggered with no document open.
        for (const char16_t *key : { u"Bold", u"Italic", u"Underline", u"Align Left", u"Center",
                 u"Align Right", u"font", u"color", u"date", u"time" })
            click(key);
        // No dialog may be opened for these buttons.
        QCOMPARE(m_dialogs.calls().size(), 0);
        QVERIFY(!button(u"Bold")->isChecked() && !button(u"Center")->isChecked());
        QVERIFY(!main.ActiveForm());
    }

    void colourBoxSetsTheSelection()
    {
        frmMain &main = start();
        frmDocument *doc = newDocument();
        richtext::RichTextBox *box = doc->rtfText();
        QComboBox *colors = doc->lstFontColor();
        box->select(0, 2);
        // While the text has the focus the box only shows the colour.
        doc->setTextFocusFlag(true);
        colors->setCurrentIndex(2);
        doc->lstFontColor_Click();
        QCOMPARE(box->selColor(), std::optional<int>(0));
        // Focus moving to the box clears the flag, so the next click applies row 2, red, stored as
        // 255.
        colors->setFocus();
        QVERIFY(!doc->TextFocusFlag());
        doc->lstFontColor_Click();
        QCOMPARE(box->selColor(), std::optional<int>(255));
        // Setting the colour gave the text the focus back; the user goes to the box again.
        QVERIFY(doc->TextFocusFlag());
        colors->setFocus();
        QVERIFY(!doc->TextFocusFlag());
        // "Custom" asks the frame for the colour dialog.
        colors->setCurrentIndex(5);
        doc->lstFontColor_Click();
        QVERIFY(main.Timer(10)->Enabled());
        m_dialogs.answerColor(kOddColor);
        main.Timer(10)->fireForTest();
        QCOMPARE(box->selColor(), std::optional<int>(kOddColor));
    }

    void sizeBoxAppliesWhatIsTyped()
    {
        start();
        frmDocument *doc = newDocument();
        richtext::RichTextBox *box = doc->rtfText();
        box->select(0, 3);
        // With the flag cleared, edits in the size box are applied to the text.
        doc->setTextFocusFlag(false);
        QLineEdit *edit = doc->lstFontSize()->lineEdit();
        edit->selectAll();
        // Each key is applied as it is typed: "1" gives 1, then "14" gives 14.
        QTest::keyClick(edit, Qt::Key_1);
        QCOMPARE(box->selFontSize(), std::optional<double>(1));
        QTest::keyClick(edit, Qt::Key_4);
        QCOMPARE(box->selFontSize(), std::optional<double>(14));
        // "14x" does not parse as a number, so the size stays 14.
        QTest::keyClick(edit, Qt::Key_X); // not a number: nothing applied
        QCOMPARE(box->selFontSize(), std::optional<double>(14));
        // A pick from the list.
        doc->lstFontSize()->setCurrentIndex(doc->lstFontSize()->findText(QStringLiteral("24")));
        doc->lstFontSize_Click();
        QCOMPARE(box->selFontSize(), std::optional<double>(24));
    }

    void faceBoxSetsAMixedSelection()
    {
        start();
        frmDocument *doc = newDocument();
        richtext::RichTextBox *box = doc->rtfText();
        QComboBox *faces = doc->lstFontName();
        doc->setTextFocusFlag(false);
        // "bcd" spans two faces, so the typed face is applied on Click.
        box->select(1, 3); // mixed faces
        faces->setEditText(QStringLiteral("Tahoma"));
        doc->lstFontName_Click();
        QCOMPARE(box->selFontName(), std::optional<QString>(QStringLiteral("Tahoma")));
        // One face: only a pick made in the box itself changes it.
        faces->setEditText(QStringLiteral("DL-Manel"));
        doc->lstFontName_Click();
        QCOMPARE(box->selFontName(), std::optional<QString>(QStringLiteral("Tahoma")));
        // GotFocus is what marks the next Click as a pick made in the box.
        doc->lstFontName_GotFocus();
        doc->lstFontName_Click();
        QCOMPARE(box->selFontName(), std::optional<QString>(QStringLiteral("DL-Manel")));
    }

    void textFocusMakesTabTypeAndTellsTheBoxes()
    {
        start();
        frmDocument *doc = newDocument();
        QComboBox *faces = doc->lstFontName();
        faces->setFocus();
        // While the box has the focus it takes part in Tab order.
        QVERIFY(faces->focusPolicy() & Qt::TabFocus);
        doc->rtfText()->setFocus();
        QVERIFY(doc->TextFocusFlag());
        // While the text has the focus, the boxes drop out of Tab order, so Tab types a tab
        // character instead of moving on.
        QVERIFY(!(faces->focusPolicy() & Qt::TabFocus));
        QTest::keyClick(doc->rtfText(), Qt::Key_Tab);
        QVERIFY(doc->rtfText()->text().contains(u'\t'));
        QVERIFY(doc->rtfText()->hasFocus());

        // A change held back by SkipChangeFlag is recorded when the text loses the focus.
        doc->setSkipChangeFlag(true);
        doc->rtfText()->setSelText(QStringLiteral("held"));
        QCOMPARE(doc->Label2(), QStringLiteral("2")); // the Tab before it
        // The held text is not recorded yet, so the undo count is taken before the focus moves.
        const int steps = doc->undoHistory().UndoCount();
        faces->setFocus();
        QVERIFY(!doc->TextFocusFlag());
        QVERIFY(!doc->SkipChangeFlag());
        QVERIFY(faces->focusPolicy() & Qt::TabFocus);
        // The tag is set when the face box takes the focus.
        QVERIFY(doc->lstFontNameTag());
        QCOMPARE(doc->undoHistory().UndoCount(), steps + 1);

        // Enter in a box gives the focus back to the text, whether the key reaches the box
        // (as on a desktop) or its line edit.
        for (QWidget *target :
            { static_cast<QWidget *>(faces), static_cast<QWidget *>(faces->lineEdit()) }) {
            // Each pass gives the box the focus again, which sets the tag that Enter must clear.
            faces->setFocus();
            QVERIFY(doc->lstFontNameTag());
            QTest::keyClick(target, Qt::Key_Return);
            QVERIFY(doc->rtfText()->hasFocus());
            QVERIFY(!doc->lstFontNameTag());
        }
        QComboBox *sizes = doc->lstFontSize();
        for (QWidget *target :
            { static_cast<QWidget *>(sizes), static_cast<QWidget *>(sizes->lineEdit()) }) {
            // The size box is checked with Key_Enter as well as Return.
            sizes->setFocus();
            QTest::keyClick(target, Qt::Key_Enter);
            QVERIFY(doc->rtfText()->hasFocus());
        }
    }

    void aDocumentDeletedWhileItsTextHasTheFocus()
    {
        frmMain &main = start();
        frmDocument *doc = newDocument();
        doc->rtfText()->setFocus();
        QVERIFY(doc->TextFocusFlag());
        // QPointer becomes null once the document is destroyed, which shows that deleting its
        // parent subwindow took the document with it.
        QPointer<frmDocument> guard(doc);
        delete doc->parentWidget();
        QVERIFY(!guard);
        // Losing the document while its text had the focus leaves the frame with no active form.
        QVERIFY(!main.ActiveForm());
    }

    void faceBoxCompletesTypedFaces_data()
    {
        // Typed keys are sent either to the combo box itself or to its line edit.
        QTest::addColumn<bool>("toLineEdit");
        QTest::newRow("keys to the box, as on a desktop") << false;
        QTest::newRow("keys to its line edit") << true;
    }
    void faceBoxCompletesTypedFaces()
    {
        QFETCH(bool, toLineEdit);
        start();
        frmDocument *doc = newDocument();
        QComboBox *faces = doc->lstFontName();
        faces->addItem(QStringLiteral("qqSinhalaFace"));
        faces->setFocus();
        faces->lineEdit()->clear();
        QWidget *target = toLineEdit ? static_cast<QWidget *>(faces->lineEdit()) : faces;
        // Completion ignores case here, so "qqs" fills in "qqSinhalaFace".
        QTest::keyClicks(target, QStringLiteral("qqs"));
        QCOMPARE(faces->lineEdit()->text(), QStringLiteral("qqSinhalaFace"));
    }

    void historyFollowsTheCaretFace()
    {
        frmMain &main = start();
        // The character panel has to be on for List3 to follow the caret.
        QVERIFY(main.CharPanelOn());
        frmDocument *doc = newDocument();
        doc->rtfText()->select(3, 1);
        // List3 takes the face of the character at the caret but keeps a fixed 10-point size.
        QCOMPARE(doc->List3()->font().family(), QStringLiteral("DL-Manel"));
        QCOMPARE(doc->List3()->font().pointSize(), 10);
    }

    void pageWidthMarkerTogglesTheWrap()
    {
        frmMain &main = start();
        frmDocument *doc = newDocument();
        richtext::RichTextBox *box = doc->rtfText();
        // The margin used when wrapping to the window is kept so the test can check it is
        // restored.
        const int windowWrap = box->rightMargin();
        QVERIFY(!doc->PageWrapFlag());
        doc->Picture3_Click();
        // Page wrap sets the right margin to the page width less the allowance, checks the
        // word-wrap item, and stores the margin in the tag.
        QCOMPARE(box->rightMargin(), main.refreshPageWidth() - frmDocument::PageWrapAllowance);
        QVERIFY(item(u"wordwrap")->isChecked());
        QCOMPARE(doc->Picture3Tag(), QString::number(box->rightMargin()));
        // The word-wrap command reaches it through Timer8 without Tag "1".
        doc->Timer8()->setEnabled(true);
        // Timer8 is enabled and fired by hand to play the word-wrap command's path back to window
        // wrap.
        doc->Timer8()->fireForTest();
        QCOMPARE(box->rightMargin(), windowWrap);
        QVERIFY(!item(u"wordwrap")->isChecked());
        QVERIFY(!doc->PageWrapFlag());
    }

    void suppressedChangesAreNotMeasured()
    {
        start();
        frmDocument *doc = newDocument();
        const qsizetype before = doc->undoHistory().LastRtfLength();
        // While suppressed, a 4000-character change leaves the measured RTF length unchanged.
        doc->setSuppressFlag(true);
        doc->rtfText()->setText(QString(4000, u'x'));
        QCOMPARE(doc->undoHistory().LastRtfLength(), before);
        doc->setSuppressFlag(false);
        doc->Timer9()->setEnabled(true);
        // Timer9 measures the text again, so the RTF length now covers the 4000 characters, and
        // exactly one undo step is recorded.
        doc->Timer9()->fireForTest();
        QVERIFY(doc->undoHistory().LastRtfLength() > 4000);
        QCOMPARE(doc->undoHistory().UndoCount(), 1);
    }
};

// Builds the application object and runs each private slot as a test, with init and cleanup around
// each one.
QTEST_MAIN(tst_SelectionState)
#include "tst_selectionstate.moc"
