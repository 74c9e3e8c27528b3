#pragma once

// The set-up that every Qt Test driving the main window shares: a throw-away program folder
// and settings root, a fake dialog presenter, a bundle of recording fakes for the services,
// and a frame started as a normal (not first) run. A test class derives from it beside QObject
// and calls setUpFrame() and tearDownFrame() from its init() and cleanup(); a test that wants a
// service of its own puts it into m_services before it makes the frame.

#include "document/forms/frmdocument.h"
#include "mainwindow/core/printservice.h"
#include "mainwindow/core/restartservice.h"
#include "mainwindow/core/services.h"
#include "mainwindow/core/wordconverter.h"
#include "mainwindow/forms/frmmain.h"
#include "platform/context/appcontext.h"
#include "platform/desktop/desktopopener.h"
#include "platform/dialogs/fakedialogs.h"
#include "platform/process/fakeprocess.h"
#include "platform/program/program.h"
#include "platform/richtext/fontfamilies.h"
#include "platform/richtext/richtextbox.h"
#include "platform/settings/settings.h"
#include "shell/core/pagemetrics.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace pelapad::testing {

// A file's bytes, or "<missing>" when it cannot be read.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Records what would run once the program has ended.
struct RecordedRestart : mainwindow::RestartService
{
    int requests = 0;
    QStringList toOpen;
    void requestRestart() override { ++requests; }
    void openAfterEnd(const QString &path) override { toOpen << path; }
};

// Nothing converts, as without LibreOffice.
struct NoWordConverter : mainwindow::WordConverter
{
    std::optional<QByteArray> toRtf(const QString &) override { return std::nullopt; }
    bool saveAsWord(const QByteArray &, const QString &) override { return false; }
};

// A printer that takes every job and prints nothing.
struct CountingPrinter : mainwindow::PrintService
{
    int jobs = 0;
    bool HasPrinter() const override { return true; }
    bool print(richtext::RichTextModel &, const platform::PrintAnswer &,
        const platform::PageLayout &) override
    {
        ++jobs;
        return true;
    }
};

// No printer installed: the page metrics take their default page.
struct NoPrinterPage : shell::PrinterPage
{
    bool HasPrinter() const override { return false; }
    std::optional<platform::PageMetrics> defaultPage() const override { return std::nullopt; }
};

template <typename Dialogs = platform::FakeDialogPresenter, typename Restart = RecordedRestart>
class FrameFixture
{
protected:
    // Declared in this order so that the frame goes before the services it was given.
    std::unique_ptr<QTemporaryDir> m_dir;
    Dialogs m_dialogs;
    platform::AppContext m_context;
    Restart m_restart;
    platform::FakeProcessService m_fakeProcesses;
    platform::FakeDesktopOpener m_fakeDesktop;
    NoWordConverter m_noWord;
    CountingPrinter m_fakePrinter;
    NoPrinterPage m_noPrinterPage;
    // What the next frame is made with: the fakes above unless a test puts in its own.
    mainwindow::Services m_services;
    std::unique_ptr<mainwindow::frmMain> m_main;

    void setUpFolders()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        platform::setProgramFolderForTesting(m_dir->path());
        platform::setSettingsRootForTesting(m_dir->path() + QStringLiteral("/config"));
    }
    void resetDialogs()
    {
        m_dialogs.clear();
        m_context = platform::AppContext {};
        m_context.dialogs = &m_dialogs;
    }
    void resetServices()
    {
        m_fakeProcesses = platform::FakeProcessService();
        m_fakeDesktop = platform::FakeDesktopOpener();
        m_fakePrinter.jobs = 0;
        m_restart = Restart();
        m_services = mainwindow::Services {};
        m_services.processes = &m_fakeProcesses;
        m_services.desktop = &m_fakeDesktop;
        m_services.word = &m_noWord;
        m_services.printer = &m_fakePrinter;
        m_services.printerPage = &m_noPrinterPage;
        m_services.restart = &m_restart;
        m_services.findExecutable = [](const QString &) { return QString(); };
        m_services.installedFaces = [] { return richtext::installedFamilies(); };
    }
    void setUpFrame()
    {
        // A command that reaches for a menu item by a name the menus do not hold fails its test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^No menu item is named ")));
        setUpFolders();
        resetDialogs();
        resetServices();
    }
    // Windows of the program are not children of the frame: those a test left open close first.
    void closeOtherWindows()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != m_main.get())
                window->close();
    }
    void tearDownFrame()
    {
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::setProgramFolderForTesting({});
        platform::setSettingsRootForTesting({});
    }

    // The frame as a normal run makes it, not yet shown and with no document open; the
    // first run is the one that finds no typing method chosen yet.
    mainwindow::frmMain &createFrame(bool firstRun = false)
    {
        if (!firstRun)
            platform::writeSetting(platform::keys::Typing, QStringLiteral("1"));
        platform::writeSetting(platform::keys::OpenNewWindow, QStringLiteral("0"));
        m_main = std::make_unique<mainwindow::frmMain>(m_context, m_services);
        return *m_main;
    }
    // Shown and active, as the user finds it: on a desktop the window manager activates a new
    // window a moment later, and focus and short-cuts act only in the active window.
    mainwindow::frmMain &start(bool firstRun = false)
    {
        createFrame(firstRun);
        m_main->show();
        m_main->activateWindow();
        if (!QTest::qWaitForWindowActive(m_main.get(), pelapad::testing::kWaitMs))
            QTest::qFail("the main window was never activated", __FILE__, __LINE__);
        return *m_main;
    }

    // A settled new document holding text in one face and size.
    document::frmDocument *newDocument(const QString &text, const QString &face, double size)
    {
        document::frmDocument *doc = m_main->LoadNewDoc();
        doc->Timer7()->fireForTest();
        richtext::RichTextBox *box = doc->rtfText();
        doc->setSuppressFlag(true);
        box->setText(text);
        box->select(0, box->textLength());
        box->setSelFontName(face);
        box->setSelFontSize(size);
        doc->setSuppressFlag(false);
        return doc;
    }
};

} // namespace pelapad::testing
