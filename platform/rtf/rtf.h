#pragma once

// The RTF codec over QTextDocument: every open, save, undo snapshot, plug-in exchange, HTML
// export and font conversion goes through these calls.
//
// How a document read from RTF looks:
// - character formats: face in fontFamilies() (one name, exactly as written), point size,
//   foreground only when the colour is not automatic, background for \highlight or \chcbpat
//   and, for text without either, the paragraph's \cbpat or else the table cell's \clcbpat, bold
//   (weight >= DemiBold), italic, underline, strike-out, no font style strategy (a character
//   the face lacks is drawn from another face), CharOffsetProperty (twips, positive raises)
//   and FontCharsetProperty (the \fcharset read);
//   the text of a HYPERLINK field is an anchor whose anchorHref() is the field's address, and
//   the writer writes such text back as that field;
// - paragraphs: alignment, leftMargin/rightMargin/textIndent in pixels at 15 twips per pixel
//   (see twipsToPixels), bulleted paragraphs are items of QTextLists with style ListDisc (a
//   long list is several short ones, see setBullet); the label of a numbered paragraph
//   (\pntext, \listtext) starts its text;
// - a picture is one QChar::ObjectReplacementCharacter with a QTextImageFormat that carries
//   PictureHeaderProperty and PictureDataProperty (see picture.h); its image is made when it
//   is drawn, by the document's resource provider, and the writer emits the picture from the
//   two properties alone;
// - footnotes and endnotes: their marks are numbers, raised and smaller; after the last
//   paragraph come a line of underscores in Tahoma 10 pt and then the notes, each starting
//   with its number and a space, in its own formats.
// Runs without a face or size take the document's default font.

#include "platform/units/twips.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTextFormat>

class QTextBlock;
class QTextDocument;
class QTextCursor;

namespace pelapad::rtf {

struct ReadResult
{
    bool ok = false; // false: not RTF where RTF was required, truncated or malformed
    bool wasRtf = false; // the data started with "{\rtf"; otherwise it was read as plain text
    bool truncated = false; // ok, but only as far as the data went: it ends before its last
                            // group closes (error says so)
    QString error; // one line for the user when !ok or truncated
};

struct ReadOptions
{
    // Data that does not start with "{\rtf" is an error instead of plain text.
    bool requireRtf = false;
    // RTF that ends before its last group closes is read as far as it goes instead of failing.
    bool keepTruncated = false;
};

enum FormatProperty {
    CharOffsetProperty = QTextFormat::UserProperty + 0x5200, // int, twips
    FontCharsetProperty, // int
    PictureHeaderProperty, // QByteArray
    PictureDataProperty, // QByteArray
    // The face once more, as a string: Qt's format table hashes a string but not the list of
    // fontFamilies(), and would compare each new format with every other of another face.
    // Only the reader sets it; it means nothing else.
    FaceKeyProperty, // QString
};

// Replaces the whole document. Data that does not start with "{\rtf" is read as
// Windows-1252 text with CR LF, CR or LF line ends. On failure the document is unchanged.
ReadResult readDocument(QByteArrayView data, QTextDocument &document);
ReadResult readDocument(QByteArrayView data, QTextDocument &document, const ReadOptions &options);

// Inserts RTF (or, when it does not start with "{\rtf", plain text in the cursor's format) at
// the cursor, replacing its selection; the fragment's fonts and colours join the document's.
// A fragment without \par keeps the paragraph's format. On failure nothing changes.
ReadResult insertFragment(QByteArrayView data, QTextCursor &cursor);
ReadResult insertFragment(QByteArrayView data, QTextCursor &cursor, const ReadOptions &options);

// The whole document as RTF: deterministic, idempotent, no trailing \par.
QByteArray writeDocument(const QTextDocument &document);

// Positions from..to of the document (QTextDocument positions) as a complete RTF document.
// A paragraph break inside the range is written as \par.
QByteArray writeRange(const QTextDocument &document, int from, int to);

// Makes the cursor's paragraph a bulleted one, as the reader does: it joins the bullet list of
// the paragraph before, or starts one.
void setBullet(QTextCursor &cursor);
// Takes the paragraph out of its bullet list; it stays where its margins say.
void removeBullet(const QTextBlock &block);

// Paragraph alignment by number, as RTF (\ql \qr \qc \qj), the rich-text control and the web
// export count it: 0 left, 1 right, 2 centred, 3 justified. A number outside 0-3 reads as left.
int alignmentNumber(const QTextBlockFormat &format);
Qt::Alignment alignmentOfNumber(int number);

// Indents and offsets in the document are pixels at 96 per inch, 15 twips each.
constexpr double twipsToPixels(int twips)
{
    return platform::twipsToPixels(twips, 96);
}
int pixelsToTwips(double pixels);

} // namespace pelapad::rtf
