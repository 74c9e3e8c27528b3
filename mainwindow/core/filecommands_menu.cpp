// The File menu's commands on the frame's documents.

#include "mainwindow/core/filecommands.h"

#include "mainwindow/core/wordconverter.h"
#include "platform/desktop/desktopopener.h"
#include "platform/program/program.h"
#include "platform/program/wholefile.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/timer/formtimer.h"
#include "shell/core/fileprocs.h"
#include "shell/core/recentfiles.h"
#include "web/core/pagetext.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace pelapad::mainwindow {

namespace {

// Every message box in this file uses the program title as its caption.
QString title()
{
    return QString::fromUtf16(platform::kProgramTitle);
}

// Shared by openWord and saveWord, so both dialogs offer the same filter; unlike open() and
// askSaveName, no start folder is set.
platform::FileRequest wordRequest()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Word Documents");
    request.filter = QStringLiteral(
        "Word Documents (*.doc,*.rtf)|*.doc;*.rtf|Pelapad Documents (*.pdz)|*.pdz");
    return request;
}

// The hourglass for as long as a conversion runs.
struct BusyCursor
{
    // Pushed on construction and popped on destruction, so the wait cursor comes back on every way
    // out of the conversion's scope; copying is deleted so one push is never restored twice.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Compares the last four characters lower-cased, so "A.RTF" matches, while ".docx" or a path
// shorter than four characters does not.
bool readsWithoutConverter(const QString &path)
{
    const QString extension = path.right(4).toLower();
    return extension == u".rtf" || extension == u".pdz" || extension == u".txt";
}

} // namespace

FileCommands::FileCommands(Frame &frame, const Services &services)
    : m_frame(frame)
    , m_services(services)
    , m_opener(frame)
{ }

// Errors and notices of these commands go through here: one OK button and the program title.
void FileCommands::message(const QString &text, platform::MsgIcon icon)
{
    m_frame.presenter().msgBox(text, platform::MsgButtons::OKOnly, icon, title());
}

// Handed to the file writers so they can report through the frame's presenter under the program
// title.
platform::InPlaceNotice FileCommands::inPlaceNotice()
{
    return platform::informer(m_frame.presenter(), title());
}

// Tells the user about a read-only target itself, so callers just stop on false without a message
// of their own.
bool FileCommands::writable(const QString &path)
{
    if (shell::IsFileWritable(path))
        return true;
    message(readOnlyMessage(path), platform::MsgIcon::None);
    return false;
}

void FileCommands::open()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Open");
    request.filter = m_frame.commonDialogFilter();
    request.initDir = documentsFolder();
    const auto answer = m_frame.presenter().showOpen(request);
    if (!answer || answer->fileName.isEmpty())
        return;
    // A lifetime token taken before the open: if the frame went away while the file was opening,
    // the recent-file list is left untouched.
    const auto alive = m_frame.lifetime();
    m_opener.open(answer->fileName, Opener::FileOpen);
    if (!alive.expired())
        shell::appendRecent(answer->fileName);
}

void FileCommands::openDeferred()
{
    // The path comes from the tag of timer 1, which drop() sets for each path; the timer is
    // switched off once the open is done.
    m_opener.open(m_frame.timer(1).Tag(), Opener::DeferredOpen);
    m_frame.timer(1).setEnabled(false);
}

void FileCommands::drop(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // The recent-file list is opened once for the whole drop and appended to; when it cannot be
    // opened, the files still open but get no entries.
    QFile recent(shell::recentFilePath());
    const bool canAppend = recent.open(QIODevice::WriteOnly | QIODevice::Append);
    const auto alive = m_frame.lifetime();
    for (const QString &path : paths) {
        m_frame.timer(1).setTag(path);
        if (canAppend) {
            // Flushed for each path, so its entry is written before the open, which may end the
            // frame.
            recent.write(shell::recentLine(path));
            recent.flush();
        }
        openDeferred();
        // When the frame went away during an open, the loop stops and the remaining paths are not
        // touched.
        if (alive.expired())
            return;
    }
}

void FileCommands::openRecent(const QString &path)
{
    // A listed file that no longer exists is ignored without a message.
    if (shell::FileExists(path))
        m_opener.open(path, Opener::MenuOpener);
}

bool FileCommands::saveTo(DocumentHandle &doc, const QString &path)
{
    QString error;
    // On failure the document keeps its modified state; only after a successful write is it armed
    // for Saved and marked clean.
    if (!doc.text().saveFile(path, &error, inPlaceNotice())) {
        message(saveFailedMessage(path, error), platform::MsgIcon::Critical);
        return false;
    }
    doc.arm(DocumentHandle::Step::Saved);
    doc.setModifiedState(document::ModifiedState::Clean);
    return true;
}

std::optional<QString> FileCommands::askSaveName(const QString &dialogTitle)
{
    platform::FileRequest request;
    request.title = dialogTitle;
    request.filter = m_frame.commonDialogFilter();
    request.initDir = documentsFolder();
    const auto answer = m_frame.presenter().showSave(request);
    // Cancel, an empty name and a read-only target all give nullopt; writable has already shown
    // the read-only message.
    if (!answer || answer->fileName.isEmpty() || !writable(answer->fileName))
        return std::nullopt;
    return answer->fileName;
}

void FileCommands::save()
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    const QString caption = doc->caption();
    // When saveAsksForName decides the caption cannot serve as the file name, the user picks one;
    // the document is checked to be alive after the modal dialog, and the caption changes only
    // once the file is written.
    if (saveAsksForName(caption)) {
        const auto path = askSaveName(QStringLiteral("Save"));
        if (path && doc->alive() && saveTo(*doc, *path))
            doc->setCaption(*path);
        return;
    }
    // Otherwise the caption is the path, saved in place after the read-only check and the
    // overwrite question.
    if (writable(caption) && mayWriteOver(*doc, caption))
        saveTo(*doc, caption);
}

bool FileCommands::mayWriteOver(DocumentHandle &doc, const QString &path)
{
    using SaveOver = richtext::RichTextModel::SaveOver;
    // With nothing to lose no question is asked. Button2 (No) is the default, so Enter keeps the
    // file on disk, and even a Yes counts only if the document survived the modal box.
    const SaveOver loses = doc.text().saveOverLoses(path);
    if (loses == SaveOver::Nothing)
        return true;
    platform::MessageRequest question;
    question.prompt
        = loses == SaveOver::CutOffEnd ? cutOffSaveQuestion(path) : changedOnDiskQuestion(path);
    question.buttons = platform::MsgButtons::YesNo;
    question.icon = platform::MsgIcon::Exclamation;
    question.defaultButton = platform::MsgDefault::Button2;
    question.title = title();
    return m_frame.presenter().msgBox(question) == platform::MsgAnswer::Yes && doc.alive();
}

void FileCommands::saveAs()
{
    if (const DocumentRef doc = m_frame.activeDocument())
        saveAs(*doc);
}

bool FileCommands::saveAs(DocumentHandle &doc)
{
    // Brings the document to the front first, so the dialog opens over the document it saves.
    m_frame.showDocument(doc);
    const auto path = askSaveName(QStringLiteral("Save As"));
    // Retitled only once the file holds the document.
    if (!path || !doc.alive() || !saveTo(doc, *path))
        return false;
    doc.setCaption(*path);
    return true;
}

void FileCommands::saveAsText()
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    platform::FileRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = QString::fromUtf16(kTextFilter);
    const auto answer = m_frame.presenter().showSave(request);
    if (!answer || answer->fileName.isEmpty() || !doc->alive() || !writable(answer->fileName))
        return;
    const QString path = answer->fileName;
    QString error;
    qsizetype replaced = 0;
    // ansiTextBytes reports a count in replaced; a successful write with a nonzero count gets an
    // exclamation message. Unlike save(), there is no start folder and no overwrite question.
    if (!platform::writeWholeFile(
            path, shell::ansiTextBytes(doc->text().text(), &replaced), &error, inPlaceNotice()))
        message(saveFailedMessage(path, error), platform::MsgIcon::Critical);
    else if (replaced != 0)
        message(shell::writtenAsQuestionMarksMessage(replaced), platform::MsgIcon::Exclamation);
}

void FileCommands::openText()
{
    const auto path = askOpen(m_frame, QStringLiteral("Open"), QString::fromUtf16(kTextFilter));
    if (!path)
        return;
    // The callback gives the opened text Courier New at 10 points; the caption set afterwards
    // replaces the one the opener gave the document.
    const DocumentRef doc = m_opener.open(*path, Opener::MenuOpener, [](DocumentHandle &into) {
        into.text().setFontName(QStringLiteral("Courier New"));
        into.text().setFontSize(10);
    });
    if (doc)
        doc->setCaption(QStringLiteral("New Sinhala Document (Text File)"));
}

// --- Word documents ------------------------------------------------------------------------------

void FileCommands::openWordDocument(const QString &path, Converted what)
{
    // The active document is taken before the conversion and checked with isOpen again after it,
    // since the document may have closed while it ran. Converted text replaces the current
    // selection rather than the whole document.
    const DocumentRef doc = m_frame.activeDocument();
    std::optional<QByteArray> rtf;
    {
        BusyCursor busy;
        rtf = m_services.word->toRtf(path);
        if (rtf && what == Converted::WebPage)
            rtf = web::pageTextKeptText(*rtf);
    }
    if (rtf) {
        if (isOpen(doc))
            doc->text().setSelRTF(*rtf);
        return;
    }
    // Without a conversion, a file the model reads itself is loaded directly; the converter error
    // message follows in either case.
    if (isOpen(doc) && readsWithoutConverter(path)) {
        if (const richtext::LoadResult read = doc->text().loadFile(path); !read.ok)
            message(openFailedMessage(path, read.error), platform::MsgIcon::Critical);
    }
    message(wordErrorMessage(), platform::MsgIcon::Critical);
}

bool FileCommands::saveAsWordDocument(const QString &path)
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return false;
    // The RTF is taken before the busy cursor; the converter's answer alone decides success, and a
    // failure shows the converter error message.
    const QByteArray rtf = doc->text().textRTF();
    bool saved = false;
    {
        BusyCursor busy;
        saved = m_services.word->saveAsWord(rtf, path);
    }
    if (!saved)
        message(wordErrorMessage(), platform::MsgIcon::Critical);
    return saved;
}

void FileCommands::openWord()
{
    const auto answer = m_frame.presenter().showOpen(wordRequest());
    if (!answer || answer->fileName.isEmpty())
        return;
    // The document ruleDocument returns for WordOpen is marked Loading while openWordDocument
    // fills it, then armed to Settle and retitled, unless it closed in the meantime.
    const DocumentRef doc = m_opener.ruleDocument(Opener::WordOpen);
    if (!isOpen(doc))
        return;
    doc->setModifiedState(document::ModifiedState::Loading);
    openWordDocument(answer->fileName);
    if (!doc->alive())
        return;
    doc->arm(DocumentHandle::Step::Settle);
    doc->setCaption(QStringLiteral("New Sinhala Document (Microsoft Word Document)"));
}

void FileCommands::openInOutsideProgram()
{
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    // The document goes to a fixed temp.doc in the program's Temp data folder, which is limited to
    // its owner; any earlier copy is removed first, and the file is handed to the desktop opener
    // only after a successful write.
    const QString temp = platform::dataFile(u"Temp");
    QDir().mkpath(temp);
    QFile::setPermissions(
        temp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = temp + QStringLiteral("/temp.doc");
    QFile::remove(path);
    QString error;
    if (!doc->text().saveFile(path, &error))
        message(path + QStringLiteral("\r\nCould not be written: ") + error,
            platform::MsgIcon::Critical);
    else if (!m_services.desktop->openFile(path))
        message(platform::noProgramMessage(path), platform::MsgIcon::Exclamation);
}

void FileCommands::saveWord()
{
    if (!m_frame.activeDocument())
        return;
    // The path is asked first, then whether to save through the converter: Yes goes to
    // saveAsWordDocument, No writes with the model's own saveFile. The active document is looked
    // up again after the modal question.
    const auto answer = m_frame.presenter().showSave(wordRequest());
    if (!answer || answer->fileName.isEmpty() || !writable(answer->fileName))
        return;
    const QString path = answer->fileName;
    platform::MessageRequest question;
    question.prompt = QStringLiteral(
        "Do you want to use LibreOffice to save the document !\r\nYou need to have "
        "LibreOffice installed to do it ! Click No to use the built in system !");
    question.buttons = platform::MsgButtons::YesNo;
    question.title = title();
    question.rightToLeft = true;
    const auto use = m_frame.presenter().msgBox(question);
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    if (use == platform::MsgAnswer::Yes) {
        saveAsWordDocument(path);
        return;
    }
    QString error;
    if (!doc->text().saveFile(path, &error, inPlaceNotice()))
        message(path + QStringLiteral("\r\nCould not be written: ") + error,
            platform::MsgIcon::Critical);
}

} // namespace pelapad::mainwindow
