#pragma once

// What the reader makes of RTF before anything touches a QTextDocument, so that a failed read
// leaves the document alone and a fragment can be placed anywhere.

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <QVarLengthArray>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace pelapad::rtf::detail {

struct CharProps {
    int font = -1;       // font table number; -1: the default font
    int halfPoints = 24;
    int color = 0;       // colour table index
    int highlight = 0;
    int offset = 0;      // half-points, positive raises
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const CharProps &) const = default;
};

struct ParaProps {
    int align = 0; // 0 left, 1 right, 2 centre, 3 justified
    int left = 0;  // twips
    int first = 0;
    int right = 0;
    bool bullet = false;
    int list = 0;  // \ls: an entry of the list override table; 0: none
    int level = 0; // \ilvl
    bool operator==(const ParaProps &) const = default;
};

struct Run {
    CharProps props;
    QString text;
    int picture = -1; // index into Parsed::pictures; then text is empty
};

struct Paragraph {
    ParaProps para;
    CharProps end; // the format at the paragraph mark: an empty paragraph types in it
    QVarLengthArray<Run, 1> runs; // most paragraphs have one run
};

struct FontEntry {
    QString face;
    int charset = 0;
};

struct PictureBytes {
    QByteArray header; // control words, starting with the kind ("\pngblip\picw...")
    QByteArray data;
};

struct Parsed {
    std::unordered_map<int, FontEntry> fonts;
    int defaultFont = 0;
    std::vector<std::optional<QRgb>> colors; // nullopt: automatic
    std::vector<Paragraph> paragraphs;
    std::vector<PictureBytes> pictures;
};

// Parses RTF (the data starts with "{\rtf"). Returns false with a message when the data is
// truncated.
bool parseRtf(std::string_view data, Parsed &out, QString &error);

// Plain Windows-1252 text, CR LF, CR or LF between paragraphs.
void parsePlain(std::string_view data, Parsed &out);

} // namespace pelapad::rtf::detail
