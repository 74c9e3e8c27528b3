/*
 * A QTextEdit that shows a RichTextModel's document and talks to forms in their terms. Key presses
 * go first through KeyDown and KeyPress, whose handlers may change or zero the code, and only then
 * reach the control's own key handling. Mouse presses and releases are reported with button
 * numbers, the shift mask and twip positions, and focus changes become GotFocus and LostFocus.
 * Key, input-method, mouse and drop handling run inside the model's EditScope, marked as typing or
 * not. Clipboard data goes through the model, and automatic-colour text is kept as extra
 * selections refreshed on each content change.
 */
#include "platform/richtext/richtextbox.h"

#include "platform/richtext/keymap.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/shown.h"
#include "platform/text/qtcodec.h"
#include "platform/units/twips.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>

namespace pelapad::richtext {

namespace {

// Form button numbers: 1 left, 2 right, 4 middle. Any other button gives 0.
int buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Keys that type into the text, which one undo may take back together. Removing a selection
// and the clipboard keys are actions of their own.
bool typesText(ControlKey key, const QKeyEvent &e, int ch, bool hasSelection)
{
    // A word delete with a selection removes that selection instead, which is an action of its
    // own.
    if (key == ControlKey::DeleteWordBack || key == ControlKey::DeleteWordForward)
        return !hasSelection;
    if (key != ControlKey::Own)
        return false;
    if (ch == 8 || e.key() == Qt::Key_Delete)
        return !hasSelection;
    // Printable characters, Tab and Enter type. Other control codes, such as 3 from Ctrl+C or 27
    // from Esc, do not.
    return ch >= 0x20 || ch == 9 || ch == 13;
}

// Decides whether focusInEvent and focusOutEvent emit GotFocus and LostFocus.
bool countsAsFocusChange(const QFocusEvent *event)
{
    // A menu or another program taking the keyboard for a moment is no focus change of a form.
    return event->reason() != Qt::PopupFocusReason
        && event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

RichTextBox::RichTextBox(QWidget *parent)
    : RichTextBox(nullptr, parent)
{ }

// Without a model given, the box creates its own, with the box as its parent.
RichTextBox::RichTextBox(RichTextModel *model, QWidget *parent)
    : QTextEdit(parent)
    , m_model(model ? model : new RichTextModel(this))
{
    setContextMenuPolicy(Qt::NoContextMenu); // the forms pop up their own menu on MouseUp
    // Tab types a tab, as typesText expects, instead of moving the focus.
    setTabChangesFocus(false);
    attach();
}

RichTextBox::~RichTextBox()
{
    // Detaches only when the model still shows this box, so a model since attached to another view
    // keeps that view.
    if (m_model && m_model->view() == this)
        m_model->setView(nullptr);
}

void RichTextBox::attach()
{
    setDocument(m_model->document());
    m_model->setView(this);
    // Only the paragraphs touched by each change are checked again for automatic text.
    connect(m_model->document(), &QTextDocument::contentsChange, this,
        [this](int position, int, int added) { showAutomaticText(position, position + added); });
    // The first pass covers the whole document, which may already hold text.
    showAutomaticText(0, m_model->document()->characterCount());
    connect(m_model, &RichTextModel::Change, this, &RichTextBox::Change);
    connect(m_model, &RichTextModel::SelChange, this, &RichTextBox::SelChange);
    // Both the cursor and the selection signals reach the model, and the model's SelChange comes
    // back through the connection above.
    connect(
        this, &QTextEdit::cursorPositionChanged, m_model, &RichTextModel::selectionMayHaveChanged);
    connect(this, &QTextEdit::selectionChanged, m_model, &RichTextModel::selectionMayHaveChanged);
}

void RichTextBox::viewSettingsChanged()
{
    // QTextEdit hands its own font to the document as the default, so the two stay equal.
    setFont(m_model->baseFont());
    const int margin = m_model->rightMargin();
    // A positive right margin wraps every line at that fixed width. Without one, lines wrap at the
    // widget's width.
    if (margin > 0) {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(int(std::lround(RichTextModel::twipsToPixels(margin))));
    } else {
        setLineWrapMode(QTextEdit::WidgetWidth);
    }
    applyPalette();
}

void RichTextBox::applyPalette()
{
    QPalette p = palette();
    p.setColor(QPalette::Base, m_model->backQColor());
    // Text without a colour of its own stands on the back colour where it has no background.
    p.setColor(QPalette::Text, rtf::shownTextColor(QTextCharFormat(), m_model->backQColor()));
    // Painting the highlight in the back colour and highlighted text in the normal text colour
    // makes the selection invisible, though it still exists.
    if (m_hideSelection) {
        p.setColor(QPalette::Highlight, m_model->backQColor());
        p.setColor(QPalette::HighlightedText, p.color(QPalette::Text));
    } else {
        const QPalette standard = QApplication::palette(this);
        p.setColor(QPalette::Highlight, standard.color(QPalette::Highlight));
        p.setColor(QPalette::HighlightedText, standard.color(QPalette::HighlightedText));
    }
    setPalette(p);
}

void RichTextBox::showAutomaticText(int from, int to)
{
    const QTextDocument &doc = *document();
    const QTextBlock first = doc.findBlock(from);
    QTextBlock last = doc.findBlock(to);
    // A position past the end finds no block, so the range runs to the last paragraph.
    if (!last.isValid())
        last = doc.lastBlock();
    const int start = first.isValid() ? first.position() : 0;
    const int end = last.position() + last.length();
    // The range is widened to whole paragraphs. Selections inside it, and those whose text has
    // been deleted (their cursor has collapsed), are dropped before the range is recomputed.
    const qsizetype removed = m_automaticText.removeIf([&](const QTextEdit::ExtraSelection &s) {
        return !s.cursor.hasSelection()
            || (s.cursor.selectionStart() < end && s.cursor.selectionEnd() > start);
    });
    const auto shown = rtf::automaticTextOnBackgrounds(doc, start, end);
    for (const auto &s : shown)
        m_automaticText.append(QTextEdit::ExtraSelection { s.cursor, s.format });
    // The extra selections are set again only when something changed.
    if (removed > 0 || !shown.isEmpty())
        setExtraSelections(m_automaticText);
}

void RichTextBox::setHideSelection(bool hide)
{
    if (m_hideSelection == hide)
        return;
    m_hideSelection = hide;
    // A zero cursor width hides the caret along with the selection.
    setCursorWidth(hide ? 0 : 1);
    applyPalette();
    viewport()->update();
}

double RichTextBox::twipsX(double pixels) const
{
    return platform::pixelsToTwips(pixels, logicalDpiX());
}

double RichTextBox::twipsY(double pixels) const
{
    return platform::pixelsToTwips(pixels, logicalDpiY());
}

int RichTextBox::leftTwips() const
{
    return int(std::lround(twipsX(x())));
}
int RichTextBox::topTwips() const
{
    return int(std::lround(twipsY(y())));
}
int RichTextBox::widthTwips() const
{
    return int(std::lround(twipsX(width())));
}
int RichTextBox::heightTwips() const
{
    return int(std::lround(twipsY(height())));
}

void RichTextBox::setLeftTwips(int twips)
{
    move(int(std::lround(platform::twipsToPixels(twips, logicalDpiX()))), y());
}

void RichTextBox::setTopTwips(int twips)
{
    move(x(), int(std::lround(platform::twipsToPixels(twips, logicalDpiY()))));
}

void RichTextBox::setWidthTwips(int twips)
{
    // A negative twip value gives a width of 0.
    resize(std::max(0, int(std::lround(platform::twipsToPixels(twips, logicalDpiX())))), height());
}

void RichTextBox::setHeightTwips(int twips)
{
    resize(width(), std::max(0, int(std::lround(platform::twipsToPixels(twips, logicalDpiY())))));
}

// --- keys ------------------------------------------------------------------------------------

bool RichTextBox::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const VirtualKey key = virtualKey(*ke);
        // m_claim lets the owner take a key before any shortcut. Accepting the override makes Qt
        // send the key to this box as a key press.
        if (m_claim && key.keyCode && m_claim(key.keyCode, key.shift)) {
            e->accept();
            return true;
        }
        // Menu short-cuts with Ctrl or Alt come before the control, as the forms expect; a key
        // that no menu takes still reaches the control.
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
            // Ignoring the override lets Qt's shortcut handling try the key first.
            e->ignore();
            return false;
        }
    }
    return QTextEdit::event(e);
}

void RichTextBox::keyPressEvent(QKeyEvent *e)
{
    // m_applyingKey is true for the whole handler and goes back to its old value on every return.
    const QScopedValueRollback applying(m_applyingKey, true);
    // KeyDown and KeyPress handlers may delete the box, so each emit is followed by a check.
    const QPointer<RichTextBox> alive(this);
    VirtualKey key = virtualKey(*e);
    if (key.keyCode) {
        Q_EMIT KeyDown(key.keyCode, key.shift);
        if (!alive)
            return;
        if (key.keyCode == 0) {
            e->accept();
            return;
        }
    }
    int ch = characterCode(*e);
    // The original code is kept, to tell a replaced character from a swallowed one.
    const int typed = ch;
    if (ch) {
        Q_EMIT KeyPress(ch);
        if (!alive)
            return;
        // Ctrl+letter commands act on the key itself, so only a typed character is swallowed.
        const bool command = typed < 0x20 && typed != 8 && typed != 9 && typed != 13;
        if (ch == 0 && !command) {
            e->accept();
            return;
        }
    }
    using Step = RichTextModel::EditScope::Step;
    if (ch != typed && ch >= 0x20) {
        // The handler typed another character in place of this one; glyph codes such as 0x81
        // are no printable Unicode, so it goes in directly.
        RichTextModel::EditScope scope(*m_model, Step::Typing);
        // Codes below 0x100 are read as a byte through byteToQChar. Larger codes are used as a
        // UTF-16 unit.
        const QChar c
            = ch < 0x100 ? pelapad::text::byteToQChar(static_cast<unsigned char>(ch)) : QChar(ch);
        QTextCursor cursor = textCursor();
        cursor.insertText(QString(c));
        setTextCursor(cursor);
        e->accept();
        return;
    }
    const ControlKey own = controlKey(*e);
    if (own == ControlKey::None) {
        // A key that is not the control's, if it carries Ctrl, Alt or Meta or belongs to a window
        // action, is swallowed so the platform's key scheme never edits the text.
        if (takenByCommand(*e)
            || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            e->accept();
            return;
        }
        QTextEdit::keyPressEvent(e); // Esc, the F-keys ...: they travel on to the form
        return;
    }
    QTextCursor cursor = textCursor();
    // The step is Typing only when typesText says so, letting one undo take back a run of typed
    // keys.
    RichTextModel::EditScope scope(
        *m_model, typesText(own, *e, ch, cursor.hasSelection()) ? Step::Typing : Step::None);
    switch (own) {
    case ControlKey::Own:
        // Backspace at the start of a list paragraph only removes its bullet.
        if (e->key() == Qt::Key_Backspace && !cursor.hasSelection() && cursor.atBlockStart()
            && cursor.block().textList() && !isReadOnly()) {
            rtf::removeBullet(cursor.block()); // Qt's own would leave the text moved right
            break;
        }
        QTextEdit::keyPressEvent(e);
        // Returns without accepting, so QTextEdit decides whether the key was used.
        return;
    case ControlKey::Cut:
        QTextEdit::cut();
        break;
    case ControlKey::Copy:
        QTextEdit::copy();
        break;
    case ControlKey::Paste:
        QTextEdit::paste();
        break;
    case ControlKey::Undo:
        m_model->undo();
        break; // the control's own single-level undo
    case ControlKey::SelectAll:
        QTextEdit::selectAll();
        break;
    case ControlKey::DeleteWordBack:
    case ControlKey::DeleteWordForward:
        if (!isReadOnly()) {
            // With a selection, the selection is deleted instead of a word.
            if (!cursor.hasSelection())
                cursor.movePosition(own == ControlKey::DeleteWordBack ? QTextCursor::PreviousWord
                                                                      : QTextCursor::NextWord,
                    QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            setTextCursor(cursor);
        }
        break;
    case ControlKey::None:
        break;
    }
    e->accept();
}

bool RichTextBox::takenByCommand(const QKeyEvent &e)
{
    QWidget *top = window();
    // The keypad modifier is dropped, so a keypad key matches the same shortcut as its
    // main-keyboard twin.
    const QKeySequence key(QKeyCombination(e.modifiers() & ~Qt::KeypadModifier, Qt::Key(e.key())));
    for (QAction *action : top->findChildren<QAction *>()) {
        if (action->shortcutContext() == Qt::WidgetShortcut || !action->shortcuts().contains(key))
            continue;
        // The window's short-cuts act in the active window only; under an X server without a
        // window manager a window gets keys without being active.
        if (action->isEnabled() && !top->isActiveWindow())
            action->trigger();
        return true;
    }
    return false;
}

void RichTextBox::keyReleaseEvent(QKeyEvent *e)
{
    VirtualKey key = virtualKey(*e);
    if (key.keyCode) {
        const QPointer<RichTextBox> alive(this);
        // KeyUp handlers, like KeyDown handlers, may zero the code to swallow the release or
        // delete the box.
        Q_EMIT KeyUp(key.keyCode, key.shift);
        if (!alive)
            return;
        if (key.keyCode == 0) {
            e->accept();
            return;
        }
    }
    QTextEdit::keyReleaseEvent(e);
}

void RichTextBox::inputMethodEvent(QInputMethodEvent *e)
{
    const QScopedValueRollback applying(m_applyingKey, true);
    // Text composed by an input method counts as typing for undo.
    RichTextModel::EditScope scope(*m_model, RichTextModel::EditScope::Step::Typing);
    QTextEdit::inputMethodEvent(e);
}

// --- mouse and focus -------------------------------------------------------------------------

void RichTextBox::mousePressEvent(QMouseEvent *e)
{
    {
        // The scope covers only Qt's own handling. Edits made by MouseDown handlers fall outside
        // it.
        RichTextModel::EditScope scope(*m_model, RichTextModel::EditScope::Step::None);
        QTextEdit::mousePressEvent(e);
    }
    // Click follows only a left press and a left release on this box.
    m_pressed = e->button() == Qt::LeftButton;
    e->accept(); // every button belongs to the control, the right one too
    // Event positions are in viewport coordinates, and adding the viewport's offset gives widget
    // coordinates.
    const QPointF at = e->position() + QPointF(viewport()->geometry().topLeft());
    Q_EMIT MouseDown(
        buttonNumber(e->button()), shiftMask(e->modifiers()), twipsX(at.x()), twipsY(at.y()));
}

void RichTextBox::mouseMoveEvent(QMouseEvent *e)
{
    RichTextModel::EditScope scope(*m_model, RichTextModel::EditScope::Step::None);
    QTextEdit::mouseMoveEvent(e);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent *e)
{
    {
        RichTextModel::EditScope scope(*m_model, RichTextModel::EditScope::Step::None);
        QTextEdit::mouseReleaseEvent(e);
    }
    e->accept();
    const QPointer<RichTextBox> alive(this);
    const QPointF at = e->position() + QPointF(viewport()->geometry().topLeft());
    Q_EMIT MouseUp(
        buttonNumber(e->button()), shiftMask(e->modifiers()), twipsX(at.x()), twipsY(at.y()));
    if (alive && m_pressed && e->button() == Qt::LeftButton) {
        m_pressed = false;
        Q_EMIT Click();
    }
}

void RichTextBox::leftClickAt(const QPoint &globalPosition)
{
    // A press handler may destroy the viewport, so the release is sent only if it still exists.
    const QPointer<QWidget> target(viewport());
    const QPointF local = viewport()->mapFromGlobal(QPointF(globalPosition));
    QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(globalPosition), Qt::LeftButton,
        Qt::LeftButton, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(target, &press);
    if (!target)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(globalPosition), Qt::LeftButton,
        Qt::NoButton, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(target, &release);
}

void RichTextBox::dropEvent(QDropEvent *e)
{
    // A drop is an edit of its own, in the scope's default step.
    RichTextModel::EditScope scope(*m_model);
    QTextEdit::dropEvent(e);
}

void RichTextBox::focusInEvent(QFocusEvent *e)
{
    QTextEdit::focusInEvent(e);
    if (countsAsFocusChange(e))
        Q_EMIT GotFocus();
}

void RichTextBox::focusOutEvent(QFocusEvent *e)
{
    QTextEdit::focusOutEvent(e);
    if (countsAsFocusChange(e))
        Q_EMIT LostFocus();
}

// --- clipboard -------------------------------------------------------------------------------

QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    // QTextEdit calls this for copy, cut and drag, so the model decides what data leaves the box.
    return m_model->createMimeData();
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return RichTextModel::canInsert(source);
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    // Paste and drop both insert through the model.
    m_model->insertMimeData(source);
}

} // namespace pelapad::richtext
