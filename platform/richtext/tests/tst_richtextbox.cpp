/*
 * Drives RichTextBox, the editing widget over a RichTextModel, with simulated keys, mouse clicks,
 * clipboard contents and direct API calls, then checks its text, selection, emitted signals and
 * drawn pixels. Keys reach handlers as a key code plus a shift mask held in int references, which
 * a handler may rewrite; writing 0 swallows the key. Positions and sizes cross the API in twips,
 * converted through logical DPI at 1440 per inch, and text positions count each paragraph break as
 * the two characters "\r\n". Some tests share process-wide state: the system clipboard, the active
 * window and the installed fonts.
 */
#include "platform/color/contrast.h"
#include "platform/richtext/keymap.h"
#include "platform/richtext/keypreview.h"
#include "platform/richtext/missingglyphs.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QPdfWriter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

using namespace pelapad::richtext;
using namespace Qt::StringLiterals;

// Qt Test runs each private slot as one test; a slot ending in _data supplies the rows for the
// slot of the same name, which then runs once per row and reads the row with QFETCH.
class TstRichTextBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyMapping_data();
    void keyMapping();
    void changeOncePerTypedKey();
    void backspaceAtABulletTakesItOff();
    void caretMovesRaiseOnlySelChange();
    void keyDownSeesVirtualKeys();
    void keyDownZeroSwallows();
    void keyPressCanReplaceCharacter();
    void previewSeesKeysFirst();
    void claimedKeysBeatMenuShortcuts();
    void mouseInTwips();
    void focusEvents();
    void geometryAndMarginInTwips();
    void modelSharedWithBox();
    void paintLockNests();
    void copyPasteKeepsFormats();
    void pasteTakesRtfThenTextThenImage();
    void cutAndUndo();
    void undoTakesBackTheLastActionOnly_data();
    void undoTakesBackTheLastActionOnly();
    void typingKeepsTheCaretInView();
    void textRtfAndSelChangeThroughBox();
    void linesFollowTheWindowWidth();
    void largeDocumentShowsItsFirstPage_data();
    void largeDocumentShowsItsFirstPage();
    void hideSelectionHidesCaretAndHighlight();
    void ctrlCommandsIgnoreSwallowedKeyPress();
    void onlyTheControlsOwnKeysEdit_data();
    void onlyTheControlsOwnKeysEdit();
    void clipboardKeysOfBothKinds();
    void commandKeysRunTheirCommandOrNothing_data();
    void commandKeysRunTheirCommandOrNothing();
    void selPrintWritesPages();
    void automaticTextIsDrawnReadable_data();
    void automaticTextIsDrawnReadable();
};

void TstRichTextBox::keyMapping_data()
{
    // Each row pairs a Qt key and its modifiers with the code and shift mask the control reports.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("shift");
    // The mask adds 1 for Shift, 2 for Ctrl and 4 for Alt: Shift+Ctrl+B gives 1 + 2 = 3, and
    // Shift+Alt+F1 gives 1 + 4 = 5.
    QTest::newRow("A") << int(Qt::Key_A) << int(Qt::NoModifier) << 65 << 0;
    QTest::newRow("Shift+Z") << int(Qt::Key_Z) << int(Qt::ShiftModifier) << 90 << 1;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << 86 << 2;
    QTest::newRow("Shift+Ctrl+B") << int(Qt::Key_B) << int(Qt::ShiftModifier | Qt::ControlModifier)
                                  << 66 << 3;
    QTest::newRow("Shift+Alt+F1") << int(Qt::Key_F1) << int(Qt::ShiftModifier | Qt::AltModifier)
                                  << 112 << 5;
    QTest::newRow("F12") << int(Qt::Key_F12) << int(Qt::NoModifier) << 123 << 0;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 27 << 0;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << 8 << 0;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << 9 << 0;
    // Qt sends Backtab for Shift+Tab, yet the row still expects code 9, the same as plain Tab,
    // with the mask saying Shift.
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 9 << 1;
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << 13 << 0;
    // The keypad modifier adds nothing to the mask, so keypad Enter reports the same 13 as Return.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13 << 0;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << 46 << 0;
    QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier) << 37 << 0;
    QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier) << 38 << 2;
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << 39 << 2;
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 40 << 0;
    QTest::newRow("Ctrl+comma") << int(Qt::Key_Comma) << int(Qt::ControlModifier) << 188 << 2;
    QTest::newRow("Ctrl+period") << int(Qt::Key_Period) << int(Qt::ControlModifier) << 190 << 2;
    // Codes name the key rather than the character: '>' typed with Shift reports 190, the same
    // code as the period key, and '!' reports 49, the digit key's code.
    QTest::newRow("Ctrl+Shift+greater")
        << int(Qt::Key_Greater) << int(Qt::ControlModifier | Qt::ShiftModifier) << 190 << 3;
    QTest::newRow("Ctrl+slash") << int(Qt::Key_Slash) << int(Qt::ControlModifier) << 191 << 2;
    // A keypad digit gets its own code: Ctrl+keypad 0 reports 96, where the plain digit 0 in the
    // next row reports 48.
    QTest::newRow("Ctrl+keypad 0")
        << int(Qt::Key_0) << int(Qt::ControlModifier | Qt::KeypadModifier) << 96 << 2;
    QTest::newRow("digit 0") << int(Qt::Key_0) << int(Qt::NoModifier) << 48 << 0;
    QTest::newRow("Shift+1 gives !") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 49 << 1;
    QTest::newRow("Alt+M") << int(Qt::Key_M) << int(Qt::AltModifier) << 77 << 4;
}

void TstRichTextBox::keyMapping()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, keyCode);
    QFETCH(int, shift);
    // virtualKey is checked on its own first, and the rest of the test then checks that the
    // widget's KeyDown reports the same numbers, so the two paths cannot drift apart.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    const VirtualKey vk = virtualKey(event);
    QCOMPARE(vk.keyCode, keyCode);
    QCOMPARE(vk.shift, shift);

    // The same numbers reach KeyDown of the control.
    RichTextBox box;
    int seenCode = -1;
    int seenShift = -1;
    // KeyDown passes its code and mask by reference so that handlers can rewrite them; this
    // handler only records them.
    connect(&box, &RichTextBox::KeyDown, [&](int &c, int &s) {
        seenCode = c;
        seenShift = s;
    });
    QTest::keyPress(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(seenCode, keyCode);
    QCOMPARE(seenShift, shift);
}

void TstRichTextBox::changeOncePerTypedKey()
{
    // Change fires once per edit. "abc" gives 3, Return and D give 5, the bold format gives 6,
    // typing over a selection gives 7 and Backspace gives 8.
    RichTextBox box;
    QSignalSpy change(&box, &RichTextBox::Change);
    QTest::keyClicks(&box, QStringLiteral("abc"));
    QCOMPARE(box.text(), QStringLiteral("abc"));
    QCOMPARE(change.count(), 3);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_D);
    // text() writes the paragraph break that Return made as "\r\n".
    QCOMPARE(box.text(), QStringLiteral("abc\r\nd"));
    QCOMPARE(change.count(), 5);
    // select(0, 3) covers "abc". Setting bold changes only the formatting, yet it still counts as
    // one Change.
    box.select(0, 3);
    box.setSelBold(true);
    QCOMPARE(change.count(), 6);
    QTest::keyClick(&box, Qt::Key_X); // typing over a selection is one edit
    // Typing "x" replaced the selected "abc" in one edit, which leaves "x\r\nd".
    QCOMPARE(box.text(), QStringLiteral("x\r\nd"));
    QCOMPARE(change.count(), 7);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(change.count(), 8);
}

// Backspace at a bullet's start takes the bullet off and leaves the paragraph where its indent
// says; the next one joins it to the paragraph before.
void TstRichTextBox::backspaceAtABulletTakesItOff()
{
    RichTextBox box;
    box.setText(QStringLiteral("a\r\nb"));
    // In "a\r\nb" the break counts as two positions, so 3 is the start of "b", which becomes the
    // bulleted paragraph.
    box.setSelStart(3);
    box.setSelBullet(true);
    QSignalSpy change(&box, &RichTextBox::Change);
    QTest::keyClick(&box, Qt::Key_Backspace);
    // The first Backspace only drops the bullet. The text stays the same, the indent is 0, and it
    // still makes exactly one Change.
    QCOMPARE(box.selBullet(), std::optional<bool>(false));
    QCOMPARE(box.text(), QStringLiteral("a\r\nb"));
    QCOMPARE(box.document()->lastBlock().blockFormat().indent(), 0);
    QCOMPARE(box.selIndent(), std::optional<int>(0));
    QCOMPARE(change.count(), 1);
    QTest::keyClick(&box, Qt::Key_Backspace);
    // With no bullet left, the second Backspace deletes the break and joins "b" onto "a".
    QCOMPARE(box.text(), QStringLiteral("ab"));
}

void TstRichTextBox::caretMovesRaiseOnlySelChange()
{
    RichTextBox box;
    box.setText(QStringLiteral("abc\r\ndef"));
    QSignalSpy change(&box, &RichTextBox::Change);
    QSignalSpy sel(&box, &RichTextBox::SelChange);
    // In "abc\r\ndef", Right moves the caret to 1 and Down moves it to 6, one column into "def"
    // with "d" at 5. Shift+End then selects "ef", which gives start 6 and length 2.
    QTest::keyClick(&box, Qt::Key_Right);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(change.count(), 0);
    // Each of the three moves changed the selection, so each raised SelChange, and none raised
    // Change.
    QCOMPARE(sel.count(), 3);
    QCOMPARE(box.selStart(), 6);
    QCOMPARE(box.selLength(), 2);
    QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier); // nothing moves
    // SelChange fires only when the selection really changes; a Shift+End that moves nothing adds
    // none.
    QCOMPARE(sel.count(), 3);
}

void TstRichTextBox::keyDownSeesVirtualKeys()
{
    RichTextBox box;
    QList<QPair<int, int>> downs;
    QList<int> presses;
    QList<int> ups;
    // KeyDown and KeyUp get key codes and the mask, while KeyPress gets only the character code.
    connect(&box, &RichTextBox::KeyDown, [&](int &c, int &s) { downs.append({ c, s }); });
    connect(&box, &RichTextBox::KeyPress, [&](int &c) { presses.append(c); });
    connect(&box, &RichTextBox::KeyUp, [&](int &c, int &) { ups.append(c); });
    QTest::keyClick(&box, 'A', Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Period);
    QTest::keyClick(&box, Qt::Key_Backspace);
    // Shift itself is a key too.
    QCOMPARE(downs, (QList<QPair<int, int>> { { 16, 1 }, { 65, 1 }, { 190, 0 }, { 8, 0 } }));
    // KeyPress carries characters instead: 65 for 'A', 46 for '.', and 8 for Backspace, which also
    // raises KeyPress.
    QCOMPARE(presses, (QList<int> { 65, 46, 8 }));
    // Key-ups follow the release order of a click with a modifier: A comes up before Shift.
    QCOMPARE(ups, (QList<int> { 65, 16, 190, 8 }));
}

void TstRichTextBox::keyDownZeroSwallows()
{
    RichTextBox box;
    connect(&box, &RichTextBox::KeyDown, [](int &c, int &s) {
        // Zeroing the code of 'b' (66, no modifiers) in KeyDown stops the key entirely.
        if (c == 66 && s == 0)
            c = 0;
    });
    QSignalSpy change(&box, &RichTextBox::Change);
    QTest::keyClicks(&box, QStringLiteral("abc"));
    // 'b' was never inserted and raised no Change, so three keys made only two Changes.
    QCOMPARE(box.text(), QStringLiteral("ac"));
    QCOMPARE(change.count(), 2);
}

void TstRichTextBox::keyPressCanReplaceCharacter()
{
    RichTextBox box;
    // A KeyPress handler may put another character in place of the typed one, or 0 to drop it.
    connect(&box, &RichTextBox::KeyPress, [](int &c) {
        if (c == 'q')
            c = 0x81; // a glyph code of a legacy face
        else if (c == 'z')
            c = 0;
    });
    QTest::keyClicks(&box, QStringLiteral("aqz"));
    // 'q' was inserted as U+0081 and 'z' was dropped.
    QCOMPARE(box.text(), QStringLiteral("a\u0081"));
}

void TstRichTextBox::previewSeesKeysFirst()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *box = new RichTextBox;
    layout->addWidget(box);
    // KeyPreview on the form sees each KeyDown before the box does, and zeroing the code there
    // keeps it from the box.
    KeyPreview preview(&form);
    QStringList order;
    connect(&preview, &KeyPreview::KeyDown, [&](int &c, int &s) {
        // Both handlers skip codes 16 and 18 so that only the entries of the three clicked keys
        // are recorded.
        if (c == 16 || c == 18)
            return;
        order << QStringLiteral("form %1/%2").arg(c).arg(s);
        if (c == 27 || (c == 70 && s == 5))
            c = 0;
    });
    connect(box, &RichTextBox::KeyDown, [&](int &c, int &) {
        if (c != 16 && c != 18)
            order << QStringLiteral("box %1").arg(c);
    });
    QTest::keyClick(box, Qt::Key_X);
    QTest::keyClick(box, Qt::Key_F, Qt::ShiftModifier | Qt::AltModifier);
    QTest::keyClick(box, Qt::Key_Escape);
    // X reaches the form and then the box, and is typed. Shift+Alt+F (70, mask 1 + 4 = 5) and Esc
    // (27) are zeroed at the form, so the box never logs them and the text stays "x".
    QCOMPARE(order,
        (QStringList { QStringLiteral("form 88/0"), QStringLiteral("box 88"),
            QStringLiteral("form 70/5"), QStringLiteral("form 27/0") }));
    QCOMPARE(box->text(), QStringLiteral("x"));
}

void TstRichTextBox::claimedKeysBeatMenuShortcuts()
{
    QMainWindow window;
    auto *box = new RichTextBox;
    window.setCentralWidget(box);
    auto *menuItem = new QAction(QStringLiteral("Predefined Style"), &window);
    menuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    auto *other = new QAction(QStringLiteral("Other"), &window);
    other->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    window.addAction(menuItem);
    window.addAction(other);
    // The claim callback gets the key code and mask. Ctrl+E (69, mask 2) is claimed, so the box
    // gets it before the menu shortcut bound to the same keys.
    box->setKeyClaim([](int code, int shift) { return code == 69 && shift == 2; });
    window.show();
    // Qt dispatches window shortcuts only for the active window, so the test waits for activation
    // before sending any keys.
    QApplication::setActiveWindow(&window);
    box->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window, pelapad::testing::kWaitMs));
    QSignalSpy menu(menuItem, &QAction::triggered);
    QSignalSpy otherMenu(other, &QAction::triggered);
    int seen = 0;
    connect(box, &RichTextBox::KeyDown, [&](int &c, int &) {
        // The handler skips 17 so that only the letter's code is kept.
        if (c != 17)
            seen = c;
    });
    // Keys go to the focus widget, the way the application would deliver them, so that the
    // shortcut system sees them.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(menu.count(), 0);
    QCOMPARE(seen, 69);
    seen = 0;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
    // Ctrl+K is not claimed: its action runs, and the box never raises KeyDown, so seen stays 0.
    QCOMPARE(otherMenu.count(), 1);
    QCOMPARE(seen, 0);
    // Keys the text control would take for itself (Ctrl+Y redo, Ctrl+A) go to the menus first.
    auto *redoLike = new QAction(QStringLiteral("Custom font"), &window);
    redoLike->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    window.addAction(redoLike);
    QSignalSpy redoMenu(redoLike, &QAction::triggered);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(redoMenu.count(), 1);
    // Without a menu item the control still gets the key.
    box->setText(QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // No action is bound to Ctrl+A, so the box handles it itself and selects all three characters
    // of "abc".
    QCOMPARE(box->selLength(), 3);
}

void TstRichTextBox::mouseInTwips()
{
    RichTextBox box;
    box.resize(300, 200);
    box.setText(QStringLiteral("hello"));
    QList<QList<double>> downs;
    QList<QList<double>> ups;
    // MouseDown and MouseUp report the button, the shift mask and x, y in twips.
    connect(&box, &RichTextBox::MouseDown, [&](int b, int s, double x, double y) {
        downs.append({ double(b), double(s), x, y });
    });
    connect(&box, &RichTextBox::MouseUp, [&](int b, int s, double x, double y) {
        ups.append({ double(b), double(s), x, y });
    });
    QSignalSpy click(&box, &RichTextBox::Click);
    const QPoint at(12, 30);
    // The point is given relative to the box, but clicks go to the viewport, which the frame
    // offsets, so it is moved into viewport coordinates.
    const QPoint inViewport = at - box.viewport()->geometry().topLeft();
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, inViewport);
    QTest::mouseClick(box.viewport(), Qt::RightButton, Qt::ControlModifier, inViewport);
    QCOMPARE(downs.size(), 2);
    QCOMPARE(ups.size(), 2);
    // One twip is 1/1440 inch, so at 96 dpi the 12 px offset is 180 twips and the 30 px offset is
    // 450 twips.
    const double tx = 12 * 1440.0 / box.logicalDpiX();
    const double ty = 30 * 1440.0 / box.logicalDpiY();
    // The left button reports 1 and the right button 2. Ctrl sets mask 2 on the second click.
    QCOMPARE(downs.at(0), (QList<double> { 1, 0, tx, ty }));
    QCOMPARE(ups.at(1), (QList<double> { 2, 2, tx, ty }));
    // Click fired only once, so only the left-button click raises it.
    QCOMPARE(click.count(), 1);

    // A click made by the program moves the caret like the user's own.
    box.setSelStart(5);
    // A default QTextCursor sits at position 0. Clicking just right of the centre of its rectangle
    // lands at the start, away from the caret at 5.
    const QRect second = box.cursorRect(QTextCursor(box.document()));
    // leftClickAt takes global coordinates and raises MouseDown and Click like a real click.
    box.leftClickAt(box.viewport()->mapToGlobal(second.center() + QPoint(1, 0)));
    QCOMPARE(box.selStart(), 0);
    QCOMPARE(click.count(), 2);
    QCOMPARE(downs.size(), 3);
}

void TstRichTextBox::focusEvents()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *box = new RichTextBox;
    auto *other = new RichTextBox;
    layout->addWidget(box);
    layout->addWidget(other);
    form.show();
    QApplication::setActiveWindow(&form);
    // Focus changes reach widgets only in a shown, active window.
    QVERIFY(QTest::qWaitForWindowActive(&form, pelapad::testing::kWaitMs));
    // Focus goes to the other box first, so that focusing box is a real gain and focusing other
    // again is a real loss.
    other->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(other->hasFocus());
    QSignalSpy got(box, &RichTextBox::GotFocus);
    QSignalSpy lost(box, &RichTextBox::LostFocus);
    box->setFocus(Qt::OtherFocusReason);
    // QTRY_ waits because focus events may arrive after setFocus returns.
    QTRY_COMPARE(got.count(), 1);
    other->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(lost.count(), 1);
}

void TstRichTextBox::geometryAndMarginInTwips()
{
    RichTextBox box;
    const double dpi = box.logicalDpiX();
    // 7200 twips is 5 inches, so at 96 dpi the width becomes 480 px.
    box.setWidthTwips(7200);
    QCOMPARE(box.width(), int(std::lround(5 * dpi)));
    // widthTwips is worked back from the rounded pixel width, so it need not return exactly 7200.
    QCOMPARE(box.widthTwips(), int(std::lround(box.width() * 1440.0 / dpi)));
    // A 2880-twip right margin is 2 inches. It switches to fixed-width wrapping at 2 ×
    // RichTextModel::dpiX() pixels, which uses the model's DPI, not the box's.
    QVERIFY(box.setRightMargin(2880));
    QCOMPARE(box.rightMargin(), 2880);
    QCOMPARE(box.lineWrapMode(), QTextEdit::FixedPixelWidth);
    QCOMPARE(box.lineWrapColumnOrWidth(), int(std::lround(2 * RichTextModel::dpiX())));
    // A zero margin returns to wrapping at the widget's width.
    QVERIFY(box.setRightMargin(0));
    QCOMPARE(box.lineWrapMode(), QTextEdit::WidgetWidth);
    // The back colour becomes the palette's Base role; 0xE0E0E0 is grey, the same in any byte
    // order.
    QVERIFY(box.setBackColor(0xE0E0E0));
    QCOMPARE(box.palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    // A face set before typing applies to what is typed next, and it also becomes the document's
    // default font.
    box.setFontName(QStringLiteral("dUderuVud"));
    QVERIFY(box.setFontSize(12));
    QCOMPARE(box.fontName(), QStringLiteral("dUderuVud"));
    QCOMPARE(box.document()->defaultFont().family(), QStringLiteral("dUderuVud"));
    QTest::keyClicks(&box, QStringLiteral("k"));
    box.select(0, 1);
    QCOMPARE(box.selFontName(), std::optional<QString>(QStringLiteral("dUderuVud")));
    QCOMPARE(box.selFontSize(), std::optional<double>(12));
    // A letter of another script typed in the same face shows, from a font that has it.
    if (!QFontDatabase::families(QFontDatabase::Sinhala).isEmpty()) {
        box.setSelStart(1);
        // U+0D9A is a Sinhala letter. The block runs only when some installed family supports
        // Sinhala, and then none of the text may be drawn as a missing-glyph box.
        box.setSelText(QStringLiteral("\u0D9A"));
        QCOMPARE(box.text(), QStringLiteral("k\u0D9A"));
        QCOMPARE(pelapad::richtext::missingGlyphs(*box.model()).boxes, qsizetype(0));
    }
}

void TstRichTextBox::modelSharedWithBox()
{
    // The model is created in the outer scope so that it outlives the box built over it.
    RichTextModel model;
    model.setText(QStringLiteral("abc"));
    model.setSelStart(2);
    {
        RichTextBox box(&model);
        // A box built over a model takes the model's selection as its own cursor position.
        QCOMPARE(box.selStart(), 2);
        QCOMPARE(box.textCursor().position(), 2);
        QTest::keyClick(&box, Qt::Key_X);
        // Typing in the box inserts at 2 in the model's text and moves the model's caret to 3.
        QCOMPARE(model.text(), QStringLiteral("abxc"));
        QCOMPARE(model.selStart(), 3);
    }
    // The model keeps its selection when the box is gone.
    QCOMPARE(model.selStart(), 3);
    model.setSelText(QStringLiteral("y"));
    QCOMPARE(model.text(), QStringLiteral("abxyc"));
}

void TstRichTextBox::paintLockNests()
{
    // Updates stay off while any PaintLock is alive, and come back only when the outermost lock
    // ends.
    QWidget window;
    {
        PaintLock outer(&window);
        QVERIFY(!window.updatesEnabled());
        {
            PaintLock inner(&window);
        }
        QVERIFY(!window.updatesEnabled());
    }
    QVERIFY(window.updatesEnabled());
    QWidget second;
    lockWindowUpdate(&window);
    // lockWindowUpdate holds one window at a time: locking second releases window, and nullptr
    // releases second.
    lockWindowUpdate(&second); // one window at a time
    QVERIFY(window.updatesEnabled());
    QVERIFY(!second.updatesEnabled());
    lockWindowUpdate(nullptr);
    QVERIFY(second.updatesEnabled());
}

void TstRichTextBox::copyPasteKeepsFormats()
{
    RichTextBox first;
    RichTextBox second;
    // The font table names f0 and f1, and \cf1 picks colour-table entry 1, which is red 255. \fs
    // counts half-points, so fs24 is 12 pt and fs36 is 18 pt.
    QVERIFY(first
                .setTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 dUderuVud;}{\\f1 DL-Manel;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;}"
                            "\\f0\\fs24 ab\\f1\\fs36\\cf1 cd}")
                .ok);
    first.select(0, 4);
    first.copy();
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    // Copy offers RTF alongside plain text, and the plain text is "abcd".
    QVERIFY(clip->hasFormat(QStringLiteral("text/rtf")));
    QCOMPARE(clip->text(), QStringLiteral("abcd"));

    // Within the same box, at its end.
    first.setSelStart(4);
    QSignalSpy change(&first, &RichTextBox::Change);
    // Pasting at the end of the same box doubles the text in one edit.
    first.paste();
    QCOMPARE(change.count(), 1);
    QCOMPARE(first.text(), QStringLiteral("abcdabcd"));
    // Into another box, through Ctrl+V as the user types it.
    QTest::keyClick(&second, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(second.text(), QStringLiteral("abcd"));
    for (RichTextBox *box : { &first, &second }) {
        // The loop checks the last four characters of each box: at is 4 in first and 0 in second.
        const int at = box->textLength() - 4;
        box->select(at, 2);
        QCOMPARE(box->selFontName(), std::optional<QString>(QStringLiteral("dUderuVud")));
        QCOMPARE(box->selFontSize(), std::optional<double>(12));
        // Text with no colour of its own reports 0.
        QCOMPARE(box->selColor(), std::optional<int>(0));
        box->select(at + 2, 2);
        QCOMPARE(box->selFontName(), std::optional<QString>(QStringLiteral("DL-Manel")));
        QCOMPARE(box->selFontSize(), std::optional<double>(18));
        // Red 255 with green and blue 0 reads back as 255, so red sits in the lowest byte of the
        // returned value.
        QCOMPARE(box->selColor(), std::optional<int>(255));
    }
}

void TstRichTextBox::pasteTakesRtfThenTextThenImage()
{
    RichTextBox box;
    // QClipboard::setMimeData takes ownership of the object, so it is not deleted here.
    auto *both = new QMimeData;
    both->setData(
        QStringLiteral("text/rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 MenduvakWeb;}}\\f0 rich}");
    both->setText(QStringLiteral("plain"));
    QApplication::clipboard()->setMimeData(both);
    QVERIFY(box.canPaste());
    box.paste();
    // When RTF and plain text are both offered, RTF wins, so "rich" is pasted, not "plain".
    QCOMPARE(box.text(), QStringLiteral("rich"));
    QApplication::clipboard()->setText(QStringLiteral("one\r\ntwo"));
    box.paste();
    QCOMPARE(box.text(), QStringLiteral("richone\r\ntwo"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QApplication::clipboard()->setImage(image);
    box.paste();
    // A pasted image becomes a picture, which text() shows as one blank and textRTF writes as a
    // \pict group.
    QCOMPARE(box.text(), QStringLiteral("richone\r\ntwo ")); // a picture reads as one blank
    QVERIFY(box.textRTF().contains("{\\pict\\"));
    QApplication::clipboard()->clear();
    // canPaste is false once nothing is on the clipboard.
    QVERIFY(!box.canPaste());
}

void TstRichTextBox::cutAndUndo()
{
    RichTextBox box;
    box.setText(QStringLiteral("hello world"));
    box.select(5, 6);
    QSignalSpy change(&box, &RichTextBox::Change);
    // Cut is one Change, and it puts the removed " world" on the clipboard.
    box.cut();
    QCOMPARE(change.count(), 1);
    QCOMPARE(box.text(), QStringLiteral("hello"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral(" world"));
    box.undo();
    QCOMPARE(box.text(), QStringLiteral("hello world"));
    QCOMPARE(change.count(), 2);
    // Ctrl+Z is the same single level: a second one takes the undo back.
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QStringLiteral("hello"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QStringLiteral("hello world"));
}

void TstRichTextBox::undoTakesBackTheLastActionOnly_data()
{
    // Steps run on "xy" with the caret at its end; the last action starts at "|".
    QTest::addColumn<QString>("steps");
    // afterUndo is the text expected after one undo.
    QTest::addColumn<QString>("afterUndo");
    // Paste adds "PQ" and typing adds "ab". Undo removes only the typing, which leaves "xyPQ".
    QTest::newRow("paste, then typing") << u"paste | type:ab"_s << u"xyPQ"_s;
    QTest::newRow("Ctrl+V, then typing") << u"ctrl+v | type:ab"_s << u"xyPQ"_s;
    QTest::newRow("typed characters are one action") << u"| type:abc"_s << u"xy"_s;
    // The caret moves end the run of typing, so undo removes only "c".
    QTest::newRow("a caret move ends the typing") << u"type:ab left right | type:c"_s << u"xyab"_s;
    QTest::newRow("setSelText, then typing") << u"settext:PQ | type:ab"_s << u"xyPQ"_s;
    QTest::newRow("typing, then setSelText") << u"type:ab | settext:PQ"_s << u"xyab"_s;
    QTest::newRow("two setSelText") << u"settext:P | settext:Q"_s << u"xyP"_s;
    QTest::newRow("setSelRTF, then typing") << u"setrtf | type:ab"_s << u"xyPQ"_s;
    // bold selects everything and End collapses the selection to the end. Undo takes back only the
    // typed "ab".
    QTest::newRow("bold, then typing") << u"bold end | type:ab"_s << u"xy"_s;
    QTest::newRow("typing, then bold") << u"type:ab | bold"_s << u"xyab"_s;
    // cut removes "x" and leaves the caret at 0, so "ab" typed there gives "aby", and undo returns
    // "y".
    QTest::newRow("cut, then typing") << u"cut | type:ab"_s << u"y"_s;
    QTest::newRow("typing, then paste") << u"type:ab | paste"_s << u"xyab"_s;
    // Delete at the end changes nothing and raises no Change, so the typing before and after it is
    // one action, and undo removes all of "abc".
    QTest::newRow("a key that changes nothing keeps the typing")
        << u"| type:ab noop type:c"_s << u"xy"_s;
    // "ab" is typed and "b" is selected and deleted, which leaves "xya". Undo then removes only
    // the later "c".
    QTest::newRow("deleting a selection, then typing")
        << u"type:ab shift+left backspace | type:c"_s << u"xya"_s;
}

void TstRichTextBox::undoTakesBackTheLastActionOnly()
{
    QFETCH(QString, steps);
    QFETCH(QString, afterUndo);
    RichTextBox box;
    box.setText(u"xy"_s);
    box.setSelStart(2);
    QByteArray before;
    // Steps are separated by spaces. arg is whatever follows the first ':', such as "ab" in
    // "type:ab".
    for (const QString &step : steps.split(u' ')) {
        const QString arg = step.section(u':', 1);
        // "|" records the RTF at that point, so undo must restore formatting as well as text.
        if (step == u"|")
            before = box.textRTF();
        else if (step.startsWith(u"type:"))
            QTest::keyClicks(&box, arg);
        else if (step == u"left")
            QTest::keyClick(&box, Qt::Key_Left);
        else if (step == u"right")
            QTest::keyClick(&box, Qt::Key_Right);
        else if (step == u"end")
            QTest::keyClick(&box, Qt::Key_End);
        else if (step == u"shift+left")
            QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
        else if (step == u"backspace")
            QTest::keyClick(&box, Qt::Key_Backspace);
        else if (step == u"noop") { // Delete at the end
            QSignalSpy change(&box, &RichTextBox::Change);
            // The noop step checks that Delete at the end of the text makes no Change.
            QTest::keyClick(&box, Qt::Key_Delete);
            QCOMPARE(change.count(), 0);
        } else if (step == u"paste" || step == u"ctrl+v") {
            QApplication::clipboard()->setText(u"PQ"_s);
            if (step == u"paste")
                box.paste();
            else
                QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        } else if (step.startsWith(u"settext:"))
            box.setSelText(arg);
        else if (step == u"setrtf")
            QVERIFY(box.setSelRTF("{\\rtf1\\ansi\\i PQ}").ok);
        else if (step == u"bold") {
            // bold formats the whole text, so undoing it must bring back the unbolded RTF.
            box.select(0, box.textLength());
            box.setSelBold(true);
        } else if (step == u"cut") {
            box.select(0, 1);
            box.cut();
        } else
            QFAIL(qPrintable(step));
    }
    const QString finalText = box.text();
    const QByteArray finalRtf = box.textRTF();
    QSignalSpy change(&box, &RichTextBox::Change);
    // One undo makes exactly one Change.
    box.undo();
    QCOMPARE(box.text(), afterUndo);
    QCOMPARE(box.textRTF(), before);
    QCOMPARE(change.count(), 1);
    // A second undo takes the first back.
    box.undo();
    QCOMPARE(box.text(), finalText);
    QCOMPARE(box.textRTF(), finalRtf);
    QCOMPARE(change.count(), 2);
}

void TstRichTextBox::typingKeepsTheCaretInView()
{
    RichTextBox box;
    box.resize(200, 80);
    box.show();
    // Scrolling and viewport geometry are meaningful only once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&box, pelapad::testing::kWaitMs));
    for (int i = 0; i < 30; ++i) {
        QTest::keyClicks(&box, u"line"_s);
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, u"x"_s);
        // The caret rectangle is checked after every line; the message names the failing
        // iteration.
        QVERIFY2(box.viewport()->rect().contains(box.cursorRect()), qPrintable(QString::number(i)));
    }
    // Thirty lines overflow the 80 px height, so the view must have scrolled.
    QVERIFY(box.verticalScrollBar()->value() > 0);
}

void TstRichTextBox::textRtfAndSelChangeThroughBox()
{
    RichTextBox box;
    QSignalSpy change(&box, &RichTextBox::Change);
    QSignalSpy sel(&box, &RichTextBox::SelChange);
    // Loading RTF is one Change.
    QVERIFY(box.setTextRTF("{\\rtf1\\ansi one\\par two}").ok);
    QCOMPARE(change.count(), 1);
    box.setSelStart(5);
    // In "one\r\ntwo", API position 5 is the start of "two". The document counts the break as one
    // character, so its cursor is at 4.
    QCOMPARE(box.textCursor().position(), 4);
    QCOMPARE(sel.count(), 1);
    // No handler is connected, so Ctrl+Shift+B does nothing, and Change stays 1 until the bold
    // makes it 2.
    QTest::keyClick(
        &box, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier); // no handler: nothing
    box.select(0, 3);
    box.setSelBold(true);
    QCOMPARE(change.count(), 2);
}

void TstRichTextBox::linesFollowTheWindowWidth()
{
    RichTextBox box;
    box.resize(600, 300);
    // Two 40-character words fill the first paragraph, and "end" is a second paragraph.
    box.setText(QString(40, QLatin1Char('w')) + QStringLiteral(" ") + QString(40, QLatin1Char('w'))
        + QStringLiteral("\r\nend"));
    box.show();
    const int wide = box.lineCount();
    box.resize(120, 300);
    // Relayout after a resize can come later, hence QTRY_. At 120 px the long words wrap onto more
    // lines.
    QTRY_VERIFY(box.lineCount() > wide);
    const int narrow = box.lineCount();
    QCOMPARE(box.getLineFromChar(box.textLength()), narrow - 1);
    // "end" has 3 characters, so the last line starts at textLength - 3, and the last character
    // position falls on that line.
    QCOMPARE(box.lineIndex(narrow - 1), box.textLength() - 3);
    // A right margin wraps at that width whatever the window's width.
    QVERIFY(box.setRightMargin(14400));
    QTRY_COMPARE(box.lineCount(), 2);
}

void TstRichTextBox::largeDocumentShowsItsFirstPage_data()
{
    QTest::addColumn<bool>("loadFirst");
    QTest::newRow("loaded into a shown box") << false;
    QTest::newRow("loaded before the box shows") << true;
}

// A document of a few megabytes is laid out a piece at a time; the first piece must still
// reach the window, or the page stays blank until the next edit.
void TstRichTextBox::largeDocumentShowsItsFirstPage()
{
    // Each paragraph is 12 copies of a 44-byte sentence plus the 6 bytes "\par\r\n", so 534 bytes,
    // and about 5900 paragraphs pass 3 MiB.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}\\pard\\f0\\fs24 ";
    const QByteArray words = "the quick brown fox jumps over the lazy dog ";
    while (rtf.size() < 3 * 1024 * 1024) {
        for (int i = 0; i < 12; ++i)
            rtf += words;
        rtf += "\\par\r\n";
    }
    rtf += '}';

    QFETCH(bool, loadFirst);
    RichTextBox box;
    box.resize(500, 300);
    // A white background gives painted() a known colour to compare against.
    box.setBackColor(0xFFFFFF);
    // The two rows load the document before and after the window first shows, since either order
    // must end with the first page drawn.
    if (loadFirst)
        QVERIFY(box.setTextRTF(rtf).ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box, pelapad::testing::kWaitMs));
    if (!loadFirst)
        QVERIFY(box.setTextRTF(rtf).ok);

    const QRgb background = box.palette().color(QPalette::Base).rgb();
    // painted() is true as soon as any viewport pixel differs from the background, which means
    // text has been drawn.
    const auto painted = [&] {
        const QImage shot = box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) != background)
                    return true;
        return false;
    };
    QTRY_VERIFY(painted());
    QVERIFY(box.document()->firstBlock().layout()->lineCount() > 0);
    // A positive scroll maximum means the layout knows the document is taller than the viewport.
    QVERIFY(box.verticalScrollBar()->maximum() > 0);
}

void TstRichTextBox::hideSelectionHidesCaretAndHighlight()
{
    RichTextBox box;
    box.setText(QStringLiteral("abc"));
    box.select(0, 2);
    box.setBackColor(0xFFFFFF);
    const QColor normal = box.palette().color(QPalette::Highlight);
    // Hiding the selection paints the highlight in the back colour and sets the caret width to 0.
    box.setHideSelection(true);
    QCOMPARE(box.palette().color(QPalette::Highlight), QColor(Qt::white));
    QCOMPARE(box.cursorWidth(), 0);
    // Hiding changes only the drawing: the selection keeps its length of 2.
    QCOMPARE(box.selLength(), 2); // only hidden
    box.setHideSelection(false);
    // Showing it again restores the earlier highlight colour and a caret width of 1.
    QCOMPARE(box.palette().color(QPalette::Highlight), normal);
    QCOMPARE(box.cursorWidth(), 1);
}

void TstRichTextBox::ctrlCommandsIgnoreSwallowedKeyPress()
{
    RichTextBox box;
    box.setText(QStringLiteral("abc"));
    // Every KeyPress is zeroed, so no typed character reaches the text.
    connect(&box, &RichTextBox::KeyPress, [](int &c) { c = 0; });
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A still selects all, so control commands do not depend on KeyPress.
    QCOMPARE(box.selLength(), 3);
    QTest::keyClick(&box, Qt::Key_X);
    QCOMPARE(box.text(), QStringLiteral("abc"));
}

void TstRichTextBox::onlyTheControlsOwnKeysEdit_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");
    // same is the untouched text, the result expected from keys that only move the caret or do
    // nothing.
    const QString same = QStringLiteral("one two three");
    // The control's own keys, whatever the platform's key scheme. The caret is after "one ".
    QTest::newRow("typing") << int(Qt::Key_X) << int(Qt::NoModifier)
                            << QStringLiteral("one xtwo three");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier)
                               << QStringLiteral("onetwo three");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier)
                            << QStringLiteral("one wo three");
    // Ctrl+Backspace deletes the word "one " before the caret, and Ctrl+Delete deletes "two "
    // after it.
    QTest::newRow("Ctrl+Backspace")
        << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << QStringLiteral("two three");
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier)
                                 << QStringLiteral("one three");
    QTest::newRow("Ctrl+Right moves") << int(Qt::Key_Right) << int(Qt::ControlModifier) << same;
    QTest::newRow("Ctrl+End moves") << int(Qt::Key_End) << int(Qt::ControlModifier) << same;
    // X11's key scheme deletes, moves or types with these; here no Ctrl or Alt key edits.
    for (const auto &[name, key, modifiers] :
        std::initializer_list<std::tuple<const char *, int, int>> {
            { "Ctrl+D", Qt::Key_D, Qt::ControlModifier },
            { "Ctrl+K", Qt::Key_K, Qt::ControlModifier },
            { "Ctrl+H", Qt::Key_H, Qt::ControlModifier },
            { "Ctrl+U", Qt::Key_U, Qt::ControlModifier },
            { "Ctrl+W", Qt::Key_W, Qt::ControlModifier },
            { "Ctrl+Y", Qt::Key_Y, Qt::ControlModifier },
            { "Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier },
            { "Ctrl+Shift+Insert", Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier },
            { "Ctrl+Return", Qt::Key_Return, Qt::ControlModifier },
            { "Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier },
            { "Ctrl+Space", Qt::Key_Space, Qt::ControlModifier },
            { "Alt+F", Qt::Key_F, Qt::AltModifier }, { "Alt+D", Qt::Key_D, Qt::AltModifier },
            { "Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier },
            { "Ctrl+Alt+X", Qt::Key_X, Qt::ControlModifier | Qt::AltModifier },
            { "Meta+X", Qt::Key_X, Qt::MetaModifier } })
        QTest::newRow(name) << key << modifiers << same;
}

void TstRichTextBox::onlyTheControlsOwnKeysEdit()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    RichTextBox box;
    box.setText(QStringLiteral("one two three"));
    // Position 4 is the start of "two".
    box.setSelStart(4);
    QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(box.text(), after);
}

void TstRichTextBox::clipboardKeysOfBothKinds()
{
    RichTextBox box;
    box.setText(QStringLiteral("one two"));
    box.select(4, 3);
    // Shift+Delete cuts the selected "two".
    QTest::keyClick(&box, Qt::Key_Delete, Qt::ShiftModifier); // cut
    QCOMPARE(box.text(), QStringLiteral("one "));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("two"));
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier); // paste
    // Shift+Insert and then Ctrl+V each paste "two", which gives "one twotwo".
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text(), QStringLiteral("one twotwo"));
    box.select(0, 3);
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ControlModifier); // copy
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one"));
    // Ctrl+X cuts the "one" still selected after the Ctrl+Insert copy.
    QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(box.text(), QStringLiteral(" twotwo"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QStringLiteral("one twotwo"));
}

void TstRichTextBox::commandKeysRunTheirCommandOrNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("enabled");
    // runs is how many times an action should fire.
    QTest::addColumn<int>("runs");
    QTest::newRow("Ctrl+D, active")
        << int(Qt::Key_D) << int(Qt::ControlModifier) << true << true << 1;
    // A disabled action runs nothing, whether the window is active or not.
    QTest::newRow("Ctrl+D, active, item disabled")
        << int(Qt::Key_D) << int(Qt::ControlModifier) << true << false << 0;
    QTest::newRow("Ctrl+D, not active")
        << int(Qt::Key_D) << int(Qt::ControlModifier) << false << true << 1;
    QTest::newRow("Ctrl+D, not active, item disabled")
        << int(Qt::Key_D) << int(Qt::ControlModifier) << false << false << 0;
    QTest::newRow("Shift+Ctrl+F1, not active")
        << int(Qt::Key_F1) << int(Qt::ShiftModifier | Qt::ControlModifier) << false << true << 1;
    QTest::newRow("F3, not active") << int(Qt::Key_F3) << int(Qt::NoModifier) << false << true << 1;
    // No action is bound to Ctrl+K, so nothing runs.
    QTest::newRow("Ctrl+K, no such command")
        << int(Qt::Key_K) << int(Qt::ControlModifier) << false << true << 0;
}

// A menu short-cut runs its command when the key reaches the text (the window is not active, as
// under an X server without a window manager), and never edits the text.
void TstRichTextBox::commandKeysRunTheirCommandOrNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, active);
    QFETCH(bool, enabled);
    QFETCH(int, runs);
    QMainWindow window;
    auto *box = new RichTextBox;
    window.setCentralWidget(box);
    // Three actions with the shortcuts under test, all enabled or all disabled as the row says,
    // counted in ran.
    QAction *commands[] = { new QAction(QStringLiteral("Print Preview"), &window),
        new QAction(QStringLiteral("Run"), &window),
        new QAction(QStringLiteral("Find Next"), &window) };
    commands[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    commands[1]->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F1));
    commands[2]->setShortcut(QKeySequence(Qt::Key_F3));
    int ran = 0;
    for (QAction *command : commands) {
        command->setEnabled(enabled);
        window.addAction(command);
        connect(command, &QAction::triggered, [&] { ++ran; });
    }
    box->setText(QStringLiteral("one two"));
    // The caret sits at 3, before the space, so a key taken as an edit would change "one two".
    box->setSelStart(3);
    window.show();
    // The main window is activated first so that the box can take focus.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, pelapad::testing::kWaitMs));
    box->setFocus();
    QWidget other;
    // For rows marked not active, another window takes activation, so the key reaches the box
    // directly instead of through the main window's shortcuts.
    if (!active) {
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
    }
    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(ran, runs);
    // Whether or not an action ran, the text must stay the same.
    QCOMPARE(box->text(), QStringLiteral("one two"));
}

void TstRichTextBox::selPrintWritesPages()
{
    RichTextBox box;
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    box.setText(text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.pdf"));
    QPdfWriter pdf(path);
    // At 300 dpi on the device, the rectangle in twips is a half-inch inset of 7.5 by about 8.3
    // inches.
    pdf.setResolution(300);
    QVERIFY(box.selPrint(&pdf, QRect(720, 720, 10800, 12000)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A PDF page object may be written "/Type /Page" or "/Type/Page", so all spellings are
    // counted, and at least one page must exist.
    QVERIFY(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type/Page")
        >= 1);
    QVERIFY(bytes.size() > 1000);
}

namespace {

// How the text drawn on a shading stands out from it: the contrast with the shading of the
// pixel most unlike it in lightness, among those in the box that the shading's pixels fill.
double drawnContrast(const QImage &shot, const QColor &behind)
{
    // The box is the bounding rectangle of every pixel exactly equal to the shading colour.
    const QRgb shading = behind.rgb();
    QRect box;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) == shading)
                box |= QRect(x, y, 1, 1);
        }
    }
    const auto ref
        = [](QRgb c) { return pelapad::platform::ColorRef::fromRgb(qRed(c), qGreen(c), qBlue(c)); };
    // The shading's own pixels score the lowest possible ratio, so the maximum comes from the
    // pixel least like the shading, which is the drawn text.
    double most = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            most = std::max(
                most, pelapad::platform::contrastRatio(ref(shot.pixel(x, y)), ref(shading)));
    }
    return most;
}

} // namespace

// Text without a colour of its own on each kind of shading, as LibreOffice writes it, is drawn
// readable on it in the document window and on a printed page: white on dark, black on light.
void TstRichTextBox::automaticTextIsDrawnReadable_data()
{
    // Three dark shadings and one light one, so both white and black automatic text are tested.
    QTest::addColumn<QColor>("behind");
    QTest::newRow("character shading") << QColor(0x00, 0x00, 0x80);
    QTest::newRow("paragraph shading") << QColor(0x2b, 0x1d, 0x0e);
    QTest::newRow("cell shading") << QColor(0x1c, 0x1c, 0x5c);
    QTest::newRow("light character shading") << QColor(0xff, 0xff, 0x99);
}

void TstRichTextBox::automaticTextIsDrawnReadable()
{
    QFETCH(QColor, behind);
    RichTextBox box;
    box.resize(900, 500);
    box.setBackColor(0xFFFFFF);
    // The fixture lies in another test tree's data directory, reached through a path relative to
    // PELAPAD_TEST_DATA.
    QVERIFY(box.model()
                ->loadFile(QStringLiteral(PELAPAD_TEST_DATA
                    "/../../../rtf/tests/data/real_libreoffice_automatic_on_shading.rtf"))
                .ok);
    // grab() renders the widget without showing it on screen.
    const QImage window = box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The contrast must reach 7, and a failure prints the measured ratio.
    QVERIFY2(drawnContrast(window, behind) >= 7,
        qPrintable(QString::number(drawnContrast(window, behind))));

    // The printed page is drawn into a white image, so the shading is the only dark area.
    QImage page(1000, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    const QRect area(0, 0, 14000, 11000);
    box.model()->formatRange(&page, area, area, 0);
    // formatRangeDone ends the drawing that formatRange started.
    box.model()->formatRangeDone();
    QVERIFY2(
        drawnContrast(page, behind) >= 7, qPrintable(QString::number(drawnContrast(page, behind))));
}

QTEST_MAIN(TstRichTextBox)
#include "tst_richtextbox.moc"
