/*
 * Wraps a QTextDocument as the rich-text control's state, giving its properties in text offsets
 * where each paragraph break counts as the "\r\n" that text() writes. The cursor in use is the
 * attached view's when there is one and the model's own otherwise, so every read and write goes
 * through cursor() and setCursor(). Edits run inside nested EditScopes: the outermost scope that
 * names a step opens one edit block, so each action is one undo step, and a typing step can join
 * the one before it. Only the outermost scope's end raises Change (at most once) and then
 * SelChange. Document change signals keep the kept RTF length and the line-count mark current, and
 * undo and redo alternate as one level.
 */
#include "platform/richtext/richtextmodel.h"

#include "platform/color/colorref.h"
#include "platform/find/textsearch.h"

#include "platform/richtext/pagelayout_p.h"
#include "platform/richtext/positionmap.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/writtensize.h"
#include "platform/text/qtcodec.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <cmath>

namespace pelapad::richtext {

namespace {

// How every face of a document is drawn: the face draws each character it has a glyph for, and
// one it lacks comes from another installed face (Qt's font merging), so text in any script shows
// in any face. A legacy face has its glyphs at the 8-bit codes it uses, and a face that is not
// installed is drawn by the one face that stands in for it (Qt borrows nothing for a control
// code), so no code of theirs is drawn from another font. Merging is never turned off: for such
// a font Qt keeps the first font it loads for one script as the font of every script, in every
// document of the process, and a face's English turns to boxes after its Sinhala.
QFont drawnWithFallback(QFont font)
{
    // Clears only the NoFontMerging bit and keeps every other style-strategy bit the font already
    // has.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~QFont::NoFontMerging));
    return font;
}

using rtf::CharOffsetProperty;

// A palette reference maps only the six indices listed to roles of the application palette, read
// at each call; any other index, and any reference that is neither a palette entry nor RGB, gives
// nullopt, which the setters treat as an invalid value.
std::optional<QColor> colorOf(int colorRef)
{
    const platform::ColorRef ref(colorRef);
    if (ref.isPaletteEntry()) {
        // Forms store "the colour of button text" and the like this way.
        const QPalette palette = QGuiApplication::palette();
        switch (ref.paletteIndex()) {
        case 0x05:
            return palette.color(QPalette::Base);
        case 0x08:
            return palette.color(QPalette::Text);
        case 0x0D:
            return palette.color(QPalette::Highlight);
        case 0x0E:
            return palette.color(QPalette::HighlightedText);
        case 0x0F:
            return palette.color(QPalette::Button);
        case 0x12:
            return palette.color(QPalette::ButtonText);
        default:
            return std::nullopt;
        }
    }
    if (!ref.isRgb())
        return std::nullopt;
    return ref.to<QColor>();
}

QString normalizedBreaks(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    out.replace(QLatin1Char('\v'), QChar::LineSeparator);
    return out;
}

// Indents are stored as the RTF codec reads them.
int toTwips(double pixels)
{
    return rtf::pixelsToTwips(pixels);
}

double indentPixels(int twips)
{
    return rtf::twipsToPixels(twips);
}

} // namespace

// ---------------------------------------------------------------------------------------------

RichTextModel::RichTextModel(QObject *parent)
    : QObject(parent)
    , m_document(new QTextDocument(this))
    , m_cursor(m_document)
    , m_written(std::make_unique<rtf::WrittenSize>(*m_document))
{
    // With no margin the text starts at the document's edge, so the wrap width and pixel positions
    // are measured from there.
    m_document->setDocumentMargin(0);
    m_document->setDefaultFont(drawnWithFallback(m_document->defaultFont()));
    // No layout until lines are asked for or a view shows the document: a hidden box that only
    // loads and reads RTF would otherwise lay out every paragraph for nothing. contentsChanged
    // comes with or without a layout; contentsChange, which says where, only with one.
    connect(m_document, &QTextDocument::contentsChanged, this, &RichTextModel::onContentsChanged);
    // contentsChange carries the position and sizes of a change, which the kept RTF length and the
    // line-count mark need.
    connect(m_document, &QTextDocument::contentsChange, this, &RichTextModel::onContentsChange);
    // endUndoStep reads this flag to tell whether a step that opened a block of its own left a
    // command on the undo stack.
    connect(m_document, &QTextDocument::undoCommandAdded, this, [this] { m_stepAddedUndo = true; });
    connect(
        m_document, &QTextDocument::documentLayoutChanged, this, [this] { m_hasLayout = true; });
    // Connected after onContentsChanged, so it runs after it; onContentsChange has already set
    // m_changeSeen when the change said where, and the flag is cleared for the next change.
    connect(m_document, &QTextDocument::contentsChanged, this, [this] {
        // A change that did not say where (no layout yet) leaves the kept RTF length unknown.
        if (!m_changeSeen)
            m_written->invalidate();
        m_changeSeen = false;
    });
}

RichTextModel::~RichTextModel() = default;

// Pairs beginEdit with endEdit, so the nesting depth stays balanced even when a method returns
// early.
RichTextModel::EditScope::EditScope(RichTextModel &model, Step step)
    : m_model(model)
{
    m_model.beginEdit(step);
}

RichTextModel::EditScope::~EditScope()
{
    m_model.endEdit();
}

void RichTextModel::beginEdit(EditScope::Step step)
{
    // Every scope counts towards the depth, but only the outermost scope that names a step opens
    // an edit block; a step scope nested inside another joins the outer step, and Step::None
    // scopes (setText, undo) open none.
    ++m_depth;
    if (step == EditScope::Step::None || m_stepDepth > 0)
        return;
    // QTextDocument merges an edit into the undo command before it when the two touch; an edit
    // block per step keeps one action apart from the next, and typing joins on explicitly.
    const bool join = step == EditScope::Step::Typing && m_typingOpen
        && m_typingRevision == m_revision && !cursor().hasSelection()
        && cursor().position() == m_typingEnd;
    // Any step that is not typing ends the current typing run.
    m_stepIsTyping = step == EditScope::Step::Typing;
    if (!m_stepIsTyping)
        m_typingOpen = false;
    // endEdit closes the step when the depth falls back to this value, that is, at the scope that
    // opened it.
    m_stepDepth = m_depth;
    m_stepJoined = join;
    // The count and caret are kept so that a joined step can tell afterwards whether it changed
    // anything.
    m_stepCharacters = m_document->characterCount();
    m_stepPosition = cursor().position();
    m_stepAddedUndo = false;
    m_step = cursor();
    if (join)
        m_step.joinPreviousEditBlock();
    else
        m_step.beginEditBlock();
}

void RichTextModel::endUndoStep()
{
    m_stepDepth = 0;
    // Closing a block reports a change even when nothing happened inside; whether something
    // did shows in the undo stack (typing that joins on only adds characters or moves on).
    m_stepSawContents = false;
    // While this is set, onContentsChanged only notes that contents changed; it neither counts a
    // revision nor raises Change.
    m_closingStep = true;
    m_step.endEditBlock();
    m_closingStep = false;
    m_step = QTextCursor();
    bool changed = m_stepSawContents;
    // With undo enabled, a joined step counts as a change only if the character count or the caret
    // moved, and a step of its own only if it added an undo command; with undo off, the report
    // from closing the block is taken as it is.
    if (changed && m_document->isUndoRedoEnabled()) {
        changed = m_stepJoined ? (m_document->characterCount() != m_stepCharacters
                      || cursor().position() != m_stepPosition)
                               : m_stepAddedUndo;
    }
    if (changed)
        onContentsChanged(); // still inside the scope: one Change when it ends
    // The run is recorded after the revision bump, so the next typing joins only if no other
    // change comes in between.
    if (m_stepIsTyping && changed) {
        m_typingOpen = true;
        m_typingRevision = m_revision;
        m_typingEnd = cursor().position();
    }
}

void RichTextModel::endEdit()
{
    // m_stepDepth is zero when no step is open, and the depth is at least one here, so a scope
    // without a step never closes one.
    if (m_depth == m_stepDepth)
        endUndoStep();
    if (--m_depth > 0)
        return;
    // At most one Change per outermost scope, however many edits it held, and then one SelChange
    // check.
    if (m_pendingChange) {
        m_pendingChange = false;
        Q_EMIT Change();
    }
    selectionMayHaveChanged();
}

// Lowers the line-count mark to the start of the paragraph holding the change: an edit at 500 in a
// paragraph starting at 480, with the mark at 2000, sets it to 480.
void RichTextModel::onContentsChange(int position, int removed, int added)
{
    m_written->changed(position, removed, added);
    m_changeSeen = true;
    m_linesValidTo = std::min(m_linesValidTo, m_document->findBlock(position).position());
}

void RichTextModel::onContentsChanged()
{
    if (m_closingStep) {
        m_stepSawContents = true;
        return;
    }
    // Every change that is not part of an undo ends the undo/redo alternation, so the next undo
    // undoes again instead of redoing.
    ++m_revision;
    if (!m_undoing)
        m_lastWasUndo = false;
    if (m_depth > 0) {
        m_pendingChange = true;
        return;
    }
    Q_EMIT Change();
    selectionMayHaveChanged();
}

// Inside a scope the check is left to endEdit; SelChange is raised only when anchor or caret
// differ from the last values it reported.
void RichTextModel::selectionMayHaveChanged()
{
    if (m_depth > 0)
        return;
    const QTextCursor c = cursor();
    if (c.anchor() == m_lastAnchor && c.position() == m_lastPosition)
        return;
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
    // A selection, or a caret that is not where typing ended, ends the typing run so that the next
    // key starts a new undo step.
    if (c.hasSelection() || c.position() != m_typingEnd)
        m_typingOpen = false; // a caret move ends the typing
    Q_EMIT SelChange();
}

QTextCursor RichTextModel::cursor() const
{
    return m_view ? m_view->viewCursor() : m_cursor;
}

void RichTextModel::setCursor(const QTextCursor &cursor)
{
    if (m_view)
        m_view->setViewCursor(cursor);
    else
        m_cursor = cursor;
    selectionMayHaveChanged();
}

void RichTextModel::setView(ModelView *view)
{
    // The current cursor is carried across in both directions, so the selection survives attaching
    // and detaching a view.
    if (m_view == view)
        return;
    const QTextCursor current = cursor();
    m_view = view;
    m_cursor = current;
    if (m_view) {
        m_view->setViewCursor(current);
        m_view->viewSettingsChanged();
    } else {
        // While a view was attached it set the wrap width, so the model's own margin is applied to
        // the document again.
        setRightMargin(m_rightMargin); // the wrap width is the model's own again
    }
}

double RichTextModel::dpiX()
{
    // Without a screen, 96 dots per inch is used.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchX();
    return 96.0;
}

double RichTextModel::dpiY()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}

// --- whole text ------------------------------------------------------------------------------

QString RichTextModel::text() const
{
    QString out;
    out.reserve(textLength());
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (block != m_document->begin())
            out += QLatin1String("\r\n");
        out += blockText(block);
    }
    return out;
}

void RichTextModel::setText(const QString &text)
{
    // Step::None leaves this out of undo: the inner edit block makes the replacement one change,
    // the stacks are cleared afterwards so nothing undoes past it, and the first paragraph's
    // formats are reset so the new text inherits none of them.
    EditScope scope(*this, EditScope::Step::None); // no undo: the history starts here
    QTextCursor c(m_document);
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    c.setBlockFormat(QTextBlockFormat());
    c.setBlockCharFormat(QTextCharFormat());
    c.insertText(normalizedBreaks(text), QTextCharFormat());
    c.endEditBlock();
    m_document->clearUndoRedoStacks();
    c.setPosition(0);
    setCursor(c);
}

int RichTextModel::textLength() const
{
    return pelapad::richtext::textLength(*m_document);
}

bool RichTextModel::isEmpty() const
{
    return pelapad::richtext::isEmpty(*m_document);
}

// --- selection -------------------------------------------------------------------------------

int RichTextModel::selStart() const
{
    // Document positions are turned into control offsets by offsetOf before they are returned.
    return offsetOf(*m_document, cursor().selectionStart());
}

int RichTextModel::selLength() const
{
    const QTextCursor c = cursor();
    if (!c.hasSelection())
        return 0;
    return offsetOf(*m_document, c.selectionEnd()) - offsetOf(*m_document, c.selectionStart());
}

bool RichTextModel::select(int start, int length)
{
    const int total = textLength();
    // Start may equal the length (caret at the end); length is checked against total - start so
    // that start + length cannot overflow. With 10 characters, select(10, 0) puts the caret at the
    // end and select(8, 3) fails.
    if (start < 0 || length < 0 || start > total || length > total - start)
        return false;
    QTextCursor c = cursor();
    c.setPosition(positionOf(*m_document, start));
    if (length > 0)
        c.setPosition(positionOf(*m_document, start + length), QTextCursor::KeepAnchor);
    setCursor(c);
    return true;
}

bool RichTextModel::setSelStart(int start)
{
    return select(start, 0);
}

bool RichTextModel::setSelLength(int length)
{
    return select(selStart(), length);
}

QString RichTextModel::selText() const
{
    const QTextCursor c = cursor();
    return textOf(*m_document, c.selectionStart(), c.selectionEnd());
}

// The format of the character at document position p (the insertion format at a paragraph end).
static QTextCharFormat formatAt(const QTextDocument &document, int p)
{
    // A cursor reports the format of the character before it, so the probe steps forward one
    // character to read the one at p.
    QTextCursor probe(const_cast<QTextDocument *>(&document));
    probe.setPosition(p);
    if (!probe.atBlockEnd())
        probe.movePosition(QTextCursor::NextCharacter);
    return probe.charFormat();
}

void RichTextModel::setSelText(const QString &text)
{
    EditScope scope(*this);
    QTextCursor c = cursor();
    const QString normalized = normalizedBreaks(text);
    // A replacement takes the format of the first replaced character; plain insertion at the caret
    // uses the cursor's own format.
    if (c.hasSelection()) {
        const QTextCharFormat format = formatAt(*m_document, c.selectionStart());
        c.insertText(normalized, format);
    } else {
        c.insertText(normalized);
    }
    c.clearSelection();
    setCursor(c);
}

// --- character format ------------------------------------------------------------------------

QString RichTextModel::faceOf(const QTextCharFormat &format) const
{
    // An empty or missing family list stands for the document's default face.
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return m_document->defaultFont().family();
}

double RichTextModel::sizeOf(const QTextCharFormat &format) const
{
    if (format.hasProperty(QTextFormat::FontPointSize))
        return format.fontPointSize();
    return m_document->defaultFont().pointSizeF();
}

template <typename F>
auto RichTextModel::charValue(F get) const -> std::optional<decltype(get(QTextCharFormat()))>
{
    using T = decltype(get(QTextCharFormat()));
    const QTextCursor c = cursor();
    // With no selection the answer is the caret's insertion format.
    if (!c.hasSelection())
        return get(c.charFormat());
    const int from = c.selectionStart();
    const int to = c.selectionEnd();
    std::optional<T> value;
    for (QTextBlock block = m_document->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments ending at or before the selection start are skipped, and one starting at
            // or after its end finishes that paragraph; the first difference returns nullopt, the
            // answer for a mixed selection.
            if (fragment.position() + fragment.length() <= from)
                continue;
            if (fragment.position() >= to)
                break;
            T v = get(fragment.charFormat());
            if (!value)
                value = std::move(v);
            else if (!(*value == v))
                return std::nullopt;
        }
    }
    // Paragraph separators belong to no fragment, so a selection of only breaks finds no values.
    if (!value) // only paragraph breaks are selected
        return get(c.charFormat());
    return value;
}

void RichTextModel::mergeSelFormat(const QTextCharFormat &format)
{
    EditScope scope(*this);
    QTextCursor c = cursor();
    // Only the properties set in format change; the cursor is set back so that its insertion
    // format reaches the view as well.
    c.mergeCharFormat(format);
    setCursor(c);
}

std::optional<QString> RichTextModel::selFontName() const
{
    return charValue([this](const QTextCharFormat &f) { return faceOf(f); });
}

bool RichTextModel::setSelFontName(const QString &face)
{
    if (face.isEmpty())
        return false;
    QTextCharFormat format;
    format.setFontFamilies(QStringList { face });
    mergeSelFormat(format);
    return true;
}

std::optional<double> RichTextModel::selFontSize() const
{
    return charValue([this](const QTextCharFormat &f) { return sizeOf(f); });
}

bool RichTextModel::setSelFontSize(double points)
{
    // Sizes must lie in (0, 1638]; the negated comparison also refuses NaN.
    if (!(points > 0.0) || points > 1638.0)
        return false;
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeSelFormat(format);
    return true;
}

std::optional<int> RichTextModel::selColor() const
{
    return charValue([](const QTextCharFormat &f) {
        // A format without a foreground brush, or with NoBrush, reports colour reference 0.
        if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
            return 0;
        return platform::ColorRef::of(f.foreground().color()).value();
    });
}

bool RichTextModel::setSelColor(int colorRef)
{
    const std::optional<QColor> color = colorOf(colorRef);
    if (!color)
        return false;
    QTextCharFormat format;
    format.setForeground(*color);
    mergeSelFormat(format);
    return true;
}

std::optional<bool> RichTextModel::selBold() const
{
    // Any weight from DemiBold up counts as bold; the setter writes only Bold or Normal.
    return charValue([](const QTextCharFormat &f) { return f.fontWeight() >= QFont::DemiBold; });
}

void RichTextModel::setSelBold(bool on)
{
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelFormat(format);
}

std::optional<bool> RichTextModel::selItalic() const
{
    return charValue([](const QTextCharFormat &f) { return f.fontItalic(); });
}

void RichTextModel::setSelItalic(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    mergeSelFormat(format);
}

std::optional<bool> RichTextModel::selUnderline() const
{
    return charValue([](const QTextCharFormat &f) { return f.fontUnderline(); });
}

void RichTextModel::setSelUnderline(bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    mergeSelFormat(format);
}

std::optional<bool> RichTextModel::selStrikeThru() const
{
    return charValue([](const QTextCharFormat &f) { return f.fontStrikeOut(); });
}

void RichTextModel::setSelStrikeThru(bool on)
{
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    mergeSelFormat(format);
}

std::optional<int> RichTextModel::selCharOffset() const
{
    return charValue([this](const QTextCharFormat &f) {
        // The stored twips are preferred because they round-trip exactly; otherwise the percentage
        // baseline is converted: 33 percent at 12 points gives 33 × 12 × 20 / 100 = 79.2, so 79
        // twips.
        if (f.hasProperty(CharOffsetProperty))
            return f.intProperty(CharOffsetProperty);
        if (f.hasProperty(QTextFormat::TextBaselineOffset))
            return int(std::lround(f.baselineOffset() * sizeOf(f) * 20.0 / 100.0));
        return 0;
    });
}

bool RichTextModel::setSelCharOffset(int twips)
{
    // The range of a signed 16-bit value.
    if (twips < -32768 || twips > 32767)
        return false;
    // A mixed selection has no size, so the default font's size is used instead.
    const double size = selFontSize().value_or(m_document->defaultFont().pointSizeF());
    QTextCharFormat format;
    format.setProperty(CharOffsetProperty, twips);
    // Shown as a share of the font size, which is how Qt places a raised baseline.
    format.setBaselineOffset(size > 0 ? twips * 100.0 / (size * 20.0) : 0.0);
    mergeSelFormat(format);
    return true;
}

// --- paragraph format ------------------------------------------------------------------------

template <typename F>
auto RichTextModel::blockValue(F get) const -> std::optional<decltype(get(QTextBlock()))>
{
    // Walks from the paragraph of the selection start to that of its end inclusive; with no
    // selection that is just the caret's paragraph.
    const QTextCursor c = cursor();
    const QTextBlock last = m_document->findBlock(c.selectionEnd());
    std::optional<decltype(get(QTextBlock()))> value;
    for (QTextBlock block = m_document->findBlock(c.selectionStart()); block.isValid();
         block = block.next()) {
        auto v = get(block);
        if (!value)
            value = v;
        else if (!(*value == v))
            return std::nullopt;
        if (block == last)
            break;
    }
    return value;
}

template <typename F> void RichTextModel::changeBlocks(F change)
{
    // The step scope makes all the paragraphs one undo step; the cursor moves to each paragraph's
    // start so that a block change applies to that paragraph only.
    EditScope scope(*this);
    const QTextCursor c = cursor();
    const QTextBlock last = m_document->findBlock(c.selectionEnd());
    QTextCursor edit(m_document);
    edit.beginEditBlock();
    for (QTextBlock block = m_document->findBlock(c.selectionStart()); block.isValid();
         block = block.next()) {
        edit.setPosition(block.position());
        change(block, edit);
        if (block == last)
            break;
    }
    edit.endEditBlock();
}

std::optional<int> RichTextModel::selAlignment() const
{
    return blockValue([](const QTextBlock &b) { return rtf::alignmentNumber(b.blockFormat()); });
}

bool RichTextModel::setSelAlignment(int alignment)
{
    // Numbers 0 to 3 are translated by the RTF codec; merging on the cursor changes every
    // paragraph the selection touches.
    if (alignment < 0 || alignment > 3)
        return false;
    EditScope scope(*this);
    QTextCursor c = cursor();
    QTextBlockFormat format;
    format.setAlignment(rtf::alignmentOfNumber(alignment));
    c.mergeBlockFormat(format);
    return true;
}

std::optional<bool> RichTextModel::selBullet() const
{
    return blockValue([](const QTextBlock &b) { return b.textList() != nullptr; });
}

void RichTextModel::setSelBullet(bool on)
{
    if (!on) {
        // Turning bullets on skips paragraphs already in a list, so their list formats stay as
        // they are.
        changeBlocks([](QTextBlock &block, QTextCursor &) { rtf::removeBullet(block); });
        return;
    }
    EditScope scope(*this);
    QTextCursor c = cursor();
    c.beginEditBlock();
    const QTextBlock last = m_document->findBlock(c.selectionEnd());
    for (QTextBlock block = m_document->findBlock(c.selectionStart()); block.isValid();
         block = block.next()) {
        if (!block.textList()) {
            QTextCursor at(block);
            rtf::setBullet(at);
        }
        if (block == last)
            break;
    }
    c.endEditBlock();
}

std::optional<int> RichTextModel::selIndent() const
{
    return blockValue([](const QTextBlock &b) {
        const QTextBlockFormat f = b.blockFormat();
        // The first-line indent is the left margin plus the text indent; the hanging indent is the
        // negated text indent. A left margin of 720 twips with a text indent of -360 gives an
        // indent of 360 and a hanging indent of 360.
        return toTwips(f.leftMargin() + f.textIndent());
    });
}

std::optional<int> RichTextModel::selHangingIndent() const
{
    return blockValue([](const QTextBlock &b) { return toTwips(-b.blockFormat().textIndent()); });
}

std::optional<int> RichTextModel::selRightIndent() const
{
    return blockValue([](const QTextBlock &b) { return toTwips(b.blockFormat().rightMargin()); });
}

// Each paragraph is rebuilt with left margin first + rest and text indent -rest, so the first line
// starts at first and the lines after it at first + rest; a value not given keeps that paragraph's
// own. Indent 360 with hanging 360 gives a margin of 720 and a text indent of -360.
void RichTextModel::setLeftAndFirst(std::optional<int> indent, std::optional<int> hanging)
{
    changeBlocks([&](QTextBlock &block, QTextCursor &edit) {
        const QTextBlockFormat current = block.blockFormat();
        const int oldHanging = toTwips(-current.textIndent());
        const int oldIndent = toTwips(current.leftMargin() + current.textIndent());
        const int first = indent.value_or(oldIndent);
        const int rest = hanging.value_or(oldHanging);
        QTextBlockFormat format;
        format.setLeftMargin(indentPixels(first + rest));
        format.setTextIndent(indentPixels(-rest));
        edit.mergeBlockFormat(format);
    });
}

bool RichTextModel::setSelIndent(int twips)
{
    if (std::abs(twips) > 31680) // 22 inches, as far as a page goes
        return false;
    setLeftAndFirst(twips, std::nullopt);
    return true;
}

bool RichTextModel::setSelHangingIndent(int twips)
{
    if (std::abs(twips) > 31680)
        return false;
    setLeftAndFirst(std::nullopt, twips);
    return true;
}

bool RichTextModel::setSelRightIndent(int twips)
{
    if (std::abs(twips) > 31680)
        return false;
    EditScope scope(*this);
    QTextCursor c = cursor();
    QTextBlockFormat format;
    format.setRightMargin(indentPixels(twips));
    c.mergeBlockFormat(format);
    return true;
}

// --- the control -------------------------------------------------------------------------------

bool RichTextModel::setRightMargin(int twips)
{
    // Allowed range 0 to 63360 twips; 0 turns off wrapping at a fixed width (a text width of -1
    // when no view is attached).
    if (twips < 0 || twips > 31680 * 2)
        return false;
    m_rightMargin = twips;
    if (m_view)
        m_view->viewSettingsChanged();
    else
        m_document->setTextWidth(twips > 0 ? twipsToPixels(twips) : -1);
    return true;
}

bool RichTextModel::setBackColor(int colorRef)
{
    // Only references that map to a colour are kept; the view redraws from backQColor().
    if (!colorOf(colorRef))
        return false;
    m_backColor = colorRef;
    if (m_view)
        m_view->viewSettingsChanged();
    return true;
}

QColor RichTextModel::backQColor() const
{
    // White is used when the stored reference maps to no colour.
    return colorOf(m_backColor).value_or(QColor(Qt::white));
}

QFont RichTextModel::baseFont() const
{
    return m_document->defaultFont();
}

QString RichTextModel::fontName() const
{
    return m_document->defaultFont().family();
}

void RichTextModel::setBaseFont(const QFont &font)
{
    m_document->setDefaultFont(drawnWithFallback(font));
    // All line counts are dropped, and the revision bump keeps a typing run from joining across
    // the font change; no Change is raised.
    m_linesValidTo = 0; // other glyphs, other line breaks
    ++m_revision;
    if (m_view)
        m_view->viewSettingsChanged();
}

void RichTextModel::setFontName(const QString &face)
{
    if (face.isEmpty())
        return;
    QFont f = m_document->defaultFont();
    f.setFamilies(QStringList { face });
    setBaseFont(f);
}

double RichTextModel::fontSize() const
{
    return m_document->defaultFont().pointSizeF();
}

bool RichTextModel::setFontSize(double points)
{
    if (!(points > 0.0) || points > 1638.0)
        return false;
    QFont f = m_document->defaultFont();
    f.setPointSizeF(points);
    setBaseFont(f);
    return true;
}

// --- search ----------------------------------------------------------------------------------

namespace {

// The codes are glyphs of legacy fonts, so only blanks and breaks delimit words.
bool isDelimiter(QChar c)
{
    return find::isRichTextDelimiter(c);
}

} // namespace

int RichTextModel::find(const QString &what, int start, int end, int options)
{
    const int total = textLength();
    // The case-insensitive search lowers both needle and text with lowerCodes; an end outside 0 to
    // the length means the end of the text; a hit is selected and its offset returned, otherwise
    // -1.
    if (what.isEmpty() || start < 0 || start > total)
        return -1;
    if (end < 0 || end > total)
        end = total;
    if (end - start < what.size())
        return -1;
    const bool matchCase = options & FindMatchCase;
    const bool wholeWord = options & FindWholeWord;
    const QString needle = matchCase ? what : text::lowerCodes(what);
    const qsizetype n = needle.size();

    // The haystack grows paragraph by paragraph from the paragraph of start, so that a hit near
    // start costs little; it begins at that paragraph so that the character before start is known.
    QTextBlock block = m_document->findBlock(positionOf(*m_document, start));
    // Offsets count each break as two characters and positions as one, so adding the paragraph
    // number turns a position into an offset: paragraph 2 at position 10 starts at offset 12.
    // Index i of hay is offset base + i.
    const int base = block.position() + block.blockNumber();
    const qsizetype limit = end - base; // a hit must end at or before this index
    QString hay;
    qsizetype from = start - base;
    bool complete = false;
    while (true) {
        // Reads past limit by one character so that whole-word matching can see the character
        // after a hit ending at end, and otherwise about 64K past the point searched to.
        const qsizetype want = std::min<qsizetype>(limit + 1, from + n + 65536);
        while (!complete && hay.size() < want) {
            const QString piece = blockText(block);
            hay += matchCase ? piece : text::lowerCodes(piece);
            block = block.next();
            if (!block.isValid())
                complete = true;
            else
                hay += QLatin1String("\r\n");
        }
        const bool haveAll = complete || hay.size() > limit;
        while (true) {
            const qsizetype hit = hay.indexOf(needle, from);
            if (hit < 0 || hit + n > limit) {
                if (haveAll)
                    return -1;
                // No hit in what has been read: the search resumes n characters before the end of
                // it, so a match crossing the boundary of the next read is still found.
                from = std::max<qsizetype>(from, hay.size() - n);
                break;
            }
            // A hit touching the end of what has been read cannot be checked against the next
            // character, so more is read and the search resumes at the hit.
            if (!haveAll && hit + n >= hay.size()) {
                from = hit; // the character after the hit is not read yet
                break;
            }
            // hay begins at a paragraph start, so hit 0 has no character before it and counts as a
            // boundary, as does the very end of the text; the breaks joined in as "\r\n" also let
            // a needle match across paragraphs.
            if (wholeWord
                && ((hit > 0 && !isDelimiter(hay.at(hit - 1)))
                    || (hit + n < hay.size() && !isDelimiter(hay.at(hit + n))))) {
                from = hit + 1;
                continue;
            }
            const int offset = int(base + hit);
            select(offset, int(n));
            return offset;
        }
    }
}

// --- lines -----------------------------------------------------------------------------------

// The layout knows the lines of each paragraph; the paragraphs' line counts are copied into
// the document so that line numbers answer by binary search. Counts are valid before
// m_linesValidTo; an edit lowers the mark, a new wrap width drops it.
void RichTextModel::syncLinesThrough(const QTextBlock &target) const
{
    QAbstractTextDocumentLayout *layout = m_document->documentLayout();
    const qreal width = m_document->pageSize().width();
    // A new wrap width changes every paragraph's lines, so all counts are dropped.
    if (width != m_linesWidth) {
        m_linesWidth = width;
        m_linesValidTo = 0;
    }
    if (!target.isValid() || target.position() < m_linesValidTo)
        return;
    // Asking for this rectangle makes the layout lay out every paragraph up to the target.
    layout->blockBoundingRect(target); // lays out everything up to target
    for (QTextBlock block = m_document->findBlock(m_linesValidTo); block.isValid();
         block = block.next()) {
        const QTextLayout *tl = block.layout();
        // An empty or not yet laid-out paragraph counts as one line; the counts are stored on the
        // blocks, so firstLineNumber() and findBlockByLineNumber() use them.
        const int lines = tl && tl->lineCount() > 0 ? tl->lineCount() : 1;
        if (block.lineCount() != lines)
            const_cast<QTextBlock &>(block).setLineCount(lines);
        if (block == target)
            break;
    }
    m_linesValidTo = target.position() + target.length();
}

int RichTextModel::getLineFromChar(int offset) const
{
    const int position = positionOf(*m_document, std::clamp(offset, 0, textLength()));
    const QTextBlock block = m_document->findBlock(position);
    syncLinesThrough(block);
    int inBlock = 0;
    if (const QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine line = layout->lineForTextPosition(position - block.position());
        // A position past the paragraph's last line, where lineForTextPosition gives no line, is
        // counted on the last line.
        inBlock = line.isValid() ? line.lineNumber() : layout->lineCount() - 1;
    }
    return block.firstLineNumber() + inBlock;
}

int RichTextModel::lineIndex(int line) const
{
    if (line < 0)
        return -1;
    QTextBlock block = m_document->findBlockByLineNumber(line);
    // Line numbers are exact only where the layout has been; lay out and look again.
    for (int i = 0; i < 8 && block.isValid(); ++i) {
        syncLinesThrough(block);
        const QTextBlock again = m_document->findBlockByLineNumber(line);
        if (again == block)
            break;
        block = again;
    }
    if (!block.isValid())
        return -1;
    const int inBlock = line - block.firstLineNumber();
    int textStart = 0;
    if (const QTextLayout *layout = block.layout(); layout && inBlock < layout->lineCount())
        textStart = layout->lineAt(inBlock).textStart();
    else if (inBlock > 0)
        return -1;
    return offsetOf(*m_document, block.position() + textStart);
}

int RichTextModel::lineCount() const
{
    syncLinesThrough(m_document->lastBlock());
    return m_document->lineCount();
}

// --- undo ------------------------------------------------------------------------------------

bool RichTextModel::canUndo() const
{
    // Undo is a single level: right after an undo, undoing again means redoing the undone step.
    return m_lastWasUndo ? m_document->isRedoAvailable() : m_document->isUndoAvailable();
}

void RichTextModel::undo()
{
    // Step::None opens no edit block, so the undo itself adds nothing to the stack; m_undoing
    // keeps onContentsChanged from clearing m_lastWasUndo while the document replays the step.
    EditScope scope(*this, EditScope::Step::None);
    QTextCursor c = cursor();
    m_undoing = true;
    if (m_lastWasUndo && m_document->isRedoAvailable()) {
        m_document->redo(&c);
        m_lastWasUndo = false;
    } else if (m_document->isUndoAvailable()) {
        m_document->undo(&c);
        m_lastWasUndo = true;
    }
    m_undoing = false;
    // The caret goes where the undo or redo left the cursor.
    setCursor(c);
}

} // namespace pelapad::richtext
