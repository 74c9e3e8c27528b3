// The print preview, page images, view image, clip art and gradient windows, driven through the
// main window as a user would.

#include "mainwindow/forms/printservice.h"
#include "mainwindow/tests/framefixture.h"
#include "platform/settings/settingkeys.h"
#include "platform/units/twips.h"
#include "platform/windows/tests/clippedtexts.h"
#include "print/core/pagerender.h"
#include "print/core/pictureconverter.h"
#include "print/forms/frmclipart.h"
#include "print/forms/frmfade.h"
#include "print/forms/frmimage.h"
#include "print/forms/frmpreview.h"
#include "tests/support/pdfpages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>

using namespace pelapad;
using mainwindow::frmMain;

namespace {

struct FakePrinter : mainwindow::PrintService
{
    // What HasPrinter answers; a test sets it to false to act as if no printer is installed.
    bool present = true;
    // Each call to print adds one and returns true; nothing is drawn.
    int jobs = 0;
    bool HasPrinter() const override { return present; }
    bool print(richtext::RichTextModel &, const platform::PrintAnswer &,
        const platform::PageLayout &) override
    {
        ++jobs;
        return true;
    }
};

// Finds the first visible top-level widget of type T with this object name, or null. Hidden
// windows are skipped, so a closed but not yet deleted form already counts as gone.
template <typename T> T *topLevel(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<T *>(w);
            found && w->objectName() == QLatin1String(name) && w->isVisible())
            return found;
    return nullptr;
}

QString lines(int count)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << QStringLiteral("Line %1 of the document").arg(i + 1);
    return all.join(QStringLiteral("\r\n"));
}

// What the preview looks like when it shows.
struct ShowWatcher : QObject
{
    // One title for each Show event. The three flags hold the state at the latest Show, starting
    // as true.
    QStringList titles;
    bool enabled = true;
    bool toolbar = true;
    bool tabs = true;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *window = static_cast<QWidget *>(watched);
            titles << window->windowTitle();
            enabled = window->isEnabled();
            // Both children are dereferenced without a check, so the watched window must have
            // picToolbar and tabPreview.
            toolbar = !window->findChild<QWidget *>(QStringLiteral("picToolbar"))->isHidden();
            tabs = !window->findChild<QWidget *>(QStringLiteral("tabPreview"))->isHidden();
        }
        // Returning false lets the Show event still reach the window.
        return false;
    }
};

} // namespace

class tst_PrintForms : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

    FakePrinter m_printer;

private Q_SLOTS:
    void init()
    {
        setUpFrame();
        // Resets present and jobs, so one test's printer state never leaks into the next.
        m_printer = FakePrinter {};
        m_services.printer = &m_printer;
        // The data folder sits under the test's temporary directory.
        platform::setDataFolderForTesting(m_dir->path() + QStringLiteral("/data"));
    }
    void cleanup()
    {
        // Closes any image, gradient or clip-art window a test left open, before the frame is torn
        // down.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmImage" || w->objectName() == u"frmFade"
                || w->objectName() == u"frmClipart")
                w->close();
        tearDownFrame();
        platform::setDataFolderForTesting({});
    }

    void pageSetupIsUsedByThePreview()
    {
        frmMain &main = start();
        FakePrinter &printer = m_printer;
        document::frmDocument *doc
            = newDocument(QStringLiteral("text"), QStringLiteral("Arial"), 12);
        // Turned off first, so the test can see that Page Setup turns it back on.
        doc->Timer10()->setEnabled(false);
        // The answer is queued before the action, and the dialog takes it when it opens.
        m_dialogs.answerPageSetup(platform::PageSetupAnswer { { 16838, 11906, 2 }, {} });
        main.action(QStringLiteral("pagesetup"))->trigger();
        QCOMPARE(m_context.pageMetrics, (platform::PageMetrics { 16838, 11906, 2 }));
        QVERIFY(doc->Timer10()->Enabled());
        // The page-width marker moves to the new page's width, though the text wraps at the window.
        QVERIFY(!doc->PageWrapFlag());
        // The expected marker position is the text box's left edge plus the page width, less
        // PageWrapAllowance, converted to pixels at the document's dpi.
        const int markerAt = doc->rtfText()->x()
            + platform::twipsToPixelsRounded(
                16838 - document::frmDocument::PageWrapAllowance, doc->logicalDpiX());
        // The marker does not move when the page changes, only when Timer10 fires.
        QVERIFY(doc->Picture3()->x() != markerAt);
        QVERIFY(doc->Timer10()->fireForTest());
        QCOMPARE(doc->Picture3()->x(), markerAt);
        // The last dialog call was the Page Setup request, and it carried a real page size.
        const auto request = std::get<platform::PageSetupRequest>(m_dialogs.calls().last().request);
        QVERIFY(request.page.width > 0 && request.page.height > 0);
        // This action opens the preview, which is then found among the main window's children.
        main.action(QStringLiteral("mnuFilePageSetup"))->trigger();
        print::frmPreview *preview
            = main.findChild<print::frmPreview *>(QStringLiteral("frmPreview"));
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(preview->shownPage().width(), print::twipsToScreenPixels(16838));
        QCOMPARE(m_context.pageMetrics.orientation, 2);
        // Without a printer Page Setup says so and keeps the page.
        printer.present = false;
        m_dialogs.clear();
        main.action(QStringLiteral("pagesetup"))->trigger();
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().first().title, QStringLiteral("Printer Error"));
    }

    void printingToPdfCountsAsAPrinter()
    {
        // The real service with an output file given, so the pages go to a PDF rather than to a
        // device.
        mainwindow::SystemPrintService service;
        QVERIFY(service.HasPrinter());
        richtext::RichTextModel model;
        model.setText(lines(80));
        platform::PrintAnswer answer;
        answer.outputFile = m_dir->filePath(QStringLiteral("out.pdf"));
        QVERIFY(service.print(model, answer, { { 16838, 11906, 2 }, {} }));
        // %PDF is the start of every PDF file, so a real document was written.
        QVERIFY(testing::readAll(answer.outputFile).startsWith("%PDF"));
    }

    // What prints is what the preview shows: as many pages, of its size, with its margins, on
    // the page of no printer and on the page of Page Setup, from the preview and with Print.
    void printHasThePreviewsPages_data()
    {
        // The list holds page width, height and orientation, then four margins; an empty list
        // means Page Setup is never run.
        QTest::addColumn<QList<int>>("pageSetup"); // width, height, orientation, margins
        QTest::addColumn<bool>("fromPreview");
        // With no Page Setup, page stays a default PageLayout, and the preview and the print must
        // still agree with it.
        const QList<int> none;
        const QList<int> letter { 15840, 12240, 2, 420, 480, 600, 543 };
        const QList<int> a4 { 11906, 16838, 1, 1440, 2880, 1440, 2880 };
        QTest::newRow("no Page Setup, from the preview") << none << true;
        QTest::newRow("no Page Setup, Print") << none << false;
        QTest::newRow("Letter landscape, from the preview") << letter << true;
        QTest::newRow("Letter landscape, Print") << letter << false;
        QTest::newRow("A4, wide margins, Print") << a4 << false;
    }
    void printHasThePreviewsPages()
    {
        QFETCH(QList<int>, pageSetup);
        QFETCH(bool, fromPreview);
        // A real service, so the pages land in a PDF that can be read back and counted.
        mainwindow::SystemPrintService printer;
        m_services.printer = &printer;
        frmMain &main = start();
        newDocument(lines(120), QStringLiteral("Tahoma"), 12);
        platform::PageLayout page;
        if (!pageSetup.isEmpty()) {
            // Splits the row's seven numbers into the page and its margins.
            page = { { pageSetup[0], pageSetup[1], pageSetup[2] },
                { pageSetup[3], pageSetup[4], pageSetup[5], pageSetup[6] } };
            m_dialogs.answerPageSetup(page);
            main.action(QStringLiteral("pagesetup"))->trigger();
        }
        main.action(QStringLiteral("mnuFilePageSetup"))->trigger();
        auto *preview = main.findChild<print::frmPreview *>(QStringLiteral("frmPreview"));
        QVERIFY(preview && preview->isVisible());
        const int pages = preview->pageCount();
        // 120 lines must run over more than one page, so the page count is really tested.
        QVERIFY(pages > 1);
        QCOMPARE(preview->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
            QStringLiteral("Page 1 of %1").arg(pages));
        QCOMPARE(preview->shownPage().size(),
            QSize(print::twipsToScreenPixels(page.page.width),
                print::twipsToScreenPixels(page.page.height)));

        platform::PrintAnswer answer;
        answer.outputFile = m_dir->filePath(QStringLiteral("printed.pdf"));
        // Queued before either path opens the Print dialog, so the dialog writes printed.pdf.
        m_dialogs.answerPrint(answer);
        if (fromPreview) {
            // The preview's print button leaves the printing to Timer12, and firing it does the
            // work.
            preview->findChild<QPushButton *>(QStringLiteral("btnPreview_0"))->click();
            QVERIFY(main.Timer(12)->fireForTest());
        } else {
            // Escape closes the preview first, then the File menu's Print runs.
            QTest::keyClick(preview, Qt::Key_Escape);
            main.action(QStringLiteral("mnuFilePrint"))->trigger();
        }
        QVERIFY(m_dialogs.messages().isEmpty());
        // The print dialog shows that page too.
        QCOMPARE(std::get<platform::PrintRequest>(m_dialogs.calls().last().request).page, page);
        const QList<testing::PdfPage> printed
            = testing::pdfPages(testing::readAll(answer.outputFile));
        // As many printed pages as the preview counted.
        QCOMPARE(printed.size(), pages);
        // The lines begin and end where the preview's do.
        testing::sheetsFollowTheLayout(printed, page);
    }

    void previewTabsNavigationZoomAndPrint()
    {
        frmMain &main = start();
        FakePrinter &printer = m_printer;
        // A custom page, so its width can be seen in the preview's picture below.
        m_dialogs.answerPageSetup(platform::PageSetupAnswer { { 12240, 15240, 1 }, {} });
        document::frmDocument *doc = newDocument(QString(), QStringLiteral("Arial"), 12);
        main.action(QStringLiteral("pagesetup"))->trigger();
        // Enough lines for exactly three pages of the preview's page.
        const print::PageGeometry page
            = print::printGeometry(m_context.pageMetrics, print::Margins {});
        // Adds 10 lines at a time, starting at 40, until a copy of the document paginates to
        // exactly three pages; past 1000 lines the test fails instead of looping on.
        int count = 40;
        for (;; count += 10) {
            richtext::RichTextModel probe;
            // The document's RTF is loaded before the text, so the probe keeps its font and page
            // breaks match the real document.
            probe.setTextRTF(doc->rtfText()->textRTF());
            probe.setText(lines(count));
            print::PageSequence pages(probe, page);
            pages.paginateAll();
            if (pages.pageCount() == 3)
                break;
            QVERIFY(count < 1000);
        }
        doc->rtfText()->setText(lines(count));
        main.action(QStringLiteral("mnuFilePageSetup"))->trigger();
        auto *preview = main.findChild<print::frmPreview *>(QStringLiteral("frmPreview"));
        QVERIFY(preview && preview->isVisible());
        // The preview closes when another window is activated: the user works in it once it is
        // (the window manager activates it a moment after it is shown).
        QTRY_VERIFY(preview->isActiveWindow());
        auto *tabs = preview->findChild<QTabBar *>(QStringLiteral("tabPreview"));
        QCOMPARE(tabs->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(tabs->tabText(i), QStringLiteral("Page %1").arg(i + 1));
        auto *label2 = preview->findChild<QLabel *>(QStringLiteral("Label2"));
        QCOMPARE(label2->text(), QStringLiteral("Page 1 of 3"));
        QVERIFY(preview->findChild<QLabel *>(QStringLiteral("lblLayout"))->text().isEmpty());
        // The first page is on screen.
        auto *shown = preview->findChild<QLabel *>(QStringLiteral("picChild"));
        QVERIFY(!shown->pixmap().isNull());
        QCOMPARE(shown->pixmap().width(), print::twipsToScreenPixels(12240));
        auto *previous = preview->findChild<QToolButton *>(QStringLiteral("cmdPrevious"));
        auto *next = preview->findChild<QToolButton *>(QStringLiteral("cmdNext"));
        // On the first page, Previous is disabled and Next is enabled.
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled());
        next->click();
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(label2->text(), QStringLiteral("Page 2 of 3"));
        preview->findChild<QToolButton *>(QStringLiteral("cmdEnd"))->click();
        QCOMPARE(label2->text(), QStringLiteral("Page 3 of 3"));
        QVERIFY(!next->isEnabled());
        // A tab moves the page bar.
        tabs->setCurrentIndex(0);
        // The page bar counts from 1, so tab 0 puts it at 1.
        QCOMPARE(preview->findChild<QScrollBar *>(QStringLiteral("Slider1"))->value(), 1);
        // Zoom stops at 200 %, and the page is drawn at the zoom.
        auto *zoomIn = preview->findChild<QPushButton *>(QStringLiteral("btnPreview_1"));
        // 12 clicks are more than enough to reach the cap, and the extra clicks must not go past
        // it.
        for (int i = 0; i < 12; ++i)
            zoomIn->click();
        QCOMPARE(preview->zoom(), 200);
        QCOMPARE(preview->shownPage().width(), print::twipsToScreenPixels(12240 * 2));
        // At 200 % the page no longer fits, so the vertical scroll bar shows.
        QVERIFY(
            preview->findChild<QScrollBar *>(QStringLiteral("vscPreview"))->isVisibleTo(preview));
        // Escape closes; the next preview starts again from one page at 100 %.
        QTest::keyClick(preview, Qt::Key_Escape);
        QVERIFY(!preview->isVisible());
        // Closing resets the tabs to one page, and reopening rebuilds three.
        QCOMPARE(tabs->count(), 1);
        main.activateWindow(); // the user turns back to the main window
        QTRY_VERIFY(main.isActiveWindow());
        main.action(QStringLiteral("mnuFilePageSetup"))->trigger();
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(preview->zoom(), 100);
        // Print closes the preview first; the main window prints through Timer12.
        preview->findChild<QPushButton *>(QStringLiteral("btnPreview_0"))->click();
        QVERIFY(!preview->isVisible());
        // loaded() is false once the preview has closed for printing.
        QVERIFY(!preview->loaded());
        QVERIFY(main.Timer(12)->Enabled());
        // An empty answer is queued before Timer12 fires and opens the Print dialog.
        m_dialogs.answerPrint(platform::PrintAnswer {});
        QVERIFY(main.Timer(12)->fireForTest());
        QCOMPARE(printer.jobs, 1);
        // The timer turns itself off after one print, so a single job is sent.
        QVERIFY(!main.Timer(12)->Enabled());
    }

    // At its smallest the window still shows the page counter, the layout progress of a long
    // document and the visible-area label whole.
    void previewTextsAreWholeAtTheSmallestSize()
    {
        frmMain &main = start();
        newDocument(lines(200), QStringLiteral("Arial"), 12);
        main.action(QStringLiteral("mnuFilePageSetup"))->trigger();
        auto *preview = main.findChild<print::frmPreview *>(QStringLiteral("frmPreview"));
        QVERIFY(preview && preview->isVisible());
        // showNormal first, so resizing to the minimum really takes effect.
        preview->showNormal();
        preview->resize(preview->minimumSize());
        QCOMPARE(preview->size(), preview->minimumSize());
        auto *bar = preview->findChild<QWidget *>(QStringLiteral("picToolbar"));
        for (int percent : { 0, 45, 100 }) {
            // Layout progress for a 1234-page document at 0, 45 and 100 %, with the widest page
            // counter set next to it.
            preview->layoutProgress(1234, percent);
            preview->findChild<QLabel *>(QStringLiteral("Label2"))
                ->setText(QStringLiteral("Page 1234 of 1234"));
            // Lays out the toolbar now, so the clipping check sees its final sizes.
            bar->layout()->activate();
            const QStringList clipped = testing::clippedTexts(preview);
            QVERIFY2(clipped.isEmpty(),
                qPrintable(QString::number(percent) + u' ' + clipped.join(QStringLiteral("; "))));
            // The whole toolbar must fit inside the smallest window.
            QVERIFY(preview->rect().contains(bar->geometry()));
        }
        for (int i = 0; i < 12; ++i) {
            // Alternates between btnPreview_1 and btnPreview_2, checking for clipped text after
            // every click.
            preview->findChild<QPushButton *>(QStringLiteral("btnPreview_%1").arg(i % 2 ? 2 : 1))
                ->click();
            const QStringList clipped = testing::clippedTexts(preview);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        }
        QTest::keyClick(preview, Qt::Key_Escape);
    }

    void viewImageAsBitmapOrJpeg_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        // The format follows the extension even in capitals: a.BMP is written as a bitmap.
        QTest::newRow("BMP in capitals") << QStringLiteral("a.BMP") << QByteArray("bmp");
        QTest::newRow("jpeg") << QStringLiteral("a.jpeg") << QByteArray("jpeg");
    }
    void viewImageAsBitmapOrJpeg()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        start();
        document::frmDocument *doc
            = newDocument(QStringLiteral("Picture me"), QStringLiteral("Arial"), 12);
        doc->rtfText()->select(0, 3);
        const QString target = m_dir->filePath(name);
        // Saves a picture of the text box to target.
        doc->CtlScreenShot(doc->rtfText(), target, doc->Picture1());
        QCOMPARE(QImageReader(target).format(), format);
        QVERIFY(!QImageReader(target).size().isEmpty());
        // The converter's Temp files must not be left behind after the save.
        QVERIFY(!QFile::exists(print::converterBitmapPath()));
        QVERIFY(!QFile::exists(print::converterJpegPath()));
        // The selection stays shown, with the same three characters, after the picture is taken.
        QVERIFY(!doc->rtfText()->hideSelection());
        QCOMPARE(doc->rtfText()->selLength(), 3);
        QVERIFY(m_dialogs.messages().isEmpty());
    }

    void viewImageReadOnlyTarget()
    {
        start();
        document::frmDocument *doc
            = newDocument(QStringLiteral("Picture me"), QStringLiteral("Arial"), 12);
        const QString target = m_dir->filePath(QStringLiteral("ro.bmp"));
        testing::writeAll(target, "old");
        // Only the owner can read the file; users who can still write it, such as an
        // administrator, skip the test.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner));
        if (QFileInfo(target).isWritable())
            QSKIP("This user can write read-only files");
        doc->CtlScreenShot(doc->rtfText(), target, doc->Picture1());
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().first().prompt,
            target + QStringLiteral(" Is Read Only ! Please Select Another File To Save !"));
        // The refused save leaves the old contents in place.
        QCOMPARE(testing::readAll(target), QByteArray("old"));
        QVERIFY(!doc->rtfText()->hideSelection());
    }

    void imageOptionsFollowTheTargetAndScreen()
    {
        int locks = 0;
        QWidget *holder = nullptr;
        // Built with no document getter and a lock callback that records who took the main window
        // and keeps a net count: +1 for each disable, -1 for each enable.
        auto *image = new print::frmImage(
            m_dialogs, [] { return nullptr; },
            [&locks, &holder](QWidget *taker, bool enabled) {
                holder = taker;
                locks += enabled ? -1 : 1;
            });
        // Opening the form locks the main window exactly once, in its own name.
        QCOMPARE(locks, 1);
        QCOMPARE(holder, image);
        // The tag is the target path; for a .JPG file, Timer1 turns on the quality bar.
        image->setTag(QStringLiteral("/x/Letter.JPG"));
        image->Timer1()->fireForTest();
        QVERIFY(image->HScroll1()->isEnabled());
        auto *label2 = image->findChild<QLabel *>(QStringLiteral("Label2"));
        image->setTwipsPerPixel(15, 15);
        // Both sizes fit a 12000 x 16000 twip page: 12000 / 15 = 800 and 16000 / 15 = 1066.7,
        // shown as 1067; at 12, 16000 / 12 = 1333.3, shown as 1333.
        QCOMPARE(label2->text(), QStringLiteral("Normal Page \r\n800x1067"));
        image->setTwipsPerPixel(12, 12);
        QCOMPARE(label2->text(), QStringLiteral("Normal Page \r\n1000x1333"));
        image->setTwipsPerPixel(15, 15);
        image->Option(4)->click();
        image->Slider1()->setValue(1);
        QCOMPARE(image->findChild<QGroupBox *>(QStringLiteral("Frame3"))->title(),
            QStringLiteral("Custom Size (Width : 800 Height : 1333)"));
        image->HScroll1()->setValue(70);
        QCOMPARE(image->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
            QStringLiteral("Quality 70% JPEG Only"));
        image->Option(2)->click();
        // Option 2 turns off the custom-size slider, and the frame then shows N/A.
        QVERIFY(!image->Slider1()->isEnabled());
        QCOMPARE(image->findChild<QGroupBox *>(QStringLiteral("Frame3"))->title(),
            QStringLiteral("Custom Size (N/A)"));
        // Save without a document does nothing; Cancel gives the main window back once.
        image->Command1_Click();
        QCOMPARE(locks, 1);
        QPointer<print::frmImage> guard(image);
        image->Command2_Click();
        // Cancel releases the lock once, bringing the count back to 0.
        QCOMPARE(locks, 0);
        // The form deletes itself later, so the guard becomes null only after events run.
        QTRY_VERIFY(!guard);
    }

    void saveAsImageAsksThenWritesPages()
    {
        frmMain &main = start();
        document::frmDocument *doc = newDocument(lines(100), QStringLiteral("Arial"), 12);
        const QString target = m_dir->filePath(QStringLiteral("pages.bmp"));
        // The save dialog will answer with the target and filter 1.
        m_dialogs.answerSave(platform::FileAnswer { target, 1 });
        main.button(QStringLiteral("image"))->trigger();
        // The toolbar button only arms Timer2; firing it asks for the file, opens the image form
        // and turns the timer off.
        QVERIFY(doc->Timer2()->Enabled());
        QVERIFY(doc->Timer2()->fireForTest());
        QVERIFY(!doc->Timer2()->Enabled());
        QCOMPARE(m_dialogs.calls().first().file().title, QStringLiteral("Save Picture"));
        auto *image = topLevel<print::frmImage>("frmImage");
        QVERIFY(image);
        QCOMPARE(image->Tag(), target);
        // The main window stays locked while the image form is open.
        QVERIFY(!main.enabledLock().enabled());
        image->Timer1()->fireForTest();
        // For a .bmp target the quality bar is disabled.
        QVERIFY(!image->HScroll1()->isEnabled());
        image->Option(4)->click();
        QVERIFY(image->Slider1()->isEnabled());
        image->Slider1()->setValue(3);
        // The preview shows the pages while they are written, and takes no input then.
        print::frmPreview *preview = main.frmPreviewForm();
        // The preview is hidden again before the click returns, so its state can only be seen at
        // the moment it shows.
        ShowWatcher shown;
        preview->installEventFilter(&shown);
        image->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QCOMPARE(shown.titles, QStringList { QStringLiteral("Previewing and Saving Images ..") });
        QVERIFY(!shown.enabled && !shown.toolbar && !shown.tabs);
        QVERIFY(!preview->isVisible());
        // After saving, the preview gets back its first title, input, toolbar and tabs.
        QCOMPARE(preview->windowTitle(), print::frmPreview::initialCaption());
        QVERIFY(preview->isEnabled());
        for (const char *name : { "picToolbar", "tabPreview" })
            QVERIFY(!preview->findChild<QWidget *>(QLatin1String(name))->isHidden());
        // The chosen options are stored: size option 4, custom size 3, and the untouched quality
        // 50.
        QCOMPARE(platform::readSetting(platform::keys::ImageSize), QStringLiteral("4"));
        QCOMPARE(platform::readSetting(platform::keys::ImageCustomSize), QStringLiteral("3"));
        QCOMPARE(platform::readSetting(platform::keys::ImageQuality), QStringLiteral("50"));
        QTRY_VERIFY(!topLevel<print::frmImage>("frmImage"));
        // The form has closed and given the main window back.
        QVERIFY(main.enabledLock().enabled());
        // With custom size 3, the saved page is 16000 x 20000 twips in screen pixels.
        QCOMPARE(QImageReader(target).size(),
            QSize(print::twipsToScreenPixels(16000), print::twipsToScreenPixels(20000)));
        QCOMPARE(QImageReader(target).format(), QByteArray("bmp"));
        // A cancelled dialog opens nothing.
        m_dialogs.clear();
        main.action(QStringLiteral("save_image"))->trigger();
        doc->Timer2()->fireForTest();
        QVERIFY(!topLevel<print::frmImage>("frmImage"));
    }

    void clipartGoesInAndSurvivesSaveAndReload()
    {
        frmMain &main = start();
        document::frmDocument *doc = newDocument(QStringLiteral("ab"), QStringLiteral("Arial"), 12);
        // Without the folder the window says so and goes.
        main.action(QStringLiteral("clipart"))->trigger();
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().first().prompt, QStringLiteral("Clipart Folder Not Found !"));
        QTRY_VERIFY(!topLevel<print::frmClipart>("frmClipart"));
        QDir(m_dir->path()).mkpath(QStringLiteral("Clipart"));
        QImage picture(12, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(m_dir->filePath(QStringLiteral("Clipart/Blue.png"))));
        testing::writeAll(m_dir->filePath(QStringLiteral("Clipart/readme.txt")), "not a picture");
        main.action(QStringLiteral("clipart"))->trigger();
        auto *clipart = topLevel<print::frmClipart>("frmClipart");
        QVERIFY(clipart);
        // Both files are listed, but the text file shows nothing when selected.
        QCOMPARE(clipart->File1()->count(), 2);
        clipart->File1()->setCurrentRow(1);
        QVERIFY(clipart->shownFile().isEmpty());
        clipart->File1()->setCurrentRow(0);
        QVERIFY(clipart->shownFile().endsWith(QStringLiteral("Blue.png")));
        doc->rtfText()->setSelStart(1);
        // Waits until the clip-art window is active before clicking, so the click lands on an
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(clipart, pelapad::testing::kWaitMs));
        clipart->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QTRY_VERIFY(!topLevel<print::frmClipart>("frmClipart"));
        // Typing goes on in the text.
        QTRY_VERIFY(doc->rtfText()->hasFocus());
        const QByteArray rtf = doc->rtfText()->textRTF();
        // The inserted picture is kept in the RTF as a metafile \pict group.
        QVERIFY(rtf.contains("{\\pict\\"));
        QVERIFY(rtf.contains("\\wmetafile8"));
        const QString file = m_dir->filePath(QStringLiteral("saved.rtf"));
        QVERIFY(doc->rtfText()->saveFile(file));
        richtext::RichTextModel reloaded;
        QVERIFY(reloaded.setTextRTF(testing::readAll(file)).ok);
        // Saving and reloading give back the same RTF, picture included.
        QCOMPARE(reloaded.textRTF(), rtf);
    }

    void gradientColoursTheSelectionInOneUndoStep()
    {
        frmMain &main = start();
        document::frmDocument *doc
            = newDocument(QStringLiteral("xabcx"), QStringLiteral("Arial"), 12);
        // An empty selection makes the command show a message instead of opening the window.
        doc->rtfText()->setSelStart(1);
        main.action(QStringLiteral("gradiant"))->trigger();
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().first().prompt,
            QStringLiteral("First select some text to insert the effect !"));
        doc->rtfText()->select(1, 3);
        main.action(QStringLiteral("gradiant"))->trigger();
        auto *fade = topLevel<print::frmFade>("frmFade");
        QVERIFY(fade);
        QCOMPARE(fade->RichText2()->text(), QStringLiteral("abc"));
        const int before = doc->undoHistory().UndoCount();
        fade->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        // The colours are applied when Timer9 fires, as exactly one undo step.
        QVERIFY(doc->Timer9()->fireForTest());
        QCOMPARE(doc->undoHistory().UndoCount(), before + 1);
        // Three letters spread evenly up to white: 255 / 3 = 85 = 0x55, then 170 = 0xAA, then 255
        // = 0xFF.
        const int expected[] = { 0x555555, 0xAAAAAA, 0xFFFFFF };
        for (int i = 0; i < 3; ++i) {
            doc->rtfText()->select(1 + i, 1);
            QCOMPARE(doc->rtfText()->selColor(), std::optional<int>(expected[i]));
        }
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("xabcx"));
        // A selection changed since the window opened is read again, not replaced by the old copy.
        doc->rtfText()->select(0, 1);
        fade->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("xabcx"));
        doc->rtfText()->select(0, 1);
        QCOMPARE(doc->rtfText()->selColor(), std::optional<int>(0xFFFFFF));
    }

    void gradientEffectKeepsOneWindowOnTheNewSelection()
    {
        frmMain &main = start();
        document::frmDocument *doc
            = newDocument(QStringLiteral("xabcx"), QStringLiteral("Arial"), 12);
        doc->rtfText()->select(1, 3);
        main.action(QStringLiteral("gradiant"))->trigger();
        QPointer<print::frmFade> first = topLevel<print::frmFade>("frmFade");
        QVERIFY(first);
        // A new selection, then the command again: the window already open is reused and loads
        // "xa".
        doc->rtfText()->select(0, 2);
        main.action(QStringLiteral("gradiant"))->trigger();
        int windows = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += w->objectName() == u"frmFade" ? 1 : 0;
        QCOMPARE(windows, 1);
        QCOMPARE(topLevel<print::frmFade>("frmFade"), first.data());
        QCOMPARE(first->RichText2()->text(), QStringLiteral("xa"));
        // Closed, the next command opens it anew.
        first->close();
        // close only schedules the deletion; running the deferred deletes now makes the QPointer
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        main.action(QStringLiteral("gradiant"))->trigger();
        QVERIFY(topLevel<print::frmFade>("frmFade"));
    }
};

QTEST_MAIN(tst_PrintForms)
#include "tst_printforms.moc"
