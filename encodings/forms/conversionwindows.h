#pragma once

// The plain-text conversion windows, the typing console, the font tables and the font chooser,
// each one shared instance made on first reference, and what they need of the main window.
// The frame owns one ConversionWindows and hands it its services; the windows reach each other
// through it and the frame only through DocumentHost.

#include "platform/dialogs/dialogs.h"
#include "platform/windows/ownership.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace pelapad::document {
class frmDocument;
}
namespace pelapad::platform {
class FormTimer;
} // namespace pelapad::platform

namespace pelapad::encodings {

class frmConsole;
class frmContinue;
class frmConvert;
class frmFont;
class frmSLS;
class frmSearch;
class frmTables;

struct DocumentHost
{
    platform::DialogPresenter *dialogs = nullptr;
    // The main window, which owns the plain-text conversion window: its result goes there.
    QWidget *frame = nullptr;
    // The main window's Enabled, as its holders take it.
    platform::FrameLocker mainLock;
    // The active document, or nullptr.
    std::function<document::frmDocument *()> activeDocument;
    // A new empty document, made active (always a new window).
    std::function<document::frmDocument *()> newDocument;
    // The active document or a new one, by the new-window rule of the open sequence.
    std::function<document::frmDocument *()> ruleDocument;
    // Every installed face, in the platform's order.
    std::function<QStringList()> installedFaces;
    // The main window's Timer5 (a new document from the text conversion window) and Timer13
    // (a face for the active document's selection).
    platform::FormTimer *timer5 = nullptr;
    platform::FormTimer *timer13 = nullptr;
};

// The information every plain-text conversion ends with.
QString convertedTextMessage();
// The program's title, as message boxes carry it.
QString programTitle();

// Where handed text still lives besides the document: a conversion of a file or of a document
// leaves its source, so the result settles clean as any load does; text typed in a window of
// ours is nowhere else, so closing the document asks.
enum class HandedText { SourceKept, OnlyCopy };

// Text into a document as a conversion hands it over: the selection takes face (and size when
// given) and is replaced by text; the document is marked as loading, re-captioned, and its
// post-load reset is started.
void handTextToDocument(document::frmDocument *doc, const QString &face, std::optional<double> size,
    const QString &text, const QString &caption, HandedText handed);

class ConversionWindows
{
public:
    explicit ConversionWindows(DocumentHost host);
    ~ConversionWindows();
    ConversionWindows(const ConversionWindows &) = delete;
    ConversionWindows &operator=(const ConversionWindows &) = delete;

    DocumentHost &host() { return m_host; }
    platform::DialogPresenter &dialogs() { return *m_host.dialogs; }
    // The presenter of one of these windows: what it asks is asked from it.
    platform::WindowDialogs dialogs(QWidget *window) { return { *m_host.dialogs, window }; }

    // Made (and loaded) on first reference; the loaded one afterwards.
    frmConvert *convertForm();
    frmContinue *continueForm();
    frmSLS *slsForm();
    frmTables *tablesForm();
    frmFont *fontForm();
    // The console loads as it is made: preset, when given, is the text it takes (from the
    // Convert Fonts dialog) instead of the settings and the active document.
    frmConsole *consoleForm(const std::optional<QString> &preset = std::nullopt);

    // The loaded window, or nullptr; never makes one.
    frmConvert *loadedConvert() const;
    frmContinue *loadedContinue() const;
    frmSLS *loadedSls() const;
    frmConsole *loadedConsole() const;
    frmTables *loadedTables() const;
    frmFont *loadedFont() const;

private:
    DocumentHost m_host;
    QPointer<frmConvert> m_convert;
    QPointer<frmContinue> m_continue;
    QPointer<frmSLS> m_sls;
    QPointer<frmConsole> m_console;
    QPointer<frmTables> m_tables;
    QPointer<frmFont> m_font;
};

} // namespace pelapad::encodings
