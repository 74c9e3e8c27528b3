#pragma once

// Rich text to the HTML body of a web page. The walk goes run by run over the document and
// writes a tag wherever alignment, bullet, style, face, size, colour or background changes,
// exactly where a walk one character at a time would have written it, and runs of spaces as
// non-breaking ones; pictures become JPEG files beside the page; then the two site addresses
// fill the body's placeholders, and links, document tags and tabs are marked up, none of them
// making a text "<" or "&" mark-up (web/core/pagemarkup.h). The body is made as the page's
// bytes, each pass in one sweep. The document is only read.

#include "web/core/htmltemplate.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QTextCharFormat;
class QTextDocument;

namespace pelapad::web {

// How a long export shows itself; the default does nothing.
class HtmlExportProgress
{
public:
    virtual ~HtmlExportProgress();
    // Around the whole conversion: the progress shows, the main window waits.
    virtual void begin();
    virtual void end();
    virtual void setCaption(const QString &caption);
    virtual void setValue(int percent);
    // Lets pending events run; called about every 30 ms and after each caption.
    virtual void yield();
};

struct HtmlConversionOptions
{
    bool imagesOn = true;
    bool linksOn = true;
    bool keywordsOn = false;
    // The folder of the page and its pictures, ending in a separator; never empty.
    QString outputFolder;
    // The page's file name without its extension: its pictures are named after it.
    QString pageName;
    int jpegQuality = 50;
    WebAddresses addresses;
    // A face whose characters are glyph codes of a Sinhala font: its "<", ">" and "&" are
    // letters, not mark-up, and its codes above 0x7F go out as they are. In any other face
    // those are Windows-1252 letters, written as character references.
    std::function<bool(const QString &face)> isSinhalaFace;
    // Values of "<time>" and "<date>"; the system's short formats when not set.
    std::function<QString()> timeText;
    std::function<QString()> dateText;
};

struct HtmlConversionResult
{
    std::string body; // the page's bytes: the code page's codes, other characters as references
    // "|" and the file name (PAGE_object_N.jpg) of every picture, in document order.
    QString ExportImageList;
    // The picture files that could not be written.
    QStringList failedPictures;
    // Pictures or document tags used the output folder.
    bool outputFolderUsed = false;
};

HtmlConversionResult ConvertRTFToHTML(const QTextDocument &document,
    const HtmlConversionOptions &options, HtmlExportProgress &progress);

// Whether the export takes the text of a run in this format and face as mark-up: not in a
// Sinhala face, nor in a symbol font's (\fcharset2), whose codes are glyphs.
bool textIsMarkup(const QTextCharFormat &format, const QString &face,
    const std::function<bool(const QString &face)> &isSinhalaFace);

// The captions of the progress window during a conversion.
inline constexpr char16_t kCaptionStart[] = u"Coverting To HTML .....";
inline constexpr char16_t kCaptionImages[] = u"Converting to HTML ( Saving Images ) ....";
inline constexpr char16_t kCaptionAfterImage[] = u"Converting to HTML .....";
inline constexpr char16_t kCaptionLinks[] = u"Converting To HTML ( Converting Links ) .....";
inline constexpr char16_t kCaptionKeywords[] = u"Converting To HTML ( Converting Keywords ) .....";
inline constexpr char16_t kCaptionEnd[] = u"Converting To HTML .....";

} // namespace pelapad::web
