#pragma once

// A document's text as the user's positions count it: a paragraph break is CR LF (two
// positions), a line break inside a paragraph VT, every other character is itself, U+00A0
// included (a legacy font draws a glyph of its own there). Searching and selecting in Tembar
// use these positions.

#include <QString>
#include <QTextCharFormat>

#include <vector>

class QTextDocument;

namespace tembar {

class TextModel
{
public:
    explicit TextModel(const QTextDocument &document);

    const QString &text() const { return m_text; }
    int length() const { return static_cast<int>(m_text.size()); }

    // Positions between characters; both halves of a CR LF fall on the paragraph break itself.
    int toDocument(int position) const;
    int fromDocument(int position) const;

private:
    QString m_text;
    std::vector<int> m_breaks; // position of the CR of every break, ascending
};

// The format of the character at a document position; a paragraph break carries the format
// the following paragraph starts with.
QTextCharFormat formatAt(const QTextDocument &document, int position);

} // namespace tembar
