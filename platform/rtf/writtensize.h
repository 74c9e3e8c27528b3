#pragma once

// The size of writeDocument(document), kept up to date from the document's changes, so that a
// keystroke in a long document costs the paragraphs it touched rather than writing it all out.

#include <QByteArray>
#include <QFont>

#include <memory>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace pelapad::rtf {

namespace writing {
struct CharState;
}

class WrittenSize
{
public:
    explicit WrittenSize(const QTextDocument &document);
    ~WrittenSize();
    WrittenSize(const WrittenSize &) = delete;
    WrittenSize &operator=(const WrittenSize &) = delete;

    // QTextDocument::contentsChange: what changed. Every change must be told here or through
    // invalidate(), or size() goes wrong.
    void changed(int position, int removed, int added);
    // A change whose place is not known: the next size() measures the whole document.
    void invalidate();

    // writeDocument(document).size()
    qsizetype size();

private:
    struct Paragraph;
    struct Tables;
    Paragraph measure(const QTextBlock &block, const writing::CharState &before);
    void rebuild();

    const QTextDocument &m_document;
    std::unique_ptr<Tables> m_tables;
    std::vector<Paragraph> m_paragraphs;
    qsizetype m_body = 0; // the paragraphs' lengths
    QFont m_font;
    int m_characters = 0;
    bool m_valid = false;
    QByteArray m_scratch;
    std::vector<int> m_scratchUses;
};

} // namespace pelapad::rtf
