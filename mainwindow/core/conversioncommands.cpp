/*
 * Runs the font conversions: a source is loaded into a document or its text is handed to the
 * frame's converter or SLS windows, and their results come back as new documents. Imports get a
 * window from the DocumentOpener's open-window rule and load under a painting hold with the state
 * set to Loading. After a good load they arm a Settle step and set an untitled caption. A failed
 * load goes to reportFailedLoad, which discards a new window or gives an old one its caption back.
 * Results arrive through the Timer5, Timer14 and Timer17 callbacks, and each of them disables its
 * timer.
 */
#include "mainwindow/core/conversioncommands.h"

#include "mainwindow/core/filecommands.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/timer/formtimer.h"
#include "shell/core/fileprocs.h"

namespace pelapad::mainwindow {

namespace {

// The program title, used as the caption of every message box here.
QString title()
{
    return QString::fromUtf16(platform::kProgramTitle);
}

} // namespace

// importSls shows this before its file dialog, so the user sees it even when they then cancel.
QString slsInformation()
{
    return QStringLiteral(
        "Converting SLS and Dumlor to Kandy is not full proof,\r\n\r\n"
        "While you are able to view the original documents correctly the converted\r\n"
        "text may have slight varations and some characters may not be visible.\r\n\r\n"
        "This is due to the type of fonts Dumlor and SinhalaSLS are, they are not\r\n"
        "full True Type Fonts and have problems specially under Windows XP.\r\n\r\n"
        "You can type using Dumlor fonts inside Pelapad, but you\r\n"
        "cannot use SinhalaSLS since it is not supported.\r\n\r\n"
        "If you need to publish your documents to the web using Dumlor fonts (not a good idea,\r\n"
        "since it has problems in character alignment on web pages.) type your documents\r\n"
        "using Kandy and export them to Dumlor text, But again I reccommend using\r\n"
        "Kandy type fonts publish your documents to the web.");
}

// m_opener is built on the same frame, so its loads and failure reports use the same documents and
// presenter.
ConversionCommands::ConversionCommands(Frame &frame, FileCommands &files)
    : m_frame(frame)
    , m_files(files)
    , m_opener(frame)
{ }

void ConversionCommands::convertText()
{
    DocumentRef doc = m_frame.activeDocument();
    // With no active document a new one is made; isOpen then decides whether the command can go
    // on.
    if (!doc)
        doc = m_frame.newDocument();
    if (!isOpen(doc))
        return;
    const richtext::RichTextModel &box = doc->text();
    // A selection of length 0 sends the whole text. Five selected characters out of 200 send only
    // those 5.
    m_frame.showTextConverter(box.selLength() != 0 ? box.selText() : box.text());
}

void ConversionCommands::convertRichText()
{
    const DocumentRef doc = m_frame.activeDocument();
    // With no active document the converter gets an empty QByteArray, never the RTF of an earlier
    // document.
    m_frame.showRichConverter(doc ? doc->text().textRTF() : QByteArray());
}

void ConversionCommands::appleText()
{
    const auto path = askOpen(m_frame, QStringLiteral("Open"),
        QStringLiteral("Text Files (*.txt)|*.txt|Rich Text Files (*.rtf)|*.rtf"));
    if (!path)
        return;
    // Runs inside open's painting hold before loadFile, so both font names are set before the text
    // arrives.
    const auto prepare = [](DocumentHandle &into) {
        into.text().setFontName(QStringLiteral("MenduvakApple"));
        into.text().setSelFontName(QStringLiteral("MenduvakApple"));
    };
    // Title::Kept leaves the caption alone instead of setting it to the source path, so a later
    // Save cannot write converted text over the Apple source file.
    const DocumentRef doc
        = m_opener.open(*path, Opener::MenuOpener, prepare, DocumentOpener::Title::Kept);
    // open returns null after a failed load; an empty file also stops here, so the converter is
    // never shown with nothing in it.
    if (!isOpen(doc) || doc->text().isEmpty())
        return;
    doc->setCaption(QStringLiteral("New Sinhala Document (Original Text File)"));
    // convertText reads whichever document is active at that moment, and presetAppleText follows
    // so the converter already holds the text.
    convertText();
    m_frame.presetAppleText();
}

void ConversionCommands::richAppleText()
{
    const auto path = askOpen(m_frame, QStringLiteral("Word Documents"),
        QStringLiteral("Word Documents (*.doc,*.rtf)|*.doc;*.rtf|Pelapad Documents (*.pdz)|*.pdz"));
    if (!path)
        return;
    // The last four characters, lowercased: "B.RTF" gives ".rtf" and loads directly. "x.doc" gives
    // ".doc" and so does "y.docx", which gives "docx"; both go to the Word importer.
    const QString extension = path->right(4).toLower();
    const bool direct = extension == u".rtf" || extension == u".pdz" || extension == u".txt";
    bool newWindow = false;
    // The window is chosen before anything is read, and newWindow later tells reportFailedLoad
    // whether to discard it or restore its caption.
    const DocumentRef doc = m_opener.ruleDocument(Opener::MenuOpener, &newWindow);
    if (!isOpen(doc))
        return;
    // Kept so that a failed load can put the caption back.
    const QString captionBefore = doc->caption();
    richtext::LoadResult loaded;
    {
        // The scope ends the painting hold before the Word importer or any message box runs.
        const auto hold = doc->holdPainting();
        doc->setModifiedState(document::ModifiedState::Loading);
        if (direct)
            loaded = doc->text().loadFile(*path, richtext::Truncated::Keep);
    }
    if (!direct) {
        // The Word importer reports its own failures.
        m_files.openWordDocument(*path);
        // The document may have closed during the import, so alive() is checked before it is
        // touched again.
        if (!doc->alive())
            return;
        // The Word importer has already reported any failure, so from here its path is treated as
        // a good load.
        loaded.ok = true;
    }
    if (!loaded.ok) {
        // Reported as File > Open does; nothing is converted.
        m_opener.reportFailedLoad(*doc, newWindow, captionBefore, *path, loaded.error);
        return;
    }
    {
        const auto hold = doc->holdPainting();
        // Settle is armed only once the load has succeeded, as in open().
        doc->arm(DocumentHandle::Step::Settle);
        doc->setCaption(QStringLiteral("New Sinhala Document (Original Apple Document)"));
        // The imported text is in no file of Pelapad's yet.
        doc->markFilled();
    }
    if (loaded.truncated) {
        m_opener.reportIncompleteLoad(*doc, *path, loaded.error);
        // The message box of the report can outlast the document, so alive() is checked again.
        if (!doc->alive())
            return;
    }
    // convertRichText sends the active document's RTF; startRichConversion must follow so the
    // conversion runs on what was sent.
    convertRichText();
    m_frame.startRichConversion();
}

void ConversionCommands::sls(int index)
{
    // Indexes outside 1 to 4 do nothing.
    if (index == 1 || index == 2)
        importSls(index);
    else if (index == 3 || index == 4)
        exportSls(index);
}

void ConversionCommands::importSls(int index)
{
    m_frame.presenter().msgBox(
        slsInformation(), platform::MsgButtons::OKOnly, platform::MsgIcon::Information, title());
    const auto path
        = askOpen(m_frame, QStringLiteral("Open"), QStringLiteral("Text Files (*.txt)|*.txt"));
    if (!path)
        return;
    // Read before any window is chosen: a file that cannot be read leaves the documents alone.
    richtext::RichTextModel source;
    // source is a throwaway model: it only test-reads the file and supplies the text for the SLS
    // window.
    if (const richtext::LoadResult read = source.loadFile(*path); !read.ok) {
        m_frame.presenter().msgBox(openFailedMessage(*path, read.error),
            platform::MsgButtons::OKOnly, platform::MsgIcon::Critical, title());
        return;
    }
    bool newWindow = false;
    const DocumentRef doc = m_opener.ruleDocument(Opener::MenuOpener, &newWindow);
    // The SLS window gets the source text even when the rule yields no usable window; only the
    // document steps stop at isOpen.
    m_frame.showSls(source.text());
    if (!isOpen(doc))
        return;
    const QString captionBefore = doc->caption();
    // Index 1 (SLS) loads in LKSinhala_NM and index 2 (Dumlor) in dumlorwriter. The face is set on
    // the box and on the selection before loadFile.
    const QString face
        = index == 1 ? QStringLiteral("LKSinhala_NM") : QStringLiteral("dumlorwriter");
    richtext::LoadResult loaded;
    {
        const auto hold = doc->holdPainting();
        richtext::RichTextModel &box = doc->text();
        box.setFontName(face);
        box.setSelFontName(face);
        doc->setModifiedState(document::ModifiedState::Loading);
        loaded = box.loadFile(*path);
        // On failure Settle is not armed, and the window is restored or discarded below.
        if (loaded.ok)
            doc->arm(DocumentHandle::Step::Settle);
    }
    if (!loaded.ok) {
        // Gone or changed since it was read a moment ago: reported as File > Open does.
        m_opener.reportFailedLoad(*doc, newWindow, captionBefore, *path, loaded.error);
        return;
    }
    // An empty file leaves the window loaded but empty; no run starts and the earlier caption
    // stays.
    if (doc->text().isEmpty())
        return;
    doc->setCaption(QStringLiteral("New Sinhala Document (Original Text File)"));
    // Index 1 runs SlsToKandy; any other index that reaches here (2) runs DumlorToKandy.
    m_frame.startSls(index == 1 ? Sls::SlsToKandy : Sls::DumlorToKandy);
}

void ConversionCommands::exportSls(int index)
{
    // Checked first, so no Save dialog appears when there is no document.
    if (!m_frame.activeDocument())
        return;
    platform::FileRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = QStringLiteral("Text Files (*.txt)|*.txt");
    const auto answer = m_frame.presenter().showSave(request);
    // A cancelled dialog or an empty name stops without a message.
    if (!answer || answer->fileName.isEmpty())
        return;
    const QString path = answer->fileName;
    // A read-only target is reported with no icon, and no run is started.
    if (!shell::IsFileWritable(path)) {
        m_frame.presenter().msgBox(
            readOnlyMessage(path), platform::MsgButtons::OKOnly, platform::MsgIcon::None, title());
        return;
    }
    // Fetched again after the dialogs, because the active document may have changed or closed
    // while they were open.
    const DocumentRef doc = m_frame.activeDocument();
    if (!doc)
        return;
    m_frame.showSls(doc->text().text());
    // Index 3 runs KandyToSls and any other index (4) runs KandyToDumlor; both write to path.
    m_frame.startSls(index == 3 ? Sls::KandyToSls : Sls::KandyToDumlor, path);
}

void ConversionCommands::textConverted()
{
    // The timer is stopped first so that one firing handles one result.
    m_frame.timer(5).setEnabled(false);
    // Tag "1" picks the first result box and any other tag the second. With no converter open the
    // result is empty, and the function returns before closing anything.
    const auto converted = m_frame.convertedText(m_frame.timer(5).Tag() == u"1");
    if (!converted)
        return;
    if (const DocumentRef doc = m_frame.newDocument()) {
        const auto hold = doc->holdPainting();
        richtext::RichTextModel &box = doc->text();
        // The face is set on the box before setText, then on a full selection. That selection is
        // collapsed to 0, which leaves the caret at the start.
        box.setFontName(converted->face);
        doc->setModifiedState(document::ModifiedState::Loading);
        box.setText(converted->text);
        box.select(0, box.textLength());
        box.setSelFontName(converted->face);
        box.select(0, 0);
        doc->setCaption(QStringLiteral("New Sinhala Document (Converted)"));
        doc->arm(DocumentHandle::Step::Settle);
        // Converted text is in no file yet: closing the window asks.
        doc->markFilled();
    }
    m_frame.closeTextConverter();
}

void ConversionCommands::richTextConverted()
{
    // Read before the converter closes. It is empty when the converter is not open, and a new
    // empty document is still made.
    const QByteArray rtf = m_frame.richConversion();
    if (const DocumentRef doc = m_frame.newDocument()) {
        const auto hold = doc->holdPainting();
        doc->text().setTextRTF(rtf);
        doc->arm(DocumentHandle::Step::Settle);
        doc->setCaption(QStringLiteral("New Sinhala Document (Converted)"));
        doc->markFilled();
    }
    m_frame.closeRichConverter();
    // Timer14 is stopped only after the document is made and the converter closed.
    m_frame.timer(14).setEnabled(false);
}

void ConversionCommands::appleTextDeferred()
{
    // Stopped first, so the import and its dialogs run once per firing.
    m_frame.timer(17).setEnabled(false);
    appleText();
}

} // namespace pelapad::mainwindow
