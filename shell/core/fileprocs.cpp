#include "shell/core/fileprocs.h"

#include "platform/text/qtcodec.h"

#include <QDir>
#include <QFileInfo>

namespace pelapad::shell {

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isFile())
        return true;
    const QString pattern = info.fileName();
    if (!pattern.contains(u'*') && !pattern.contains(u'?'))
        return false;
    const QDir dir = info.dir();
    return dir.exists()
        && !dir.entryList({ pattern }, QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

bool IsFileWritable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return true;
    // A file whose write bits are all clear is marked read-only, as a read-only attribute marks
    // it: that holds for root too, who could otherwise write it.
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.isWritable() && (info.permissions() & anyWrite);
}

QByteArray ansiTextBytes(const QString &text, qsizetype *replaced)
{
    return text::encodeText(text, '?', nullptr, replaced) + QByteArrayLiteral("\r\n");
}

QString writtenAsQuestionMarksMessage(qsizetype count)
{
    return QStringLiteral("%1 character(s) have no 8-bit code and were written as \"?\".")
        .arg(count);
}

} // namespace pelapad::shell
