#pragma once

// Opening an HTML file as a document: one forward scan over the tags that keeps bold, italic,
// underline, line and paragraph ends, faces, sizes, colours, background colours and link
// addresses, and keeps the text between tags as a browser shows it: white space between words
// one blank (kept in "pre"), character references decoded, a paragraph for each block, a tab
// between table cells, nothing of the head, of scripts, style sheets, frames or comments. The
// content of a textarea, an xmp or a plaintext is text, tags and all, as a browser shows it.
// Not an HTML parser: every other tag is dropped. Every character reaches the document as text,
// escaped for RTF after its mapping to a byte. The web export takes text in a Latin face as
// mark-up, so in such a face no text of the page may read as mark-up there: a reference for "<"
// is kept as the page writes it, with its ";", and a "<" or "&" that what the document holds
// after it would make a tag or a reference becomes "&lt;" or "&amp;". A Sinhala face's text is
// published as it is.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace pelapad::web {

// The progress of a conversion in percent; may be called once per tag.
using HtmlImportProgress = std::function<void(int percent)>;

// One complete RTF document for the HTML text.
QByteArray HTMLToRTF(const QString &html, const HtmlImportProgress &progress = {});

// The address a link shows in front of its text, between "<" and ">": the address in lower
// case, its references decoded, and written so that, taken as mark-up (as the web export takes
// text in a Latin face), it is one tag that carries nothing but itself.
QString shownLinkAddress(const QString &href);

// The text of an HTML file, in the encoding a browser finds for it: its byte order mark, else
// the first "<meta>" that names one (UTF-8; Windows-1252 for all its labels, ISO-8859-1 and ASCII
// too; x-user-defined, the font's codes), else Windows-1252. Every line is followed by CR LF.
QString readHtmlFileText(const QByteArray &bytes);

// Colour components of a colour written as hexadecimal digit pairs ("FF0000"); 0 where a pair
// is missing or not hexadecimal.
int HexRed(const QString &colour);
int HexGreen(const QString &colour);
int HexBlue(const QString &colour);

// Position of the first entry equal to value; 0 when there is none.
int IndexOfEntry(const QStringList &list, const QString &value);

// An HTML font size as RTF half-points: "1".."7" by the classic table, any other text by its
// leading number times two ("9" -> "18", "+1" -> "2", "abc" -> "0").
QString HTMLSizeToRTF(const QString &size);

} // namespace pelapad::web
