// The command groups of the menus without a window: a fake frame hands them plain documents,
// scripted dialogs, the numbered timers and recording services, and records what they ask of it.

#include "mainwindow/core/conversioncommands.h"
#include "mainwindow/core/filecommands.h"
#include "mainwindow/core/formatcommands.h"
#include "mainwindow/core/helpcommands.h"
#include "mainwindow/core/insertcommands.h"
#include "mainwindow/core/mailcommands.h"
#include "mainwindow/core/printcommands.h"
#include "mainwindow/core/printservice.h"
#include "mainwindow/core/services.h"
#include "mainwindow/core/toolscommands.h"
#include "mainwindow/core/viewcommands.h"
#include "mainwindow/core/wordconverter.h"
#include "platform/context/appcontext.h"
#include "platform/desktop/desktopopener.h"
#include "platform/dialogs/fakedialogs.h"
#include "platform/process/fakeprocess.h"
#include "platform/program/program.h"
#include "platform/program/wholefile.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/settings/settings.h"
#include "platform/timer/formtimer.h"
#include "print/core/pagerender.h"
#include "web/core/htmlexport.h"
#include "web/core/mail.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace pelapad;
using namespace pelapad::mainwindow;
using namespace Qt::StringLiterals;
using Step = DocumentHandle::Step;

namespace {

// A document handle that keeps its text in a working RichTextModel and records every call it gets
// in public fields, which the tests read back after running a command group.
struct FakeDocument final : DocumentHandle
{
    // The tests set and read text, selection and formatting on this model directly, so what a
    // command typed or formatted can be checked character by character.
    richtext::RichTextModel model;
    // FakeFrame::open sets this to a numbered caption; setCaption overwrites it, so after a save
    // or open it holds the file's path.
    QString title;
    // Starts Clean; the save tests set Modified by hand and check whether a command puts it back
    // to Clean.
    document::ModifiedState state = document::ModifiedState::Clean;
    // Every step passed to arm, in call order; tests compare the whole list, such as exactly one
    // Settle or two RefreshPage entries.
    QList<Step> armed;
    // Key codes passed to keyDown, in order, so a test can check both which keys were sent and
    // their sequence.
    QList<int> keys;
    // The undo recorder held (true) and let go (false), in order.
    QList<bool> suppressed;
    // What a screen shot writes; none is written while empty.
    QByteArray screenShot;
    // Set by close and by discard; tests also set it directly to act as a user closing the window
    // while a dialog is up. alive() reads it, so the frame then reports no active document.
    bool closed = false;
    // Only discard sets this, so a test can tell a window dropped without asking from one closed
    // through close().
    bool discarded = false;
    // Set by focusText; floatBarButtons checks that only an edit such as Paste gives the text
    // focus back.
    bool focused = false;
    // Set by markFilled; the conversion and HTML tests expect it on documents built from converted
    // text.
    bool filled = false;

    // False after either close() or discard(), since both set closed.
    bool alive() const override { return !closed; }
    richtext::RichTextModel &text() override { return model; }
    QString caption() const override { return title; }
    void setCaption(const QString &caption) override { title = caption; }
    void setModifiedState(document::ModifiedState s) override { state = s; }
    void markFilled() override { filled = true; }
    void setSuppressFlag(bool on) override { suppressed << on; }
    void arm(Step step) override { armed << step; }
    void focusText() override { focused = true; }
    // Returns a pointer to a small owned int; holding or dropping it has no effect here.
    std::shared_ptr<void> holdPainting() override { return std::make_shared<int>(0); }
    void close() override { closed = true; }
    // Sets both flags, so a discarded document also stops being alive.
    void discard() override { closed = discarded = true; }
    void keyDown(int keyCode) override { keys << keyCode; }
    // Writes the set bytes to the given path; QVERIFY inside a void member returns early on a
    // failed write, and the failure is reported against the running test.
    void saveScreenShot(const QString &path) override
    {
        // With screenShot left empty no file is written, which sendThatCannotWriteSendsNothingOld
        // relies on to make a picture send fail.
        if (!screenShot.isEmpty())
            QVERIFY(platform::writeWholeFile(path, screenShot));
    }
};

// Scripted dialogs behind which the user may act while they are up (whileOpen runs once).
class Dialogs final : public platform::FakeDialogPresenter
{
public:
    // Called from inside the next input, print or page-setup dialog, before the scripted answer is
    // returned.
    std::function<void()> whileOpen;

    // Each of these three overrides lets the scripted user act first, then gives the answer queued
    // on FakeDialogPresenter.
    platform::InputAnswer inputBox(const platform::InputRequest &request) override
    {
        userActs();
        return FakeDialogPresenter::inputBox(request);
    }
    std::optional<platform::PrintAnswer> showPrinter(const platform::PrintRequest &request) override
    {
        userActs();
        return FakeDialogPresenter::showPrinter(request);
    }
    std::optional<platform::PageSetupAnswer> showPageSetup(
        const platform::PageSetupRequest &request) override
    {
        userActs();
        return FakeDialogPresenter::showPageSetup(request);
    }

private:
    // std::exchange empties whileOpen before calling it, so the action runs at most once, only in
    // the first dialog shown, and a dialog the action itself opens does not run it again.
    void userActs()
    {
        if (whileOpen)
            std::exchange(whileOpen, {})();
    }
};

// The preview window: records what it is asked, as "call:arguments".
struct FakePreview final : print::PreviewSurface
{
    // The surface handed out by firstPagePicture while drawable is true.
    QImage picture { 200, 200, QImage::Format_RGB32 };
    // When false, firstPagePicture returns null; previewThatCannotDrawIsReported uses this to make
    // the first page impossible to draw.
    bool drawable = true;
    // Each call in order, e.g. "size", "show" for a preview that succeeds, or "size", "unload" for
    // one that cannot draw.
    QStringList calls;
    // The last size asked for; the preview test checks that width exceeds height after the
    // printer's page turns landscape.
    QSize pageSize;
    // Runs once, at a step of the layout, as events do while it goes on.
    std::function<void()> duringLayout;

    // Keeps the size and records only the word "size", so call lists do not depend on exact pixel
    // counts.
    void SizePreview(int width, int height) override
    {
        pageSize = QSize(width, height);
        calls << u"size"_s;
    }
    // Null when drawable is false; otherwise always the same 200 by 200 image.
    QPaintDevice *firstPagePicture() override { return drawable ? &picture : nullptr; }
    // The page sequence is ignored; only the fact that Show was reached is recorded.
    void Show(std::shared_ptr<print::PageSequence>) override { calls << u"show"_s; }
    void AddPage(int pageNumber) override { calls << u"page:%1"_s.arg(pageNumber); }
    // Always returns true. The first call also runs duringLayout, which previewRunsOneAtATime uses
    // to ask for a second preview while the first is still being laid out.
    bool layoutProgress(int, int) override
    {
        if (duringLayout)
            std::exchange(duringLayout, {})();
        return true;
    }
    // Recorded so a test can see that a failed preview tears the surface down.
    void Unload() override { calls << u"unload"_s; }
};

// Progress sink for mail sends that throws every value away.
struct NoProgress final : MailCommands::Progress
{
    void setValue(int) override { }
};

// One object implements all eight command groups' Frame interfaces, so every group in a test
// shares one frame, one document list, one dialog presenter and one record of what was asked.
class FakeFrame final : public FileCommands::Frame,
                        public ToolsCommands::Frame,
                        public ViewCommands::Frame,
                        public HelpCommands::Frame,
                        public ConversionCommands::Frame,
                        public PrintCommands::Frame,
                        public MailCommands::Frame,
                        public InsertCommands::Frame
{
public:
    // Fills all seventeen slots with timers named Timer1 to Timer17, matching the 1-based numbers
    // timer() takes.
    FakeFrame()
    {
        for (std::size_t i = 0; i < m_timers.size(); ++i)
            m_timers[i] = std::make_unique<platform::FormTimer>(
                QStringLiteral("Timer%1").arg(i + 1), 100, false, nullptr);
    }

    // Returned by presenter() and also installed in the test's AppContext, so both routes reach
    // the same scripted answers and the same call record.
    Dialogs dialogs;
    FakePreview preview;
    // Every document created through open(), in creation order; its size gives the number in the
    // next caption, and tests use it to see whether a command made a window.
    std::vector<std::shared_ptr<FakeDocument>> made;
    // The document activeDocument reports; open() makes each new document active.
    std::shared_ptr<FakeDocument> active;
    // What the groups asked of the frame, as "call:argument".
    QStringList asked;
    // Returned by acceptsInput; the "frame held" float-bar row sets it false.
    bool accepting = true;
    // Menu names reported as enabled; any name not listed counts as disabled, and the list starts
    // empty.
    QStringList enabledItems;

    // Makes a document with the given text, titles it by its position, adds it to made and makes
    // it active. Example: with two documents already made, the caption is "New Sinhala Document
    // 3".
    std::shared_ptr<FakeDocument> open(const QString &text = {})
    {
        auto doc = std::make_shared<FakeDocument>();
        doc->model.setText(text);
        doc->title = QStringLiteral("New Sinhala Document %1").arg(made.size() + 1);
        made.push_back(doc);
        active = doc;
        return doc;
    }

    platform::DialogPresenter &presenter() override { return dialogs; }
    // Null both when nothing was opened and when the active document has been closed or discarded,
    // which is how the "without a document" and "closed behind the dialog" tests reach the command
    // groups.
    DocumentRef activeDocument() override { return active && active->alive() ? active : nullptr; }
    // Documents a command group makes go through open(), so they land in made with numbered
    // captions like those the tests make.
    DocumentRef newDocument() override { return open(); }
    // Maps number n to slot n - 1 with at(), so 1 to 17 are valid; 0 wraps to a huge index and,
    // like 18 or more, throws std::out_of_range.
    platform::FormTimer &timer(int number) override
    {
        return *m_timers.at(std::size_t(number - 1));
    }
    // The weak pointer expires only when the frame, and m_alive with it, is destroyed.
    std::weak_ptr<const void> lifetime() const override { return m_alive; }

    QString commonDialogFilter() const override { return QString::fromUtf16(kDocumentFilter); }
    void showDocument(DocumentHandle &doc) override { asked << u"showDocument:"_s + doc.caption(); }

    void showFindWindow(const QString &findText) override { asked << u"find:"_s + findText; }
    void showCharacterWindow() override { asked << u"character"_s; }
    void showBookmarkWindow() override { asked << u"bookmarks"_s; }
    // Recorded as "name=tag", e.g. "mnu_tools_bookmarked=1" in the quick-list test.
    void setMenuItemTag(menu::Name name, const QString &tag) override
    {
        asked << name.str() + u"="_s + tag;
    }

    // The bar's enum value and the flag as a number, so hiding the status bar records "bar:1=0".
    void showBar(ViewCommands::Bar bar, bool shown) override
    {
        asked << u"bar:%1=%2"_s.arg(int(bar)).arg(shown);
    }
    bool acceptsInput() const override { return accepting; }
    bool menuItemEnabled(menu::Name name) const override { return enabledItems.contains(name); }
    // Records the command without running it; floatBarButtons compares these entries, such as
    // "run:mnuFileSave".
    void runMenuCommand(menu::Name name) override { asked << u"run:"_s + name.str(); }

    // Always agrees to close.
    bool closeFrame() override { return true; }

    // The text converter's result boxes; none while it is not open.
    std::optional<ConversionCommands::Converted> converted;
    // Only the RTF's byte count is recorded, not its contents.
    void showRichConverter(const QByteArray &rtf) override
    {
        asked << u"richConverter:"_s + QString::number(rtf.size());
    }
    void startRichConversion() override { asked << u"startRich"_s; }
    // Always an empty result.
    QByteArray richConversion() override { return {}; }
    void closeRichConverter() override { asked << u"closeRich"_s; }
    void showTextConverter(const QString &text) override { asked << u"textConverter:"_s + text; }
    void presetAppleText() override { asked << u"apple"_s; }
    // Records which box was asked for, "box:1" or "box:2", then returns the same converted value
    // for both.
    std::optional<ConversionCommands::Converted> convertedText(bool firstBox) override
    {
        asked << u"box:%1"_s.arg(firstBox ? 1 : 2);
        return converted;
    }
    void closeTextConverter() override { asked << u"closeText"_s; }
    void showSls(const QString &text) override { asked << u"sls:"_s + text; }
    // The run's enum value and the file, so a run with no file records "run:0:" and the export
    // records "run:2:" plus the chosen path.
    void startSls(ConversionCommands::Sls run, const QString &file) override
    {
        asked << u"run:%1:%2"_s.arg(int(run)).arg(file);
    }

    // The same surface every time, so its call record covers all previews in a test.
    print::PreviewSurface &previewSurface() override { return preview; }
    void showGradientWindow() override { asked << u"gradient"_s; }

    // Records the request and hands out a fresh default progress object each time.
    std::unique_ptr<web::HtmlExportProgress> exportProgress() override
    {
        asked << u"exportProgress"_s;
        return std::make_unique<web::HtmlExportProgress>();
    }
    void showWebPageOptions() override { asked << u"webOptions"_s; }
    // The text is recorded; the returned progress ignores every value.
    std::unique_ptr<MailCommands::Progress> showProgress(const QString &text) override
    {
        asked << u"progress:"_s + text;
        return std::make_unique<NoProgress>();
    }

    void setCommonDialogFilter(const QString &filter) override { asked << u"filter:"_s + filter; }

private:
    // The storage behind timer(n); the constructor fills every slot.
    std::array<std::unique_ptr<platform::FormTimer>, 17> m_timers;
    // Only its lifetime matters: lifetime() hands out weak pointers to it.
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

// The printer and its page; each print recorded as "text|selection|file".
struct FakePrinter final : PrintService, shell::PrinterPage
{
    // What HasPrinter reports; false stands for a desktop with no printer installed.
    bool installed = true;
    // What CanPrintToFile reports; with no printer, this decides whether the print dialog is
    // offered for a PDF file.
    bool toFile = false;
    // The value print() returns; false makes a print fail after the dialog.
    bool printsOk = true;
    // The page defaultPage hands out; tests replace it to act as the printer's page changing
    // between calls.
    std::optional<platform::PageMetrics> page = platform::PageMetrics { 12240, 15840, 1 };
    // mutable because defaultPage is const; counts reads so a test can prove a cached page width
    // was used.
    mutable int pageReads = 0;
    // One entry per print as "text|selection|output file"; printing "two" out of "one two" with no
    // file gives "one two|two|".
    QStringList printed;
    // Paired by index with printed, so the n-th print's page can be checked against Page Setup's
    // choice.
    QList<platform::PageLayout> layouts; // the page of each print

    bool HasPrinter() const override { return installed; }
    bool CanPrintToFile() const override { return toFile; }
    // Records the model's whole text and selected text, so a test can see which range the command
    // handed over, together with the layout used.
    bool print(richtext::RichTextModel &model, const platform::PrintAnswer &answer,
        const platform::PageLayout &layout) override
    {
        printed << model.text() + u'|' + model.selText() + u'|' + answer.outputFile;
        layouts << layout;
        return printsOk;
    }
    // Counts every read before returning the current page.
    std::optional<platform::PageMetrics> defaultPage() const override
    {
        ++pageReads;
        return page;
    }
};

// Stands for the outside converter; it reads any file as the same rich text.
struct FakeWord final : WordConverter
{
    // Paths handed to toRtf, in order; htmlOpens expects the chosen file here only when the user
    // picks the converter.
    QStringList read;
    std::optional<QByteArray> toRtf(const QString &path) override
    {
        read << path;
        return QByteArray("{\\rtf1 from the converter}");
    }
    // Saving as Word always fails.
    bool saveAsWord(const QByteArray &, const QString &) override { return false; }
};

// The frame's services: recording fakes, a beep that counts.
struct FakeServices
{
    // Records process starts; its handOffResult can be set to script what a started program
    // reports.
    platform::FakeProcessService processes;
    // Records addresses opened; setting its result to false makes the open fail.
    platform::FakeDesktopOpener desktop;
    FakePrinter printer;
    FakeWord word;
    // Program names findExecutable can find; while empty every lookup fails, which the help and
    // mail tests use for a program that is not installed.
    QStringList onPath;
    // Incremented by bundle.commands.beep.
    int beeps = 0;
    // Handed to the command groups; the constructor points it at this object's own members.
    Services bundle;

    // The pointers and the lambdas' captured this refer into this object, so it must stay where it
    // was built; the test keeps it in a unique_ptr and never copies or moves it.
    FakeServices()
    {
        bundle.processes = &processes;
        bundle.desktop = &desktop;
        bundle.printer = &printer;
        bundle.printerPage = &printer;
        bundle.word = &word;
        // A listed name resolves to "/usr/bin/" plus the name; any other name gives an empty path,
        // the not-found result.
        bundle.findExecutable = [this](const QString &name) {
            return onPath.contains(name) ? u"/usr/bin/"_s + name : QString();
        };
        // No font faces are reported as installed.
        bundle.installedFaces = [] { return QStringList(); };
        // Counts beeps so floatBarButtons can tell a refused button from one that does nothing
        // quietly.
        bundle.commands.beep = [this] { ++beeps; };
    }
};

} // namespace

// Runs each command group against a fresh frame, fresh services and a fresh temporary program and
// settings folder, so no test sees another's documents, dialog answers or stored settings.
class TstCommandGroups : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Rebuilt by init for every test, so documents, queued answers and call records start empty
    // each time.
    std::unique_ptr<FakeFrame> m_frame;
    // Also rebuilt each init; cleanup leaves the old one until the next init replaces it.
    std::unique_ptr<FakeServices> m_services;
    // Shared with HelpCommands and MailCommands, and its pageMetrics is handed to PrintCommands,
    // which the tests read afterwards to see whether a page was taken or chosen.
    platform::AppContext m_context;

private Q_SLOTS:
    // Runs before every test: a new temporary folder serves as both program folder and settings
    // root, so files such as typing.pdz and stored settings exist only when a test writes them.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // Nothing below can work without the temporary folder, so the test stops here if it could
        // not be made.
        QVERIFY(m_dir->isValid());
        // programFile() paths now resolve inside the temporary folder.
        platform::setProgramFolderForTesting(m_dir->path());
        // Settings such as the bar states go under config in the temporary folder, so
        // barsRememberTheirState starts from nothing stored.
        platform::setSettingsRootForTesting(m_dir->path() + u"/config"_s);
        m_frame = std::make_unique<FakeFrame>();
        m_services = std::make_unique<FakeServices>();
        // Resets every field, including pageMetrics, which the print tests compare against a
        // default PageMetrics.
        m_context = platform::AppContext {};
        // The context's dialogs are the frame's, so groups that use the context and those that use
        // the frame see the same scripted answers.
        m_context.dialogs = &m_frame->dialogs;
    }
    // Destroys the frame, which expires its lifetime() pointer, and clears both folder overrides
    // so no later test writes into the removed folder.
    void cleanup()
    {
        m_frame.reset();
        platform::setProgramFolderForTesting({});
        platform::setSettingsRootForTesting({});
    }

    // --- Tools ---------------------------------------------------------------------------------

    // F3 keeps a find text once it has one; the first takes the selection.
    void findNextTakesTheSelectionOnce()
    {
        // The find text lives in Timer6's Tag, which is what the assertions read.
        ToolsCommands tools(*m_frame);
        auto doc = m_frame->open(u"one two one"_s);
        // Selects "two": positions 4 to 6 of "one two one".
        doc->model.setSelStart(4);
        doc->model.setSelLength(3);
        tools.findNext();
        // The first F3 copies the selection into Timer6's Tag and enables the timer.
        QCOMPARE(m_frame->timer(6).Tag(), u"two"_s);
        QVERIFY(m_frame->timer(6).Enabled());
        // Selecting "one" now must not replace the find text, since one is already held.
        doc->model.setSelStart(0);
        doc->model.setSelLength(3);
        tools.findNext();
        QCOMPARE(m_frame->timer(6).Tag(), u"two"_s);
    }

    // Find & Replace with nothing open makes a document and falls back on the last find text.
    void findWithoutADocumentMakesOne()
    {
        ToolsCommands tools(*m_frame);
        // A find text left in Timer6 from before, with no document open.
        m_frame->timer(6).setTag(u"kept"_s);
        tools.find();
        // Find made exactly one document, and the find window was shown with the kept text.
        QCOMPARE(m_frame->made.size(), std::size_t(1));
        QCOMPARE(m_frame->asked, QStringList { u"find:kept"_s });
    }

    // Timer3's two ticks: the entry goes into the text, then the window comes back and the
    // timer stops.
    void bookmarkTickInsertsThenShowsTheWindow()
    {
        ToolsCommands tools(*m_frame);
        auto doc = m_frame->open(u"ab"_s);
        // Caret between "a" and "b", with no selection.
        doc->model.setSelStart(1);
        // Timer3's Tag holds the entry to insert; the timer is enabled as a tick would find it.
        m_frame->timer(3).setTag(u"X"_s);
        m_frame->timer(3).setEnabled(true);
        // First tick: "X" goes in at the caret, giving "aXb", Label1 becomes "1", and the window
        // is not yet shown.
        tools.bookmarkTick();
        QCOMPARE(doc->model.text(), u"aXb"_s);
        QCOMPARE(tools.Label1, u"1"_s);
        QVERIFY(m_frame->asked.isEmpty());
        // Second tick: Label1 goes back to "0", the bookmark window is asked for and the timer
        // stops; the text stays "aXb", so the entry is not inserted twice.
        tools.bookmarkTick();
        QCOMPARE(tools.Label1, u"0"_s);
        QCOMPARE(m_frame->asked, QStringList { u"bookmarks"_s });
        QVERIFY(!m_frame->timer(3).Enabled());
        QCOMPARE(doc->model.text(), u"aXb"_s);
    }

    // F6 and F7 from the menu: the item is marked, then the document's key handler runs.
    void quickListItemsMarkTheItemAndPressTheKey()
    {
        ToolsCommands tools(*m_frame);
        auto doc = m_frame->open();
        // Each menu item first sets its tag to "1", then sends its own key to the document, in the
        // same order as the two calls.
        tools.bookmarkedList();
        tools.companionFonts();
        QCOMPARE(m_frame->asked,
            (QStringList { u"mnu_tools_bookmarked=1"_s, u"mnu_CompanionFonts=1"_s }));
        QCOMPARE(doc->keys, (QList<int> { 117, 118 }));
    }

    // The Tools menu's "Last Used" row and the setting a plug-in row's caption gives.
    void lastPluginRow_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("lastUsed");
        QTest::addColumn<QString>("pluginRow");
        // Underscores become spaces, ".sdll" is dropped and "&" is put in front; the Last Used
        // caption adds "&Last Used: ". Example: "Name_Of_Plugin.sdll" gives "&Last Used: Name Of
        // Plugin" and "&Name Of Plugin".
        QTest::newRow("spaces") << u"Name_Of_Plugin.sdll"_s << u"&Last Used: Name Of Plugin"_s
                                << u"&Name Of Plugin"_s;
        QTest::newRow("one word") << u"Tembar.sdll"_s << u"&Last Used: Tembar"_s << u"&Tembar"_s;
    }
    void lastPluginRow()
    {
        QFETCH(QString, setting);
        QFETCH(QString, lastUsed);
        QFETCH(QString, pluginRow);
        // Checks both directions: setting to caption, and plug-in row caption back to the same
        // setting.
        QCOMPARE(ToolsCommands::lastPluginCaption(setting), std::optional<QString>(lastUsed));
        QCOMPARE(ToolsCommands::lastPluginSetting(pluginRow), setting);
    }
    void noLastPluginRowForNone()
    {
        // The setting "None" gives no Last Used row at all.
        QCOMPARE(ToolsCommands::lastPluginCaption(u"None"_s), std::nullopt);
    }

    // --- View ----------------------------------------------------------------------------------

    // The floating toolbars: what runs, beeps or does nothing, and the focus after an edit.
    void floatBarButtons_data()
    {
        // Columns: which floating bar, the button key, whether the frame accepts input, whether a
        // document is open, the menu items enabled, then what is expected to be asked, the beep
        // count and whether the text gets focus.
        QTest::addColumn<int>("toolbar");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepting");
        QTest::addColumn<bool>("hasDocument");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("focused");
        const QStringList none;
        // Save with a document runs the menu command and leaves focus alone.
        QTest::newRow("save") << 1 << u"Save"_s << true << true << none
                              << QStringList { u"run:mnuFileSave"_s } << 0 << false;
        // Open needs no document, so it runs even with none open.
        QTest::newRow("open without document")
            << 1 << u"Open"_s << true << false << none << QStringList { u"run:mnuFileOpen"_s } << 0
            << false;
        // Save with no document runs nothing and beeps once.
        QTest::newRow("save without document")
            << 1 << u"Save"_s << true << false << none << none << 1 << false;
        // A frame that does not accept input beeps and runs nothing, even with a document open.
        QTest::newRow("frame held") << 1 << u"New"_s << false << true << none << none << 1 << false;
        // Paste with its menu item enabled runs and gives the text focus back.
        QTest::newRow("paste") << 2 << u"Paste"_s << true << true
                               << QStringList { u"mnuEditPaste"_s }
                               << QStringList { u"run:mnuEditPaste"_s } << 0 << true;
        // Paste with its item disabled does nothing and does not beep, while Undo in the same case
        // beeps.
        QTest::newRow("paste, nothing to paste")
            << 2 << u"Paste"_s << true << true << none << none << 0 << false;
        QTest::newRow("undo, nothing to undo")
            << 2 << u"Undo"_s << true << true << none << none << 1 << false;
        // Find runs its own command, not a menu item, and does not focus the text.
        QTest::newRow("find") << 2 << u"Find"_s << true << true << none
                              << QStringList { u"run:find"_s } << 0 << false;
    }
    void floatBarButtons()
    {
        QFETCH(int, toolbar);
        QFETCH(QString, key);
        QFETCH(bool, accepting);
        QFETCH(bool, hasDocument);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, asked);
        QFETCH(int, beeps);
        QFETCH(bool, focused);
        ViewCommands view(*m_frame, m_services->bundle.commands);
        // The "without document" rows run with no document open at all.
        auto doc = hasDocument ? m_frame->open() : nullptr;
        m_frame->accepting = accepting;
        m_frame->enabledItems = enabled;
        view.floatBarClick(toolbar, key);
        QCOMPARE(m_frame->asked, asked);
        QCOMPARE(m_services->beeps, beeps);
        // With no document, doc is null and the short-circuit gives false, so those rows expect no
        // focus.
        QCOMPARE(doc && doc->focused, focused);
    }

    // The Close button closes through close(), not discard(), so a modified document would still
    // be asked about.
    void floatBarCloseClosesTheDocument()
    {
        ViewCommands view(*m_frame, m_services->bundle.commands);
        auto doc = m_frame->open();
        view.floatBarClick(1, u"Close"_s);
        QVERIFY(doc->closed);
        QVERIFY(!doc->discarded); // it asks, as the close box does
    }

    // Ruler Wrap switches only a document that has a page width to wrap at.
    void rulerWrapNeedsAPageWidth()
    {
        ViewCommands view(*m_frame, m_services->bundle.commands);
        // With no document open, toggleWrap reports false.
        QVERIFY(!view.toggleWrap());
        auto doc = m_frame->open(u"text"_s);
        // A right margin of 0 gives no page width to wrap at, so the toggle is refused.
        QVERIFY(doc->model.setRightMargin(0));
        QVERIFY(!view.toggleWrap());
        // With a width of 9000 the toggle succeeds and arms ToggleWrap exactly once.
        QVERIFY(doc->model.setRightMargin(9000));
        QVERIFY(view.toggleWrap());
        QCOMPARE(doc->armed, QList<Step> { Step::ToggleWrap });
    }

    // A bar's item stores its state; the floating bar's setting may be in capitals.
    void barsRememberTheirState()
    {
        ViewCommands view(*m_frame, m_services->bundle.commands);
        // With nothing stored, no bar counts as hidden.
        QVERIFY(!ViewCommands::storedHidden(ViewCommands::Bar::StatusBar));
        // Hiding the status bar both asks the frame to hide it, recorded as "bar:1=0", and stores
        // the state for the next start.
        view.barToggled(ViewCommands::Bar::StatusBar, false);
        QCOMPARE(m_frame->asked, QStringList { u"bar:1=0"_s });
        QVERIFY(ViewCommands::storedHidden(ViewCommands::Bar::StatusBar));
        // Storing the status bar leaves the other bars' stored state untouched.
        QVERIFY(!ViewCommands::storedHidden(ViewCommands::Bar::Toolbar));
        view.barToggled(ViewCommands::Bar::StatusBar, true);
        QVERIFY(!ViewCommands::storedHidden(ViewCommands::Bar::StatusBar));
        // The float bar's setting is written directly in capitals, and it still reads as hidden,
        // so the value is not compared case-sensitively.
        platform::writeSetting(platform::keys::ViewFloatBar, u"FALSE"_s);
        QVERIFY(ViewCommands::storedHidden(ViewCommands::Bar::FloatBar));
    }

    // The frame's place goes out in twips and comes back in pixels; unstored, it fills the
    // screen's width and all but 400 twips of its height.
    void placementRoundTrips()
    {
        // At 96 dpi a pixel is 15 twips, so 400 twips is 26.7 pixels, which comes to 27: an
        // unstored placement is 1280 by 997.
        const QRect screen(0, 0, 1280, 1024);
        QCOMPARE(ViewCommands::storedPlacement(screen, 96), QRect(0, 0, 1280, 1024 - 27));
        const QRect placed(33, 57, 801, 603);
        // At 96, 120 and 144 dpi, 15, 12 and 10 twips make a pixel; each round trip must give back
        // the same odd pixel values.
        for (const double dpi : { 96.0, 120.0, 144.0 }) {
            ViewCommands::storePlacement(placed, dpi);
            QCOMPARE(ViewCommands::storedPlacement(screen, dpi), placed);
        }
        // A stored 20 by 20 window comes back as 200 by 200, the least size either way.
        ViewCommands::storePlacement(QRect(0, 0, 20, 20), 96); // never smaller than 200 pixels
        QCOMPARE(ViewCommands::storedPlacement(screen, 96).size(), QSize(200, 200));
    }

    void windowArrangements()
    {
        const QRect area(0, 0, 300, 200);
        // Vertical tiling stacks full-width rows: 200 high over two windows gives 100 each.
        QCOMPARE(ViewCommands::tiles(2, area, Qt::Vertical),
            (QList<QRect> { { 0, 0, 300, 100 }, { 0, 100, 300, 100 } }));
        // Horizontal tiling puts full-height columns side by side: 300 wide over three gives 100
        // each.
        QCOMPARE(ViewCommands::tiles(3, area, Qt::Horizontal),
            (QList<QRect> { { 0, 0, 100, 200 }, { 100, 0, 100, 200 }, { 200, 0, 100, 200 } }));
        // Icons fill the bottom row from the left, then the row above.
        QCOMPARE(ViewCommands::iconPositions({ { 120, 30 }, { 120, 30 }, { 120, 30 } }, area),
            (QList<QPoint> { { 0, 170 }, { 120, 170 }, { 0, 140 } }));
    }

    // --- Help ----------------------------------------------------------------------------------

    // Run Programme: the first installed program of its kind, or a message when there is none.
    void runProgrammeStartsTheFirstInstalled()
    {
        // Kind 0 with nothing on the path: one message, and no process started.
        HelpCommands help(*m_frame, m_services->bundle, m_context);
        help.runProgramme(0);
        QCOMPARE(m_frame->dialogs.messages().size(), 1);
        QCOMPARE(m_frame->dialogs.messages().at(0).prompt,
            u"No text editor is set up on this desktop."_s);
        QVERIFY(m_services->processes.starts().isEmpty());
        // Each kind looks up its programs by name on the path and starts the first one found.
        m_services->onPath = QStringList { u"kate"_s, u"kcharselect"_s };
        // Kinds 0 and 3 each start their found program, by full path, and add no message.
        help.runProgramme(0);
        help.runProgramme(3);
        QCOMPARE(m_services->processes.starts().size(), 2);
        QCOMPARE(m_services->processes.starts().at(0).program, u"/usr/bin/kate"_s);
        QCOMPARE(m_services->processes.starts().at(1).program, u"/usr/bin/kcharselect"_s);
        QCOMPARE(m_frame->dialogs.messages().size(), 1);
    }

    // The mail program through the desktop; when nothing takes the address, the user is told.
    void mailProgramThroughTheDesktop()
    {
        HelpCommands help(*m_frame, m_services->bundle, m_context);
        // Kind 2 opens a bare "mailto:" address through the desktop instead of starting a process.
        help.runProgramme(2);
        QCOMPARE(m_services->desktop.opened, QStringList { u"mailto:"_s });
        QVERIFY(m_frame->dialogs.messages().isEmpty());
        // Now the desktop refuses the address, and the user is shown addressNotOpenedMessage for
        // it.
        m_services->desktop.result = false;
        help.runProgramme(2);
        QCOMPARE(m_frame->dialogs.messages().size(), 1);
        QCOMPARE(m_frame->dialogs.messages().at(0).prompt,
            platform::addressNotOpenedMessage(u"mailto:"_s));
    }

    // A help document opens as a new document titled with its path, then settles.
    void helpDocumentOpensInANewWindow()
    {
        // The help file is written into the program folder, which init set to the temporary
        // folder.
        QVERIFY(
            platform::writeWholeFile(platform::programFile(u"typing.pdz"_s), "{\\rtf1 lesson}"));
        // An existing document that the help command must leave alone.
        auto old = m_frame->open(u"mine"_s);
        HelpCommands help(*m_frame, m_services->bundle, m_context);
        help.typingLesson();
        // A second document was made, titled with the file's full path, holding the RTF's text and
        // armed to settle once.
        QCOMPARE(m_frame->made.size(), std::size_t(2));
        const auto &doc = m_frame->made.back();
        QCOMPARE(doc->title, platform::programFile(u"typing.pdz"_s));
        QCOMPARE(doc->model.text(), u"lesson"_s);
        QCOMPARE(doc->armed, QList<Step> { Step::Settle });
        QCOMPARE(old->model.text(), u"mine"_s);
    }

    // --- Conversion ----------------------------------------------------------------------------

    // Timer5: the converter's box (Tag "1": the first) becomes a new document in its face, one
    // that asks before it closes; with the converter gone nothing is made.
    void convertedTextBecomesANewDocument()
    {
        FileCommands files(*m_frame, m_services->bundle);
        ConversionCommands conversion(*m_frame, files);
        // Tag "1" picks the first result box.
        m_frame->timer(5).setTag(u"1"_s);
        m_frame->timer(5).setEnabled(true);
        // With converted left empty the converter counts as gone: nothing is made, but the timer
        // is still stopped.
        conversion.textConverted();
        QVERIFY(m_frame->made.empty());
        QVERIFY(!m_frame->timer(5).Enabled());

        // The converter now gives a face and a text.
        m_frame->converted = ConversionCommands::Converted { u"dUderuVud"_s, u"converted text"_s };
        // Clears what the first tick asked, so the next comparison covers only the second tick.
        m_frame->asked.clear();
        conversion.textConverted();
        QCOMPARE(m_frame->made.size(), std::size_t(1));
        const auto &doc = m_frame->made.back();
        QCOMPARE(doc->model.text(), u"converted text"_s);
        // Selects the whole text so the face of all of it can be read at once.
        doc->model.select(0, doc->model.textLength());
        QCOMPARE(doc->model.selFontName(), std::optional<QString>(u"dUderuVud"_s));
        // The title names where the text came from instead of taking the next number.
        QCOMPARE(doc->title, u"New Sinhala Document (Converted)"_s);
        QVERIFY(doc->filled);
        QCOMPARE(doc->armed, QList<Step> { Step::Settle });
        // The first box is read, then the converter is closed.
        QCOMPARE(m_frame->asked, (QStringList { u"box:1"_s, u"closeText"_s }));
    }

    // Import SLS: the notice, then the file in the SLS face into a new window and the SLS run on
    // it; an empty file starts no run.
    void slsImportLoadsThenRuns_data()
    {
        // Columns: the import's index, the file's bytes, the face expected on the text, and the
        // run expected to be recorded, empty for none.
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("run");
        // Index 1 uses the first face and starts run 0, index 2 the second face and run 3; both
        // runs are recorded with no file.
        QTest::newRow("SLS1134") << 1 << QByteArray("kmbs") << u"LKSinhala_NM"_s << u"run:0:"_s;
        QTest::newRow("Dumlor") << 2 << QByteArray("kmbs") << u"dumlorwriter"_s << u"run:3:"_s;
        // An empty file still loads into a new window in its face, but starts no run and keeps the
        // numbered title.
        QTest::newRow("empty file") << 1 << QByteArray() << u"LKSinhala_NM"_s << QString();
    }
    void slsImportLoadsThenRuns()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, face);
        QFETCH(QString, run);
        // The file to import, written afresh into this test's folder.
        const QString path = m_dir->filePath(u"sls.txt"_s);
        QVERIFY(platform::writeWholeFile(path, bytes));
        m_frame->dialogs.answerOpen(platform::FileAnswer { path });
        FileCommands files(*m_frame, m_services->bundle);
        ConversionCommands conversion(*m_frame, files);
        // The notice comes first, then the file opens into a new window in the import's face.
        conversion.sls(index);
        QCOMPARE(m_frame->dialogs.messages().size(), 1);
        QCOMPARE(m_frame->dialogs.messages().at(0).prompt, slsInformation());
        QCOMPARE(m_frame->made.size(), std::size_t(1));
        const auto &doc = m_frame->made.back();
        // The bytes are plain ASCII, so reading them as Latin-1 gives the text expected.
        QCOMPARE(doc->model.text(), QString::fromLatin1(bytes));
        QCOMPARE(doc->model.fontName(), face);
        QStringList asked { u"sls:"_s + QString::fromLatin1(bytes) };
        if (!run.isEmpty())
            asked << run;
        QCOMPARE(m_frame->asked, asked);
        QCOMPARE(doc->title,
            bytes.isEmpty() ? u"New Sinhala Document 1"_s
                            : u"New Sinhala Document (Original Text File)"_s);
    }

    // A file that cannot be read is reported as any open is, and leaves no window behind.
    void aFileThatCannotBeReadIsReportedAsAnyOpen_data()
    {
        // Each row reaches the same error path from a different command.
        QTest::addColumn<int>("command"); // 1, 2: the SLS imports; 0: a help document
        QTest::newRow("SLS1134 import") << 1;
        QTest::newRow("Dumlor import") << 2;
        QTest::newRow("help document") << 0;
    }
    void aFileThatCannotBeReadIsReportedAsAnyOpen()
    {
        QFETCH(int, command);
        FileCommands files(*m_frame, m_services->bundle);
        ConversionCommands conversion(*m_frame, files);
        HelpCommands help(*m_frame, m_services->bundle, m_context);
        // typing.pdz is never written in this test, and init gave it a fresh folder, so the help
        // document is missing.
        QString path = platform::programFile(u"typing.pdz"_s);
        if (command == 0) {
            help.typingLesson();
        } else {
            // gone.txt is never written either.
            path = m_dir->filePath(u"gone.txt"_s);
            m_frame->dialogs.answerOpen(platform::FileAnswer { path });
            conversion.sls(command);
        }
        const auto messages = m_frame->dialogs.messages();
        QVERIFY(!messages.isEmpty());
        // The prompt is the path, a CR LF, "Could Not Be Opened !", another CR LF, then the
        // system's reason for a missing file.
        QCOMPARE(messages.last().prompt,
            path + u"\r\nCould Not Be Opened !\r\nNo such file or directory"_s);
        QCOMPARE(messages.last().icon, platform::MsgIcon::Critical);
        // Any window made for the file must have been discarded; if none was made, the loop checks
        // nothing.
        for (const auto &doc : m_frame->made)
            QVERIFY(doc->discarded);
        // Nothing reached the frame: no SLS window and no run.
        QCOMPARE(m_frame->asked, QStringList());
    }

    // Export SLS runs on the document's text into the file chosen; one that cannot be written
    // is reported first and nothing runs.
    void slsExportWritesWhereItMay()
    {
        FileCommands files(*m_frame, m_services->bundle);
        ConversionCommands conversion(*m_frame, files);
        m_frame->open(u"text"_s);
        // A file only its owner may read, so writing to it fails.
        const QString readOnly = m_dir->filePath(u"read-only.txt"_s);
        QVERIFY(platform::writeWholeFile(readOnly, "x"));
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner));
        m_frame->dialogs.answerSave(platform::FileAnswer { readOnly });
        // Index 4 is the export: it asks where to save, then checks that it can write there before
        // running.
        conversion.sls(4);
        QCOMPARE(m_frame->dialogs.messages().size(), 1);
        // The read-only file is reported and nothing is asked of the frame.
        QCOMPARE(m_frame->dialogs.messages().at(0).prompt, readOnlyMessage(readOnly));
        QVERIFY(m_frame->asked.isEmpty());
        const QString out = m_dir->filePath(u"out.txt"_s);
        m_frame->dialogs.answerSave(platform::FileAnswer { out });
        conversion.sls(4);
        // A writable file: the SLS window gets the document's text, then run 2 starts with the
        // chosen path.
        QCOMPARE(m_frame->asked, (QStringList { u"sls:text"_s, u"run:2:"_s + out }));
    }

    // Rich Apple text that cannot be read is reported as File > Open reports it, and nothing
    // goes to the converter.
    void richAppleTextUnreadableConvertsNothing()
    {
        // A folder named like an RTF file exists but cannot be read as one.
        const QString folder = m_dir->filePath(u"folder.rtf"_s);
        QVERIFY(QDir().mkpath(folder));
        m_frame->dialogs.answerOpen(platform::FileAnswer { folder });
        FileCommands files(*m_frame, m_services->bundle);
        ConversionCommands conversion(*m_frame, files);
        conversion.richAppleText();
        QCOMPARE(m_frame->dialogs.messages().size(), 1);
        // made.back() requires a window to have been made; that window was discarded.
        QVERIFY(m_frame->made.back()->discarded);
        QVERIFY(m_frame->asked.isEmpty());
    }

    // --- File ----------------------------------------------------------------------------------

    // An untitled document asks for a name; cancelled, nothing is written or retitled.
    // Given one, the file holds the document, which is clean and titled with it.
    void saveUntitledAsksForAName()
    {
        // The document has no path yet, only its numbered caption.
        FileCommands file(*m_frame, m_services->bundle);
        auto doc = m_frame->open(u"words"_s);
        doc->state = document::ModifiedState::Modified;
        // No save answer is scripted yet, so the save dialog comes back with nothing, which the
        // unchanged title and state show.
        file.save();
        QCOMPARE(m_frame->dialogs.calls().size(), 1);
        QCOMPARE(m_frame->dialogs.calls().at(0).kind, platform::FakeDialogPresenter::Kind::Save);
        QCOMPARE(doc->title, u"New Sinhala Document 1"_s);
        QCOMPARE(doc->state, document::ModifiedState::Modified);

        const QString path = m_dir->filePath(u"letter.rtf"_s);
        // The next save dialog answers with a path in the temporary folder.
        m_frame->dialogs.answerSave(platform::FileAnswer { path });
        file.save();
        QCOMPARE(doc->title, path);
        QCOMPARE(doc->state, document::ModifiedState::Clean);
        // A successful save arms Saved exactly once.
        QCOMPARE(doc->armed, QList<Step> { Step::Saved });
        // Reading the file back through a fresh model proves it holds the document's text.
        richtext::RichTextModel back;
        QVERIFY(back.loadFile(path).ok);
        QCOMPARE(back.text(), u"words"_s);
    }

    // A file that cannot be written is reported; the document keeps its name and stays unsaved.
    // (Under a plain file, as no user, root included, can write there.)
    void saveThatFailsKeepsTheDocumentUnsaved()
    {
        // A regular file, so no folder can exist or be made beneath it.
        const QString plain = m_dir->filePath(u"plain"_s);
        QVERIFY(platform::writeWholeFile(plain, "kept"));
        // The document's title points beneath the plain file, so save writes to its title without
        // asking.
        const QString path = plain + u"/letter.rtf"_s;
        FileCommands file(*m_frame, m_services->bundle);
        auto doc = m_frame->open(u"new words"_s);
        doc->title = path;
        doc->state = document::ModifiedState::Modified;
        file.save();
        QCOMPARE(m_frame->dialogs.messages().size(), 1);
        QVERIFY(m_frame->dialogs.messages().at(0).prompt.contains(path));
        QCOMPARE(doc->state, document::ModifiedState::Modified);
        QCOMPARE(doc->title, path);
        // A failed save arms nothing.
        QVERIFY(doc->armed.isEmpty());
        QFile f(plain);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The plain file is unchanged.
        QCOMPARE(f.readAll(), QByteArray("kept"));
    }

    // A file that is there but cannot be read leaves no window titled with it: a new window is
    // discarded, the active one gets its caption back. A missing file leaves the window empty.
    void openThatFailsLeavesNoWindowNamedWithIt()
    {
        // A folder named like an RTF file: it exists but cannot be opened as one.
        const QString folder = m_dir->filePath(u"a folder.rtf"_s);
        QVERIFY(QDir().mkpath(folder));
        m_frame->dialogs.answerOpen(platform::FileAnswer { folder });
        FileCommands file(*m_frame, m_services->bundle);
        // A document already open and active before File > Open runs.
        auto mine = m_frame->open(u"mine"_s);
        // Open makes a second window for the file and discards it on failure; the first window
        // keeps its caption and text.
        file.open();
        QCOMPARE(m_frame->made.size(), std::size_t(2));
        QVERIFY(m_frame->made.back()->discarded);
        QCOMPARE(mine->title, u"New Sinhala Document 1"_s);
        QCOMPARE(mine->model.text(), u"mine"_s);
        QCOMPARE(m_frame->dialogs.messages().size(), 1);
        QVERIFY(m_frame->dialogs.messages().at(0).prompt.startsWith(folder));

        // Dropped on an empty window, the file goes into it.
        auto empty = m_frame->open();
        // The third window is empty but marked modified.
        empty->state = document::ModifiedState::Modified;
        // Dropping onto the empty window loads into it instead of making a new one; after the
        // failure it is still open, keeps its caption, is Clean again, and one more message is
        // shown.
        file.drop({ folder });
        QCOMPARE(m_frame->made.size(), std::size_t(3));
        QVERIFY(!empty->closed);
        QCOMPARE(empty->title, u"New Sinhala Document 3"_s);
        QCOMPARE(empty->state, document::ModifiedState::Clean);
        QCOMPARE(m_frame->dialogs.messages().size(), 2);

        // A path that does not exist yet.
        const QString missing = m_dir->filePath(u"to be written.rtf"_s);
        m_frame->active = m_frame->open();
        m_frame->dialogs.answerOpen(platform::FileAnswer { missing });
        // Opening a file that is not there opens nothing from disk: the active window takes the
        // path as its title and is armed to settle.
        file.open();
        QCOMPARE(m_frame->active->title, missing);
        QCOMPARE(m_frame->active->armed, QList<Step> { Step::Settle });
    }

    // A recent entry whose file has gone opens nothing.
    void recentEntryOfAGoneFileOpensNothing()
    {
        FileCommands file(*m_frame, m_services->bundle);
        // The missing file is neither opened nor asked about.
        file.openRecent(m_dir->filePath(u"gone.rtf"_s));
        QVERIFY(m_frame->made.empty());
        QVERIFY(m_frame->dialogs.calls().isEmpty());
    }

    // --- Print, Mail and Insert without a document ---------------------------------------------

    // With nothing open, the commands on a document ask nothing, make nothing and send nothing.
    void documentCommandsWithoutADocumentDoNothing_data()
    {
        QTest::addColumn<int>("command");
        // Row names in the same order as the commands array below, so row i runs commands[i].
        const char *names[]
            = { "print", "page setup", "preview", "save picture", "gradient", "send rich text",
                  "send picture", "send web page", "insert text", "insert link", "insert file" };
        for (int i = 0; i < int(std::size(names)); ++i)
            QTest::newRow(names[i]) << i;
    }
    void documentCommandsWithoutADocumentDoNothing()
    {
        QFETCH(int, command);
        FileCommands files(*m_frame, m_services->bundle);
        // PrintCommands writes any page it reads or chooses into m_context.pageMetrics, which the
        // end of this test checks stays at its default.
        PrintCommands print(*m_frame, m_services->bundle, m_context.pageMetrics);
        MailCommands mail(*m_frame, m_services->bundle, m_context, files);
        InsertCommands insert(*m_frame);
        // The mail helper can be found, so a send that starts nothing does so for lack of a
        // document.
        m_services->onPath << u"xdg-email"_s;
        const QString file = m_dir->filePath(u"words.txt"_s);
        QVERIFY(platform::writeWholeFile(file, "words"));
        // Every dialog kind has an answer queued, so a command that showed one would get an answer
        // and go on.
        m_frame->dialogs.answerPrint(platform::PrintAnswer {});
        m_frame->dialogs.answerPageSetup(platform::PageSetupAnswer {});
        m_frame->dialogs.answerInput(u"www.example.org"_s);
        m_frame->dialogs.answerOpen(platform::FileAnswer { file });
        const std::function<void()> commands[] = { [&] { print.print(); },
            [&] { print.pageSetup(); }, [&] { print.preview(); }, [&] { print.savePicture(); },
            [&] { print.gradient(); }, [&] { mail.sendRichText(); }, [&] { mail.sendPicture(); },
            [&] { mail.sendWebPage(); }, [&] { insert.insertText(u"date"_s); },
            [&] { insert.insertLink(InsertCommands::Link::Web); },
            [&] { insert.insertFile(false); } };
        // Runs the one command this row names.
        commands[command]();
        // Index 10, Insert > File, shows its file dialog before it checks for a document, so its
        // row expects exactly one dialog call.
        const bool fileDialog = command == 10; // the file is chosen before it needs a document
        QCOMPARE(m_frame->dialogs.calls().size(), fileDialog ? 1 : 0);
        QVERIFY(m_frame->asked.isEmpty());
        QVERIFY(m_frame->made.empty());
        QVERIFY(m_frame->preview.calls.isEmpty());
        QVERIFY(m_services->printer.printed.isEmpty());
        // No page was read or chosen.
        QCOMPARE(m_context.pageMetrics, platform::PageMetrics {});
        QVERIFY(m_services->processes.starts().isEmpty());
    }

    // A document closed while its dialog was up is left alone: nothing printed, armed or typed.
    void documentClosedBehindTheDialogIsLeftAlone_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("print") << 0;
        QTest::newRow("page setup") << 1;
        QTest::newRow("insert link") << 2;
    }
    void documentClosedBehindTheDialogIsLeftAlone()
    {
        QFETCH(int, command);
        PrintCommands print(*m_frame, m_services->bundle, m_context.pageMetrics);
        InsertCommands insert(*m_frame);
        auto doc = m_frame->open(u"text"_s);
        // The scripted user closes the document from inside the first dialog; the lambda holds a
        // copy of the shared pointer, so the document is still there for the assertions.
        m_frame->dialogs.whileOpen = [doc] { doc->closed = true; };
        m_frame->dialogs.answerPrint(platform::PrintAnswer {});
        // A page different from the printer's own, so applying it would be visible.
        m_frame->dialogs.answerPageSetup(platform::PageSetupAnswer { { 15840, 12240, 2 }, {} });
        m_frame->dialogs.answerInput(u"www.example.org"_s);
        const std::function<void()> commands[] = { [&] { print.print(); },
            [&] { print.pageSetup(); }, [&] { insert.insertLink(InsertCommands::Link::Web); } };
        commands[command]();
        // Exactly one dialog was shown, and nothing followed it: no armed step, no inserted text,
        // no print.
        QCOMPARE(m_frame->dialogs.calls().size(), 1);
        QVERIFY(doc->armed.isEmpty());
        QCOMPARE(doc->model.text(), u"text"_s);
        QVERIFY(m_services->printer.printed.isEmpty());
    }

    // --- Print ---------------------------------------------------------------------------------

    // Print: the dialog offers the selection when there is one and a PDF file when there is no
    // printer; All prints the whole text, Selection the selection; failures are reported.
    void printing_data()
    {
        // Columns: printer installed, printing to a file possible, text selected, the range
        // answered, whether the printer succeeds, whether the dialog is expected, the prints
        // expected, and whether the printer error message is expected.
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("range"); // -1: the dialog cancelled
        QTest::addColumn<bool>("printsOk");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<bool>("printerError");
        using Range = platform::PrintAnswer::Range;
        const QStringList none;
        const QStringList whole { u"one two||"_s };
        // Range All prints the whole text even when something is selected.
        QTest::newRow("all pages, text selected")
            << true << false << true << int(Range::All) << true << true << whole << false;
        // Range Selection with "two" selected prints "two" as the selection.
        QTest::newRow("selection") << true << false << true << int(Range::Selection) << true << true
                                   << QStringList { u"one two|two|"_s } << false;
        // Range Selection with nothing selected falls back to the whole text.
        QTest::newRow("selection, nothing selected")
            << true << false << false << int(Range::Selection) << true << true << whole << false;
        // A cancelled dialog prints nothing and shows no error.
        QTest::newRow("cancelled") << true << false << true << -1 << true << true << none << false;
        // The print is attempted, its failure gives the printer message, and the dialog was still
        // shown.
        QTest::newRow("printer fails")
            << true << false << false << int(Range::All) << false << true << whole << true;
        // No printer and no PDF: no dialog, only the printer message.
        QTest::newRow("no printer, no PDF")
            << false << false << false << int(Range::All) << true << false << none << true;
        // No printer but PDF possible: the dialog is shown, suggesting a PDF file, and the whole
        // text prints.
        QTest::newRow("no printer, PDF")
            << false << true << false << int(Range::All) << true << true << whole << false;
    }
    void printing()
    {
        QFETCH(bool, installed);
        QFETCH(bool, toFile);
        QFETCH(bool, selected);
        QFETCH(int, range);
        QFETCH(bool, printsOk);
        QFETCH(bool, dialog);
        QFETCH(QStringList, printed);
        QFETCH(bool, printerError);
        FakePrinter &printer = m_services->printer;
        printer.installed = installed;
        printer.toFile = toFile;
        printer.printsOk = printsOk;
        PrintCommands print(*m_frame, m_services->bundle, m_context.pageMetrics);
        auto doc = m_frame->open(u"one two"_s);
        // Selects "two", positions 4 to 6 of "one two".
        if (selected)
            doc->model.select(4, 3);
        if (range < 0)
            m_frame->dialogs.answerPrint(std::nullopt);
        else {
            platform::PrintAnswer answer;
            answer.range = platform::PrintAnswer::Range(range);
            m_frame->dialogs.answerPrint(answer);
        }
        print.print();

        const auto &calls = m_frame->dialogs.calls();
        // The error message box is counted among the dialog calls, so it is taken off before the
        // print dialog is counted.
        const qsizetype asked = calls.size() - (printerError ? 1 : 0);
        QCOMPARE(asked, dialog ? 1 : 0);
        if (dialog) {
            const auto &request = std::get<platform::PrintRequest>(calls.at(0).request);
            QCOMPARE(request.selectionAvailable, selected);
            // An installed printer gives no output file; without one the dialog suggests a PDF
            // named from the document's title.
            QCOMPARE(request.outputFile, installed ? QString() : pdfOutputFile(doc->title));
        }
        QCOMPARE(printer.printed, printed);
        QCOMPARE(m_frame->dialogs.messages().size(), printerError ? 1 : 0);
        if (printerError)
            QCOMPARE(m_frame->dialogs.messages().at(0).prompt, printerMessage());
        // RefreshPage is armed whenever the dialog was shown and not cancelled, also when the
        // printer then fails.
        QCOMPARE(doc->armed.contains(Step::RefreshPage), dialog && range >= 0);
        // The document keeps its selection.
        QCOMPARE(doc->model.selText(), selected ? u"two"_s : QString());
    }

    // The page width reads the printer once, then again only after printing.
    void pageWidthReadsThePrinterAgainOnlyAfterPrinting()
    {
        FakePrinter &printer = m_services->printer;
        PrintCommands print(*m_frame, m_services->bundle, m_context.pageMetrics);
        // The first read takes the printer's width.
        QCOMPARE(print.pageWidth(), 12240);
        const int reads = printer.pageReads;
        // The printer's page changes, yet pageWidth still gives the width read before, without
        // reading the printer again.
        printer.page = platform::PageMetrics { 15840, 12240, 2 };
        QCOMPARE(print.pageWidth(), 12240);
        QCOMPARE(printer.pageReads, reads);
        m_frame->open(u"text"_s);
        // A print reads the page again, so the width now follows the new page.
        m_frame->dialogs.answerPrint(platform::PrintAnswer {});
        print.print();
        QCOMPARE(print.pageWidth(), 15840);
    }

    // Page Setup starts from the page that prints; the page and margins chosen are the page of
    // every print and of the page width from then on, whatever the printer's own page.
    void pageSetupChoosesThePageFromNowOn()
    {
        FakePrinter &printer = m_services->printer;
        PrintCommands print(*m_frame, m_services->bundle, m_context.pageMetrics);
        auto doc = m_frame->open();
        // No page-setup answer is queued, so this one is cancelled.
        print.pageSetup(); // cancelled
        const auto &calls = m_frame->dialogs.calls();
        QCOMPARE(calls.size(), 1);
        // The dialog opened on the printer's own page with empty margins.
        const platform::PageLayout printers { { 12240, 15840, 1 }, {} };
        QCOMPARE(std::get<platform::PageSetupRequest>(calls.at(0).request), printers);
        // A cancelled Page Setup arms nothing.
        QVERIFY(doc->armed.isEmpty());
        m_frame->dialogs.answerPrint(platform::PrintAnswer {});
        print.print();
        // With nothing chosen, the print used the printer's page.
        QCOMPARE(printer.layouts, QList { printers });

        // A page and margins different from the printer's.
        const platform::PageLayout chosen { { 16838, 11906, 2 }, { 720, 360, 1440, 900 } };
        m_frame->dialogs.answerPageSetup(chosen);
        print.pageSetup();
        QCOMPARE(print.pageWidth(), 16838);
        // One RefreshPage from the print before, one from this Page Setup.
        QCOMPARE(doc->armed, (QList<Step> { Step::RefreshPage, Step::RefreshPage }));

        // The printer's own page changes again, but the chosen page still wins for both the width
        // and the next print.
        printer.page = platform::PageMetrics { 12240, 20160, 1 };
        m_frame->dialogs.answerPrint(platform::PrintAnswer {});
        print.print();
        QCOMPARE(print.pageWidth(), 16838);
        QCOMPARE(printer.layouts, (QList { printers, chosen }));
        // The print dialog shows the page that prints, and Page Setup opens on it again.
        QCOMPARE(std::get<platform::PrintRequest>(calls.last().request).page, chosen);
        // No answer is queued, so this Page Setup is cancelled; it still opened on the chosen
        // page.
        print.pageSetup();
        QCOMPARE(std::get<platform::PageSetupRequest>(calls.last().request), chosen);
    }

    void pageSetupWithoutAPrinterIsAnError()
    {
        FakePrinter &printer = m_services->printer;
        printer.installed = false;
        PrintCommands print(*m_frame, m_services->bundle, m_context.pageMetrics);
        m_frame->open();
        // An answer is queued, but with no printer the dialog never shows: the only call is the
        // error message.
        m_frame->dialogs.answerPageSetup(platform::PageLayout { { 15840, 12240, 2 }, {} });
        print.pageSetup();
        QCOMPARE(m_frame->dialogs.calls().size(), 1);
        QCOMPARE(m_frame->dialogs.messages().at(0).prompt, printerMessage());
        // The printer's page still prints.
        printer.installed = true;
        m_frame->dialogs.answerPrint(platform::PrintAnswer {});
        print.print();
        // The queued choice was never applied, so the print used the printer's page.
        QCOMPARE(printer.layouts, (QList { platform::PageLayout { *printer.page, {} } }));
    }

    // Preview lays the document out on the printer's page as it is now.
    void previewUsesThePrintersPageOfNow()
    {
        FakePrinter &printer = m_services->printer;
        PrintCommands print(*m_frame, m_services->bundle, m_context.pageMetrics);
        m_frame->open(u"text"_s);
        // Reads and caches the printer's page.
        QCOMPARE(print.pageWidth(), 12240);
        // Changes the printer's page to a landscape one.
        printer.page = platform::PageMetrics { 15840, 12240, 2 };
        print.preview();
        // Preview sizes the surface, then shows it, without a dialog.
        QCOMPARE(m_frame->preview.calls, (QStringList { u"size"_s, u"show"_s }));
        QVERIFY(m_frame->preview.pageSize.width() > m_frame->preview.pageSize.height());
        // The preview read the printer's page of now, ignoring the cached width, and left it in
        // the context.
        QCOMPARE(m_context.pageMetrics, (platform::PageMetrics { 15840, 12240, 2 }));
        QVERIFY(m_frame->dialogs.calls().isEmpty());
    }

    // A preview asked for while one is laid out is not started; once it is done, one may be.
    void previewRunsOneAtATime()
    {
        PrintCommands print(*m_frame, m_services->bundle, m_context.pageMetrics);
        m_frame->open(u"text"_s);
        FakePreview &preview = m_frame->preview;
        // During the layout, a second preview is asked for.
        preview.duringLayout = [&] { print.preview(); };
        print.preview();
        // The request made during the layout did not start a second preview.
        QCOMPARE(preview.calls.count(u"show"_s), 1);
        // Once the first is done, the next preview runs.
        print.preview();
        QCOMPARE(preview.calls.count(u"show"_s), 2);
    }

    // A page that cannot be drawn is reported and the preview unloaded; the next one runs.
    void previewThatCannotDrawIsReported()
    {
        PrintCommands print(*m_frame, m_services->bundle, m_context.pageMetrics);
        m_frame->open(u"text"_s);
        FakePreview &preview = m_frame->preview;
        preview.drawable = false;
        print.preview();
        // Sized, then unloaded; Show is never reached.
        QCOMPARE(preview.calls, (QStringList { u"size"_s, u"unload"_s }));
        // The failure is reported once.
        QCOMPARE(m_frame->dialogs.messages().size(), 1);
        // The next preview, with a drawable page, runs to Show.
        preview.drawable = true;
        print.preview();
        QVERIFY(preview.calls.contains(u"show"_s));
    }

    // The gradient window needs a selection; without one the user is told to make it.
    void gradientNeedsASelection()
    {
        PrintCommands print(*m_frame, m_services->bundle, m_context.pageMetrics);
        auto doc = m_frame->open(u"text"_s);
        // No selection: the user is told to make one and the gradient window is not asked for.
        print.gradient();
        QCOMPARE(m_frame->dialogs.messages().size(), 1);
        QCOMPARE(m_frame->dialogs.messages().at(0).prompt, FormatCommands::selectFirstMessage());
        QVERIFY(m_frame->asked.isEmpty());
        // Selects "te", so the next call opens the window with no new message.
        doc->model.select(0, 2);
        print.gradient();
        QCOMPARE(m_frame->asked, QStringList { u"gradient"_s });
        QCOMPARE(m_frame->dialogs.messages().size(), 1);
    }

    // --- Mail ----------------------------------------------------------------------------------

    // Each send writes its file afresh into Temp, over an older one, and hands it to the mail
    // program; the rich text is the whole document, not its selection.
    void sendsAFreshFileFromTemp_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("file");
        // Each send writes a fixed file name in the temporary mail folder.
        QTest::newRow("rich text") << 0 << u"Sinhala.rtf"_s;
        QTest::newRow("picture") << 1 << u"Sinhala.jpg"_s;
        QTest::newRow("web page") << 2 << u"Sinhala.html"_s;
    }
    void sendsAFreshFileFromTemp()
    {
        QFETCH(int, command);
        QFETCH(QString, file);
        FileCommands files(*m_frame, m_services->bundle);
        MailCommands mail(*m_frame, m_services->bundle, m_context, files);
        m_services->onPath << u"xdg-email"_s;
        // An older file with the same name is put there first.
        const QString path = QDir(MailCommands::tempFolder()).filePath(file);
        QVERIFY(platform::writeWholeFile(path, "old"));
        auto doc = m_frame->open(u"whole text"_s);
        // Only "whole" is selected, while the rich text sent must still hold all the text.
        doc->model.select(0, 5);
        // Bytes for the picture send to write.
        doc->screenShot = "picture";
        const std::function<void()> commands[] = { [&] { mail.sendRichText(); },
            [&] { mail.sendPicture(); }, [&] { mail.sendWebPage(); } };
        commands[command]();

        const auto &starts = m_services->processes.starts();
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.at(0).program, u"/usr/bin/xdg-email"_s);
        // The path is looked for in the arguments joined by spaces.
        QVERIFY(starts.at(0).arguments.join(u' ').contains(path));
        QFile sent(path);
        QVERIFY(sent.open(QIODevice::ReadOnly));
        const QByteArray bytes = sent.readAll();
        // The file was written again, not left as the older one.
        QVERIFY(bytes != "old");
        if (command == 0) {
            // Only the rich text is parsed back; the picture and web page only need to differ from
            // the old bytes.
            richtext::RichTextModel back;
            QVERIFY(back.setTextRTF(bytes).ok);
            QCOMPARE(back.text(), u"whole text"_s);
        }
        const auto messages = m_frame->dialogs.messages();
        // No warning was shown; any message with another icon does not fail the test.
        QVERIFY(
            std::none_of(messages.begin(), messages.end(), [](const platform::MessageRequest &m) {
                return m.icon == platform::MsgIcon::Exclamation;
            }));
    }

    // When the file cannot be written, the older one is not sent either.
    void sendThatCannotWriteSendsNothingOld_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("rich text") << 0;
        QTest::newRow("picture") << 1;
    }
    void sendThatCannotWriteSendsNothingOld()
    {
        QFETCH(int, command);
        FileCommands files(*m_frame, m_services->bundle);
        MailCommands mail(*m_frame, m_services->bundle, m_context, files);
        m_services->onPath << u"xdg-email"_s;
        const QDir temp(MailCommands::tempFolder());
        // A folder in the rich text's place cannot be written; a shot that writes nothing fails.
        QVERIFY(temp.mkpath(u"Sinhala.rtf"_s));
        // An older picture is left in place; with no screenShot set, the new shot writes nothing,
        // so the old file is all there is.
        QVERIFY(platform::writeWholeFile(temp.filePath(u"Sinhala.jpg"_s), "old"));
        m_frame->open(u"text"_s);
        if (command == 0)
            mail.sendRichText();
        else
            mail.sendPicture();
        // Nothing was handed to the mail program, not even the older file, and one warning was
        // shown.
        QVERIFY(m_services->processes.starts().isEmpty());
        QCOMPARE(m_frame->dialogs.messages().size(), 1);
        QCOMPARE(m_frame->dialogs.messages().at(0).icon, platform::MsgIcon::Exclamation);
    }

    // A mail program that is missing or refuses is reported, naming the file to send by hand.
    void mailProgramFailureIsReported_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<int>("result");
        // Each row pairs how the mail program is set up with the result whose message is expected.
        QTest::newRow("missing") << false << int(web::MailSender::Result::NoMailProgram);
        QTest::newRow("refused") << true << int(web::MailSender::Result::Refused);
    }
    void mailProgramFailureIsReported()
    {
        QFETCH(bool, installed);
        QFETCH(int, result);
        FileCommands files(*m_frame, m_services->bundle);
        MailCommands mail(*m_frame, m_services->bundle, m_context, files);
        // Only the "refused" row puts the mail helper on the path.
        if (installed)
            m_services->onPath << u"xdg-email"_s;
        // The hand-off outcome the installed row meets.
        m_services->processes.handOffResult = { true, false, 1 };
        m_frame->open(u"text"_s);
        mail.sendRichText();
        // The message names the written file, so the user can send it by hand.
        const QString path = QDir(MailCommands::tempFolder()).filePath(u"Sinhala.rtf"_s);
        QCOMPARE(m_frame->dialogs.messages().size(), 1);
        // The message matches what mailFailureMessage gives for that result and that file.
        QCOMPARE(m_frame->dialogs.messages().at(0).prompt,
            web::mailFailureMessage(web::MailSender::Result(result), { path }));
    }

    // Open HTML File: by the built-in importer (Yes) or the converter (No), into a document
    // that asks before it closes; a cancelled dialog makes nothing.
    void htmlOpens_data()
    {
        // Columns: whether a file is chosen, whether the built-in importer is picked, and the text
        // expected.
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("builtIn");
        QTest::addColumn<QString>("text");
        QTest::newRow("built-in") << true << true << u"hello page"_s;
        QTest::newRow("converter") << true << false << u"from the converter"_s;
        QTest::newRow("cancelled") << false << true << QString();
    }
    void htmlOpens()
    {
        QFETCH(bool, chosen);
        QFETCH(bool, builtIn);
        QFETCH(QString, text);
        const QString path = m_dir->filePath(u"page.html"_s);
        // A simple page whose body text the built-in importer gives as "hello page".
        QVERIFY(platform::writeWholeFile(path, "<html><body>hello page</body></html>"));
        if (chosen)
            m_frame->dialogs.answerOpen(platform::FileAnswer { path });
        // The message answer picks the importer: Yes for the built-in one, No for the converter.
        m_frame->dialogs.answerMessage(
            builtIn ? platform::MsgAnswer::Yes : platform::MsgAnswer::No);
        FileCommands files(*m_frame, m_services->bundle);
        MailCommands mail(*m_frame, m_services->bundle, m_context, files);
        mail.openHtml();
        if (!chosen) {
            // With no file chosen, no window is made.
            QVERIFY(m_frame->made.empty());
            return;
        }
        QCOMPARE(m_frame->made.size(), std::size_t(1));
        const auto &doc = m_frame->made.back();
        // trimmed() because an import may add whitespace around the text.
        QCOMPARE(doc->model.text().trimmed(), text);
        QCOMPARE(doc->title, u"New Sinhala Document (HTML File)"_s);
        QVERIFY(doc->filled);
        QCOMPARE(doc->armed, QList<Step> { Step::Settle });
        // Only the converter row hands the path to the converter.
        QCOMPARE(m_services->word.read, builtIn ? QStringList() : QStringList { path });
    }

    // --- Insert --------------------------------------------------------------------------------

    // A date or time goes in over the selection in Tahoma, then a space in the face it had.
    void insertedTextIsInTahoma()
    {
        InsertCommands insert(*m_frame);
        auto doc = m_frame->open(u"a b"_s);
        // The whole text is set in one face first.
        doc->model.select(0, 3);
        QVERIFY(doc->model.setSelFontName(u"Iskoola Pota"_s));
        // Selects the space between "a" and "b".
        doc->model.select(1, 1);
        // The date replaces the space and a new space follows it: "a" + "13/12" + " " + "b" is
        // "a13/12 b".
        insert.insertText(u"13/12"_s);
        QCOMPARE(doc->model.text(), u"a13/12 b"_s);
        // The five inserted characters, positions 1 to 5, are in Tahoma.
        doc->model.select(1, 5);
        QCOMPARE(doc->model.selFontName(), std::optional<QString>(u"Tahoma"_s));
        // The space after them, at position 6, keeps the face the text had.
        doc->model.select(6, 1);
        QCOMPARE(doc->model.selFontName(), std::optional<QString>(u"Iskoola Pota"_s));
    }

    // A link asked for goes in as one undo step and is left selected; an answer that is no
    // link, or none, changes nothing.
    void insertLink_data()
    {
        // Columns: the link kind, the dialog's answer, nullopt for cancelled, and the text
        // expected to be left selected, empty when nothing should change.
        QTest::addColumn<int>("link");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("selected");
        const int web = int(InsertCommands::Link::Web);
        const int email = int(InsertCommands::Link::Email);
        // The answer is put after "URL:" for a web link and "MailTo:" for an email link.
        QTest::newRow("web") << web << std::optional(u"www.example.org"_s)
                             << u"URL:www.example.org"_s;
        QTest::newRow("email") << email << std::optional(u"me@example.org"_s)
                               << u"MailTo:me@example.org"_s;
        // The dialog's starting text, returned unchanged, inserts nothing.
        QTest::newRow("web prompt untouched") << web << std::optional(u"http://"_s) << QString();
        // A too-short address inserts nothing.
        QTest::newRow("email too short") << email << std::optional(u"a@b.c"_s) << QString();
        QTest::newRow("cancelled") << web << std::optional<QString>() << QString();
    }
    void insertLink()
    {
        QFETCH(int, link);
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, selected);
        InsertCommands insert(*m_frame);
        auto doc = m_frame->open(u"ab"_s);
        // Caret between "a" and "b".
        doc->model.setSelStart(1);
        m_frame->dialogs.answerInput(answer);
        insert.insertLink(InsertCommands::Link(link));
        QCOMPARE(m_frame->dialogs.calls().size(), 1);
        // The dialog was asked with the request linkRequest gives for that kind.
        QCOMPARE(m_frame->dialogs.calls().at(0).input(),
            InsertCommands::linkRequest(InsertCommands::Link(link)));
        if (selected.isEmpty()) {
            // Nothing typed, nothing armed, and the undo recorder never held.
            QCOMPARE(doc->model.text(), u"ab"_s);
            QVERIFY(doc->armed.isEmpty());
            QVERIFY(doc->suppressed.isEmpty());
            return;
        }
        // The link goes in at the caret followed by a space, and only the link is left selected.
        QCOMPARE(doc->model.text(), u"a"_s + selected + u" b"_s);
        QCOMPARE(doc->model.selText(), selected);
        QCOMPARE(doc->model.selFontName(), std::optional<QString>(u"Tahoma"_s));
        QCOMPARE(doc->model.selUnderline(), std::optional<bool>(true));
        // The recorder is held before the edit and let go after, so the link and its formatting
        // make one undo step; then RefreshFormat is armed.
        QCOMPARE(doc->suppressed, (QList<bool> { true, false }));
        QCOMPARE(doc->armed, QList<Step> { Step::RefreshFormat });
    }

    // Insert > File: a text file's text in the format at the caret, an RTF file's own format;
    // the RTF filter stays on the shared dialog, even when cancelled.
    void insertFile_data()
    {
        // Columns: whether the RTF command is used, the file's bytes, whether a file is chosen,
        // the text expected and whether the inserted part is bold.
        QTest::addColumn<bool>("rtf");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        // A text file's bytes go in as they are, RTF markup included, and take the bold at the
        // caret.
        QTest::newRow("text") << false << QByteArray("{\\b x}") << true << u"a{\\b x}b"_s << true;
        // An RTF file's own format wins, so "plain" goes in not bold.
        QTest::newRow("rtf") << true << QByteArray("{\\rtf1 plain}") << true << u"aplainb"_s
                             << false;
        // A cancelled dialog leaves "ab" as it was.
        QTest::newRow("text cancelled") << false << QByteArray() << false << u"ab"_s << true;
        QTest::newRow("rtf cancelled") << true << QByteArray() << false << u"ab"_s << true;
    }
    void insertFile()
    {
        QFETCH(bool, rtf);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, chosen);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        const QString path = m_dir->filePath(rtf ? u"in.rtf"_s : u"in.txt"_s);
        QVERIFY(platform::writeWholeFile(path, bytes));
        if (chosen)
            m_frame->dialogs.answerOpen(platform::FileAnswer { path });
        InsertCommands insert(*m_frame);
        auto doc = m_frame->open(u"ab"_s);
        // Both characters are made bold, then the caret is put between them, so the caret's format
        // is bold.
        doc->model.select(0, 2);
        doc->model.setSelBold(true);
        doc->model.setSelStart(1);
        insert.insertFile(rtf);
        QCOMPARE(doc->model.text(), text);
        // The inserted length is the text expected less the two original characters; "aplainb"
        // gives 5, a cancelled row 0, which skips the format check.
        const int inserted = int(text.size()) - 2;
        if (inserted > 0) {
            doc->model.select(1, inserted);
            QCOMPARE(doc->model.selBold(), std::optional<bool>(bold));
        }
        // The RTF filter is set on the shared dialog in both RTF rows, cancelled or not, and the
        // text rows set no filter.
        QCOMPARE(m_frame->asked,
            rtf ? QStringList { u"filter:RTF Files (*.rtf)|*.rtf"_s } : QStringList());
    }
};

// Builds a main that runs every private slot of TstCommandGroups, with init and cleanup around
// each one and each data row run on its own.
QTEST_MAIN(TstCommandGroups)
#include "tst_commandgroups.moc"
