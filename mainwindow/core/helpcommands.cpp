/*
 * Carries out the Help menu's commands and the frame's first-run and shutdown steps through the
 * CommandFrame's presenter and the injected services. Help documents open as new documents loaded
 * from the program folder. Web pages and mail links go to the desktop opener, with a message when
 * it refuses. Run Programme starts the first program found from a fixed list. frameLoaded tells a
 * first run by the Typing setting, and askToClearClipboard measures the clipboard against the
 * limits in framerules.
 */
#include "mainwindow/core/helpcommands.h"

#include "mainwindow/core/filecommands.h"
#include "mainwindow/core/framerules.h"
#include "mainwindow/core/restartservice.h"
#include "platform/context/appcontext.h"
#include "platform/desktop/desktopopener.h"
#include "platform/dialogs/dialogs.h"
#include "platform/process/process.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/settings/settings.h"
#include "shell/core/makeraddresses.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace pelapad::mainwindow {

namespace keys = platform::keys;

namespace {

QString title()
{
    return QString::fromUtf16(platform::kProgramTitle);
}

// Measures what the clipboard holds in the units asksToClearClipboard compares: RTF bytes,
// plain-text characters and the picture's area.
ClipboardContents clipboardContents(const QMimeData &held)
{
    ClipboardContents contents;
    contents.rtfLength = held.data(QStringLiteral("text/rtf")).size();
    contents.textLength = held.text().size();
    if (held.hasImage()) {
        const QImage image = qvariant_cast<QImage>(held.imageData());
        // The picture's own units: hundredths of a millimetre.
        const double perMeterX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 3780.0;
        const double perMeterY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 3780.0;
        // Each side is truncated to a whole number before the two are multiplied.
        contents.pictureArea = static_cast<qint64>(image.width() / perMeterX * 100000.0)
            * static_cast<qint64>(image.height() / perMeterY * 100000.0);
    }
    return contents;
}

} // namespace

HelpCommands::HelpCommands(Frame &frame, const Services &services, platform::AppContext &context)
    : m_frame(frame)
    , m_services(services)
    , m_context(context)
{ }

void HelpCommands::message(const QString &text, platform::MsgIcon icon)
{
    m_frame.presenter().msgBox(text, platform::MsgButtons::OKOnly, icon, title());
}

void HelpCommands::openHelpDocument(const QString &fileName)
{
    const DocumentRef doc = m_frame.newDocument();
    // newDocument can give no document; then nothing is loaded and no message is shown.
    if (!doc)
        return;
    const QString path = platform::programFile(fileName);
    doc->setCaption(path);
    doc->setModifiedState(document::ModifiedState::Loading);
    if (const richtext::LoadResult loaded = doc->text().loadFile(path); !loaded.ok) {
        // No window stays titled with a help file it does not hold.
        doc->discard();
        message(openFailedMessage(path, loaded.error), platform::MsgIcon::Critical);
        return;
    }
    // Reached only after a successful load; a failed load has already discarded the document.
    doc->arm(DocumentHandle::Step::Settle);
}

void HelpCommands::typingLesson()
{
    openHelpDocument(QStringLiteral("typing.pdz"));
}

// Stand-ins for the programs of Run Programme: the desktop's text editor and character map.
QString HelpCommands::firstInstalled(const QStringList &programs) const
{
    // Programs are tried in list order, so the first one the lookup finds is used even when a
    // later one is also installed.
    for (const QString &name : programs) {
        const QString path = m_services.findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

void HelpCommands::runProgramme(int index)
{
    // Indexes outside 0 to 3 do nothing.
    if (index == 1) {
        openAddress(shell::pageToOpen(m_context.makerAddresses.HomePageUrl));
    } else if (index == 2) {
        openAddress(QUrl(QStringLiteral("mailto:")));
    } else if (index == 0 || index == 3) {
        const QString program = index == 0
            ? firstInstalled({ QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"),
                QStringLiteral("kate"), QStringLiteral("kwrite"), QStringLiteral("mousepad"),
                QStringLiteral("pluma"), QStringLiteral("xed") })
            : firstInstalled({ QStringLiteral("gucharmap"), QStringLiteral("kcharselect"),
                QStringLiteral("gnome-characters") });
        // A start that returns 0 gets the same message as finding no program at all.
        if (program.isEmpty() || m_services.processes->start(program, {}) == 0)
            message(index == 0 ? QStringLiteral("No text editor is set up on this desktop.")
                               : QStringLiteral("No character map is set up on this desktop."),
                platform::MsgIcon::Exclamation);
    }
}

void HelpCommands::downloadFonts()
{
    openAddress(shell::pageToOpen(m_context.makerAddresses.FontDownloadUrl));
}

void HelpCommands::checkForUpdates()
{
    openAddress(shell::pageToOpen(m_context.makerAddresses.UpdatePageUrl));
}

void HelpCommands::reportBug()
{
    openAddress(shell::bugReportUrl(m_context.makerAddresses.SupportMail));
}

void HelpCommands::openAddress(const QUrl &address)
{
    // The fully encoded form is both handed to the desktop and shown in the failure message.
    const QString url = address.toString(QUrl::FullyEncoded);
    if (!m_services.desktop->openAddress(url))
        message(platform::addressNotOpenedMessage(url), platform::MsgIcon::Exclamation);
}

void HelpCommands::frameLoaded()
{
    // Only the value "0" counts as a first run; any other value takes the normal path below.
    if (platform::readSetting(keys::Typing) == u"0") {
        // The lifetime is taken before the lesson because typingLesson can show a modal message;
        // if the frame is gone by then, nothing after it may touch m_frame.
        const auto alive = m_frame.lifetime();
        typingLesson();
        if (alive.expired())
            return;
        // The setting is written before the question, so the lesson and the question come only
        // once even when the user answers No.
        platform::writeSetting(keys::Typing, QStringLiteral("1"));
        const auto answer = m_frame.presenter().msgBox(firstRunQuestion(),
            platform::MsgButtons::YesNo, platform::MsgIcon::Information, title());
        // The frame goes with the close; the restart service outlives it.
        RestartService &restart = *m_services.restart;
        // The restart is requested only when the close went through; a document that kept the
        // frame open cancels it.
        if (answer == platform::MsgAnswer::Yes && m_frame.closeFrame())
            restart.requestRestart();
        return;
    }
    // An empty document is opened only when the option reads "1" and no document is already
    // active, so a file opened at start is not joined by an extra window.
    if (platform::readSetting(keys::OpenNewWindow) == u"1" && !m_frame.activeDocument())
        m_frame.newDocument();
}

void HelpCommands::askToClearClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *held = clipboard->mimeData();
    // No mime data, or contents within every limit, means no question.
    if (!held || !asksToClearClipboard(clipboardContents(*held)))
        return;
    platform::MessageRequest question { clearClipboardQuestion(), platform::MsgButtons::YesNo,
        platform::MsgIcon::None, platform::MsgDefault::Button1, title() };
    question.rightToLeft = true;
    // Only Yes clears the clipboard; No leaves it as it was.
    if (m_frame.presenter().msgBox(question) == platform::MsgAnswer::Yes)
        clipboard->clear();
}

} // namespace pelapad::mainwindow
