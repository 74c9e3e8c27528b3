/*
 * Builds and runs the find-and-replace window. It holds a document box loaded from an exchange
 * file, rich-text Find and Replace boxes, option check boxes and command buttons, all laid out in
 * twips converted to pixels. Each command handler copies the check boxes into Options and the
 * document selection into the FindReplace engine, then runs one command. It then shows back the
 * engine's selection, Find box selection, Replace state and message. Form_Load loads the file and
 * sets the initial control states. Done writes back only after a successful load, and end,
 * endRequested and closeEvent share m_ended so endProgram is emitted at most once.
 */
#include "plugins/tembar/forms/frmfindrep.h"

#include "platform/program/pluginexchange.h"
#include "platform/program/program.h"
#include "platform/rtf/rtf.h"
#include "platform/units/screendpi.h"
#include "platform/units/twips.h"
#include "platform/windows/fittotext.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace Qt::StringLiterals;
using pelapad::platform::MessageRequest;
using pelapad::platform::MsgButtons;
using pelapad::platform::MsgDefault;
using pelapad::platform::MsgIcon;
using pelapad::platform::PluginExchange;
using pelapad::richtext::RichTextBox;

namespace tembar {

namespace {

constexpr char16_t kVersion[] = u"1.0.0";

// Every layout number in this file is in twips, and vertical values are converted with the
// horizontal logical DPI as well.
int px(int twips)
{
    return pelapad::platform::twipsToPixelsRounded(twips, pelapad::platform::screenLogicalDpiX());
}

// Names and places a widget in twips, then returns it with its own type so the builders below can
// set its font.
template <typename W> W *place(W *w, const char16_t *name, int left, int top, int width, int height)
{
    w->setObjectName(QString::fromUtf16(name));
    w->setGeometry(px(left), px(top), px(width), px(height));
    return w;
}

// Builds one of the form's fonts at a given point size and weight.
QFont tahoma(double points, bool bold)
{
    QFont f(u"Tahoma"_s);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

// The engine is made after buildControls because it keeps references to the three boxes'
// documents. As a member it is destroyed before the QWidget base deletes those child boxes.
frmFindRep::frmFindRep(
    pelapad::platform::DialogPresenter &dialogs, const QString &exchangePath, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
    , m_exchangePath(exchangePath)
{
    setObjectName(u"frmFindRep"_s);
    setWindowTitle(FindReplace::title());
    buildControls();
    m_engine = std::make_unique<FindReplace>(
        *RTB->document(), *RTBFind->document(), *RTBRep->document());
}

frmFindRep::~frmFindRep() = default;

void frmFindRep::buildControls()
{
    // The form's size is fixed, and only FrameFindOpt is resized later, inside it.
    setFixedSize(px(11550), px(8805));
    const QFont captionFont = tahoma(9.75, true);
    const QFont smallBold = tahoma(8.25, true);
    const QFont regular = tahoma(8.25, false);

    // Each builder gives its widget a parent, so Qt deletes the widget with the form.
    const auto label = [&](const char16_t *name, const QString &text, int l, int t, int w, int h) {
        auto *c = place(new QLabel(text, this), name, l, t, w, h);
        c->setFont(captionFont);
        return c;
    };
    const auto box = [&](const char16_t *name, int l, int t, int w, int h) {
        return place(new RichTextBox(this), name, l, t, w, h);
    };
    const auto button = [&](QWidget *parent, const char16_t *name, const QString &text, int l,
                            int t, int w, int h, const QFont &font) {
        auto *c = place(new QPushButton(text, parent), name, l, t, w, h);
        c->setFont(font);
        return c;
    };
    const auto frame = [&](QWidget *parent, const char16_t *name, const QString &title, int l,
                           int t, int w, int h, const QFont &font) {
        auto *c = place(new QGroupBox(title, parent), name, l, t, w, h);
        c->setFont(font);
        return c;
    };
    const auto check = [&](QWidget *parent, const char16_t *name, const QString &text, int l, int t,
                           int w, int h) {
        auto *c = place(new QCheckBox(text, parent), name, l, t, w, h);
        c->setFont(regular);
        return c;
    };

    // Created in tab order: the Find box first, so it has the focus at start.
    Label1 = label(u"Label1", u"Find What :"_s, 120, 0, 1095, 240);
    RTBFind = box(u"RTBFind", 120, 240, 4455, 975);
    CmdSetFontFind
        = button(this, u"CmdSetFontFind", u"Set Font"_s, 4605, 320, 1020, 300, smallBold);
    CmdSetColFind = button(this, u"CmdSetColFind", u"Set Color"_s, 4605, 600, 1020, 300, smallBold);
    Label2 = label(u"Label2", u"Replace With :"_s, 5880, 0, 1410, 240);
    RTBRep = box(u"RTBRep", 5880, 240, 4335, 975);
    CmdSetFontRep = button(this, u"CmdSetFontRep", u"Set Font"_s, 10245, 320, 1020, 300, smallBold);
    CmdSetColRep = button(this, u"CmdSetColRep", u"Set Color"_s, 10245, 600, 1020, 300, smallBold);

    FrameFindOpt
        = frame(this, u"FrameFindOpt", u"Finding Options"_s, 120, 1320, 5535, 1935, captionFont);
    // The coordinates of widgets inside a frame are relative to that frame.
    ChkFindWolWor
        = check(FrameFindOpt, u"ChkFindWolWor", u"Find Whole Word  &Only"_s, 120, 240, 1950, 255);
    ChkFindMaCase = check(FrameFindOpt, u"ChkFindMaCase", u"Match &Case"_s, 2280, 240, 1135, 255);
    ChkFindUsePatt
        = check(FrameFindOpt, u"ChkFindUsePatt", u"&Use Pattern Matching"_s, 3600, 240, 1840, 255);
    // FramePatOpt sits inside FrameFindOpt, and ChkFindUsePatt_Click enables it together with its
    // seven boxes.
    FramePatOpt = frame(FrameFindOpt, u"FramePatOpt", u"Pattern Matching Options"_s, 240, 520, 5055,
        1260, smallBold);
    ChkFindMaFont = check(FramePatOpt, u"ChkFindMaFont", u"Match &Font"_s, 120, 240, 1215, 195);
    ChkFindMaFontSize
        = check(FramePatOpt, u"ChkFindMaFontSize", u"Match Font &Size"_s, 120, 480, 1455, 210);
    ChkFindMaCol = check(FramePatOpt, u"ChkFindMaCol", u"Match C&olor"_s, 120, 720, 1215, 195);
    ChkFindMaFontStritr = check(
        FramePatOpt, u"ChkFindMaFontStritr", u"Match Font S&trikethru"_s, 120, 960, 1935, 195);
    ChkFindMaFontBold
        = check(FramePatOpt, u"ChkFindMaFontBold", u"Match Font &Bold"_s, 2640, 240, 1575, 195);
    ChkFindMaFontItal
        = check(FramePatOpt, u"ChkFindMaFontItal", u"Match Font &Italic"_s, 2640, 480, 1575, 210);
    ChkFindMaFontUnd
        = check(FramePatOpt, u"ChkFindMaFontUnd", u"Match Font &Underline"_s, 2640, 720, 1830, 225);

    Frame1 = frame(this, u"Frame1", u"Replacing Options"_s, 5880, 1320, 5415, 1935, captionFont);
    // Both radio buttons share Frame1, so Qt already makes them exclusive. The click handlers also
    // clear the other one.
    OpRepAllPat = place(
        new QRadioButton(u"Replace All &Patterns"_s, Frame1), u"OpRepAllPat", 120, 240, 1935, 255);
    OpRepSelPat = place(new QRadioButton(u"Replace S&elected Patterns"_s, Frame1), u"OpRepSelPat",
        2520, 240, 2295, 255);
    OpRepAllPat->setFont(regular);
    OpRepSelPat->setFont(regular);
    // This check is set before the toggled signals are connected below, so no handler runs here.
    // Form_Load calls the handlers instead.
    OpRepAllPat->setChecked(true);
    FrameRepPatOp = frame(Frame1, u"FrameRepPatOp", u"Selected Replacing Patterns"_s, 240, 520,
        4935, 1260, smallBold);
    ChkRepFont = check(FrameRepPatOp, u"ChkRepFont", u"Replace Font"_s, 120, 240, 1455, 195);
    ChkRepFontSize
        = check(FrameRepPatOp, u"ChkRepFontSize", u"Replace Font Size"_s, 120, 480, 1575, 195);
    ChkRepCol = check(FrameRepPatOp, u"ChkRepCol", u"Replace Color"_s, 120, 720, 1815, 255);
    ChkRepFontStritr = check(
        FrameRepPatOp, u"ChkRepFontStritr", u"Replace Font Strikethru"_s, 120, 960, 2415, 255);
    ChkRepFontBold
        = check(FrameRepPatOp, u"ChkRepFontBold", u"Replace Font Bold"_s, 2505, 240, 1695, 255);
    ChkRepFontItal
        = check(FrameRepPatOp, u"ChkRepFontItal", u"Replace Font Italic"_s, 2505, 480, 1815, 195);
    ChkRepFontUnd
        = check(FrameRepPatOp, u"ChkRepFontUnd", u"Replace Font Underline"_s, 2505, 720, 2175, 255);

    CmdFindNext = button(this, u"CmdFindNext", u"Find &Next"_s, 720, 3360, 1455, 480, captionFont);
    CmdReplace = button(this, u"CmdReplace", u"&Replace"_s, 2160, 3360, 1455, 480, captionFont);
    CmdRepAll = button(this, u"CmdRepAll", u"Replace &All"_s, 3615, 3360, 1455, 480, captionFont);
    CmdHowtoUse
        = button(this, u"CmdHowtoUse", u"&How To Use"_s, 5880, 3360, 1335, 495, captionFont);
    CmdAbout = button(this, u"CmdAbout", u"&About"_s, 7210, 3360, 1335, 495, captionFont);
    CmdDone = button(this, u"CmdDone", u"&Done"_s, 8880, 3360, 1215, 495, tahoma(12, true));
    CmdCancel = button(this, u"CmdCancel", u"Cance&l"_s, 10110, 3360, 1215, 495, tahoma(12, true));
    // The document box is created last, after the command buttons in tab order.
    RTB = box(u"RTB", 120, 3960, 11295, 4695);
    pelapad::platform::reflowToText(this);

    // The toggled signals carry a bool that the slots ignore; the handlers read each widget's
    // current state instead.
    connect(CmdFindNext, &QPushButton::clicked, this, &frmFindRep::CmdFindNext_Click);
    connect(CmdReplace, &QPushButton::clicked, this, &frmFindRep::CmdReplace_Click);
    connect(CmdRepAll, &QPushButton::clicked, this, &frmFindRep::CmdRepAll_Click);
    connect(CmdDone, &QPushButton::clicked, this, &frmFindRep::CmdDone_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmFindRep::CmdCancel_Click);
    connect(CmdAbout, &QPushButton::clicked, this, &frmFindRep::CmdAbout_Click);
    connect(CmdHowtoUse, &QPushButton::clicked, this, &frmFindRep::CmdHowtoUse_Click);
    connect(CmdSetFontFind, &QPushButton::clicked, this, &frmFindRep::CmdSetFontFind_Click);
    connect(CmdSetFontRep, &QPushButton::clicked, this, &frmFindRep::CmdSetFontRep_Click);
    connect(CmdSetColFind, &QPushButton::clicked, this, &frmFindRep::CmdSetColFind_Click);
    connect(CmdSetColRep, &QPushButton::clicked, this, &frmFindRep::CmdSetColRep_Click);
    connect(ChkFindUsePatt, &QCheckBox::toggled, this, &frmFindRep::ChkFindUsePatt_Click);
    connect(OpRepAllPat, &QRadioButton::toggled, this, &frmFindRep::OpRepAllPat_Click);
    connect(OpRepSelPat, &QRadioButton::toggled, this, &frmFindRep::OpRepSelPat_Click);
    connect(RTBFind, &RichTextBox::Change, this, &frmFindRep::RTBFind_Change);
}

// Returns false only when the exchange path is not an existing file. A failed load still returns
// true but leaves m_loaded false, so Done and endRequested skip writing.
bool frmFindRep::Form_Load()
{
    if (!QFileInfo(m_exchangePath).isFile())
        return false;
    const pelapad::richtext::LoadResult result = RTB->loadFile(m_exchangePath);
    m_loaded = result.ok;
    if (!m_loaded) {
        // The box stays empty, and Done must not write that over the user's document.
        showMessage(u"The document could not be loaded :\r\n"_s + m_exchangePath + u"\r\n"_s
                + result.error + u"\r\n\r\nDone will not save it."_s,
            MsgIcon::Exclamation);
    }
    // The handlers run once here to bring the frames and buttons in line with the initial check
    // states.
    ChkFindUsePatt_Click();
    OpRepAllPat_Click();
    RTBFind_Change();
    RTBFind->setFocus();
    QCoreApplication::processEvents();
    return true;
}

Options frmFindRep::currentOptions() const
{
    // Each checked box ORs in its Attribute bit: with only Bold and Italic checked, the result is
    // 0x08 | 0x10 = 0x18.
    const auto bits = [](std::initializer_list<std::pair<const QCheckBox *, Attribute>> boxes) {
        Attributes a = 0;
        for (const auto &[box, attribute] : boxes) {
            if (box->isChecked())
                a |= attribute;
        }
        return a;
    };
    Options o;
    o.matchCase = ChkFindMaCase->isChecked();
    o.wholeWord = ChkFindWolWor->isChecked();
    o.usePatternMatching = ChkFindUsePatt->isChecked();
    o.matchAttributes = bits({ { ChkFindMaFont, FontName }, { ChkFindMaFontSize, FontSize },
        { ChkFindMaCol, Color }, { ChkFindMaFontBold, Bold }, { ChkFindMaFontItal, Italic },
        { ChkFindMaFontUnd, Underline }, { ChkFindMaFontStritr, Strikethrough } });
    o.replaceSelectedPatterns = OpRepSelPat->isChecked();
    o.replaceAttributes = bits({ { ChkRepFont, FontName }, { ChkRepFontSize, FontSize },
        { ChkRepCol, Color }, { ChkRepFontBold, Bold }, { ChkRepFontItal, Italic },
        { ChkRepFontUnd, Underline }, { ChkRepFontStritr, Strikethrough } });
    return o;
}

void frmFindRep::syncSelectionIn()
{
    // Options are read anew for every command, so check box changes made between commands take
    // effect. The selection is handed in so replace can tell whether the user moved it off the
    // hit.
    m_engine->setOptions(currentOptions());
    m_engine->setSelection({ RTB->selStart(), RTB->selLength() });
}

void frmFindRep::showResult(const std::optional<Message> &message)
{
    // The engine's selection is shown after every command, even an empty one; the Find box
    // selection is shown only after a command that searched.
    RTB->select(m_engine->selection().start, m_engine->selection().length);
    if (const auto findSelection = m_engine->findBoxSelection())
        RTBFind->select(findSelection->start, findSelection->length);
    // Replace is enabled only while the engine holds a hit it can replace.
    CmdReplace->setEnabled(m_engine->replaceEnabled());
    RTB->setFocus();
    if (message)
        showMessage(message->text,
            message->icon == Icon::Information ? MsgIcon::Information : MsgIcon::Exclamation);
}

void frmFindRep::showMessage(const QString &text, MsgIcon icon, bool rightToLeft)
{
    // Every message has a single OK button and the engine's title.
    MessageRequest request { text, MsgButtons::OKOnly, icon, MsgDefault::Button1,
        FindReplace::title() };
    request.rightToLeft = rightToLeft;
    m_dialogs.msgBox(request);
}

void frmFindRep::CmdFindNext_Click()
{
    // An empty box ends Find Next silently; Replace and Replace All leave that case to the engine.
    if (RTBFind->isEmpty() || RTB->isEmpty())
        return;
    syncSelectionIn();
    const auto message = m_engine->findNext();
    showResult(message);
}

void frmFindRep::CmdReplace_Click()
{
    syncSelectionIn();
    const auto message = m_engine->replace();
    showResult(message);
}

void frmFindRep::CmdRepAll_Click()
{
    syncSelectionIn();
    const auto message = m_engine->replaceAll();
    showResult(message);
}

void frmFindRep::CmdDone_Click()
{
    QString error;
    // Never through a link or anything else that took the exchange file's place meanwhile.
    if (m_loaded && !PluginExchange::write(m_exchangePath, RTB->textRTF(), &error)) {
        // A failed write shows the error and returns without ending, so the form stays open.
        showMessage(u"The document could not be saved :\r\n"_s + m_exchangePath + u"\r\n"_s + error,
            MsgIcon::Exclamation);
        return;
    }
    // This point is also reached when the load failed, in which case nothing was written.
    QCoreApplication::processEvents();
    end();
}

void frmFindRep::endRequested()
{
    // A request after the form has already ended does nothing.
    if (m_ended)
        return;
    // The host takes back only a file that changed: a write that fails leaves the document as it
    // was, and nobody is left to answer a message.
    if (m_loaded)
        PluginExchange::write(m_exchangePath, RTB->textRTF());
    end();
}

void frmFindRep::CmdCancel_Click()
{
    // Cancel ends without writing anything to the exchange file.
    QCoreApplication::processEvents();
    end();
}

void frmFindRep::closeEvent(QCloseEvent *event)
{
    // Closing the window by other means also emits endProgram once. end sets m_ended first, so its
    // own close() does not emit a second time.
    if (!m_ended) {
        m_ended = true;
        Q_EMIT endProgram();
    }
    QWidget::closeEvent(event);
}

void frmFindRep::end()
{
    if (m_ended)
        return;
    // m_ended is set before emitting and closing, so a re-entrant end or closeEvent returns at
    // once.
    m_ended = true;
    Q_EMIT endProgram();
    close();
}

void frmFindRep::CmdAbout_Click()
{
    QStringList lines {
        u"Tembar, the find and replace plug-in of Pelapad"_s,
        u"Questions and suggestions: the Pelapad project"_s,
        QString(),
        u"Version :-    "_s + QString::fromUtf16(kVersion),
        u"This plugin designed for Pelapad"_s,
    };
    // The plug-in's own program file; the exchange file lies in the data folder, not beside it.
    const QFileInfo self(pelapad::platform::programFile(u"Tembar.sdll"));
    // lastModified is invalid when the file is missing, and the date line is then left out. The C
    // locale gives English month names whatever the user's locale.
    const QDateTime written = self.lastModified();
    if (written.isValid()) {
        const QLocale c = QLocale::c();
        lines << u"Created on "_s + c.toString(written, u"MMMM dd yyyy"_s) + u" at "_s
                + c.toString(written, u"HH:mm:ss"_s);
    }
    showMessage(lines.join(u"\r\n"_s), MsgIcon::Information);
}

void frmFindRep::CmdHowtoUse_Click()
{
    const QStringList lines {
        u"Type text in the FIND BOX that you want to FIND and"_s,
        u"Type text in the REPLACE BOX that you want to REPLACE."_s,
        u"You can Change Font,Font Color,Font Size and Add Some Effects & Styles."_s,
        u"If you want to Replace Text individually Click Find Next and then Click Replace."_s,
        u"If you want to Replace Text Automatically click Replace All to replace the text."_s,
        u"Finally click Done."_s,
        QString(),
        u"Is there any problem, Click CANCEL to Exit Without Saving."_s,
    };
    // This text is shown with the right-to-left flag set, unlike the other messages.
    showMessage(lines.join(u"\r\n"_s), MsgIcon::Information, true);
}

void frmFindRep::ChkFindUsePatt_Click()
{
    const QList<QCheckBox *> boxes { ChkFindMaFont, ChkFindMaCol, ChkFindMaFontSize,
        ChkFindMaFontBold, ChkFindMaFontItal, ChkFindMaFontStritr, ChkFindMaFontUnd };
    // Turning pattern matching on checks all seven match boxes. Turning it off disables them but
    // keeps their checks, which the engine then ignores.
    const bool on = ChkFindUsePatt->isChecked();
    FramePatOpt->setEnabled(on);
    for (QCheckBox *b : boxes) {
        if (on)
            b->setChecked(true);
        b->setEnabled(on);
    }
    // The frame widens to hold the pattern options, never narrower than its own captions.
    if (on)
        FrameFindOpt->resize(
            std::max(FrameFindOpt->width(), FramePatOpt->x() + FramePatOpt->width() + px(100)),
            FrameFindOpt->height());
}

void frmFindRep::OpRepAllPat_Click()
{
    // toggled also fires for the button losing its check, so only the button turned on acts.
    if (!OpRepAllPat->isChecked())
        return;
    OpRepSelPat->setChecked(false);
    // The replace boxes keep their checks while disabled; with all patterns chosen, the engine
    // uses none of them.
    FrameRepPatOp->setEnabled(false);
    for (QCheckBox *b : FrameRepPatOp->findChildren<QCheckBox *>())
        b->setEnabled(false);
}

void frmFindRep::OpRepSelPat_Click()
{
    if (!OpRepSelPat->isChecked())
        return;
    OpRepAllPat->setChecked(false);
    FrameRepPatOp->setEnabled(true);
    for (QCheckBox *b : FrameRepPatOp->findChildren<QCheckBox *>()) {
        b->setEnabled(true);
        // Choosing selected patterns checks all seven replace boxes every time.
        b->setChecked(true);
    }
}

void frmFindRep::RTBFind_Change()
{
    // Any edit of the Find box clears Replace both in the form and in the engine, so the next
    // Replace searches first.
    const bool empty = RTBFind->isEmpty();
    CmdFindNext->setEnabled(!empty);
    CmdRepAll->setEnabled(!empty);
    CmdReplace->setEnabled(false);
    m_engine->setReplaceEnabled(false);
}

void frmFindRep::CmdSetFontFind_Click()
{
    setFont(RTBFind);
}
void frmFindRep::CmdSetFontRep_Click()
{
    setFont(RTBRep);
}
void frmFindRep::CmdSetColFind_Click()
{
    setColor(RTBFind);
}
void frmFindRep::CmdSetColRep_Click()
{
    setColor(RTBRep);
}

void frmFindRep::setColor(RichTextBox *box)
{
    const std::optional<int> color = box->selColor();
    if (!color)
        return; // mixed colours cannot be preset
    // The dialog starts on the current colour, and cancelling leaves the selection as it is.
    if (const auto chosen = m_dialogs.showColor({ *color, u"Set Color"_s, true }))
        box->setSelColor(*chosen);
}

void frmFindRep::setFont(RichTextBox *box)
{
    // Each of these getters is empty when the selection mixes values.
    const auto size = box->selFontSize();
    const auto strikethrough = box->selStrikeThru();
    const auto underline = box->selUnderline();
    const auto bold = box->selBold();
    const auto italic = box->selItalic();
    if (!size || !strikethrough || !underline || !bold || !italic)
        return; // a selection of mixed sizes or styles cannot be preset
    pelapad::platform::FontSpec initial;
    // The font name is not part of the check above, so a mixed name gives the dialog no starting
    // name.
    initial.name = box->selFontName().value_or(QString());
    initial.size = *size;
    initial.strikeThru = *strikethrough;
    initial.underline = *underline;
    initial.bold = *bold;
    initial.italic = *italic;
    initial.color = box->selColor().value_or(0);
    const auto chosen = m_dialogs.showFont({ initial, u"Set Font"_s });
    // Nothing is applied when the dialog is cancelled.
    if (!chosen)
        return;
    // The colour of the dialog's effects part is not applied.
    box->setSelFontName(chosen->name);
    box->setSelFontSize(chosen->size);
    box->setSelStrikeThru(chosen->strikeThru);
    box->setSelUnderline(chosen->underline);
    box->setSelBold(chosen->bold);
    box->setSelItalic(chosen->italic);
}

} // namespace tembar
