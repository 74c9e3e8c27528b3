#include "mainwindow/core/documentopener.h"

#include "mainwindow/core/filecommands.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/settings/settings.h"

#include <QFileInfo>

namespace pelapad::mainwindow {

DocumentRef DocumentOpener::ruleDocument(Opener opener, bool *newWindow)
{
    DocumentRef doc = m_frame.activeDocument();
    OpenTarget target;
    target.hasActiveDocument = doc != nullptr;
    target.activeTextEmpty = doc ? doc->text().isEmpty() : true;
    target.separateSetting = platform::readSetting(
        platform::keys::OpenNewWindowSeparate, separateWindowDefault(opener));
    const bool opensNew = opensInNewWindow(target, opener);
    if (newWindow)
        *newWindow = opensNew;
    return opensNew ? m_frame.newDocument() : doc;
}

DocumentRef DocumentOpener::open(const QString &path, Opener opener,
    const std::function<void(DocumentHandle &)> &prepare, Title title)
{
    bool newWindow = false;
    DocumentRef doc = ruleDocument(opener, &newWindow);
    if (!isOpen(doc))
        return nullptr;
    const QString captionBefore = doc->caption();
    richtext::LoadResult loaded;
    bool unreadable = false;
    {
        const auto hold = doc->holdPainting();
        if (prepare)
            prepare(*doc);
        if (title == Title::Path)
            doc->setCaption(path);
        doc->setModifiedState(document::ModifiedState::Loading);
        loaded = doc->text().loadFile(path, richtext::Truncated::Keep);
        // Without a file there is nothing to protect: the empty window takes the name, and
        // saving it makes the file.
        unreadable = !loaded.ok && QFileInfo::exists(path);
        if (!unreadable)
            doc->arm(DocumentHandle::Step::Settle);
    }
    if (unreadable) {
        reportFailedLoad(*doc, newWindow, captionBefore, path, loaded.error);
        return nullptr;
    }
    if (loaded.truncated)
        reportIncompleteLoad(*doc, path, loaded.error);
    return doc;
}

void DocumentOpener::reportIncompleteLoad(
    DocumentHandle &doc, const QString &path, const QString &error)
{
    // What the file held is open, but a save must not pass silently over the cut: the document
    // stays modified until it is saved; the file itself is left as it is.
    doc.markFilled();
    m_frame.presenter().msgBox(openIncompleteMessage(path, error), platform::MsgButtons::OKOnly,
        platform::MsgIcon::Exclamation, QString::fromUtf16(platform::kProgramTitle));
}

void DocumentOpener::reportFailedLoad(DocumentHandle &doc, bool newWindow,
    const QString &captionBefore, const QString &path, const QString &error)
{
    // A damaged or unreadable file is reported, and no window is left titled with its path:
    // saving an empty or half-read document there would destroy what the file still holds.
    if (newWindow) {
        doc.discard();
    } else {
        doc.setCaption(captionBefore);
        doc.setModifiedState(document::ModifiedState::Clean);
    }
    m_frame.presenter().msgBox(openFailedMessage(path, error), platform::MsgButtons::OKOnly,
        platform::MsgIcon::Critical, QString::fromUtf16(platform::kProgramTitle));
}

} // namespace pelapad::mainwindow
