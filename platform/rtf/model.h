#pragma once

// What the reader makes of RTF before anything touches a QTextDocument, so that a failed read
// leaves the document alone and a fragment can be placed anywhere.
//
// Compact, because the whole document is held here and in the QTextDocument at once: the text
// of every run lies in one string, formats are numbered once each, and a paragraph is three
// numbers.

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace pelapad::rtf::detail {

struct CharProps
{
    int font = -1; // font table number; -1: the default font
    int halfPoints = 24;
    int color = 0; // colour table index
    int highlight = 0; // the background; in a run, also where it comes from shading
    int shading = 0; // \chcbpat, while read
    int offset = 0; // half-points, positive raises
    int link = 0; // in Parsed::links, counted from 1; 0: no link
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // In a run: text of a table cell that shows no colour of its own or its paragraph's, which
    // a nested row's cell shading, known only at the row's end, may still give.
    bool fromCell = false;
    bool operator==(const CharProps &) const = default;
};

struct ParaProps
{
    int align = 0; // 0 left, 1 right, 2 centre, 3 justified
    int left = 0; // twips
    int first = 0;
    int right = 0;
    bool bullet = false;
    int list = 0; // \ls: an entry of the list override table; 0: none
    int level = 0; // \ilvl
    bool operator==(const ParaProps &) const = default;
};

struct Run
{
    qsizetype start = 0; // in Parsed::text; for a picture, its index in Parsed::pictures
    std::int32_t length = 0; // -1: a picture
    std::uint32_t props = 0; // in Parsed::charProps
    bool isPicture() const { return length < 0; }
};

struct Paragraph
{
    std::uint32_t firstRun = 0; // its runs: firstRun up to the next paragraph's firstRun
    std::uint32_t para = 0; // in Parsed::paraProps
    std::uint32_t end = 0; // in Parsed::charProps: the format at the paragraph mark, which
                           // an empty paragraph types in
};

struct FontEntry
{
    QString face;
    int charset = 0;
};

struct PictureBytes
{
    QByteArray header; // control words, starting with the kind ("\pngblip\picw...")
    QByteArray data;
};

struct Parsed
{
    std::unordered_map<int, FontEntry> fonts;
    int defaultFont = 0;
    std::vector<std::optional<QRgb>> colors; // nullopt: automatic
    QString text;
    std::vector<CharProps> charProps; // each distinct format once
    std::vector<ParaProps> paraProps;
    std::vector<Run> runs;
    std::vector<Paragraph> paragraphs;
    std::vector<PictureBytes> pictures;
    std::vector<QString> links; // the addresses of HYPERLINK fields
    bool truncated = false; // the data ended before its last group closed

    std::size_t runCount(std::size_t paragraph) const
    {
        const std::size_t end
            = paragraph + 1 < paragraphs.size() ? paragraphs[paragraph + 1].firstRun : runs.size();
        return end - paragraphs[paragraph].firstRun;
    }
    const Run &run(std::size_t paragraph, std::size_t i) const
    {
        return runs[paragraphs[paragraph].firstRun + i];
    }
    QStringView textOf(const Run &r) const { return QStringView(text).mid(r.start, r.length); }
};

// Parses RTF (the data starts with "{\rtf"). Data that ends before its last group closes is
// read as far as it goes, its open groups closed, and marked truncated, with a message.
void parseRtf(std::string_view data, Parsed &out, QString &error);

// Plain Windows-1252 text, CR LF, CR or LF between paragraphs.
void parsePlain(std::string_view data, Parsed &out);

} // namespace pelapad::rtf::detail
