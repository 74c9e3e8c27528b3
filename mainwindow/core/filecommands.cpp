/*
 * Builds the message texts and the file rules that the File menu's commands use. These decide
 * where a PDF is offered, which captions count as untitled, and whether a file holds plain text
 * and so needs a name before Save. Each message starts with the path, with lines joined by CRLF.
 * The failed-save and failed-open messages add a reason only when it is not empty.
 */
#include "mainwindow/core/filecommands.h"

#include "platform/program/program.h"
#include "platform/program/wholefile.h"

#include <QFile>
#include <QFileInfo>

namespace pelapad::mainwindow {

QString documentsFolder()
{
    return platform::dataFile(u"My Sinhala Documents");
}

QString readOnlyMessage(const QString &path)
{
    return path + QStringLiteral("\r\nIs Read Only ! Please Select Another File To Save !");
}

QString printerMessage()
{
    return QStringLiteral("Make sure that you have a printer installed.  If a "
                          "printer is installed, go into your printer properties "
                          "look under the Setup tab, and make sure the ICM checkbox "
                          "is checked and try printing again.");
}

QString pdfOutputFile(const QString &caption)
{
    const QFileInfo file(caption);
    // For a titled absolute caption, "C:/docs/a.b.pdz" gives "C:/docs/a.b.pdf", because
    // completeBaseName keeps everything before the last suffix.
    if (!isUntitled(caption) && file.isAbsolute())
        return file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral(".pdf");
    QString name = caption;
    // For an untitled or relative caption, slashes become underscores so the name is a single
    // file. "New Sinhala Document" gives documentsFolder()/New Sinhala Document.pdf.
    name.replace(u'/', u'_');
    return documentsFolder() + u'/' + name + QStringLiteral(".pdf");
}

QString saveFailedMessage(const QString &path, const QString &reason)
{
    QString message = path + QStringLiteral("\r\nCould Not Be Saved !");
    if (!reason.isEmpty())
        message += QStringLiteral("\r\n") + reason;
    return message;
}

QString openFailedMessage(const QString &path, const QString &reason)
{
    QString message = path + QStringLiteral("\r\nCould Not Be Opened !");
    if (!reason.isEmpty())
        message += QStringLiteral("\r\n") + reason;
    return message;
}

QString openIncompleteMessage(const QString &path, const QString &reason)
{
    return path + QStringLiteral("\r\n") + reason
        + QStringLiteral("\r\nThe text it holds has been opened; its end may be missing.");
}

QString changedOnDiskQuestion(const QString &path)
{
    return path
        + QStringLiteral("\r\nHas changed since this document was opened or saved: another window "
                         "or program has written it.\r\nDo you want to write over those "
                         "changes ?\r\nClick No to keep them; Save As saves this document under "
                         "another name.");
}

QString cutOffSaveQuestion(const QString &path)
{
    return path
        + QStringLiteral("\r\nWas opened cut off: this document holds only the part of it that "
                         "could be read.\r\nDo you want to write over the whole file ?\r\nClick "
                         "No to keep it; Save As saves this document under another name.");
}

QString keptCopyQuestion(const platform::KeptCopy &kept)
{
    return kept.file
        + QStringLiteral("\r\nWas being written over in place when the program stopped: it may "
                         "hold part of the new text and part of the old.\r\nIts contents from "
                         "before that save are kept in:\r\n")
        + kept.copy
        + QStringLiteral("\r\nDo you want to put those contents back ?\r\nClick No to keep the "
                         "file as it is; the copy is then deleted.");
}

QString keptCopyMessage(const platform::KeptCopy &kept, const QString &reason)
{
    return kept.file + QStringLiteral("\r\n") + reason
        + QStringLiteral("\r\nIts contents from before that save are kept in:\r\n") + kept.copy
        + QStringLiteral("\r\nCopy them back if you need them, and delete that copy once you "
                         "do not.");
}

QString openProblem(const QString &path)
{
    QFile file;
    QString problem;
    // Only the problem text is kept; the QFile closes when it goes out of scope.
    return platform::openRegularFile(file, path, &problem) ? QString() : problem;
}

bool isUntitled(const QString &caption)
{
    // This is a prefix match, so "New Sinhala Document (Converted)" counts as untitled, like every
    // caption the conversions set.
    return caption.startsWith(u"New Sinhala Document");
}

bool fileHoldsPlainText(const QString &path)
{
    QFile file;
    if (!platform::openRegularFile(file, path))
        return false;
    // Five bytes are enough to test for "{\rtf". A non-empty file shorter than that counts as
    // plain text; an empty file or one that cannot be opened does not.
    const QByteArray head = file.read(5);
    return !head.isEmpty() && !head.startsWith("{\\rtf");
}

bool saveAsksForName(const QString &caption)
{
    // The caption tests run before any file is opened. "a.TXT" asks without reading, while "a.rtf"
    // asks only after reading shows it holds plain text.
    return isUntitled(caption) || caption.right(4).compare(u".txt", Qt::CaseInsensitive) == 0
        || fileHoldsPlainText(caption);
}

} // namespace pelapad::mainwindow
