#pragma once

// Page rendering for the print preview and the page images. The document is laid out once, in
// the rich-text model's own page copy, and each page is drawn only when it is needed, so a long
// document never holds more than the pages on screen as pictures. Page breaks are found one page
// at a time: the first page is ready before the rest of the document is laid out.

#include "platform/context/appcontext.h"
#include "platform/program/wholefile.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPaintDevice;
class QPagedPaintDevice;

namespace pelapad::platform {
class DialogPresenter;
}
namespace pelapad::richtext {
class RichTextModel;
}

namespace pelapad::print {

// Page numbers are 16-bit: the preview holds at most this many pages.
inline constexpr int kMaxPreviewPages = 32767;

inline constexpr char16_t kPrintPreviewErrorTitle[] = u"Print Preview Error";

using Margins = platform::PageMargins;

// Twips. page: the page picture's size; drawRect: where the text goes (left, top, width,
// height); pageRect: the page rectangle of the format request.
struct PageGeometry
{
    QSize page;
    QRect drawRect;
    QRect pageRect;
    bool operator==(const PageGeometry &) const = default;
};

// The printed page: the page of the metrics less the margins, measured from its corner.
PageGeometry printGeometry(const platform::PageMetrics &metrics, const Margins &margins);
// A page image of width x height twips with 200 twips of margin all round.
PageGeometry imageGeometry(int width, int height);

// Converts twips to pixels of the screen.
int twipsToScreenPixels(int twips);

class PageSequence
{
public:
    enum class Step { Page, Done, TooManyPages };

    PageSequence(richtext::RichTextModel &model, const PageGeometry &geometry,
        int maxPages = kMaxPreviewPages);
    ~PageSequence();
    PageSequence(const PageSequence &) = delete;
    PageSequence &operator=(const PageSequence &) = delete;

    // Finds where the page after the last known one begins. Page: one more page; Done: the
    // text ends on the last page (also when a page makes no progress); TooManyPages: the next
    // page would pass the page cap.
    Step next();
    // Runs next() until Done or TooManyPages.
    Step paginateAll();
    bool complete() const { return m_complete; }
    int pageCount() const { return int(m_starts.size()); }
    int pageStart(int index) const { return m_starts.at(std::size_t(index)); }
    int textLength() const { return m_textLength; }
    const PageGeometry &geometry() const { return m_geometry; }
    // The document changed or went away since the layout began.
    bool stale() const;

    // Draws page index (0-based) on device: a white page with its text. False, with *error,
    // when the device cannot be painted or the page is not known.
    bool render(int index, QPaintDevice *device, QString *error = nullptr) const;
    // The page as a picture at zoom (1.0 = the page at the screen's resolution); null on failure.
    QImage pageImage(int index, double zoom, QString *error = nullptr) const;

private:
    QPointer<richtext::RichTextModel> m_model;
    PageGeometry m_geometry;
    int m_maxPages;
    int m_textLength = 0;
    std::vector<int> m_starts;
    bool m_complete = false;
    bool m_stale = false;
    QMetaObject::Connection m_watch;
};

// The print preview window as page rendering fills it.
class PreviewSurface
{
public:
    virtual ~PreviewSurface();
    // Page pictures of width x height twips.
    virtual void SizePreview(int width, int height) = 0;
    // Page pictures of the first page: page 1 is drawn into it before the window shows.
    virtual QPaintDevice *firstPagePicture() = 0;
    // Shows the window with the first page; later pages arrive through AddPage.
    virtual void Show(std::shared_ptr<PageSequence> pages) = 0;
    // Adds the tab of page pageNumber (>= 2).
    virtual void AddPage(int pageNumber) = 0;
    // Between pages of the layout, and once more with 100 when it is done; false stops it (the
    // window has closed).
    virtual bool layoutProgress(int pages, int percent) = 0;
    virtual void Unload() = 0;
};

// PrintRTF: writes the orientation into metrics, lays the model out on the page of metrics less
// the margins, shows the first page at once and adds the others as they are found. A failure
// shows "Print Preview Error", unloads the preview and returns false.
bool PrintRTF(richtext::RichTextModel &model, const Margins &margins, qint16 orientation,
    platform::PageMetrics &metrics, PreviewSurface &surface, platform::DialogPresenter &dialogs);

// Prints the model's selection, or all of it when nothing is selected, and of that only the
// pages the answer names, on device: the pages of the layout, each holding what the preview
// shows on it, measured from the page's corner whatever the device's printable area. False when
// the device cannot be painted; *printed, when given, counts the pages printed.
bool printPages(richtext::RichTextModel &model, QPagedPaintDevice &device,
    const platform::PageLayout &layout, const platform::PrintAnswer &answer,
    int *printed = nullptr);

// The "Print Preview Error" text for an error number and description.
QString previewErrorMessage(int number, const QString &description);

// The file of page picture index: the path itself for the first page, else the file name's own
// extension (a dot in a folder name does not count) preceded by "_" and the index:
// letter.jpg, letter_1.jpg, letter_2.jpg. A name without an extension gets "_1" at its end.
QString pageImageFileName(const QString &path, int index);

// Whether a target is written as a bitmap: its last three characters are "bmp" in any case.
bool isBitmapTarget(const QString &path);

// What a page-image job reports between pages; false stops it.
class ImageJobProgress
{
public:
    virtual ~ImageJobProgress();
    virtual bool pageWritten(int pages, int percent) = 0;
    // Each page's picture, before it is written.
    virtual void pageLaidOut(const QImage &) { }
};

struct ImageJobResult
{
    bool ok = true;
    int pagesWritten = 0;
    QString error; // the description for the message box
};

// SaveRTFImages: one picture file per page of a width x height twips page, as bitmaps or as JPEG
// files of the quality, named by pageImageFileName. Pages are laid out and written one at a
// time. Stops at the first page that cannot be written. inPlace is told, once a job, when a
// page is written over in place (see writeWholeFile).
ImageJobResult SaveRTFImages(richtext::RichTextModel &model, const QString &path, int width,
    int height, int quality, ImageJobProgress *progress = nullptr,
    const platform::InPlaceNotice &inPlace = {});

// The message after a failed page-image job.
QString imageJobFailedMessage(const QString &description);

// Writes image to path as a bitmap file, or as a JPEG of the quality through the picture
// converter's Temp/Sinhala.bmp and Temp/Sinhala.jpg (the JPEG stays in Temp when path is that
// very file). False with *error when nothing new could be written; the converter's JPEG never
// outlives a failed conversion. A file in a folder that refuses new files is written over in
// place once inPlace has been told (see writeWholeFile); without it that write fails.
bool writePicture(const QImage &image, const QString &path, int quality, QString *error = nullptr,
    const platform::InPlaceNotice &inPlace = {});

} // namespace pelapad::print
