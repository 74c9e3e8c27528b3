/*
 * Hands files and addresses to xdg-open through the process service, and words the message shown
 * when nothing took them. The fake opener records each file or address in order and answers with
 * its preset result. Every message is a cause, a blank line, an instruction and the item, joined
 * by CR LF.
 */
#include "platform/desktop/desktopopener.h"

#include "platform/process/process.h"

namespace pelapad::platform {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString byHand(const QString &missing, const QString &instruction, const QString &what)
{
    return missing + kCrLf + kCrLf + instruction + kCrLf + what;
}

} // namespace

DesktopOpener::~DesktopOpener() = default;

SystemDesktopOpener::SystemDesktopOpener(ProcessService &processes)
    : m_processes(processes)
{ }

bool SystemDesktopOpener::openFile(const QString &path)
{
    // Only the hand-off's ok() decides the answer, after a wait of up to kDesktopWaitMs.
    return m_processes.handOff(QStringLiteral("xdg-open"), { path }, kDesktopWaitMs).ok();
}

bool SystemDesktopOpener::openAddress(const QString &url)
{
    return m_processes.handOff(QStringLiteral("xdg-open"), { url }, kDesktopWaitMs).ok();
}

bool FakeDesktopOpener::openFile(const QString &path)
{
    opened << path;
    return result;
}

bool FakeDesktopOpener::openAddress(const QString &url)
{
    opened << url;
    return result;
}

QString noBrowserMessage(const QString &fileOrAddress)
{
    return byHand(QStringLiteral("No web browser is set up on this desktop."),
        QStringLiteral("Open it in a web browser yourself:"), fileOrAddress);
}

QString noMailProgramMessage(const QStringList &attachments)
{
    return byHand(QStringLiteral("No e-mail program is set up on this desktop."),
        QStringLiteral("Attach it to a new message yourself:"), attachments.join(kCrLf));
}

QString addressNotOpenedMessage(const QString &url)
{
    // The check ignores case, so "MAILTO:" also wants a mail program.
    if (url.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) {
        return byHand(QStringLiteral("No e-mail program is set up on this desktop."),
            QStringLiteral("Write to it yourself:"), url);
    }
    return noBrowserMessage(url);
}

QString noProgramMessage(const QString &file)
{
    return byHand(QStringLiteral("No program to open this kind of file is set up on this desktop."),
        QStringLiteral("Open it yourself:"), file);
}

} // namespace pelapad::platform
