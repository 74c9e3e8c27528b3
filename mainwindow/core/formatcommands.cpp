/*
 * Formatting commands in two layers: helpers that act on a RichTextModel directly, and wrappers
 * that take the frame's active document, run a helper on its text and then arm the document for a
 * format refresh or a recorded change. Indent steps report back as StepResult, so the wrapper
 * decides between a beep and a refresh; toggles and alignment return the state read back from the
 * box. Command2 serves both the font and the colour dialog, chosen by Command2Tag, which
 * fontDialog and colorDialog set just before calling it. rainbow colours the selection character
 * by character from the random source held in the services.
 */
#include "mainwindow/core/formatcommands.h"

#include "mainwindow/core/framerules.h"
#include "platform/color/colorref.h"
#include "platform/context/menunames.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/text/qtcodec.h"
#include "shell/core/fontsizes.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace pelapad::mainwindow {

using richtext::RichTextModel;

// Beeps only once the indent is already past IndentStepLimit; the test comes before the step is
// added, so an indent equal to the limit still grows and the result can exceed the limit by up to
// one step.
FormatCommands::StepResult FormatCommands::moreRight(RichTextModel &box)
{
    const std::optional<int> indent = box.selIndent();
    if (!indent) // paragraphs with different indents: nothing to step from
        return StepResult::Nothing;
    if (*indent > IndentStepLimit)
        return StepResult::Beep;
    box.setSelIndent(*indent + IndentStep);
    return StepResult::Changed;
}

// An indent smaller than one step is clamped to 0 rather than going negative; only an indent of
// exactly 0 beeps.
FormatCommands::StepResult FormatCommands::moreLeft(RichTextModel &box)
{
    const std::optional<int> indent = box.selIndent();
    if (!indent)
        return StepResult::Nothing;
    if (*indent == 0)
        return StepResult::Beep;
    box.setSelIndent(std::max(0, *indent - IndentStep));
    return StepResult::Changed;
}

void FormatCommands::superscript(RichTextModel &box)
{
    // The size first: the shown raise is measured against it.
    box.setSelFontSize(8);
    box.setSelCharOffset(100);
}

// Clears any raise and sets 8 points, so it differs from normal() only in the size change.
void FormatCommands::subscript(RichTextModel &box)
{
    box.setSelCharOffset(0);
    box.setSelFontSize(8);
}

void FormatCommands::normal(RichTextModel &box)
{
    box.setSelCharOffset(0);
}

// A mixed selection (nullopt) counts as not bulleted, so the toggle turns bullets on for all of
// it; the new state is returned.
bool FormatCommands::toggleBullet(RichTextModel &box)
{
    const bool on = box.selBullet() != std::optional<bool>(true);
    box.setSelBullet(on);
    return on;
}

bool FormatCommands::toggleStrikeThru(RichTextModel &box)
{
    const bool on = box.selStrikeThru() != std::optional<bool>(true);
    box.setSelStrikeThru(on);
    return on;
}

// A mixed or unset style reads as false and is therefore set on the whole selection; the returned
// state is read back from the box after setting, not assumed.
bool FormatCommands::toggleStyle(RichTextModel &box, Style style)
{
    switch (style) {
    case Style::Bold:
        box.setSelBold(!box.selBold().value_or(false));
        return box.selBold().value_or(false);
    case Style::Italic:
        box.setSelItalic(!box.selItalic().value_or(false));
        return box.selItalic().value_or(false);
    case Style::Underline:
        box.setSelUnderline(!box.selUnderline().value_or(false));
        return box.selUnderline().value_or(false);
    }
    return false;
}

namespace {

// Round-trips the selection through RTF: decoded to a string, edited in place by scale (its return
// value is unused), encoded and pasted back over the selection. The old start and length are
// reselected only when the paste succeeded; an empty selection is left alone.
void rescaleSelection(RichTextModel &box, QString (*scale)(QString &))
{
    const int start = box.selStart();
    const int length = box.selLength();
    if (length == 0)
        return;
    QString rtf = text::decodeBytes(box.selRTF());
    scale(rtf);
    if (box.setSelRTF(text::encodeText(rtf)).ok)
        box.select(start, length);
}

} // namespace

void FormatCommands::bigger(RichTextModel &box)
{
    rescaleSelection(box, &shell::ScaleFontSizesUp);
}

void FormatCommands::smaller(RichTextModel &box)
{
    rescaleSelection(box, &shell::ScaleFontSizesDown);
}

// Slot 0 of each table is null, so valid indices start at 1; for example menu 3, index 2 gives
// "Times New Roman", while index 0, an index past the table or an unknown menu gives an empty
// string, which setFace refuses.
QString FormatCommands::fontTypeFace(int menu, int index)
{
    // The first item's caption ("a&KandyNew") does not name its face.
    static const char16_t *const kandy[] = { nullptr, u"dUderuVud", u"MenduvakWeb", u"Dadode" };
    static const char16_t *const apple[] = { nullptr, u"MenduvakApple", u"MenduvakType" };
    static const char16_t *const plain[] = { nullptr, u"Tahoma", u"Times New Roman", u"Verdana" };
    auto pick = [index](const auto &table) {
        if (index < 1 || index >= int(std::size(table)))
            return QString();
        return QString::fromUtf16(table[index]);
    };
    switch (menu) {
    case 1:
        return pick(kandy);
    case 2:
        return pick(apple);
    case 3:
        return pick(plain);
    default:
        return {};
    }
}

// Walks item 1 of menus 1, 3 and 2, then item 2 of each, then item 3, and returns entry i of the
// first menu whose face matches ignoring letter case; a mixed face (nullopt) or no match gives an
// empty string.
QString FormatCommands::checkedFontTypeItem(const std::optional<QString> &face)
{
    if (!face)
        return {};
    const std::pair<int, const menu::Name *> menus[]
        = { { 1, menu::mnu_kandynew }, { 3, menu::mnu_kandynew3 }, { 2, menu::mnu_kandynew2 } };
    for (int i = 1; i <= 3; ++i) {
        for (const auto &[number, items] : menus) {
            const QString itemFace = fontTypeFace(number, i);
            if (!itemFace.isEmpty() && itemFace.compare(*face, Qt::CaseInsensitive) == 0)
                return items[i];
        }
    }
    return {};
}

// An empty face never reaches the box; otherwise the result is the box's own success.
bool FormatCommands::setFace(RichTextModel &box, const QString &face)
{
    return !face.isEmpty() && box.setSelFontName(face);
}

// A mixed value falls back to an empty name, size 0, false or colour 0; applyFontDialog skips an
// empty name and size 0, but the false styles and colour 0 are applied as given.
platform::FontSpec FormatCommands::fontDialogPreset(const RichTextModel &box)
{
    platform::FontSpec spec;
    spec.name = box.selFontName().value_or(QString());
    spec.bold = box.selBold().value_or(false);
    spec.size = box.selFontSize().value_or(0.0);
    spec.italic = box.selItalic().value_or(false);
    spec.underline = box.selUnderline().value_or(false);
    spec.strikeThru = box.selStrikeThru().value_or(false);
    spec.color = box.selColor().value_or(0);
    return spec;
}

void FormatCommands::applyFontDialog(RichTextModel &box, const platform::FontSpec &font)
{
    // A face or size left empty in the dialog keeps the text's own.
    if (!font.name.isEmpty())
        box.setSelFontName(font.name);
    if (font.size > 0)
        box.setSelFontSize(font.size);
    box.setSelBold(font.bold);
    box.setSelItalic(font.italic);
    box.setSelUnderline(font.underline);
    box.setSelStrikeThru(font.strikeThru);
    box.setSelColor(font.color);
}

// Each channel is random() times 256, rounded and capped at 255: 0.5 gives 128, 0.999 gives 256,
// which the cap turns into 255.
int FormatCommands::randomColor(const std::function<double()> &random)
{
    auto channel = [&random] { return std::min(255, int(std::lround(random() * 256.0))); };
    const int red = channel();
    const int green = channel();
    const int blue = channel();
    return platform::ColorRef::fromRgb(red, green, blue).value();
}

bool FormatCommands::rainbow(RichTextModel &box, const std::function<double()> &random)
{
    if (box.selLength() == 0)
        return false;
    QTextDocument *document = box.document();
    const QTextCursor selection = box.cursor();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();

    // The edit scope and the cursor's edit block together make the colouring a single edit.
    RichTextModel::EditScope scope(box);
    QTextCursor edit(document);
    edit.beginEditBlock();
    // The selection read as text with CR LF breaks; p counts its characters. A character is
    // left alone when the text from one before it to it holds a CR LF: the LF itself and the
    // first character of the next line.
    int p = 0;
    QChar before2, before1;
    // The colour is drawn before the skip test, so every visited position takes three random
    // numbers whether it is coloured or not. For a selection "ab", a break, then "c": a, b and the
    // CR are coloured, the LF has no position, and c is skipped as the first character of the next
    // line.
    auto visit = [&](QChar c, int position) {
        const int color = randomColor(random);
        const bool skip = p >= 2
            && ((before2 == u'\r' && before1 == u'\n') || (before1 == u'\r' && c == u'\n'));
        if (!skip && position >= 0) {
            QTextCharFormat format;
            format.setForeground(platform::ColorRef(color).to<QColor>());
            edit.setPosition(position);
            edit.setPosition(position + 1, QTextCursor::KeepAnchor);
            edit.mergeCharFormat(format);
        }
        before2 = before1;
        before1 = c;
        ++p;
    };
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const QString text = block.text();
        const int start = block.position();
        // In the first block the walk starts at the selection start, not the block start; every
        // block stops at the selection end.
        for (int i = std::max(0, from - start); i < text.size() && start + i < to; ++i)
            visit(text.at(i), start + i);
        // A block break stands as a CR at the separator's own document position and an LF with no
        // position (-1); a break at or past the selection end ends the walk, and one before the
        // selection start is not counted.
        const int separator = start + int(text.size());
        if (separator >= to)
            break;
        if (separator >= from) {
            visit(u'\r', separator);
            visit(u'\n', -1);
        }
    }
    // The text's end counts as one more position (it draws a colour that nothing takes).
    visit(QChar(), -1);
    edit.endEditBlock();
    return true;
}

} // namespace pelapad::mainwindow

// --- on the active document --------------------------------------------------------------------

namespace pelapad::mainwindow {

FormatCommands::FormatCommands(CommandFrame &frame, const CommandServices &services)
    : m_frame(frame)
    , m_services(services)
{ }

// Focuses the text before the command runs; Beep asks the services to beep, Changed arms
// RefreshFormat, and Nothing does neither.
void FormatCommands::step(StepResult (*command)(RichTextModel &))
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    doc->focusText();
    const StepResult result = command(doc->text());
    if (result == StepResult::Beep)
        m_services.beep();
    else if (result == StepResult::Changed)
        doc->arm(DocumentHandle::Step::RefreshFormat);
}

void FormatCommands::indentRight()
{
    step(&FormatCommands::moreRight);
}

void FormatCommands::indentLeft()
{
    step(&FormatCommands::moreLeft);
}

void FormatCommands::superscript()
{
    if (const DocumentRef doc = m_frame.activeDocument())
        superscript(doc->text());
}

void FormatCommands::subscript()
{
    if (const DocumentRef doc = m_frame.activeDocument())
        subscript(doc->text());
}

void FormatCommands::normal()
{
    if (const DocumentRef doc = m_frame.activeDocument())
        normal(doc->text());
}

std::optional<bool> FormatCommands::toggleBullet()
{
    const DocumentRef doc = m_frame.activeDocument();
    return doc ? std::optional<bool>(toggleBullet(doc->text())) : std::nullopt;
}

std::optional<bool> FormatCommands::toggleStrikeThru()
{
    const DocumentRef doc = m_frame.activeDocument();
    return doc ? std::optional<bool>(toggleStrikeThru(doc->text())) : std::nullopt;
}

// RefreshFormat is armed even when setFace refused an empty face.
void FormatCommands::fontType(int menu, int index)
{
    if (const DocumentRef doc = m_frame.activeDocument()) {
        setFace(doc->text(), fontTypeFace(menu, index));
        doc->arm(DocumentHandle::Step::RefreshFormat);
    }
}

// An empty Command2Tag means the font dialog, any other value the colour dialog. The document's
// alive() is checked again after each modal dialog before its text is touched. The tag is cleared
// only after a colour is applied, so a cancelled colour dialog leaves it set.
void FormatCommands::Command2()
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    RichTextModel &text = doc->text();
    if (Command2Tag.isEmpty()) {
        if (const auto font = m_frame.presenter().showFont(fontDialogPreset(text));
            font && doc->alive())
            applyFontDialog(text, *font);
        return;
    }
    const auto color = m_frame.presenter().showColor(text.selColor().value_or(0));
    if (!color || !doc->alive())
        return;
    text.setSelColor(*color);
    Command2Tag.clear();
}

void FormatCommands::fontDialog()
{
    Command2Tag.clear();
    Command2();
}

void FormatCommands::colorDialog()
{
    Command2Tag = QStringLiteral("1");
    Command2();
}

void FormatCommands::bigger()
{
    if (const DocumentRef doc = m_frame.activeDocument()) {
        bigger(doc->text());
        doc->arm(DocumentHandle::Step::RefreshFormat);
    }
}

void FormatCommands::smaller()
{
    if (const DocumentRef doc = m_frame.activeDocument()) {
        smaller(doc->text());
        doc->arm(DocumentHandle::Step::RefreshFormat);
    }
}

void FormatCommands::rainbow()
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    if (doc->text().selLength() == 0) {
        m_frame.presenter().msgBox(selectFirstMessage(), platform::MsgButtons::OKOnly,
            platform::MsgIcon::None, QString::fromUtf16(platform::kProgramTitle));
        return;
    }
    // One edit, unseen while it runs, recorded afterwards as one undo step.
    const auto hold = doc->holdPainting();
    // The suppress flag is held for exactly the length of the edit, and RecordChange is armed only
    // after it is lowered.
    doc->setSuppressFlag(true);
    rainbow(doc->text(), m_services.random);
    doc->setSuppressFlag(false);
    doc->arm(DocumentHandle::Step::RecordChange);
}

bool FormatCommands::toggleStyle(Style style)
{
    const DocumentRef doc = m_frame.activeDocument();
    return doc && toggleStyle(doc->text(), style);
}

// Returns the alignment read back from the box, or -1 when there is no document or the read gives
// no single value.
int FormatCommands::align(int alignment)
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return -1;
    doc->text().setSelAlignment(alignment);
    return doc->text().selAlignment().value_or(-1);
}

// Each field of the predefined style is applied only when present; an unknown tag applies nothing,
// yet RecordChange is still armed.
void FormatCommands::applyStyle(const QString &tag)
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    doc->setSuppressFlag(true);
    if (const auto style = predefinedStyle(tag)) {
        RichTextModel &text = doc->text();
        if (style->fontName)
            text.setSelFontName(*style->fontName);
        if (style->fontSize)
            text.setSelFontSize(*style->fontSize);
        if (style->color)
            text.setSelColor(*style->color);
        if (style->bold)
            text.setSelBold(*style->bold);
        if (style->italic)
            text.setSelItalic(*style->italic);
        if (style->underline)
            text.setSelUnderline(*style->underline);
        if (style->indent)
            text.setSelIndent(*style->indent);
    }
    doc->setSuppressFlag(false);
    doc->arm(DocumentHandle::Step::RecordChange);
}

// Unlike fontType, the face goes to the box as given, even when empty.
void FormatCommands::applyFace(const QString &face)
{
    if (const DocumentRef doc = m_frame.activeDocument()) {
        doc->text().setSelFontName(face);
        doc->arm(DocumentHandle::Step::RefreshFormat);
    }
}

} // namespace pelapad::mainwindow
