// frmDocument: the window's hot keys (Form_KeyDown, rtfText_KeyDown, rtfText_KeyPress).

#include "document/forms/frmdocument.h"

#include "document/core/relatedlist.h"
#include "document/core/supplementfont.h"
#include "document/forms/frameservices.h"
#include "platform/richtext/formatrun.h"
#include "platform/richtext/keymap.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"
#include "platform/text/qtcodec.h"
#include "shell/core/fontsizes.h"

#include <QCoreApplication>
#include <QPointer>

namespace pelapad::document {

namespace {

// Shift values are bit sums in which Shift adds 1, Ctrl 2 and Alt 4, so Shift+Ctrl is 3 and
// Shift+Alt is 5; the handlers compare the whole value, so a key held with extra modifiers matches
// none of these cases.
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kShiftCtrl = 3;
constexpr int kShiftAlt = 5;

// Key codes as the handlers receive them; kDelete's 46 is also the full stop's character code,
// which rtfText_KeyPress has to allow for.
constexpr int kBackspace = 8;
constexpr int kEsc = 27;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kDelete = 46;
constexpr int kNumPad0 = 96;
constexpr int kF1 = 112;
constexpr int kF6 = 117;
constexpr int kF7 = 118;
constexpr int kF12 = 123;
constexpr int kComma = 188;
constexpr int kFullStop = 190;
constexpr int kSlash = 191;

// F1 to F12 are the consecutive codes 112 to 123, both ends included, so F6 is 117.
bool isFunctionKey(int keyCode)
{
    return keyCode >= kF1 && keyCode <= kF12;
}

} // namespace

bool frmDocument::claimsKey(int keyCode, int shift) const
{
    // The document's own keys come before the frame's menu short-cuts; F6 and F7 go to the
    // menu, which hands them back marked as requests.
    switch (shift) {
    // Ctrl keys listed here are claimed whatever the selection holds; any other Ctrl key is left
    // to the frame.
    case kCtrl:
        switch (keyCode) {
        case 'A':
        case 'V':
        case 'W':
        case 'E':
        case 'L':
        case 'R':
        case 'M':
        case kUp:
        case kDown:
        case kRight:
        case kNumPad0:
        case kComma:
        case kFullStop:
        case kSlash:
            return true;
        case 'G': // Multiple Undo runs as the menu's short-cut while it can
            return !m_frame.menuItemEnabled(menu::mnuEditUndo);
        default:
            return false;
        }
    case kShiftCtrl:
        return keyCode == 'B' || keyCode == 'I' || keyCode == 'S' || keyCode == 'L'
            || keyCode == 'C' || keyCode == 'R';
    case kShift:
        return isFunctionKey(keyCode);
    // Every Shift+Alt key is claimed, not only pick keys, because Form_KeyDown swallows all of
    // them.
    case kShiftAlt:
        return true;
    // With no modifier or an unlisted mix, only Esc is claimed.
    default:
        return keyCode == kEsc;
    }
}

void frmDocument::previewKeyDown(int &keyCode, int &shift, const QWidget *receiver)
{
    // A Shift+F-key typed in the text is forwarded by the text's own handler: one key, one pick.
    if (shift == kShift && isFunctionKey(keyCode) && receiver == m_rtfText)
        return;
    // For any other receiver, or any other key, the window's handler runs directly.
    Form_KeyDown(keyCode, shift);
}

void frmDocument::Form_KeyDown(int &keyCode, int &shift)
{
    // The Supplement flag is cleared on each key and set again only by an F6 or F7 request, from
    // the selection's face; a mixed face counts as an empty name.
    m_supplementFlag = false;

    // F6 and F7 act only as the frame's menu requests.
    const auto request = [&](menu::Name item, int key) {
        // A request matches only the bare key whose menu item Tag is "1"; clearing the Tag
        // consumes it, so one menu request gives one pop-up.
        if (keyCode != key || shift != 0 || m_frame.menuItemTag(item) != u"1")
            return false;
        m_frame.setMenuItemTag(item, QString());
        m_supplementFlag = isSupplementFace(m_rtfText->selFontName().value_or(QString()));
        return true;
    };
    // F6 enables Timer1 without setting its tag, while F7 sets "1" so the timer builds the related
    // list.
    if (request(menu::mnu_tools_bookmarked, kF6))
        Timer1()->setEnabled(true);
    if (request(menu::mnu_CompanionFonts, kF7)) {
        Timer1()->setTag(QStringLiteral("1"));
        Timer1()->setEnabled(true);
    }

    // Esc gives the text back the focus only when the quick list was showing, but hides the
    // pop-ups either way.
    if (keyCode == kEsc) {
        if (m_list1->isVisible())
            m_rtfText->setFocus();
        hidePopups();
    }
    if (keyCode == kFullStop && shift == kCtrl)
        stepFontSize(true);
    if (keyCode == kComma && shift == kCtrl)
        stepFontSize(false);
    // When the selection has no single face, nothing is switched, but the format boxes are still
    // refreshed.
    if (keyCode == kSlash && shift == kCtrl) {
        if (const auto face = m_rtfText->selFontName()) {
            if (const auto other = switchedFace(*face, screenFonts()))
                m_rtfText->setSelFontName(*other);
        }
        rtfText_SelChange();
    }

    const QPointer<frmDocument> self(this);
    // A negative index means the key picks no row.
    const int pick = pickIndexOfKey(keyCode);
    // Shift with a pick key builds the related list at once, by calling Timer1_Timer directly,
    // then selects that row; if Text3's Tag is still "1" after events ran, the pop-ups close and
    // the first tab is selected again.
    if (shift == kShift && pick >= 0) {
        {
            // The lock holds window updates only up to the closing brace, so hiding the pop-ups
            // below is drawn.
            richtext::PaintLock lock(this);
            Timer1()->setTag(QStringLiteral("1"));
            Timer1_Timer();
            if (!self)
                return;
            m_text3Tag = QStringLiteral("1");
            if (m_list2->count() > pick)
                m_list2->setCurrentRow(pick);
            // Events run here can close the window, hence the second check of self.
            QCoreApplication::processEvents();
            if (!self)
                return;
        }
        if (m_text3Tag == u"1") {
            hidePopups();
            m_tabStrip1->setCurrentIndex(0);
            m_text3Tag.clear();
        }
    }

    if (shift == kShiftAlt) {
        {
            richtext::PaintLock lock(this);
            if (pick >= 0) {
                Timer1()->setTag(QStringLiteral("1"));
                Timer1_Timer();
                if (!self)
                    return;
                m_text3Tag = QStringLiteral("1");
                selectTab(QStringLiteral("s2"));
                // No Supplement face: the tab falls back to "s1" and nothing is picked.
                if (selectedTabKey() == u"s2" && m_list2->count() > pick)
                    m_list2->setCurrentRow(pick);
            }
            // The Shift+Alt key is swallowed even when it picks nothing.
            keyCode = 0;
            shift = 0;
        }
        if (pick >= 0) {
            QCoreApplication::processEvents();
            if (!self)
                return;
        }
        if (m_text3Tag == u"1") {
            hidePopups();
            m_tabStrip1->setCurrentIndex(0);
            m_text3Tag.clear();
        }
        // SkipChangeFlag is on only while a Supplement face is put back to its base face.
        m_skipChangeFlag = true;
        if (const auto face = m_rtfText->selFontName();
            face && face->toUpper().contains(u"SUPPLEMENT"))
            m_rtfText->setSelFontName(supplementBaseFace(*face));
        m_skipChangeFlag = false;
        rtfText_SelChange();
    }
}

void frmDocument::stepFontSize(bool up)
{
    const int start = m_rtfText->selStart();
    const int length = m_rtfText->selLength();
    const auto size = m_rtfText->selFontSize();
    // Steps are 2 points, e.g. 12 becomes 14; a mixed size, or a size the box refuses, is scaled
    // instead by rewriting the selection's RTF.
    if (!size || !m_rtfText->setSelFontSize(*size + (up ? 2 : -2))) {
        richtext::PaintLock lock(this);
        QString rtf = text::decodeBytes(m_rtfText->selRTF());
        const QString scaled = up ? shell::ScaleFontSizesUp(rtf) : shell::ScaleFontSizesDown(rtf);
        m_rtfText->setSelRTF(text::encodeText(scaled));
    }
    // Replacing the selection's RTF moves the selection, so the first range is selected again
    // before the refresh and the change record.
    m_rtfText->select(start, length);
    m_skipChangeFlag = false;
    rtfText_SelChange();
    rtfText_Change();
}

void frmDocument::rtfText_KeyDown(int &keyCode, int &shift)
{
    if (keyCode == kDelete || keyCode == kBackspace) {
        // The deletion is recorded once the key is done (rtfText_KeyUp).
        m_skipChangeFlag = true;
        // Only the first key-down of an auto-repeat takes the length, so KeyUp compares against
        // the text before the whole run.
        if (!m_deletePending)
            m_lengthBeforeDelete = m_rtfText->textLength();
        m_deletePending = true;
    }
    if (keyCode == 'M' && shift == kCtrl) {
        m_frame.runMenuCommand(menu::plugin_manager);
        keyCode = 0;
        shift = 0;
    }
    if (shift == kShift && isFunctionKey(keyCode)) {
        Form_KeyDown(keyCode, shift);
        keyCode = 0;
        shift = 0;
        return;
    }
    // Ctrl+Num0 toggles Tahoma: e.g. "Arial" is kept and Tahoma applied, and the next press brings
    // "Arial" back; a mixed face also restores the kept face.
    if (keyCode == kNumPad0 && shift == kCtrl) {
        const auto face = m_rtfText->selFontName();
        if (face && face->compare(u"Tahoma", Qt::CaseInsensitive) != 0) {
            m_savedFaceName = *face;
            m_rtfText->setSelFontName(QStringLiteral("Tahoma"));
        } else if (!m_savedFaceName.isEmpty()) {
            m_rtfText->setSelFontName(m_savedFaceName);
        }
        shift = 0;
        keyCode = 0;
        rtfText_SelChange();
    }
    if (shift == kShiftCtrl) {
        // A selection that mixes both values is left alone.
        const auto toggle
            = [&](std::optional<bool> value, void (richtext::RichTextBox::*set)(bool)) {
                  // A mixed value (no value) is not toggled, yet the key is still swallowed.
                  if (value)
                      (m_rtfText->*set)(!*value);
                  keyCode = 0;
                  rtfText_SelChange();
              };
        switch (keyCode) {
        case 'B':
            toggle(m_rtfText->selBold(), &richtext::RichTextBox::setSelBold);
            break;
        case 'I':
            toggle(m_rtfText->selItalic(), &richtext::RichTextBox::setSelItalic);
            break;
        case 'S':
            toggle(m_rtfText->selStrikeThru(), &richtext::RichTextBox::setSelStrikeThru);
            break;
        case 'L':
        case 'C':
        case 'R':
            // Left gives 0, Centre 2 and Right 1.
            m_rtfText->setSelAlignment(keyCode == 'L' ? 0 : keyCode == 'C' ? 2 : 1);
            rtfText_SelChange();
            break;
        default:
            break;
        }
    }
    if (shift != kCtrl)
        return;
    bool swallow = true;
    switch (keyCode) {
    case 'A':
        m_rtfText->select(0, m_rtfText->textLength());
        break;
    case 'V':
    case 'W': {
        richtext::PaintLock lock(this);
        m_rtfText->paste();
        break;
    }
    case 'E':
        m_frame.runMenuCommand(menu::styles);
        break;
    // Ctrl+L is swallowed and does nothing.
    case 'L':
        break;
    case 'R':
        // Redo runs later through Timer5 when the menu allows it; otherwise a beep, and the key is
        // swallowed either way.
        if (m_frame.menuItemEnabled(menu::mnuRedo))
            Timer5()->setEnabled(true);
        else
            m_frame.beep();
        break;
    case 'G':
        // While Undo is enabled, Ctrl+G passes on to the menu's short-cut.
        swallow = !m_frame.menuItemEnabled(menu::mnuEditUndo);
        if (swallow)
            m_frame.beep();
        break;
    case kUp: {
        const int caret = m_rtfText->selStart();
        // Selects from the start to the caret, e.g. a caret at 10 gives select(0, 10).
        m_rtfText->select(0, caret);
        break;
    }
    case kDown:
        // Extends to the end: with 50 characters and the start at 10, the length becomes 40.
        m_rtfText->setSelLength(m_rtfText->textLength() - m_rtfText->selStart());
        break;
    case kRight: {
        const int run = richtext::formatRunLength(*m_rtfText->model());
        // A negative run leaves the selection as it was.
        if (run >= 0)
            m_rtfText->setSelLength(run);
        break;
    }
    default:
        swallow = false;
        break;
    }
    if (swallow) {
        keyCode = 0;
        shift = 0;
    }
}

void frmDocument::rtfText_KeyPress(int &keyAscii)
{
    // Backspace types code 8; the full stop is code 46 as well.
    if ((keyAscii == kBackspace || keyAscii == kDelete) && m_skipChangeFlag && !m_deletePending) {
        m_skipChangeFlag = false;
        rtfText_Change();
    }
}

void frmDocument::rtfText_KeyUp(int & /*keyCode*/, int & /*shift*/)
{
    if (!m_deletePending)
        return;
    // Delete gives no character: the deletion is recorded here, once, and marks the document
    // modified; a key that deleted nothing changes nothing.
    m_deletePending = false;
    if (!m_skipChangeFlag)
        return;
    m_skipChangeFlag = false;
    // E.g. 50 characters before, Backspace held until 47 remain: one record; a Backspace at the
    // start leaves 50, and nothing is recorded.
    if (m_rtfText->textLength() != m_lengthBeforeDelete)
        rtfText_Change();
}

} // namespace pelapad::document
