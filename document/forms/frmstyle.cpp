/*
 * Shows a tool window listing the predefined style names, with a sample text below that takes the
 * style of the current row. Moving the pointer over a row makes it current, and that restyles the
 * sample through the row-changed signal. Pressing the mouse on a row, or the button, closes the
 * window and passes the row number as text to the callback given to the constructor. The m_done
 * flag is shared by every way out (click, button, key code 27, losing activation), so at most one
 * of them runs and the callback is called at most once.
 */
#include "document/forms/frmstyle.h"

#include "document/core/predefinedstyles.h"
#include "platform/color/colorref.h"
#include "platform/richtext/keypreview.h"
#include "platform/windows/deactivation.h"
#include "platform/windows/fittotext.h"

#include <QEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pelapad::document {

frmStyle::frmStyle(ApplyStyle apply, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_apply(std::move(apply))
{
    setObjectName(QStringLiteral("frmStyle"));
    setWindowTitle(QStringLiteral("Pre Defined Styles"));
    // The window is deleted after it closes, so each close ends this instance.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *frame1 = new QGroupBox(QStringLiteral("Pre Defined Styles"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    m_list1 = new QListWidget(frame1);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setFont(QFont(QStringLiteral("Tahoma")));
    // Rows follow the order of predefinedStyleNames, so the row number doubles as the style number
    // given to stylePreview and to the callback.
    m_list1->addItems(predefinedStyleNames());
    // Tracking on the viewport makes MouseMove arrive with no button held, and the filter goes on
    // the viewport because the list's mouse events are delivered there.
    m_list1->setMouseTracking(true);
    m_list1->viewport()->setMouseTracking(true);
    m_list1->viewport()->installEventFilter(this);
    auto *frame3 = new QGroupBox(this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    m_text1 = new QTextEdit(frame3);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setFont(QFont(QStringLiteral("MS Sans Serif")));
    m_text1->setPlainText(QStringLiteral("Style Preview"));
    m_text1->setMaximumHeight(60);
    m_command1 = new QPushButton(QStringLiteral("Get This"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));

    auto *inList = new QVBoxLayout(frame1);
    inList->addWidget(m_list1);
    auto *inPreview = new QVBoxLayout(frame3);
    inPreview->addWidget(m_text1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame1, 1);
    layout->addWidget(frame3);
    layout->addWidget(m_command1);
    resize(220, 300);
    platform::growToTitle(this);

    // Hovering calls setCurrentRow, so this one connection drives the preview for both the pointer
    // and the keyboard.
    connect(m_list1, &QListWidget::currentRowChanged, this, &frmStyle::List1_Click);
    connect(m_command1, &QPushButton::clicked, this, &frmStyle::Command1_Click);
    auto *preview = new richtext::KeyPreview(this);
    connect(preview, &richtext::KeyPreview::KeyDown, this, &frmStyle::Form_KeyDown);
}

void frmStyle::List1_Click()
{
    // The list's first font family is the fallback face; an empty family list falls back to
    // family(). A row of -1 gives a plain sample at 14 points in that face.
    const StylePreview sample = stylePreview(
        m_list1->currentRow(), m_list1->font().families().value(0, m_list1->font().family()));
    // Painting is held off while the format and caret change, so the sample redraws once.
    m_text1->setUpdatesEnabled(false);
    QTextCharFormat format;
    format.setFontFamilies({ sample.fontName });
    format.setFontPointSize(sample.fontSize);
    format.setFontWeight(sample.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(sample.italic);
    format.setFontUnderline(sample.underline);
    format.setForeground(platform::ColorRef(sample.color).to<QColor>());
    // A separate cursor selects the whole document, so the format replaces any earlier style on
    // every character, not just at the caret.
    QTextCursor all(m_text1->document());
    all.select(QTextCursor::Document);
    all.setCharFormat(format);
    // Drops any selection made in the sample, so the new style shows unhighlighted.
    QTextCursor caret = m_text1->textCursor();
    caret.clearSelection();
    m_text1->setTextCursor(caret);
    m_text1->setUpdatesEnabled(true);
}

void frmStyle::List1_MouseMove(const QPoint &at)
{
    // A point below the last row gives an invalid index and leaves the current row as it is.
    const QModelIndex index = m_list1->indexAt(at);
    if (index.isValid() && index.row() != m_list1->currentRow())
        m_list1->setCurrentRow(index.row());
}

void frmStyle::List1_MouseDown()
{
    // A press on a row acts exactly as Get This.
    Command1_Click();
}

void frmStyle::Command1_Click()
{
    // After any earlier way out, later clicks do nothing, which keeps the callback to one call.
    if (m_done)
        return;
    m_done = true;
    // The row is read before closing; with no current row the tag is -1.
    const QString tag = QString::number(m_list1->currentRow());
    // With delete-on-close the deletion is deferred, so m_apply is still valid below, but the
    // window is already gone when the callback runs.
    close();
    // An empty callback is skipped.
    if (m_apply)
        m_apply(tag);
}

void frmStyle::Form_KeyDown(int &keyCode, int &shift)
{
    Q_UNUSED(shift);
    // Key code 27 is consumed, set to 0, and closes the window without calling the callback;
    // m_done stops a later click or the deactivation from applying a style.
    if (keyCode == 27) {
        keyCode = 0;
        m_done = true;
        close();
    }
}

bool frmStyle::eventFilter(QObject *watched, QEvent *event)
{
    // Only the list viewport's events are handled; the rest go to the base filter.
    if (watched == m_list1->viewport()) {
        if (event->type() == QEvent::MouseMove)
            List1_MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (event->type() == QEvent::MouseButtonPress) {
            // The press first moves the current row to the point, so a click applies the row under
            // the pointer even with no move before it.
            List1_MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
            // A press with no current row, such as one below the last row of an unselected list,
            // falls through to the list's own handling.
            if (m_list1->currentRow() >= 0) {
                List1_MouseDown();
                // The press is swallowed so the list does not act on it after the window has
                // closed.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmStyle::changeEvent(QEvent *event)
{
    // The base handler runs first, so the window's own state changes as usual.
    QWidget::changeEvent(event);
    // m_done stops a second close when the window's own close is what takes the activation away.
    if (!m_done && platform::lostActivationToAnotherWindow(this, event)) {
        m_done = true;
        close();
    }
}

} // namespace pelapad::document
