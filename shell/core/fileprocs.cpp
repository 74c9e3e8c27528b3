#include "shell/core/fileprocs.h"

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
    return !(info.isFile() && !info.isWritable());
}

} // namespace pelapad::shell
