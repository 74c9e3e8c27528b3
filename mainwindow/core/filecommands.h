#pragma once

// The File menu's commands: opening, saving and the recent files, plain text and Word
// documents; and the rules and texts they follow.

#include "mainwindow/core/commandframe.h"
#include "mainwindow/core/documentopener.h"
#include "mainwindow/core/services.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/keptcopies.h"
#include "platform/program/wholefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelapad::mainwindow {

// The shared open/save dialog's filter until Insert > Formatted Text narrows it.
inline constexpr char16_t kDocumentFilter[] = u"Pelapad Files(*.pdz)|*.pdz|RTF Files (*.rtf)|*.rtf";
inline constexpr char16_t kTextFilter[] = u"Text Files (*.txt)|*.txt";
inline constexpr char16_t kFileSaved[] = u"File Saved..";
inline constexpr char16_t kPrinterErrorTitle[] = u"Printer Error";

QString documentsFolder();
// Where File > Print offers to print a document when no printer is installed: beside its file,
// or in the documents folder for an untitled one, as NAME.pdf.
QString pdfOutputFile(const QString &caption);

QString readOnlyMessage(const QString &path);
QString printerMessage();
// A write that failed: the old file, if any, is still there.
QString saveFailedMessage(const QString &path, const QString &reason);
// A file that could not be read into a document: the path, the notice, then the reason.
QString openFailedMessage(const QString &path, const QString &reason);
// A file cut off before its end, opened with what it holds: the path, the reason, the notice.
QString openIncompleteMessage(const QString &path, const QString &reason);

// Save over a file that changed since the document read or wrote it: Yes writes over it.
QString changedOnDiskQuestion(const QString &path);
// The first save over a file that was opened cut off: Yes writes over all of it.
QString cutOffSaveQuestion(const QString &path);
// A write in place that the program did not finish: offered back once.
QString keptCopyQuestion(const platform::KeptCopy &kept);
// The contents could not be put back, for `reason`: the copy stays where the user can find it.
QString keptCopyMessage(const platform::KeptCopy &kept, const QString &reason);

// Why a file that another program names cannot be opened (missing, a folder, not readable);
// empty when it can.
QString openProblem(const QString &path);

bool isUntitled(const QString &caption);

// An existing, non-empty file that is not RTF: the document came from plain text.
bool fileHoldsPlainText(const QString &path);

// Save asks for a name for an untitled document, a ".txt" caption, and a document whose file
// holds plain text: RTF is never written over a text file unasked.
bool saveAsksForName(const QString &caption);

class FileCommands
{
public:
    class Frame : public CommandFrame
    {
    public:
        // The filter the shared open/save dialog keeps (Insert > Formatted Text narrows it).
        virtual QString commonDialogFilter() const = 0;
        // Brings the document's window forward, so that the user sees which one a dialog is for.
        virtual void showDocument(DocumentHandle &doc) = 0;
    };

    FileCommands(Frame &frame, const Services &services);

    // File > Open: the file chosen opens by File > Open's rule and is remembered.
    void open();
    // Timer1: the file in its Tag, as the command line, the recent-files window and drops open it.
    void openDeferred();
    // Dropped files: each remembered, then opened as Timer1 opens it, in the order dropped; no
    // files, nothing remembered.
    void drop(const QStringList &paths);
    // A recent entry of the File menu, when the file is still there.
    void openRecent(const QString &path);
    // Save asks for a name where saveAsksForName() says so; a file that cannot be written is
    // reported and the document stays unsaved.
    void save();
    void saveAs();
    // Save As for doc, whichever is active: true once its file holds it.
    bool saveAs(DocumentHandle &doc);
    // Save as ANSI Text: the plain text in Windows-1252, "?" for what it cannot hold.
    void saveAsText();
    // A plain text file as a new document in Courier New 10.
    void openText();

    // Word documents through the Word converter (LibreOffice).
    void openWord();
    // The document, as Temp/temp.doc, handed to the desktop's program for it.
    void openInOutsideProgram();
    void saveWord();
    // What the converter is given: a page's text stays text, as the built-in import keeps it.
    enum class Converted { WordDocument, WebPage };
    // The Word document's rich text over the active document's selection; without the
    // converter an RTF, Pelapad or text file still loads, and the user is told.
    void openWordDocument(const QString &path, Converted what = Converted::WordDocument);
    bool saveAsWordDocument(const QString &path);

private:
    std::optional<QString> askSaveName(const QString &dialogTitle);
    // Where a file must be written over in place, the user is told first.
    platform::InPlaceNotice inPlaceNotice();
    bool writable(const QString &path);
    // Save writes over what doc does not hold (a part cut off, another window's or program's
    // changes) only when the user says so.
    bool mayWriteOver(DocumentHandle &doc, const QString &path);
    bool saveTo(DocumentHandle &doc, const QString &path);
    void message(const QString &text, platform::MsgIcon icon);

    Frame &m_frame;
    const Services &m_services;
    DocumentOpener m_opener;
};

} // namespace pelapad::mainwindow
