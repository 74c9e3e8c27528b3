#include "document/core/bookmarks.h"

#include "platform/program/program.h"
#include "platform/program/wholefile.h"
#include "platform/text/qtcodec.h"

#include <QFile>

namespace pelapad::document {

QString bookmarkFilePath()
{
    return platform::dataFile(u"bookmarked.txt");
}

QStringList readBookmarks(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList entries;
    for (const QString &line : text::decodeBytes(file.readAll()).split(QStringLiteral("\r\n"))) {
        // A hand-edited file may end its lines with LF alone.
        QString entry = line;
        entry.remove(u'\r');
        entry.remove(u'\n');
        if (!entry.isEmpty())
            entries << entry;
    }
    return entries;
}

QByteArray bookmarkFileBytes(const QStringList &entries)
{
    if (entries.isEmpty())
        return QByteArrayLiteral("\r\n");
    QByteArray bytes;
    for (const QString &entry : entries)
        bytes += text::encodeText(entry) + QByteArrayLiteral("\r\n");
    return bytes;
}

bool writeBookmarks(const QStringList &entries, const QString &path)
{
    return platform::writeWholeFile(path, bookmarkFileBytes(entries));
}

QStringList bookmarkEntriesOf(const QString &typed)
{
    QStringList entries;
    for (const QChar c : typed) {
        if (c != u' ')
            entries << QString(c);
    }
    return entries;
}

} // namespace pelapad::document
