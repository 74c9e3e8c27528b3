/*
 * Qt Test cases for the Insert Character window (Form2), run through a FrameFixture that builds
 * the main window and its documents. init and cleanup rebuild the frame around every test
 * function, so each case starts from a fresh frmMain with no documents. openByF4 reaches the
 * window only through the "insc" action. The cases cover the 224-entry character list, picks going
 * into the active document at its caret with undo and history, font choice through the fake dialog
 * presenter, where the zoom box sits, and the ZoomBox setting stored as "True" or "False".
 */
#include "document/forms/form2.h"
#include "mainwindow/tests/framefixture.h"
#include "platform/units/twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace pelapad;
using document::Form2;
using document::frmDocument;
using mainwindow::frmMain;
using platform::FakeDialogPresenter;
namespace keys = platform::keys;

// The fixture is inherited privately, so its m_main, m_dialogs, start and newDocument serve only
// this class's slots.
class tst_InsertCharacter : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

private:
    // Returns null instead of triggering when the action is missing, disabled or bound to a key
    // other than F4, so a wrong shortcut fails the caller's QVERIFY(form).
    Form2 *openByF4()
    {
        QAction *insc = m_main->findChild<QAction *>(QStringLiteral("insc"));
        if (!insc || !insc->isEnabled() || insc->shortcut() != QKeySequence(Qt::Key_F4))
            return nullptr;
        insc->trigger();
        // After the trigger the window is read back from the main window, so repeated openings can
        // be compared by pointer.
        return m_main->Form2();
    }
    template <typename T> static T *child(Form2 *form, const char *name)
    {
        // Matches on objectName; yields null when no child of type T carries that name.
        return form->findChild<T *>(QString::fromLatin1(name));
    }
    // Clicks an entry of List1 as the user does: press selects it, release picks it.
    static void clickEntry(Form2 *form, int code)
    {
        auto *list = child<QListWidget>(form, "List1");
        // The list starts at code 32, so the row is code - 32: space is row 0, 'A' (65) row 33,
        // 0xE0 (224) row 192, 0xFF row 223.
        QListWidgetItem *item = list->item(code - 32);
        // Scrolling first keeps the item's rectangle inside the viewport; otherwise the click's
        // centre point could fall outside it.
        list->scrollToItem(item);
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    static QPoint twipsToPixels(QWidget *widget, QPoint twips)
    {
        // Each axis uses its own logical DPI; at 96 DPI, 1100 twips is about 73.3 pixels before
        // rounding.
        return { platform::twipsToPixelsRounded(twips.x(), widget->logicalDpiX()),
            platform::twipsToPixelsRounded(twips.y(), widget->logicalDpiY()) };
    }

private Q_SLOTS:
    // Qt Test runs init before and cleanup after every test function, so no window or document
    // leaks from one case to the next.
    void init() { setUpFrame(); }
    void cleanup() { tearDownFrame(); }

    void f4OpensTheWindowOnTheActiveDocumentsFace()
    {
        frmMain &main = start();
        // The document holds "ab" in face DL-Manel at size 18, which the list and Text1 are
        // expected to take over.
        frmDocument *doc = newDocument(QStringLiteral("ab"), QStringLiteral("DL-Manel"), 18);
        // The caret is placed inside the text so that the window opens on a document with a real
        // insertion point.
        doc->rtfText()->setSelStart(1);
        Form2 *form = openByF4();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        // No parent makes the window top-level, independent of the MDI area.
        QVERIFY(!form->parent());
        QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(form->windowTitle(), QStringLiteral("Insert Character"));
        // The face is carried in Timer12's Tag without running the timer.
        QCOMPARE(main.Timer(12)->Tag(), QStringLiteral("DL-Manel"));
        QVERIFY(!main.Timer(12)->Enabled());

        auto *list = child<QListWidget>(form, "List1");
        QCOMPARE(form->List1FontName(), QStringLiteral("DL-Manel"));
        QCOMPARE(list->font().family(), QStringLiteral("DL-Manel"));
        // 224 entries cover codes 32 through 255.
        QCOMPARE(list->count(), 224);
        QCOMPARE(list->item(0)->text(), QStringLiteral(" "));
        QCOMPARE(list->item(33)->text(), QStringLiteral("A"));
        QCOMPARE(list->item(223)->text(), QString(QChar(0x00FF)));
        // The list height is fixed in twips (5100) and checked after the same DPI conversion the
        // form uses.
        QCOMPARE(list->height(), platform::twipsToPixelsRounded(5100, list->logicalDpiY()));
        auto *text1 = child<richtext::RichTextBox>(form, "Text1");
        QCOMPARE(text1->fontName(), QStringLiteral("DL-Manel"));
        QCOMPARE(text1->fontSize(), 18.0);

        QCOMPARE(child<QGroupBox>(form, "Frame1")->title(), QStringLiteral("Character Map"));
        QCOMPARE(child<QPushButton>(form, "Command1")->text(), QStringLiteral("&Insert Text"));
        QCOMPARE(child<QPushButton>(form, "Command2")->text(), QStringLiteral("Select Font"));
        QCOMPARE(child<QCheckBox>(form, "Check1")->text(), QStringLiteral("Enable Zoom Box"));
        QCOMPARE(child<QLabel>(form, "Label2")->text(), QStringLiteral("Keycode :"));
        QCOMPARE(child<QLabel>(form, "Label1")->text(),
            QStringLiteral("Click on a character to insert it. Then click Copy to copy the string. "
                           "Click Select Font to change the font type."));
        QVERIFY(child<QLabel>(form, "Label3"));
        QVERIFY(child<QWidget>(form, "Picture1"));

        // The toolbar button and a second F4 show the same window.
        main.button(QStringLiteral("insert"))->trigger();
        // Opening again reuses the existing window instead of creating a second one.
        QCOMPARE(main.Form2(), form);
        QCOMPARE(openByF4(), form);
    }

    void withoutADocumentANewOneComesFirst()
    {
        frmMain &main = start();
        QVERIFY(!main.ActiveForm());
        // Command3 with no active document first creates one and then shows the window.
        main.findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        QVERIFY(main.ActiveForm());
        QVERIFY(main.Form2() && main.Form2()->isVisible());
        // The new document gets the numbered default caption.
        QCOMPARE(main.ActiveForm()->Caption(), QStringLiteral("New Sinhala Document 1"));
    }

    void aPickedCodeGoesInAtTheCaretInTheListsFace()
    {
        frmMain &main = start();
        // Empty arguments aside, a document is made from text, face and size; here "ab" in
        // dUderuVud at 12.
        frmDocument *doc = newDocument(QStringLiteral("ab"), QStringLiteral("dUderuVud"), 12);
        richtext::RichTextBox *box = doc->rtfText();
        box->setSelStart(1);
        Form2 *form = openByF4();
        QVERIFY(form);
        auto *label2 = child<QLabel>(form, "Label2");

        clickEntry(form, 0xE0);
        // Code 224 is shown with a leading zero as "0224", the four-digit form typed with Alt on
        // the numeric keypad.
        QCOMPARE(label2->text(), QStringLiteral("Keycode : Alt + 0224"));
        auto *text1 = child<richtext::RichTextBox>(form, "Text1");
        // A pick is collected in Text1 before anything reaches the document.
        QCOMPARE(text1->text(), QString(QChar(0x00E0)));
        // The pick joins the document's character history.
        QListWidget *history = doc->List3();
        QVERIFY(history->count() > 0);
        QCOMPARE(history->item(history->count() - 1)->text(), QString(QChar(0x00E0)));

        // The undo count is taken before the insert so the check after it proves exactly one step
        // was added.
        const int steps = doc->undoHistory().UndoCount();
        child<QPushButton>(form, "Command1")->click();
        QCOMPARE(box->text(), QStringLiteral("a\u00E0b"));
        QCOMPARE(doc->undoHistory().UndoCount(), steps + 1);
        // The character is written into the RTF as the hex escape of its code, e0.
        QVERIFY(box->textRTF().contains("\\'e0"));
        box->select(1, 1);
        // The inserted character carries the document's face and size, not Text1's own formatting.
        QCOMPARE(box->selFontName(), std::optional<QString>(QStringLiteral("dUderuVud")));
        QCOMPARE(box->selFontSize(), std::optional<double>(12));
        box->select(0, 1);
        QCOMPARE(box->selText(), QStringLiteral("a"));
        QCOMPARE(text1->text(), QString(QChar(0x00E0))); // Text1 keeps what it collected

        // Twice inserts the same text twice, over the selection.
        box->select(2, 1);
        child<QPushButton>(form, "Command1")->click();
        QCOMPARE(box->text(), QStringLiteral("a\u00E0\u00E0"));
        // One step back takes exactly that insertion back.
        main.action(QStringLiteral("mnuEditUndo"))->trigger();
        // The text is compared only after Timer4 is fired by hand, and the test requires that call
        // to report success.
        QVERIFY(doc->Timer4()->fireForTest());
        QCOMPARE(box->text(), QStringLiteral("a\u00E0b"));

        // With the character panel off a pick is not recorded.
        const int recorded = history->count();
        // The character_scroll action toggles the character panel; here it turns the panel off.
        main.action(QStringLiteral("character_scroll"))->trigger();
        QVERIFY(!main.CharPanelOn());
        // With the panel off, history stays at the count taken before.
        clickEntry(form, 'y');
        QCOMPARE(history->count(), recorded);
        // "&Insert Text" left the collected text selected, so the next pick replaces it.
        QCOMPARE(text1->text(), QStringLiteral("y"));
    }

    void collectedCharactersKeepTheirFaces()
    {
        start();
        frmDocument *doc = newDocument(QString(), QStringLiteral("dUderuVud"), 12);
        Form2 *form = openByF4();
        QVERIFY(form);
        clickEntry(form, 'k');
        platform::FontSpec chosen;
        chosen.name = QStringLiteral("DL-Manel");
        chosen.size = 20;
        // The queued answer is what the next font dialog returns: DL-Manel at 20.
        m_dialogs.answerFont(chosen);
        child<QPushButton>(form, "Command2")->click();
        // Exactly one dialog call, of kind Font, proves Command2 asked once.
        QCOMPARE(m_dialogs.calls().size(), 1);
        QCOMPARE(m_dialogs.calls().first().kind, FakeDialogPresenter::Kind::Font);
        const auto preset = m_dialogs.calls().first().font().initial;
        // The dialog is preset with the list's current face and size, dUderuVud at 12.
        QCOMPARE(preset.name, QStringLiteral("dUderuVud"));
        QCOMPARE(preset.size, 12.0);
        QCOMPARE(form->List1FontName(), QStringLiteral("DL-Manel"));
        clickEntry(form, 0x9C);
        child<QPushButton>(form, "Command1")->click();

        richtext::RichTextBox *box = doc->rtfText();
        // Code 0x9C arrives in the text as U+0153, not as U+009C, while 'k' keeps its own code.
        QCOMPARE(box->text(), QStringLiteral("k\u0153"));
        box->select(0, 1);
        // Each collected character keeps the face it was picked in: 'k' in dUderuVud 12, the
        // second in DL-Manel 20.
        QCOMPARE(box->selFontName(), std::optional<QString>(QStringLiteral("dUderuVud")));
        QCOMPARE(box->selFontSize(), std::optional<double>(12));
        box->select(1, 1);
        QCOMPARE(box->selFontName(), std::optional<QString>(QStringLiteral("DL-Manel")));
        QCOMPARE(box->selFontSize(), std::optional<double>(20));

        // Cancelled: list and text keep their faces.
        m_dialogs.answerFont(std::nullopt);
        child<QPushButton>(form, "Command2")->click();
        QCOMPARE(form->List1FontName(), QStringLiteral("DL-Manel"));
        // The second dialog opens preset with the face chosen the first time.
        QCOMPARE(m_dialogs.calls().last().font().initial.name, QStringLiteral("DL-Manel"));
        auto *text1 = child<richtext::RichTextBox>(form, "Text1");
        text1->select(0, 1);
        QCOMPARE(text1->selFontName(), std::optional<QString>(QStringLiteral("dUderuVud")));
        text1->select(1, 1);
        QCOMPARE(text1->selFontName(), std::optional<QString>(QStringLiteral("DL-Manel")));
        QCOMPARE(text1->selFontSize(), std::optional<double>(20));
    }

    void hoverShowsTheCodeAndTheCharacter()
    {
        start();
        newDocument(QString(), QStringLiteral("dUderuVud"), 12);
        Form2 *form = openByF4();
        QVERIFY(form);
        // Waiting for activation lets the hover below move keyboard focus to the list.
        QVERIFY(QTest::qWaitForWindowActive(form, pelapad::testing::kWaitMs));
        auto *list = child<QListWidget>(form, "List1");
        QListWidgetItem *a = list->item(33);
        list->scrollToItem(a);
        const QPoint at = list->visualItemRect(a).center();
        // A button-less move sent straight to the viewport imitates hovering without a real
        // pointer.
        QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
        // Hovering makes the row under the pointer current.
        QCOMPARE(list->currentRow(), 33);
        QCOMPARE(child<QLabel>(form, "Label2")->text(),
            QStringLiteral("Keycode : Alt + 065 And Character: A"));
        QCOMPARE(child<QLabel>(form, "Label3")->text(), QStringLiteral("A"));
        // The hover gives the list the focus, and the zoom box the list's face.
        QVERIFY(list->hasFocus());
        QCOMPARE(child<QLabel>(form, "Label3")->font().family(), QStringLiteral("dUderuVud"));
        QVERIFY(child<QWidget>(form, "Picture1")->isVisible());
        // Releasing the button leaves only the code, without the character part.
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(child<QLabel>(form, "Label2")->text(), QStringLiteral("Keycode : Alt + 065"));
        // A keyboard selection shows the character too.
        QTest::keyClick(list, Qt::Key_Right);
        QCOMPARE(list->currentRow(), 34);
        QCOMPARE(child<QLabel>(form, "Label2")->text(),
            QStringLiteral("Keycode : Alt + 066 And Character: B"));
    }

    void zoomBoxFollowsThePointerAwayFromTheEdges()
    {
        start();
        newDocument(QString(), QStringLiteral("dUderuVud"), 12);
        Form2 *form = openByF4();
        QVERIFY(form);
        auto *list = child<QListWidget>(form, "List1");
        auto *picture = child<QWidget>(form, "Picture1");
        auto placeInList = [&] { return list->viewport()->mapFrom(form, picture->pos()); };

        // The handler is called directly, its last two arguments being the pointer's x and y in
        // twips.
        form->List1_MouseMove(0, 0, 1500, 300);
        QVERIFY(picture->isVisible());
        // From (1500, 300) the box lands at (1100, 1050): 400 twips left of and 750 below the
        // pointer.
        QCOMPARE(placeInList(), twipsToPixels(list, QPoint(1100, 1050)));
        form->List1_MouseMove(0, 0, 300, 1000); // near the left edge: the left stays
        // At x 300 the 400-twip offset would reach past the edge, so the left stays at 1100 while
        // the top follows to 1000 + 750.
        QCOMPARE(placeInList(), twipsToPixels(list, QPoint(1100, 1750)));
        form->List1_MouseMove(0, 0, 2000, 1000);
        // At x 2000 the offset applies again: 2000 − 400 = 1600.
        QCOMPARE(placeInList(), twipsToPixels(list, QPoint(1600, 1750)));
    }

    // Before a hover the box is not up (it would show nothing, over the first characters);
    // over the bottom row it goes above the pointer, inside the list, off "Keycode".
    void zoomBoxWaitsForAHoverAndCoversNeitherTheCharacterNorTheKeycode()
    {
        start();
        newDocument(QString(), QStringLiteral("dUderuVud"), 12);
        Form2 *form = openByF4();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form, pelapad::testing::kWaitMs));
        auto *list = child<QListWidget>(form, "List1");
        auto *picture = child<QWidget>(form, "Picture1");
        auto *keycode = child<QWidget>(form, "Label2");
        // The zoom box option is on by default; otherwise no hover would show it.
        QVERIFY(child<QCheckBox>(form, "Check1")->isChecked());
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
        // Pending events are processed so a box shown by the focus change alone would already be
        // visible.
        QCoreApplication::processEvents();
        QVERIFY(!picture->isVisible());

        // The viewport's rectangle in form coordinates, the same space as the box's geometry.
        const QRect inForm(list->viewport()->mapTo(form, QPoint()), list->viewport()->size());
        // Rows checked: first, one inside the top row, the last, and another on the bottom row.
        for (const int row : { 0, 7, list->count() - 1, list->count() - 4 }) {
            list->scrollToItem(list->item(row));
            const QPoint at = list->visualItemRect(list->item(row)).center();
            QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &move);
            QVERIFY(picture->isVisible());
            QCOMPARE(child<QLabel>(form, "Label3")->text(), list->item(row)->text());
            const QRect zoom = picture->geometry();
            const QRect cell(
                list->viewport()->mapTo(form, list->visualItemRect(list->item(row)).topLeft()),
                list->visualItemRect(list->item(row)).size());
            // The row number in each message names the case that failed.
            QVERIFY2(inForm.contains(zoom), qPrintable(QString::number(row)));
            QVERIFY2(!zoom.intersects(cell), qPrintable(QString::number(row)));
            QVERIFY2(!zoom.intersects(keycode->geometry()), qPrintable(QString::number(row)));
        }
        // Losing focus hides the box.
        list->clearFocus();
        QTRY_VERIFY(!picture->isVisible());
    }

    void zoomSettingIsKeptAcrossOpenings()
    {
        start();
        newDocument(QString(), QStringLiteral("dUderuVud"), 12);
        // A QPointer turns null when the window is deleted, which the Esc step relies on.
        QPointer<Form2> form = openByF4();
        QVERIFY(form);
        auto *check = child<QCheckBox>(form, "Check1");
        QVERIFY(check->isChecked()); // on by default, and written back
        // Opening writes the default back, so the setting exists after the first opening.
        QCOMPARE(platform::readSetting(keys::ZoomBox), QStringLiteral("True"));

        check->click();
        // Each click on Check1 stores the new state at once.
        QCOMPARE(platform::readSetting(keys::ZoomBox), QStringLiteral("False"));
        auto *picture = child<QWidget>(form, "Picture1");
        QVERIFY(!picture->isVisible());
        // With the zoom off a hover leaves the box hidden.
        form->List1_MouseMove(0, 0, 1500, 300);
        QVERIFY(!picture->isVisible());

        // Esc closes the window; the next opening reads the setting.
        QTest::keyClick(child<QListWidget>(form, "List1"), Qt::Key_Escape);
        // Flushing deferred deletes completes the close that Esc started, so the QPointer reads
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
        form = openByF4();
        QVERIFY(form);
        // The reopened window reads the stored "False" and starts with the box off.
        QVERIFY(!child<QCheckBox>(form, "Check1")->isChecked());
        QVERIFY(!child<QWidget>(form, "Picture1")->isVisible());

        child<QCheckBox>(form, "Check1")->click();
        QCOMPARE(platform::readSetting(keys::ZoomBox), QStringLiteral("True"));
        // Up with the next hover, clear of the frame's title and the first cell.
        auto *list = child<QListWidget>(form, "List1");
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form, pelapad::testing::kWaitMs));
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
        QVERIFY(!child<QWidget>(form, "Picture1")->isVisible());
        const QPoint first = list->visualItemRect(list->item(0)).center();
        QMouseEvent hover(QEvent::MouseMove, first, list->viewport()->mapToGlobal(first),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &hover);
        QTRY_VERIFY(child<QWidget>(form, "Picture1")->isVisible());
        const QRect zoom = child<QWidget>(form, "Picture1")->geometry();
        auto *frame = child<QWidget>(form, "Frame1");
        // The title strip runs from the frame's top to the top of its contents rectangle.
        const QRect title(frame->pos(), QSize(frame->width(), frame->contentsRect().top()));
        const QRect firstCell(
            list->viewport()->mapTo(form, list->visualItemRect(list->item(0)).topLeft()),
            list->visualItemRect(list->item(0)).size());
        QVERIFY(!zoom.intersects(title));
        QVERIFY(!zoom.intersects(firstCell));
        list->clearFocus();
        QTRY_VERIFY(!child<QWidget>(form, "Picture1")->isVisible());

        // Every glyph whole in its cell, every cell inside the list, also the last column's.
        const QFontMetrics metrics(list->font());
        for (int row = 0; row < list->count(); ++row) {
            const QRect cell = list->visualItemRect(list->item(row));
            const int glyph = metrics.horizontalAdvance(list->item(row)->text());
            QVERIFY2(cell.width() >= glyph && cell.right() < list->viewport()->width(),
                qPrintable(list->item(row)->text()));
        }
    }

    void anythingButTrueLeavesTheZoomOff()
    {
        // Written before start so the window reads it when first opened; only the exact string
        // "True" turns the zoom on.
        platform::writeSetting(keys::ZoomBox, QStringLiteral("true"));
        start();
        newDocument(QString(), QStringLiteral("dUderuVud"), 12);
        Form2 *form = openByF4();
        QVERIFY(form);
        QVERIFY(!child<QCheckBox>(form, "Check1")->isChecked());
        // A value other than "True" is rewritten as "False".
        QCOMPARE(platform::readSetting(keys::ZoomBox), QStringLiteral("False"));
    }

    void insertWithoutADocumentDoesNothing()
    {
        frmMain &main = start();
        newDocument(QString(), QStringLiteral("dUderuVud"), 12);
        Form2 *form = openByF4();
        QVERIFY(form);
        clickEntry(form, 'x');
        main.mdiArea()->closeAllSubWindows();
        // Deferred deletes are flushed so the closed documents are really gone and there is no
        // active form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main.ActiveForm());
        // Insert without a document neither creates one nor clears what Text1 collected.
        child<QPushButton>(form, "Command1")->click();
        QVERIFY(!main.ActiveForm());
        QCOMPARE(child<richtext::RichTextBox>(form, "Text1")->text(), QStringLiteral("x"));
    }
};

// QTEST_MAIN supplies main, creates the application object and runs every private slot as a test.
QTEST_MAIN(tst_InsertCharacter)
#include "tst_insertcharacter.moc"
