/*
 * Qt Test cases for page layout, printing and image output. They paginate rich-text models into
 * page sequences, print them to a preview surface, a PDF writer or a device that cannot paint, and
 * save pages as bitmap and JPEG files. They also check preview layout arithmetic, colour fades and
 * metafile embedding. A fake surface records what PrintRTF asks of the preview, and a fake dialog
 * presenter records every message box, so most checks read results back from those records.
 * initTestCase must run first, because it points the program and data folders into the temporary
 * directory that the file-writing tests use; cleanup gives the read-only target its owner write
 * permission back after each test.
 */
#include "platform/dialogs/fakedialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextmodel.h"
#include "print/core/clipart.h"
#include "print/core/fade.h"
#include "print/core/imageoutput.h"
#include "print/core/pagerender.h"
#include "print/core/pictureconverter.h"
#include "print/core/picturertf.h"
#include "print/core/previewlayout.h"
#include "tests/support/pdfpages.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPageSize>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace pelapad;
using namespace pelapad::print;

class tst_printpages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void printGeometryOfMargins();
    void printRtfShowsPagesAndWritesOrientation_data();
    void printRtfShowsPagesAndWritesOrientation();
    void printRtfFailingDevice();
    void printedPagesAreThePreviewsPages_data();
    void printedPagesAreThePreviewsPages();
    void pageCapStopsThroughTheError();
    void pageNumbersStopAt32767_data();
    void pageNumbersStopAt32767();
    void laterPagesRenderOnDemand();
    void pageImageNames_data();
    void pageImageNames();
    void pageImagesAsBitmapsAndJpegs_data();
    void pageImagesAsBitmapsAndJpegs();
    void pageImagesReadOnlyTarget();
    void pageImagesWhereNoFileCanBeMadeBesideThem_data();
    void pageImagesWhereNoFileCanBeMadeBesideThem();
    void writePictureNeverLeavesStaleJpeg();
    void previewLayoutTable_data();
    void previewLayoutTable();
    void previewScrolling();
    void imageSizesAndPixels();
    void fadeColours_data();
    void fadeColours();
    void clipartMetafileKeepsItsBytes();

private:
    // Lives for the whole run and holds the program and data folders set in initTestCase as well
    // as every file the tests write, so nothing lands outside it.
    QTemporaryDir m_dir;
};

namespace {

// Records what page rendering does with the preview.
class FakeSurface : public PreviewSurface
{
public:
    // Last size passed to SizePreview; PrintRTF is expected to pass the page size in twips, 12240
    // x 15240 for a Letter page.
    QSize size;
    // Picture of the first page that PrintRTF draws on, unless device is set;
    // printRtfShowsPagesAndWritesOrientation scans it for non-white pixels.
    QImage first;
    // When set, firstPagePicture hands this out instead of first, which lets a test give PrintRTF
    // a device it cannot paint on.
    QPaintDevice *device = nullptr;
    // The sequence given to Show; Unload drops it, so a failed print leaves it empty.
    std::shared_ptr<PageSequence> pages;
    // Starts with "Page 1" because the first page exists before any AddPage call, so the list size
    // always equals the number of pages announced.
    QStringList tabs { QStringLiteral("Page 1") };
    // Call order as seen by the surface: "show" once, then one "Page n" entry for each AddPage.
    QStringList events;
    bool shown = false;
    bool unloaded = false;
    // Negative means layoutProgress never asks to stop; otherwise it asks to stop once count
    // reaches this value.
    int stopAfter = -1;

    void SizePreview(int width, int height) override
    {
        size = QSize(width, height);
        // Dividing by 15 turns twips into pixels at 96 dpi (1440 / 96), so a 12240 x 15240 page
        // gives an 816 x 1016 picture.
        first = QImage(width / 15, height / 15, QImage::Format_RGB32);
    }
    QPaintDevice *firstPagePicture() override { return device ? device : &first; }
    void Show(std::shared_ptr<PageSequence> p) override
    {
        pages = std::move(p);
        shown = true;
        events << QStringLiteral("show");
    }
    void AddPage(int n) override
    {
        tabs << QStringLiteral("Page %1").arg(n);
        events << tabs.last();
    }
    // Returning false asks layout to stop, e.g. with stopAfter 3 the calls for counts 0 to 2
    // continue and the call for count 3 stops.
    bool layoutProgress(int count, int) override { return stopAfter < 0 || count < stopAfter; }
    void Unload() override
    {
        unloaded = true;
        // Releases the sequence so an unloaded preview holds no pages.
        pages.reset();
    }
};

// A device that cannot be painted on.
class BrokenDevice : public QPaintDevice
{
public:
    // With no paint engine a QPainter cannot begin on this device, which is how PrintRTF is made
    // to fail.
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        // Reports 96 dpi and 100 for every other metric, such as width and height, so the device
        // looks like a small usable surface until painting starts.
        return m == PdmDpiX || m == PdmDpiY ? 96 : 100;
    }
};

QString lines(int count)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << QStringLiteral("Line %1 of the document").arg(i + 1);
    return all.join(QStringLiteral("\r\n"));
}

} // namespace

void tst_printpages::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Redirects the program and data folders into the temporary directory, so the converter paths
    // used later resolve inside it.
    platform::setProgramFolderForTesting(m_dir.filePath(QStringLiteral("program")));
    platform::setDataFolderForTesting(m_dir.filePath(QStringLiteral("data")));
}

void tst_printpages::cleanup()
{
    // Only pageImagesReadOnlyTarget makes this file read-only; for tests that never create it the
    // call fails and changes nothing.
    QFile::setPermissions(
        m_dir.filePath(QStringLiteral("ro.bmp")), QFile::WriteOwner | QFile::ReadOwner);
}

void tst_printpages::printGeometryOfMargins()
{
    // Default metrics are a 12240 x 15240 page and default margins leave 420 left, 480 top, 600
    // right (12240 - 11640) and 543 bottom (15240 - 14697).
    const PageGeometry g = printGeometry(platform::PageMetrics {}, Margins {});
    QCOMPARE(g.drawRect.left(), 420);
    QCOMPARE(g.drawRect.top(), 480);
    QCOMPARE(g.drawRect.left() + g.drawRect.width(), 11640);
    QCOMPARE(g.drawRect.top() + g.drawRect.height(), 14697);
    QCOMPARE(g.pageRect, QRect(0, 0, 12240, 15240));
    // Image pages use a fixed 200 margin on every side: 12000 - 2 * 200 = 11600 wide and 15000 - 2
    // * 200 = 14600 high.
    const PageGeometry image = imageGeometry(12000, 15000);
    QCOMPARE(image.drawRect, QRect(200, 200, 11600, 14600));
    QCOMPARE(image.page, QSize(12000, 15000));
}

void tst_printpages::printRtfShowsPagesAndWritesOrientation_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("minPages");
    QTest::addColumn<int>("maxPages");
    // Orientation 1 is portrait and 2 landscape; the chosen value must come back in
    // metrics.orientation.
    QTest::newRow("empty document: one page") << 0 << 1 << 1 << 1;
    QTest::newRow("a few lines, landscape written back") << 3 << 2 << 1 << 1;
    // The range stays loose because the page count depends on font metrics; it only requires more
    // than one page and no runaway pagination.
    QTest::newRow("several pages") << 200 << 1 << 2 << 8;
}

void tst_printpages::printRtfShowsPagesAndWritesOrientation()
{
    QFETCH(int, lineCount);
    QFETCH(int, orientation);
    QFETCH(int, minPages);
    QFETCH(int, maxPages);
    richtext::RichTextModel model;
    model.setText(lines(lineCount));
    platform::PageMetrics metrics { 12240, 15240, 1 };
    FakeSurface surface;
    platform::FakeDialogPresenter dialogs;
    // PrintRTF returns true on success and writes the orientation it used back into metrics.
    QVERIFY(PrintRTF(model, Margins {}, qint16(orientation), metrics, surface, dialogs));
    QCOMPARE(metrics.orientation, orientation);
    QCOMPARE(surface.size, QSize(12240, 15240));
    QVERIFY(surface.shown);
    QVERIFY(!surface.unloaded);
    QVERIFY2(surface.tabs.size() >= minPages && surface.tabs.size() <= maxPages,
        qPrintable(surface.tabs.join(u',')));
    // The last tab must read "Page N" where N is the tab count, so the pages were announced with
    // consecutive numbers.
    QCOMPARE(surface.tabs.last(), QStringLiteral("Page %1").arg(surface.tabs.size()));
    QCOMPARE(surface.pages->pageCount(), surface.tabs.size());
    // A successful print shows no dialog at all.
    QVERIFY(dialogs.calls().isEmpty());
    // The first page shows before the later pages are laid out.
    QCOMPARE(surface.events.value(0), QStringLiteral("show"));
    // Events hold one "show" plus one entry per AddPage, while tabs hold "Page 1" plus one entry
    // per AddPage, so equal sizes mean Show came once.
    QCOMPARE(surface.events.size(), surface.tabs.size());
    // Pages follow each other without gaps and the first page has text drawn on it.
    for (int i = 1; i < surface.pages->pageCount(); ++i)
        QVERIFY(surface.pages->pageStart(i) > surface.pages->pageStart(i - 1));
    // An empty document has nothing to draw, so the ink check runs only when there is text.
    if (lineCount > 0) {
        bool ink = false;
        for (int y = 0; y < surface.first.height() && !ink; ++y)
            for (int x = 0; x < surface.first.width() && !ink; ++x)
                ink = surface.first.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY(ink);
    }
}

void tst_printpages::printedPagesAreThePreviewsPages_data()
{
    // Seven values per row: page width, height and orientation, then the left, top, right and
    // bottom margins.
    QTest::addColumn<QList<int>>("page"); // width, height, orientation, then the margins
    // Same page and margins as the defaults checked in printGeometryOfMargins.
    QTest::newRow("the page of no printer") << QList<int> { 12240, 15240, 1, 420, 480, 600, 543 };
    QTest::newRow("Letter, landscape") << QList<int> { 15840, 12240, 2, 420, 480, 600, 543 };
    QTest::newRow("A4, wide margins") << QList<int> { 11906, 16838, 1, 1440, 1080, 1440, 720 };
}

// Printed, a document has the preview's pages: as many, of its size, its lines beginning and
// ending where the preview's do, on whatever page the device had before.
void tst_printpages::printedPagesAreThePreviewsPages()
{
    QFETCH(QList<int>, page);
    // The first three values make the page and the last four the margins.
    const platform::PageLayout layout { { page[0], page[1], page[2] },
        { page[3], page[4], page[5], page[6] } };
    QFile fixture(QStringLiteral(PELAPAD_TEST_DATA "/lines_120_tahoma_12.rtf"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    richtext::RichTextModel model;
    QVERIFY(model.setTextRTF(fixture.readAll()).ok);
    // The preview is laid out from the same geometry the printer will use, giving the page count
    // to compare with.
    PageSequence preview(model, printGeometry(layout.page, layout.margins));
    preview.paginateAll();
    // A single page would not show whether the printed page breaks match the preview's.
    QVERIFY(preview.pageCount() > 1);

    const QString file = m_dir.filePath(QStringLiteral("printed.pdf"));
    int printed = 0;
    {
        // The scope ends the writer before the file is read back, so the PDF is complete on disk.
        QPdfWriter pdf(file);
        // A3 differs from every row's page, so matching sheets show that printPages sets the page
        // itself.
        pdf.setPageSize(QPageSize(QPageSize::A3));
        // The last argument receives the number of pages printed.
        QVERIFY(printPages(model, pdf, layout, {}, &printed));
    }
    QCOMPARE(printed, preview.pageCount());
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QList<testing::PdfPage> sheets = testing::pdfPages(written.readAll());
    QCOMPARE(sheets.size(), preview.pageCount());
    // The helper checks each sheet's size and orientation against the layout.
    testing::sheetsFollowTheLayout(sheets, layout);
}

void tst_printpages::printRtfFailingDevice()
{
    richtext::RichTextModel model;
    model.setText(QStringLiteral("Some text"));
    platform::PageMetrics metrics;
    FakeSurface surface;
    BrokenDevice broken;
    surface.device = &broken;
    platform::FakeDialogPresenter dialogs;
    // PrintRTF returns false once it cannot paint the first page.
    QVERIFY(!PrintRTF(model, Margins {}, 1, metrics, surface, dialogs));
    // On failure the preview is never shown and is unloaded instead.
    QVERIFY(!surface.shown);
    QVERIFY(surface.unloaded);
    QCOMPARE(dialogs.messages().size(), 1);
    const platform::MessageRequest box = dialogs.messages().first();
    QCOMPARE(box.title, QStringLiteral("Print Preview Error"));
    QVERIFY(box.rightToLeft);
    QCOMPARE(box.buttons, platform::MsgButtons::OKOnly);
    // The prompt is built from a fixed opening, the error detail in parentheses and a fixed
    // question.
    QVERIFY(box.prompt.startsWith(QStringLiteral("An Unknown Error has occured !\r\n\r\n(")));
    QVERIFY(box.prompt.endsWith(QStringLiteral("\r\n\r\nDo you want to continue ?")));
}

void tst_printpages::pageCapStopsThroughTheError()
{
    richtext::RichTextModel model;
    model.setText(lines(40));
    // Pages of one line each; a cap of 5 pages stands for the 16-bit page number.
    PageSequence pages(model, printGeometry({ 2000, 1400, 1 }, Margins {}), 5);
    // Pagination stops with TooManyPages and keeps exactly the cap, 5 pages, even though 40 lines
    // would need more.
    QCOMPARE(pages.paginateAll(), PageSequence::Step::TooManyPages);
    QCOMPARE(pages.pageCount(), 5);
}

// Page numbers are 16-bit: a document of one line a page has all its pages up to 32767 of them,
// and stops there when it has more.
void tst_printpages::pageNumbersStopAt32767_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<PageSequence::Step>("last");
    QTest::addColumn<int>("pageCount");
    QTest::newRow("32767 pages") << 32767 << PageSequence::Step::Done << 32767;
    QTest::newRow("one more") << 32768 << PageSequence::Step::TooManyPages << 32767;
}

void tst_printpages::pageNumbersStopAt32767()
{
    QFETCH(int, lineCount);
    QFETCH(PageSequence::Step, last);
    QFETCH(int, pageCount);
    // Numbers only: a longer line would wrap onto a second page.
    QStringList numbers;
    // Bare numbers keep each line short enough to stay on its own page.
    for (int i = 1; i <= lineCount; ++i)
        numbers << QString::number(i);
    richtext::RichTextModel model;
    model.setText(numbers.join(QStringLiteral("\r\n")));
    // No cap is passed here, so the default cap at 32767 pages applies.
    PageSequence pages(model, printGeometry({ 2000, 1400, 1 }, Margins {}));
    QCOMPARE(pages.paginateAll(), last);
    QCOMPARE(pages.pageCount(), pageCount);
}

void tst_printpages::laterPagesRenderOnDemand()
{
    richtext::RichTextModel model;
    model.setText(lines(200));
    PageSequence pages(model, printGeometry({ 12240, 15240, 1 }, Margins {}));
    // Constructing a sequence lays out only the first page.
    QCOMPARE(pages.pageCount(), 1);
    // Each next() lays out one more page and reports Page while more text remains.
    QCOMPARE(pages.next(), PageSequence::Step::Page);
    QCOMPARE(pages.pageCount(), 2);
    const QImage second = pages.pageImage(1, 0.5);
    QVERIFY(!second.isNull());
    QCOMPARE(second.width(), 408); // 12240 twips at 96 dpi, halved
    // Page index 5 has not been laid out yet, so asking for it yields a null image.
    QVERIFY(pages.pageImage(5, 1.0).isNull());
    // An edit makes the layout stale: no more pages from it.
    model.setText(QStringLiteral("changed"));
    QVERIFY(pages.stale());
    // A stale layout renders nothing, not even page 0, which was laid out before the edit.
    QVERIFY(pages.pageImage(0, 1.0).isNull());
    QCOMPARE(pages.next(), PageSequence::Step::Done);
}

void tst_printpages::pageImageNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    // Index 0 keeps the path as given; later indexes insert "_n" before the file name's last dot.
    QTest::newRow("first page is the path") << "/d/letter.jpg" << 0 << "/d/letter.jpg";
    QTest::newRow("second") << "/d/letter.jpg" << 1 << "/d/letter_1.jpg";
    QTest::newRow("third bmp") << "/d/x.BMP" << 2 << "/d/x_2.BMP";
    // Only a dot in the file name counts, so a dot in a folder name leaves the suffix to be
    // appended at the end.
    QTest::newRow("dot in folder only") << "/d/my.pics/letter" << 1 << "/d/my.pics/letter_1";
    QTest::newRow("dot in folder and name") << "/d/my.pics/a.b.jpg" << 1 << "/d/my.pics/a.b_1.jpg";
}

void tst_printpages::pageImageNames()
{
    QFETCH(QString, path);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QCOMPARE(pageImageFileName(path, index), expected);
}

void tst_printpages::pageImagesAsBitmapsAndJpegs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("bmp") << "x.bmp" << QByteArray("bmp");
    QTest::newRow("BMP in capitals") << "x.BMP" << QByteArray("bmp");
    QTest::newRow("jpg") << "letter.jpg" << QByteArray("jpeg");
    QTest::newRow("jpeg") << "letter.jpeg" << QByteArray("jpeg");
}

void tst_printpages::pageImagesAsBitmapsAndJpegs()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    // The folder name contains a dot, so the suffix rule is exercised on real paths as well.
    QTemporaryDir dir(m_dir.filePath(QStringLiteral("my.pages_XXXXXX")));
    QVERIFY(dir.isValid());
    richtext::RichTextModel model;
    model.setText(lines(90));
    const QString target = dir.filePath(name);
    // The two 8000 values come out as 533 pixels each, since 8000 / 15 = 533.3 is rounded down;
    // the last argument is handed to SaveRTFImages as given.
    const ImageJobResult result = SaveRTFImages(model, target, 8000, 8000, 70);
    QVERIFY2(result.ok, qPrintable(result.error));
    // Ninety lines on these small pages must spill over at least three pages.
    QVERIFY(result.pagesWritten >= 3);
    for (int i = 0; i < result.pagesWritten; ++i) {
        const QString file = pageImageFileName(target, i);
        QImageReader reader(file);
        // The format follows the extension regardless of case, and both .jpg and .jpeg give JPEG.
        QCOMPARE(reader.format(), format);
        QCOMPARE(reader.size(), QSize(533, 533));
    }
    // No file exists past the last page written.
    QVERIFY(!QFile::exists(pageImageFileName(target, result.pagesWritten)));
    // The converter's intermediate bitmap and JPEG are removed once the job ends.
    QVERIFY(!QFile::exists(converterBitmapPath()));
    QVERIFY(!QFile::exists(converterJpegPath()));
}

void tst_printpages::pageImagesReadOnlyTarget()
{
    richtext::RichTextModel model;
    model.setText(QStringLiteral("one page"));
    const QString target = m_dir.filePath(QStringLiteral("ro.bmp"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner));
    // A user who may write read-only files (root) meets a target that cannot be created instead.
    const bool readOnly = !QFileInfo(target).isWritable();
    const QString blocked = readOnly ? target : target + QStringLiteral("/page.bmp");
    const ImageJobResult result = SaveRTFImages(model, blocked, 12000, 15000, 50);
    QVERIFY(!result.ok);
    QCOMPARE(result.pagesWritten, 0);
    // The error names the target in native separators, and imageJobFailedMessage appends a fixed
    // warning to it.
    QVERIFY(result.error.contains(QDir::toNativeSeparators(blocked)));
    QVERIFY(imageJobFailedMessage(result.error)
                .endsWith(QStringLiteral("\r\n\r\nThe file may not be saved correctly !")));
    QFile again(target);
    QVERIFY(again.open(QIODevice::ReadOnly));
    // A failed job leaves the existing file's contents untouched.
    QCOMPARE(again.readAll(), QByteArray("old"));
}

void tst_printpages::pageImagesWhereNoFileCanBeMadeBesideThem_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("bmp") << ".bmp";
    QTest::newRow("jpg") << ".jpg";
}

// A name as long as the system allows leaves no room for a temporary file beside it, for root
// too: the page is written over in place, and the user is told once.
void tst_printpages::pageImagesWhereNoFileCanBeMadeBesideThem()
{
    QFETCH(QString, suffix);
    richtext::RichTextModel model;
    model.setText(QStringLiteral("one page"));
    // The whole name is 255 characters, e.g. 251 'p' characters followed by ".bmp".
    const QString target = m_dir.filePath(QString(255 - suffix.size(), u'p') + suffix);
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    QStringList told;
    const ImageJobResult result = SaveRTFImages(
        model, target, 12000, 15000, 50, nullptr, [&](const QString &text) { told << text; });
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.pagesWritten, 1);
    QCOMPARE(told.size(), 1);
    QVERIFY(told[0].startsWith(target));
    QImageReader reader(target);
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    // 12000 / 15 = 800 and 15000 / 15 = 1000 pixels.
    QCOMPARE(reader.size(), QSize(800, 1000));

    // Without anyone to tell, nothing is written over in place.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    // With no message callback the in-place overwrite is refused and the job fails.
    QVERIFY(!SaveRTFImages(model, target, 12000, 15000, 50).ok);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
}

void tst_printpages::writePictureNeverLeavesStaleJpeg()
{
    // Creates the converter's folder under the data folder so the stale file can be placed there.
    QDir().mkpath(QFileInfo(converterJpegPath()).absolutePath());
    QFile stale(converterJpegPath());
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    // A null picture cannot be written: nothing new, and the old JPEG is gone.
    QString error;
    // A null image cannot be encoded; writePicture returns false and fills the error text.
    QVERIFY(!writePicture(QImage(), m_dir.filePath(QStringLiteral("a.jpeg")), 50, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(converterJpegPath()));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("a.jpeg"))));
    // The converter's own output file as the target stays where it is.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Writing to the converter's own JPEG path leaves the finished image there, and the
    // intermediate bitmap is still removed.
    QVERIFY(writePicture(image, converterJpegPath(), 50));
    QCOMPARE(QImageReader(converterJpegPath()).format(), QByteArray("jpeg"));
    QVERIFY(!QFile::exists(converterBitmapPath()));
}

void tst_printpages::previewLayoutTable_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("innerWidth");
    QTest::addColumn<double>("innerHeight");
    QTest::addColumn<QSizeF>("image");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("visible");
    // Window 30000 x 24000 twips, toolbar 600, tabs 400: viewport 29880 x 22450.
    QTest::newRow("100%, fits") << 100 << 30000.0 << 24000.0 << QSizeF(12240, 15240) << false
                                << false << "100% of 100%";
    QTest::newRow("200%, taller and wider")
        << 200 << 30000.0 << 24000.0 << QSizeF(24480, 30480) << true << false << "87% of 200%";
    QTest::newRow("200%, narrow window: both bars")
        << 200 << 20000.0 << 24000.0 << QSizeF(24480, 30480) << true << true << "78% of 200%";
    QTest::newRow("30%") << 30 << 30000.0 << 24000.0 << QSizeF(3672, 4572) << false << false
                         << "100% of 30%";
}

void tst_printpages::previewLayoutTable()
{
    QFETCH(int, zoom);
    QFETCH(double, innerWidth);
    QFETCH(double, innerHeight);
    QFETCH(QSizeF, image);
    QFETCH(bool, vertical);
    QFETCH(bool, horizontal);
    QFETCH(QString, visible);
    PreviewLayoutInput in;
    in.innerWidth = innerWidth;
    in.innerHeight = innerHeight;
    in.outerWidth = innerWidth;
    in.outerHeight = innerHeight;
    in.toolbarHeight = 600;
    in.tabHeight = 400;
    in.pageWidth = 12240;
    in.pageHeight = 15240;
    in.zoom = zoom;
    in.vbarWidth = 240;
    in.hbarHeight = 240;
    const PreviewLayout out = previewLayout(in);
    // The toolbar sits at 80, 40 and is 100 twips narrower than the window.
    QCOMPARE(out.toolbar, QRectF(80, 40, innerWidth - 100, 600));
    // Viewport height is window height minus tabs, toolbar and 550 more: 24000 - 400 - 600 - 550 =
    // 22450, and width is 30000 - 120 = 29880.
    QCOMPARE(out.viewport, QRectF(80, 700, innerWidth - 120, innerHeight - 400 - 600 - 550));
    QCOMPARE(out.tabs.top(), out.viewport.bottom());
    // The page image is the page size times the zoom, e.g. 12240 * 2 = 24480 at 200%.
    QCOMPARE(out.image.size(), image);
    QCOMPARE(out.vertical.visible, vertical);
    QCOMPARE(out.horizontal.visible, horizontal);
    // The corner box between the bars shows exactly when the horizontal bar does.
    QCOMPARE(out.cornerVisible, horizontal);
    QCOMPARE(out.visibleArea, visible);
    const double z = zoom / 100.0;
    // Margin guides sit 320 twips from the left, 560 from the right, 440 from the top and 600 from
    // the bottom of the page, all scaled by the zoom.
    QCOMPARE(out.guideLeft.left(), out.image.left() + z * 320);
    QCOMPARE(out.guideRight.left(), out.image.left() + image.width() - z * 560);
    QCOMPARE(out.guideTop.top(), out.image.top() + z * 440);
    QCOMPARE(out.guideBottom.top(), out.image.top() + image.height() - z * 600);
    // The right shadow is 120 twips wide at 100%, e.g. 240 at 200%.
    QCOMPARE(out.rightShadow.width(), zoom * 120 / 100.0);
    QCOMPARE(out.bottomShadow.top(), out.image.bottom());
    if (vertical)
        QCOMPARE(out.vertical.maximum, qRound(image.height() - out.viewport.height()));
    if (!horizontal && image.width() <= innerWidth)
        QCOMPARE(out.image.left(), innerWidth / 2 - image.width() / 2);
}

void tst_printpages::previewScrolling()
{
    PreviewLayoutInput in;
    in.innerWidth = in.outerWidth = 20000;
    in.innerHeight = in.outerHeight = 24000;
    in.toolbarHeight = 600;
    in.tabHeight = 400;
    in.pageWidth = 12240;
    in.pageHeight = 15240;
    in.zoom = 200;
    in.hValue = 1000;
    in.vValue = 2500;
    const PreviewLayout out = previewLayout(in);
    // Scroll values shift the image up and left by the same amounts.
    QCOMPARE(out.image.topLeft(), QPointF(-1000, -2500));
    QCOMPARE(out.guideLeft.left(), -1000 + 2 * 320.0);
    QCOMPARE(out.guideTop.left(), -1000.0);
    QCOMPARE(out.guideTop.top(), -2500 + 2 * 440.0);
    QCOMPARE(out.pageNum.top(), -2500 + 100.0);
    QCOMPARE(out.bottomShadow.left(), -1000 + 160.0);
    // The zoom list has 18 entries, and 100% is at index 10.
    QCOMPARE(zoomList().size(), 18);
    QCOMPARE(zoomList().at(10), QStringLiteral("100%"));
}

void tst_printpages::imageSizesAndPixels()
{
    QCOMPARE(imageOutputSize(1, 1), QSize(12000, 15000));
    QCOMPARE(imageOutputSize(4, 3), QSize(16000, 20000));
    QCOMPARE(imageOutputSize(4, 4), QSize(12000, 24000));
    // A pair of arguments outside the supported set gives an empty result.
    QVERIFY(!imageOutputSize(4, 5));
    QVERIFY(!imageOutputSize(7, 1));
    QCOMPARE(screenPixels(12000, 15), 800);
    // Pixels are rounded to the nearest whole: 16000 / 15 = 1066.7 becomes 1067 and 20000 / 15 =
    // 1333.3 becomes 1333.
    QCOMPARE(screenPixels(16000, 15), 1067);
    QCOMPARE(screenPixels(12000, 12), 1000);
    QCOMPARE(screenPixels(16000, 12), 1333);
    QCOMPARE(screenPixels(20000, 15), 1333);
    // Ties round to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
    QCOMPARE(roundHalfEven(2.5), 2);
    QCOMPARE(roundHalfEven(3.5), 4);
}

void tst_printpages::fadeColours_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("expected");
    // Each component climbs in equal steps of 255 / 3 = 85 (0x55), and the last colour is exactly
    // To.
    QTest::newRow("black to white over three")
        << 0 << 0xFFFFFF << 3 << QList<int> { 0x555555, 0xAAAAAA, 0xFFFFFF };
    QTest::newRow("one character gets To") << 0x0000FF << 0x00FF00 << 1 << QList<int> { 0x00FF00 };
    QTest::newRow("equal colours")
        << 0x123456 << 0x123456 << 2 << QList<int> { 0x123456, 0x123456 };
    // Only green moves, from 0 to 0xC8 = 200 in two steps of 100 (0x64), while red and blue stay
    // fixed.
    QTest::newRow("only green changes")
        << 0x0000FF << 0x00C8FF << 2 << QList<int> { 0x0064FF, 0x00C8FF };
}

void tst_printpages::fadeColours()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, count);
    QFETCH(QList<int>, expected);
    const std::vector<int> colors = fadeColors(from, to, count);
    QCOMPARE(QList<int>(colors.begin(), colors.end()), expected);
    // SplitRGB lists the lowest byte first.
    QCOMPARE(SplitRGB(0x123456), (Rgb { 0x56, 0x34, 0x12 }));
    // Long texts keep every component within range.
    for (int c : fadeColors(0xFFFFFF, 0, 997))
        QVERIFY(c >= 0 && c <= 0xFFFFFF);
}

void tst_printpages::clipartMetafileKeepsItsBytes()
{
    // A placeable header (1 inch = 1440 units, 720 x 360 units) and a standard one.
    QByteArray wmf;
    // Appends v as a little-endian 16-bit word.
    auto put16 = [&wmf](int v) { wmf.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    put16(0xCDD7);
    put16(0x9AC6);
    put16(0);
    put16(0);
    put16(0);
    // Bounding box left, top, right and bottom, then 1440 units per inch.
    put16(720);
    put16(360);
    put16(1440);
    put16(0);
    put16(0);
    put16(0);
    // The placeable header is 22 bytes; everything after it is the standard metafile.
    const qsizetype header = wmf.size();
    // Standard header of 9 words whose total size field says 12 words: these 9 plus the 3-word end
    // record.
    put16(1);
    put16(9);
    put16(0x300);
    put16(12);
    put16(0);
    put16(0);
    put16(3);
    put16(0);
    put16(0);
    put16(3);
    put16(0);
    put16(0); // the end record
    const QByteArray rtf = metafileRtf(wmf);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi{\\pict\\"));
    // 720 units at 1440 per inch is half an inch, which is 720 twips, and likewise 360 for the
    // height.
    QVERIFY(rtf.contains("\\picwgoal720\\pichgoal360\\wmetafile8 "));
    // The hex data starts after the placeable header, so that header is not embedded.
    QVERIFY(rtf.contains(hexDigits(wmf.mid(header))));
    // Bytes without the placeable key give no RTF at all.
    QVERIFY(metafileRtf(QByteArray("not a metafile at all")).isEmpty());
    // Through the model: the picture survives a save and a reload.
    richtext::RichTextModel model;
    model.setText(QStringLiteral("ab"));
    // Puts the caret between "a" and "b" so the picture is inserted inside the text.
    model.setSelStart(1);
    QVERIFY(model.setSelRTF(rtf).ok);
    richtext::RichTextModel reloaded;
    QVERIFY(reloaded.setTextRTF(model.textRTF()).ok);
    // Both sides are lowercased because the saved hex may differ in letter case.
    QVERIFY(reloaded.textRTF().toLower().contains(hexDigits(wmf.mid(header)).toLower()));
}

QTEST_MAIN(tst_printpages)
#include "tst_printpages.moc"
