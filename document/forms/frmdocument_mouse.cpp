// frmDocument: the mouse in the text (status, side ruler, context menu), the margin slider and
// the ruler.

#include "document/forms/frmdocument.h"

#include "document/core/contextword.h"
#include "document/forms/frameservices.h"
#include "platform/richtext/richtextbox.h"
#include "platform/ruler/ruler.h"
#include "platform/units/twips.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPointer>
#include <QSlider>

namespace pelapad::document {

namespace {

// Handles the pointer in the text and the indent controls. Mouse down sends the pointer position
// to the frame's side ruler and status panel. A right-button release moves the caret to the
// pointer when nothing is selected, selects a word where needed and opens the edit menu.
// showIndent and layoutRuler copy the selection's indent into the slider and ruler, and the slider
// handlers write it back into the text.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
// Shift value for Control alone; Control together with other modifiers does not match.
constexpr int kCtrlOnly = 2;

} // namespace

void frmDocument::rtfText_MouseDown(int /*button*/, int /*shift*/, double x, double y)
{
    // x and y arrive in twips. The side ruler marks y, cut to an integer.
    m_frame.setSideRulerMarker(static_cast<int>(y));
    // Twips per pixel is passed for each axis, for example 1440/96 = 15 at 96 DPI.
    m_frame.setStatusPanel(5,
        mouseStatusText(x, y, platform::kTwipsPerInch / logicalDpiX(),
            platform::kTwipsPerInch / logicalDpiY()));
}

void frmDocument::rtfText_MouseUp(int button, int shift, double /*x*/, double y)
{
    // When a word is found it is selected; with none, the caret is placed at the returned start.
    const auto selectWordAtCaret = [this] {
        const WordSelection word = wordAtCaret(m_rtfText->text(), m_rtfText->selStart());
        if (word.length)
            m_rtfText->select(word.start, *word.length);
        else
            m_rtfText->setSelStart(word.start);
    };
    if (button == kRightButton) {
        const QPoint pointer = QCursor::pos();
        // Only a right click with no selection moves the caret; an existing selection is kept for
        // the menu.
        if (m_rtfText->selLength() <= 0) {
            // The caret goes where the pointer is, as a left click there would put it.
            const QPointer<frmDocument> self(this);
            const QPoint local = m_rtfText->viewport()->mapFromGlobal(pointer);
            if (m_rtfText->viewport()->rect().contains(local)) {
                m_rtfText->setTextCursor(m_rtfText->cursorForPosition(local));
                // The handlers of that left click run as for any click.
                const QPoint at = local + m_rtfText->viewport()->geometry().topLeft();
                rtfText_MouseDown(kLeftButton, 0, platform::pixelsToTwips(at.x(), logicalDpiX()),
                    platform::pixelsToTwips(at.y(), logicalDpiY()));
                rtfText_Click();
            }
            // The form may close while events run, which the QPointer detects.
            QCoreApplication::processEvents();
            if (!self)
                return;
        }
        // Control with a right click, or a selection still empty after the caret move, selects the
        // word at the caret. An empty text opens no menu at all.
        if (shift == kCtrlOnly || m_rtfText->selLength() < 1) {
            if (m_rtfText->isEmpty())
                return;
            selectWordAtCaret();
        }
        const QPointer<frmDocument> self(this);
        // A command from the menu can close the form, so the QPointer is checked afterwards.
        m_frame.popupEditMenu(pointer, m_rtfText->selFontName());
        if (!self)
            return;
    } else if (shift == kCtrlOnly) {
        if (m_rtfText->isEmpty())
            return;
        selectWordAtCaret();
    }
    m_frame.setSideRulerMarker(static_cast<int>(y));
}

void frmDocument::showIndent(std::optional<int> indent)
{
    // An unset indent, as from a mixed selection, leaves the slider and ruler unchanged.
    if (!indent)
        return;
    // Raised so the slider's valueChanged does not run Slider1_Scroll.
    m_settingSlider = true;
    m_slider1->setValue(sliderValueOf(*indent, m_rtfText->widthTwips()));
    m_settingSlider = false;
    m_mruler1->setMarkerTwips(*indent);
}

void frmDocument::layoutRuler()
{
    // The ruler and the slider line up with the text; the ruler spans its width.
    m_mruler1->setSpanTwips(m_rtfText->widthTwips() - 20);
    showIndent(m_rtfText->selIndent());
}

void frmDocument::Slider1_Scroll()
{
    // Ignored while the text has the focus.
    if (m_textFocusFlag)
        return;
    m_skipChangeFlag = true;
    // The indent is read back after it is set, so the ruler shows what the text took. An unset
    // read gives 0.
    m_rtfText->setSelIndent(indentOfSlider(m_slider1->value(), m_rtfText->widthTwips()));
    const int indent = m_rtfText->selIndent().value_or(0);
    m_mruler1->setMarkerTwips(indent);
    // An indent within PageWrapAllowance of the page width starts Timer6.
    if (indent >= m_pageWidth - PageWrapAllowance)
        Timer6()->setEnabled(true);
    m_skipChangeFlag = false;
}

void frmDocument::Slider1_KeyUp()
{
    // Commits the slider position on release, without the focus check or ruler update of
    // Slider1_Scroll.
    m_rtfText->setSelIndent(indentOfSlider(m_slider1->value(), m_rtfText->widthTwips()));
}

void frmDocument::Slider1_MouseUp()
{
    m_rtfText->setSelIndent(indentOfSlider(m_slider1->value(), m_rtfText->widthTwips()));
}

} // namespace pelapad::document
