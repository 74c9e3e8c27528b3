#include "platform/richtext/formatrun.h"

#include "platform/color/colorref.h"
#include "platform/richtext/positionmap.h"
#include "platform/richtext/richtextmodel.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <optional>

namespace pelapad::richtext {

namespace {

// The values the run compares, read from a format by the model's own rules.
struct RunFormat
{
    QString face;
    double size = 0;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const RunFormat &) const = default;
};

RunFormat runFormatOf(const QTextCharFormat &f, const QFont &base)
{
    RunFormat r;
    const QStringList families = f.fontFamilies().toStringList();
    r.face = !families.isEmpty() && !families.first().isEmpty() ? families.first() : base.family();
    r.size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : base.pointSizeF();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        r.color = platform::ColorRef::of(f.foreground().color()).value();
    }
    r.bold = f.fontWeight() >= QFont::DemiBold;
    r.italic = f.fontItalic();
    r.underline = f.fontUnderline();
    r.strike = f.fontStrikeOut();
    return r;
}

bool bulletOf(const QTextBlock &block)
{
    return block.textList() != nullptr;
}

} // namespace

int formatRunLength(const RichTextModel &model)
{
    const QTextDocument &doc = *model.document();
    const QFont base = doc.defaultFont();
    const int start = model.selStart();
    const int total = model.textLength();

    const auto face = model.selFontName();
    const auto size = model.selFontSize();
    const auto color = model.selColor();
    const auto bold = model.selBold();
    const auto italic = model.selItalic();
    const auto underline = model.selUnderline();
    const auto strike = model.selStrikeThru();
    const auto bullet = model.selBullet();
    if (!face || !size || !color || !bold || !italic || !underline || !strike || !bullet)
        return -1; // a mixed value equals nothing, not even the caret's own
    const RunFormat first { *face, *size, *color, *bold, *italic, *underline, *strike };

    const int p = positionOf(doc, start);
    QTextCursor caret(const_cast<QTextDocument *>(&doc));
    caret.setPosition(p);
    if (!(runFormatOf(caret.charFormat(), base) == first) || bulletOf(caret.block()) != *bullet)
        return -1;
    if (start + 1 >= total)
        return 0;

    // k: the characters from the start that carry the format, paragraph breaks counting two.
    int k = 0;
    bool sawCharacter = false;
    // A start between CR and LF has its CR behind it already.
    bool crBehind = offsetOf(doc, p) < start;
    const int limit = total - start - 1;
    for (QTextBlock block = doc.findBlock(p); block.isValid() && k <= limit; block = block.next()) {
        if (block.position() > p) {
            // Past the LF of a break the selection reaches the next paragraph, bullet and all.
            if (bulletOf(block) != *bullet)
                break;
            if (!sawCharacter) {
                // Only paragraph breaks so far: the selection reads the format before its end.
                QTextCursor c(const_cast<QTextDocument *>(&doc));
                c.setPosition(p);
                c.setPosition(block.position(), QTextCursor::KeepAnchor);
                if (!(runFormatOf(c.charFormat(), base) == first))
                    break;
            }
            k += 1; // the LF
        }
        bool broke = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fragEnd = fragment.position() + fragment.length();
            if (fragEnd <= p)
                continue;
            if (!(runFormatOf(fragment.charFormat(), base) == first)) {
                broke = true;
                break;
            }
            const int from = std::max(fragment.position(), p);
            k += fragEnd - from;
            sawCharacter = true;
            if (k > limit)
                break;
        }
        if (broke || k > limit)
            break;
        if (!block.next().isValid())
            break;
        if (!crBehind)
            k += 1; // the CR: the selection still ends in this paragraph
        crBehind = false;
    }
    return std::min(k, limit);
}

} // namespace pelapad::richtext
