/*
 * Reads rich text and, in mark-up text, escapes each "<" or "&" that what follows it in the
 * document would make a tag or a character reference, then writes the rich text back. One
 * MarkupWatch reads every character in document order, so a mark is judged across fragments, faces
 * and paragraphs. Each settled mark is kept and replaced at the end.
 */
#include "web/core/pagetext.h"

#include "platform/rtf/rtf.h"
#include "web/core/htmlexport.h"
#include "web/core/pagemarkup.h"
#include "web/core/sinhalafaces.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <vector>

namespace pelapad::web {

namespace {

// The mark's document position, its reference, and its format, which the reference keeps.
struct Mark
{
    int position = 0;
    QString reference;
    QTextCharFormat format;
};

} // namespace

QByteArray pageTextKeptText(const QByteArray &rtf)
{
    QTextDocument document;
    if (!rtf::readDocument(rtf, document).ok)
        return rtf;
    const QString defaultFace = document.defaultFont().family();
    QHash<QString, bool> sinhalaFaces;
    MarkupWatch watch;
    Mark watched;
    std::vector<Mark> marks;
    const auto next = [&](char32_t held) {
        const std::string_view reference = markReference(watch.next(held));
        if (!reference.empty()) {
            marks.push_back(watched);
            marks.back().reference
                = QString::fromLatin1(reference.data(), qsizetype(reference.size()));
        }
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QStringList families = format.fontFamilies().toStringList();
            const QString face
                = families.isEmpty() || families.first().isEmpty() ? defaultFace : families.first();
            // Each face name goes to isSinhalaFace once, then comes from the cache.
            const bool markup = textIsMarkup(format, face, [&](const QString &name) {
                auto known = sinhalaFaces.constFind(name);
                if (known == sinhalaFaces.cend())
                    known = sinhalaFaces.insert(name, isSinhalaFace(name));
                return *known;
            });
            const QString text = fragment.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                // Judged as its byte, as the built-in import judges a page's characters; a
                // symbol code at "<" is a glyph the export escapes itself.
                const char32_t held = publishedCharacter(text[i].unicode());
                // Fed before a new watch starts, so a mark this character settles is still the one
                // in watched.
                next(held);
                if (opensMarkup(text[i].unicode(), markup)) {
                    watched = { fragment.position() + int(i), QString(), format };
                    watch.watch(held);
                }
            }
        }
        if (block.next().isValid())
            next(U'\u2029');
    }
    if (marks.empty())
        return rtf;
    QTextCursor cursor(&document);
    // Replaced from the last mark back, so each longer reference leaves the positions of earlier
    // marks where they were.
    for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + 1, QTextCursor::KeepAnchor);
        cursor.insertText(it->reference, it->format);
    }
    return rtf::writeDocument(document);
}

} // namespace pelapad::web
