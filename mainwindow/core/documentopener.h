#pragma once

// The one load every opener shares: the window the open-window rule picks, the file read into
// it, and a file that cannot be read reported without leaving a window titled with it.

#include "mainwindow/core/commandframe.h"
#include "mainwindow/core/opensequence.h"

#include <functional>

namespace pelapad::mainwindow {

class DocumentOpener
{
public:
    explicit DocumentOpener(CommandFrame &frame)
        : m_frame(frame)
    { }

    // The active document, or a new one when the rule of opener says so (null when the frame
    // went while it loaded). newWindow tells which it was.
    DocumentRef ruleDocument(Opener opener, bool *newWindow = nullptr);
    // Whether the window the file goes into is titled with its path: an imported source file
    // keeps the window's caption, so that no save ever writes over it.
    enum class Title { Path, Kept };
    // path into the document the rule gives opener, prepare running on it first. A file that is
    // there but cannot be read is reported and leaves no window titled with it (null then); a
    // missing one leaves the window empty, to be saved there.
    DocumentRef open(const QString &path, Opener opener,
        const std::function<void(DocumentHandle &)> &prepare = {}, Title title = Title::Path);
    // A file that could not be read: reported; a new window it went into is closed, an old one
    // gets its caption back.
    void reportFailedLoad(DocumentHandle &doc, bool newWindow, const QString &captionBefore,
        const QString &path, const QString &error);
    // A file that ends too early, opened with what it holds: reported, and the document stays
    // modified until it is saved.
    void reportIncompleteLoad(DocumentHandle &doc, const QString &path, const QString &error);

private:
    CommandFrame &m_frame;
};

} // namespace pelapad::mainwindow
