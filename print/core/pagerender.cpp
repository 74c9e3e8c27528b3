/*
 * Lays a rich-text model out into pages and turns those pages into a print preview, printed sheets
 * or picture files. PageSequence keeps the text offset where each known page begins, finds one
 * more break per next() call by having the model format without a painter, and redraws any known
 * page from its offset on demand; it stops once the model signals a change or is destroyed.
 * PrintRTF draws page 1 before the preview shows and then hands further pages to the surface.
 * printPages walks the layout itself with a real painter, and SaveRTFImages alternates drawing a
 * page, writing it through writePicture and finding the next break.
 */
#include "print/core/pagerender.h"

#include "platform/dialogs/dialogs.h"
#include "platform/program/wholefile.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/units/qpagelayout.h"
#include "print/core/pictureconverter.h"
#include "shell/core/fileprocs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <utility>

namespace pelapad::print {
namespace {

// Both numbers appear in parentheses in the Print Preview Error text built by previewErrorMessage.
constexpr int kCannotDraw = 482; // the printer object's own error number
constexpr int kOverflow = 6;

} // namespace

// The text width and height are the page's less both margins: a 12240 x 15840 page with 1440 on
// every side gives drawRect (1440, 1440, 9360, 12960), while pageRect is the whole page at the
// origin.
PageGeometry printGeometry(const platform::PageMetrics &metrics, const Margins &margins)
{
    PageGeometry g;
    g.page = QSize(metrics.width, metrics.height);
    g.pageRect = QRect(0, 0, metrics.width, metrics.height);
    g.drawRect = QRect(margins.left, margins.top, metrics.width - margins.right - margins.left,
        metrics.height - margins.bottom - margins.top);
    return g;
}

// For 12000 x 9000 the text goes in (200, 200, 11600, 8600); pageRect has that same size but sits
// at the origin, and page keeps the full size, so the picture includes the margin.
PageGeometry imageGeometry(int width, int height)
{
    PageGeometry g;
    g.page = QSize(width, height);
    g.pageRect = QRect(0, 0, width - 400, height - 400);
    g.drawRect = QRect(200, 200, width - 400, height - 400);
    return g;
}

int twipsToScreenPixels(int twips)
{
    // std::lround rounds the model's fractional pixels to the nearest whole one, halves away from
    // zero.
    return int(std::lround(richtext::RichTextModel::twipsToPixels(twips)));
}

// --- PageSequence ----------------------------------------------------------------------------

PageSequence::PageSequence(
    richtext::RichTextModel &model, const PageGeometry &geometry, int maxPages)
    : m_model(&model)
    , m_geometry(geometry)
    , m_maxPages(maxPages)
    , m_textLength(model.textLength())
{
    // Page 1 always starts at offset 0, so m_starts is never empty, pageCount() is at least 1 and
    // next() can always read back().
    m_starts.push_back(0);
    // The lambda holds a pointer into this object, which is why PageSequence can be neither copied
    // nor moved; the connection ends with the model or in the destructor.
    m_watch = QObject::connect(
        &model, &richtext::RichTextModel::Change, &model, [stale = &m_stale] { *stale = true; });
}

PageSequence::~PageSequence()
{
    // A destroyed model leaves the QPointer null and has already dropped the connection, so
    // neither disconnect nor formatRangeDone is attempted then.
    if (m_model) {
        QObject::disconnect(m_watch);
        m_model->formatRangeDone();
    }
}

bool PageSequence::stale() const
{
    // m_model is a QPointer, so it turns null when the model is destroyed.
    return m_stale || !m_model;
}

PageSequence::Step PageSequence::next()
{
    if (m_complete)
        return Step::Done;
    // A stale layout is marked complete, so later calls return Done without touching the model
    // again.
    if (stale()) {
        m_complete = true;
        return Step::Done;
    }
    const int from = m_starts.back();
    const int next = m_model->formatRange(
        static_cast<QPainter *>(nullptr), m_geometry.drawRect, m_geometry.pageRect, from, -1);
    // next <= from stops a layout that makes no progress, which would otherwise add the same start
    // forever.
    if (next >= m_textLength || next <= from) {
        m_complete = true;
        return Step::Done;
    }
    // The cap is checked only after a further page is known to exist, and nothing is recorded, so
    // m_complete stays false and each later call returns TooManyPages again; with the default cap,
    // finding page 32768 gives it.
    if (pageCount() >= m_maxPages)
        return Step::TooManyPages;
    m_starts.push_back(next);
    return Step::Page;
}

PageSequence::Step PageSequence::paginateAll()
{
    Step step = Step::Page;
    while (step == Step::Page)
        step = next();
    return step;
}

bool PageSequence::render(int index, QPaintDevice *device, QString *error) const
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    // Offsets recorded before a change may no longer match the text, so a stale layout draws
    // nothing.
    if (stale())
        return fail(QStringLiteral("The document changed while its pages were laid out."));
    if (index < 0 || index >= pageCount())
        return fail(QStringLiteral("There is no page %1.").arg(index + 1));
    QPainter painter;
    if (!device || !painter.begin(device))
        return fail(QStringLiteral("The page picture cannot be drawn."));
    // The whole device is cleared to white first, so a reused picture never keeps the previous
    // page's text.
    painter.fillRect(QRect(0, 0, device->width(), device->height()), Qt::white);
    // Same rectangles and start offset next() measured this page with, now with a real painter.
    m_model->formatRange(
        &painter, m_geometry.drawRect, m_geometry.pageRect, m_starts[std::size_t(index)], -1);
    painter.end();
    return true;
}

QImage PageSequence::pageImage(int index, double zoom, QString *error) const
{
    // Pixels per twip times zoom: at 96 dots per inch (15 twips a pixel) a 12240-twip page at zoom
    // 1.0 becomes 816 pixels wide.
    const double scale = richtext::RichTextModel::twipsToPixels(1.0) * zoom;
    const QSize size(int(std::lround(m_geometry.page.width() * scale)),
        int(std::lround(m_geometry.page.height() * scale)));
    QImage image;
    // A zero or negative size leaves the image null, as does a failed allocation, and both report
    // the same failure.
    if (size.width() > 0 && size.height() > 0)
        image = QImage(size, QImage::Format_RGB32);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("The page picture cannot be drawn.");
        return {};
    }
    // The model scales its screen layout by the device's resolution.
    const double dotsPerMeter = richtext::RichTextModel::dpiX() * zoom / 0.0254;
    image.setDotsPerMeterX(int(std::lround(dotsPerMeter)));
    image.setDotsPerMeterY(int(std::lround(richtext::RichTextModel::dpiY() * zoom / 0.0254)));
    // render has already set *error when it fails.
    if (!render(index, &image, error))
        return {};
    return image;
}

// --- PrintRTF ---------------------------------------------------------------------------------

PreviewSurface::~PreviewSurface() = default;

QString previewErrorMessage(int number, const QString &description)
{
    // The number goes in parentheses between \r\n-separated paragraphs.
    return QStringLiteral(
        "An Unknown Error has occured !\r\n\r\n(%1) %2\r\n\r\nDo you want to continue ?")
        .arg(number)
        .arg(description);
}

bool PrintRTF(richtext::RichTextModel &model, const Margins &margins, qint16 orientation,
    platform::PageMetrics &metrics, PreviewSurface &surface, platform::DialogPresenter &dialogs)
{
    // Every failure shows a right-to-left message box, ends the model's formatting, unloads the
    // surface and returns false.
    auto failed = [&](int number, const QString &description) {
        platform::MessageRequest box;
        box.prompt = previewErrorMessage(number, description);
        box.title = QString::fromUtf16(kPrintPreviewErrorTitle);
        box.rightToLeft = true;
        dialogs.msgBox(box);
        model.formatRangeDone();
        surface.Unload();
        return false;
    };
    metrics.orientation = orientation;
    const PageGeometry geometry = printGeometry(metrics, margins);
    surface.SizePreview(geometry.page.width(), geometry.page.height());
    // The surface receives shared ownership through Show, so the sequence lives on while the
    // window draws pages later.
    auto pages = std::make_shared<PageSequence>(model, geometry);
    QString error;
    // Page 1 is drawn before Show; a null picture or one that cannot be painted reports
    // kCannotDraw with render's text.
    if (!pages->render(0, surface.firstPagePicture(), &error))
        return failed(kCannotDraw, error);
    surface.Show(pages);
    while (true) {
        const PageSequence::Step step = pages->next();
        if (step == PageSequence::Step::Done) {
            surface.layoutProgress(pages->pageCount(), 100);
            return true;
        }
        if (step == PageSequence::Step::TooManyPages)
            return failed(kOverflow, QStringLiteral("Overflow"));
        const int count = pages->pageCount();
        surface.AddPage(count);
        // The newest page's start over the text length, in qint64 so start * 100 cannot overflow:
        // a second page starting at 3000 of 12000 reports 25.
        const int percent = pages->textLength() > 0
            ? int(qint64(pages->pageStart(count - 1)) * 100 / pages->textLength())
            : 100;
        // A false answer means the window closed, which ends the layout without an error.
        if (!surface.layoutProgress(count, percent))
            return true;
    }
}

// --- printing --------------------------------------------------------------------------------

bool printPages(richtext::RichTextModel &model, QPagedPaintDevice &device,
    const platform::PageLayout &layout, const platform::PrintAnswer &answer, int *printed)
{
    QPageLayout page = platform::toQPageLayout(layout);
    // Full-page mode makes the layout cover the whole sheet, not only the printable area.
    page.setMode(QPageLayout::FullPageMode);
    // A printer that cannot take the page prints on its nearest one, from the same corner.
    device.setPageLayout(page);
    const PageGeometry geometry = printGeometry(layout.page, layout.margins);
    // A range applies only for a Pages answer with a positive fromPage; a toPage of 0 or less
    // leaves it open at the end.
    const bool pageRange
        = answer.range == platform::PrintAnswer::Range::Pages && answer.fromPage > 0;
    auto wanted = [&](int number) {
        return !pageRange
            || (number >= answer.fromPage && (answer.toPage <= 0 || number <= answer.toPage));
    };
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter begins at the corner of the printable area, the preview's page at its own.
    const QPageLayout held = device.pageLayout();
    // The layout read back from the device, not the one requested, so the offset fits the page the
    // printer accepted.
    painter.translate(-held.paintRectPixels(device.logicalDpiX()).topLeft());
    const int length = model.selLength();
    // With a selection the text runs from selStart to selStart + selLength, otherwise over the
    // whole text.
    int from = length > 0 ? model.selStart() : 0;
    const int to = length > 0 ? from + length : model.textLength();
    int count = 0;
    for (int number = 1;; ++number) {
        const bool print = wanted(number);
        // New sheets come only between printed pages, so pages measured before the range never
        // leave blank sheets.
        if (print && count > 0)
            device.newPage();
        // Pages before the range are only measured.
        const int next = model.formatRange(print ? &painter : static_cast<QPainter *>(nullptr),
            geometry.drawRect, geometry.pageRect, from, to);
        count += print ? 1 : 0;
        // The walk ends at the text's end, at a page without progress, or after page toPage: a
        // range of 3 to 5 prints three pages and breaks after page 5.
        if (next >= to || next <= from
            || (pageRange && answer.toPage > 0 && number >= answer.toPage))
            break;
        from = next;
    }
    painter.end();
    model.formatRangeDone();
    // A document shorter than fromPage prints nothing, giving a count of 0 while still returning
    // true.
    if (printed)
        *printed = count;
    return true;
}

// --- page images ------------------------------------------------------------------------------

QString pageImageFileName(const QString &path, int index)
{
    if (index <= 0)
        return path;
    // Either separator counts, and a dot at or before the last separator means the file name has
    // no extension: "docs.v2/page" with index 1 becomes "docs.v2/page_1".
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString suffix = QStringLiteral("_%1").arg(index);
    if (dot <= slash)
        return path + suffix;
    return path.left(dot) + suffix + path.mid(dot);
}

bool isBitmapTarget(const QString &path)
{
    // A name shorter than three characters is compared whole.
    return path.right(3).toLower() == u"bmp";
}

ImageJobProgress::~ImageJobProgress() = default;

QString imageJobFailedMessage(const QString &description)
{
    return description + QStringLiteral("\r\n\r\nThe file may not be saved correctly !");
}

// error must not be null; writePicture always passes one, its own when its caller gives none.
static bool writeBitmap(const QImage &image, const QString &path, QString *error,
    const platform::InPlaceNotice &inPlace = {})
{
    // Encoding into memory first means a failed encoding never touches the target file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArrayLiteral("bmp"));
    QString reason;
    if (!writer.write(image))
        reason = writer.errorString();
    else if (platform::writeWholeFile(path, bytes, &reason, inPlace))
        return true;
    *error = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason);
    return false;
}

bool writePicture(const QImage &image, const QString &path, int quality, QString *errorOut,
    const platform::InPlaceNotice &inPlace)
{
    QString local;
    QString *error = errorOut ? errorOut : &local;
    if (!shell::IsFileWritable(path)) {
        *error = QStringLiteral("Cannot write %1: the file is read-only")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Bitmap targets are written directly, with the in-place notice passed on.
    if (isBitmapTarget(path))
        return writeBitmap(image, path, error, inPlace);

    const QString bitmap = converterBitmapPath();
    const QString jpeg = converterJpegPath();
    QDir().mkpath(QFileInfo(bitmap).absolutePath());
    // An old output must never pass for this picture.
    QFile::remove(jpeg);
    // The temporary bitmap is written without the notice, so it is never written over in place.
    const bool saved = writeBitmap(image, bitmap, error);
    const bool converted = saved && convertBitmapToJpeg(quality);
    // The temporary bitmap is removed whether or not the conversion worked.
    QFile::remove(bitmap);
    if (!converted) {
        QFile::remove(jpeg);
        // When the bitmap itself failed, writeBitmap's message is kept instead.
        if (saved)
            *error = QStringLiteral("The picture could not be converted to JPEG.");
        return false;
    }
    // A target that is the converter's own JPEG is already complete and is kept.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(jpeg).absoluteFilePath())
        return true;
    QFile in(jpeg);
    QString reason;
    bool copied = in.open(QIODevice::ReadOnly);
    if (!copied)
        reason = in.errorString();
    else
        copied = platform::writeWholeFile(path, in.readAll(), &reason, inPlace);
    if (!copied)
        *error = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason);
    // The JPEG is closed before it is removed, so it is not held open while it is deleted.
    in.close();
    QFile::remove(jpeg);
    return copied;
}

ImageJobResult SaveRTFImages(richtext::RichTextModel &model, const QString &path, int width,
    int height, int quality, ImageJobProgress *progress, const platform::InPlaceNotice &inPlace)
{
    ImageJobResult result;
    // Every page of a job lies in one folder: saying so once is enough.
    bool told = false;
    // tellOnce stays empty when inPlace is, so writePicture then gets no notice; std::exchange
    // sets told and returns its old value, so only the first call is forwarded.
    platform::InPlaceNotice tellOnce;
    if (inPlace)
        tellOnce = [&](const QString &text) {
            if (!std::exchange(told, true))
                inPlace(text);
        };
    PageSequence pages(model, imageGeometry(width, height));
    // Page index is always known here: page 0 from the start, each later one appended by the
    // previous next().
    for (int index = 0;; ++index) {
        QString error;
        const QImage image = pages.pageImage(index, 1.0, &error);
        if (progress && !image.isNull())
            progress->pageLaidOut(image);
        // pagesWritten counts only the pages written before the failure.
        if (image.isNull()
            || !writePicture(image, pageImageFileName(path, index), quality, &error, tellOnce)) {
            result.ok = false;
            result.error = error;
            return result;
        }
        ++result.pagesWritten;
        // A document change during the job makes next() report Done, so the job ends with ok still
        // true.
        const PageSequence::Step step = pages.next();
        // The next page's start over the text length, or 100 once the text is done.
        const int percent = step == PageSequence::Step::Page && pages.textLength() > 0
            ? int(qint64(pages.pageStart(index + 1)) * 100 / pages.textLength())
            : 100;
        if (step == PageSequence::Step::TooManyPages) {
            result.ok = false;
            result.error = QStringLiteral("Overflow");
            return result;
        }
        // A false answer stops the job with ok still true.
        if (progress && !progress->pageWritten(result.pagesWritten, percent))
            return result;
        if (step == PageSequence::Step::Done)
            return result;
    }
}

} // namespace pelapad::print
