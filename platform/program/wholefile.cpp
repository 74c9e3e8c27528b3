#include "platform/program/wholefile.h"

#include <QSaveFile>

namespace pelapad::platform {

bool writeWholeFile(const QString &path, QByteArrayView data, QString *error)
{
    QSaveFile file(path);
    const auto fail = [&file, error] {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    // A short write sets no error; writing the rest again brings out the system's reason.
    qsizetype written = 0;
    while (written < data.size()) {
        const qint64 n = file.write(data.data() + written, data.size() - written);
        if (n <= 0)
            return fail();
        written += qsizetype(n);
    }
    // The last buffered bytes go out here: commit() would put the file in place even when
    // writing them fails (a full disk), leaving a cut-off file where the old one was. A short
    // write again sets no error, so the rest is tried once more for the reason.
    if (!file.flush() && !file.flush())
        return fail();
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace pelapad::platform
