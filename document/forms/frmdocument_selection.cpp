// frmDocument: the selection refresh, the format boxes, the focus of the text and the page-width
// wrap toggle.

#include "document/forms/frmdocument.h"

#include "document/core/selectionstate.h"
#include "document/forms/frameservices.h"
#include "platform/color/colorref.h"
#include "platform/richtext/richtextbox.h"
#include "platform/text/qtcodec.h"
#include "shell/core/comboautocomplete_widget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalBlocker>

namespace pelapad::document {

namespace {

// Keeps the form's controls in step with the text selection and feeds edits in those controls back
// to the text. rtfText_SelChange reads the selection's formats once and shows them through the
// frame, the status panels, the format boxes, the colour shape and the history strip's face. The
// colour and face handlers return early while m_textFocusFlag is set. rtfText_GotFocus and
// rtfText_LostFocus keep that flag along with the Tab stops they remove and restore.
// Picture3_Click toggles the right margin between the window wrap and the page width.
constexpr int kEnterKey = 13;

ClipboardHolds clipboardHolds()
{
    ClipboardHolds holds;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // With no mime data, the holds come back default-constructed.
    if (!data)
        return holds;
    // RTF counts under either of its two MIME names.
    holds.rtf = data->hasFormat(QStringLiteral("text/rtf"))
        || data->hasFormat(QStringLiteral("application/rtf"));
    holds.picture = data->hasImage();
    holds.text = data->hasText();
    return holds;
}

// Copies the item texts in order for the row lookups of colorRowOf and colorOfRow.
QStringList rowsOf(const QComboBox *box)
{
    QStringList rows;
    rows.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    return rows;
}

} // namespace

void frmDocument::rtfText_SelChange()
{
    richtext::RichTextBox *box = m_rtfText;
    const int selLength = box->selLength();
    const int selStart = box->selStart();
    const auto color = box->selColor();
    const auto face = box->selFontName();
    const auto size = box->selFontSize();
    const auto indent = box->selIndent();

    const SelectionFormat format { box->selBold(), box->selItalic(), box->selUnderline(),
        box->selStrikeThru(), box->selBullet(), box->selAlignment() };
    // Command states come from the selection's format and length, the clipboard contents and the
    // undo stack.
    m_frame.showSelectionState(frameSelectionState(
        format, selLength, clipboardHolds(), m_undo.canUndo(), m_undo.canRedo()));
    m_frame.setStatusPanel(1, activeStatusText(Caption(), m_undo.LastRtfLength()));

    // A mixed value leaves its box as it is. Setting a box raises its own handler, as typing
    // would; the handlers find the value already applied.
    if (face) {
        const QSignalBlocker blocker(m_lstFontName);
        m_lstFontName->setEditText(*face);
    }
    if (size) {
        {
            const QSignalBlocker blocker(m_lstFontSize);
            m_lstFontSize->setEditText(sizeText(*size));
        }
        lstFontSize_Change();
    }
    if (color)
        setShape1Color(*color);
    showIndent(indent);
    if (indent && *indent >= m_pageWidth - PageWrapAllowance)
        Timer6()->setEnabled(true);
    if (color) {
        // An unknown colour is added to the box as its number, not selected. A known one is
        // selected and its click handler runs, which returns at once while the text has the focus.
        const int row = colorRowOf(*color, rowsOf(m_lstFontColor));
        if (row < 0) {
            const QSignalBlocker blocker(m_lstFontColor);
            m_lstFontColor->addItem(QString::number(*color));
        } else {
            {
                const QSignalBlocker blocker(m_lstFontColor);
                m_lstFontColor->setCurrentIndex(row);
            }
            lstFontColor_Click();
        }
    }
    if (face)
        m_frame.showPickerFace(*face);
    // The history strip switches to the selection's face, at 10 points and neither bold nor
    // italic. This happens only while the frame's character panel is on and the face differs
    // ignoring case.
    if (face && m_frame.charPanelOn()
        && m_list3->font().family().compare(*face, Qt::CaseInsensitive) != 0) {
        m_list3->hide();
        QFont font(*face);
        font.setPointSize(10);
        font.setItalic(false);
        font.setBold(false);
        m_list3->setFont(font);
        m_list3->show();
    }

    const int line0 = box->getLineFromChar(selStart);
    const int line = line0 + 1;
    // Line and column are 1-based. A caret at character 12 on a line starting at character 10
    // gives column 12 - 10 + 1 = 3.
    const int column = selStart - box->lineIndex(line0) + 1;
    m_frame.setStatusPanel(2, caretStatusText(line, column));
    const CaretLabel label = caretLabel(line, m_lastCaretLine, box->textLength(), selLength);
    m_label1->setText(label.text);
    // Disabling and re-enabling Timer3 restarts its interval.
    if (label.restartTimer3) {
        Timer3()->setEnabled(false);
        Timer3()->setEnabled(true);
    }
}

void frmDocument::setShape1Color(int colorRef)
{
    m_shape1Color = colorRef;
    QPalette palette = m_shape1->palette();
    palette.setColor(QPalette::Window, platform::ColorRef(colorRef).to<QColor>());
    m_shape1->setPalette(palette);
}

void frmDocument::rtfText_GotFocus()
{
    // Tab and Shift+Tab are typed into the text while it has the focus.
    m_savedTabStops.clear();
    // Each child that takes Tab focus loses it. Its exact policy is saved so that LostFocus can
    // restore it, and the text box keeps its own.
    for (QWidget *control : findChildren<QWidget *>()) {
        if (control == m_rtfText || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        m_savedTabStops.emplace_back(control, control->focusPolicy());
        control->setFocusPolicy(
            static_cast<Qt::FocusPolicy>(control->focusPolicy() & ~Qt::TabFocus));
    }
    rtfText_SelChange();
    // Set only after the refresh, so the box handlers called from rtfText_SelChange still see the
    // earlier value.
    m_textFocusFlag = true;
}

void frmDocument::rtfText_LostFocus()
{
    // A null entry is skipped when the policies are restored.
    for (const auto &[control, policy] : m_savedTabStops) {
        if (control)
            control->setFocusPolicy(policy);
    }
    m_savedTabStops.clear();
    // A flag left raised is cleared, and rtfText_Change runs once.
    if (m_skipChangeFlag) {
        m_skipChangeFlag = false;
        rtfText_Change();
    }
    m_textFocusFlag = false;
    if (m_lowResourcePending)
        warnLowResources();
}

// --- format boxes
// ----------------------------------------------------------------------------------

void frmDocument::connectFormatBoxes()
{
    // Click is a pick from the list; Change is each edit of the size box's text.
    connect(m_lstFontColor, &QComboBox::activated, this, [this] { lstFontColor_Click(); });
    connect(m_lstFontName, &QComboBox::activated, this, [this] { lstFontName_Click(); });
    connect(m_lstFontSize, &QComboBox::activated, this, [this] { lstFontSize_Click(); });
    connect(
        m_lstFontSize->lineEdit(), &QLineEdit::textEdited, this, [this] { lstFontSize_Change(); });
    // formatBoxEvent needs the name box's focus events and Enter from either box or its line edit.
    for (QObject *watched :
        { static_cast<QObject *>(m_lstFontName), static_cast<QObject *>(m_lstFontName->lineEdit()),
            static_cast<QObject *>(m_lstFontSize),
            static_cast<QObject *>(m_lstFontSize->lineEdit()) })
        watched->installEventFilter(this);
}

bool frmDocument::formatBoxEvent(QObject *watched, QEvent *event)
{
    // Focus changes only call the name box's handlers; they are not key presses, so the filter
    // then returns false.
    if (watched == m_lstFontName && event->type() == QEvent::FocusIn)
        lstFontName_GotFocus();
    else if (watched == m_lstFontName && event->type() == QEvent::FocusOut)
        lstFontName_LostFocus();
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // On a desktop the combo box itself has the focus and hands keys to its line edit
    // without an event filter seeing them there, so Enter is caught on both.
    if (enter && (watched == m_lstFontSize || watched == m_lstFontSize->lineEdit())) {
        // Enter goes to the key handler as code 13 and is consumed, so the widget does not also
        // act on it.
        int code = kEnterKey;
        lstFontSize_KeyDown(code, 0);
        return true;
    }
    if (enter && (watched == m_lstFontName || watched == m_lstFontName->lineEdit())) {
        int code = kEnterKey;
        lstFontName_KeyDown(code, 0);
        return true;
    }
    // Other keys are handled only for the name box, for auto-completion.
    if (watched != m_lstFontName && watched != m_lstFontName->lineEdit())
        return false;
    int keyAscii = 0;
    // Backspace becomes 8, and one character without Ctrl or Alt becomes its single byte in the
    // text codec. Anything else, or a character the codec cannot encode, is left to the widget.
    if (key->key() == Qt::Key_Backspace) {
        keyAscii = 8;
    } else if (key->text().size() == 1
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        bool lossless = false;
        const QByteArray code = text::encodeText(key->text(), '?', &lossless);
        if (!lossless || code.isEmpty())
            return false;
        keyAscii = static_cast<unsigned char>(code.at(0));
    } else {
        return false;
    }
    // ComboAutoComplete returns the key to type. An unchanged value lets the edit type it as
    // usual, 0 swallows it, and any other value is inserted in its place.
    const int typed = keyAscii;
    lstFontName_KeyPress(keyAscii);
    if (keyAscii == typed)
        return false;
    if (keyAscii != 0)
        m_lstFontName->lineEdit()->insert(
            QString(text::byteToQChar(static_cast<unsigned char>(keyAscii))));
    return true;
}

void frmDocument::lstFontColor_Click()
{
    if (m_textFocusFlag)
        return;
    const int row = m_lstFontColor->currentIndex();
    // The custom row arms the frame's colour choice and returns focus without changing the text.
    if (row == kCustomColorRow) {
        m_frame.armFontColor();
        m_rtfText->setFocus();
        return;
    }
    const auto color = colorOfRow(row, rowsOf(m_lstFontColor));
    // Nothing is written when the row has no colour or the selection already has that colour.
    if (!color || m_rtfText->selColor() == color)
        return;
    m_rtfText->setSelColor(*color);
    m_rtfText->setFocus();
}

void frmDocument::lstFontName_Click()
{
    if (m_textFocusFlag)
        return;
    const QString face = m_lstFontName->currentText();
    const auto current = m_rtfText->selFontName();
    // The face is applied when the selection's face is mixed, or, with m_lstFontNameTag set, when
    // it differs.
    if ((m_lstFontNameTag && current != face) || !current)
        m_rtfText->setSelFontName(face);
}

void frmDocument::lstFontName_KeyDown(int &keyCode, int /*shift*/)
{
    if (keyCode == kEnterKey)
        m_rtfText->setFocus();
}

void frmDocument::lstFontName_KeyPress(int &keyAscii)
{
    keyAscii = shell::ComboAutoComplete(m_lstFontName, keyAscii, false);
}

void frmDocument::lstFontSize_Change()
{
    const auto typed = numberIn(m_lstFontSize->currentText());
    const auto current = m_rtfText->selFontSize();
    // A size is written only when the box text holds a number. While the text is focused, it is
    // still written if the selection mixes sizes.
    if ((typed && !m_textFocusFlag && current != typed) || !current) {
        if (typed)
            m_rtfText->setSelFontSize(*typed);
    }
}

void frmDocument::lstFontSize_Click()
{
    const auto typed = numberIn(m_lstFontSize->currentText());
    const auto current = m_rtfText->selFontSize();
    // Same rule without the focus check, and a pick also returns focus to the text.
    if (((typed && current != typed) || !current) && typed) {
        m_rtfText->setSelFontSize(*typed);
        m_rtfText->setFocus();
    }
}

void frmDocument::lstFontSize_KeyDown(int &keyCode, int /*shift*/)
{
    if (keyCode == kEnterKey)
        m_rtfText->setFocus();
}

// --- page-width wrap
// ---------------------------------------------------------------------------------

void frmDocument::Picture3_Click()
{
    m_pageWidth = m_frame.refreshPageWidth();
    // The window wrap as the layout sets it: never a zero margin, which would mean no wrap.
    const int windowWrap = std::max(1, m_rtfText->widthTwips() - 400);
    int margin = 0;
    // A margin equal to the window wrap (compared after both are converted to float) switches to
    // page wrap at the page width less PageWrapAllowance. Any other margin, page wrap included,
    // switches back to window wrap.
    if (static_cast<float>(m_rtfText->rightMargin()) == static_cast<float>(windowWrap)) {
        margin = m_pageWidth - PageWrapAllowance;
        m_frame.setWordWrapChecked(true);
        m_pageWrapFlag = true;
    } else {
        margin = windowWrap;
        m_frame.setWordWrapChecked(false);
        m_pageWrapFlag = false;
    }
    m_rtfText->setRightMargin(margin);
    // The chosen margin is also kept as text in m_picture3Tag.
    m_picture3Tag = QString::number(margin);
}

} // namespace pelapad::document
