#include "platform/program/wholefile.h"

#include "platform/program/program.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelapad::platform {

namespace {

InPlaceWriteHook &writeHook()
{
    static InPlaceWriteHook hook;
    return hook;
}

// The temporary file a QSaveFile makes beside its file: the name and ".XXXXXX".
constexpr qsizetype kTemporarySuffix = 7;

QString inPlaceText(const QString &path)
{
    // A name that leaves no room for the temporary one tells nothing of the folder.
    const QFileInfo info(path);
    const long longest
        = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    const bool nameTooLong = QFile::encodeName(info.fileName()).size() + kTemporarySuffix
        > (longest > 0 ? longest : NAME_MAX);
    return path
        + (nameTooLong
                ? QStringLiteral("\r\nCannot be saved through a new file beside it (its name "
                                 "is too long to leave room for a temporary one): it is "
                                 "written in place.")
                : QStringLiteral("\r\nCannot be saved through a new file beside it (its "
                                 "folder does not allow that): it is written in place."));
}

QString unreadableText()
{
    return QStringLiteral("It can be written but not read, so its contents could not be kept "
                          "while it is written over in place: nothing was written.");
}

QString notKeptText(int code)
{
    return QStringLiteral("Its contents could not be kept while it is written over in place (")
        + qt_error_string(code) + QStringLiteral("): nothing was written.");
}

// The new contents go through the test hook, which may cut a piece short or fail it.
bool writeAt(int fd, QByteArrayView data, bool hooked = false)
{
    constexpr qsizetype kPiece = qsizetype(1) << 20;
    qsizetype done = 0;
    while (done < data.size()) {
        qsizetype piece = std::min(kPiece, data.size() - done);
        if (hooked && writeHook()) {
            piece = writeHook()(done, piece);
            if (piece < 0)
                return false;
        }
        const ssize_t n = ::pwrite(fd, data.data() + done, std::size_t(piece), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

bool readWhole(int fd, qint64 size, QByteArray &out)
{
    out.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, std::size_t(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// --- kept copies --------------------------------------------------------------------------------
// Each copy has a folder of its own: the old bytes under the file's name, then "from", the
// file's path, written last, so that a folder without it never stood for a file written over.
// The writer holds a lock on the folder for as long as the write runs.

constexpr char kFrom[] = "from";

QString keptRoot()
{
    return dataFolder() + QStringLiteral("/Kept Copies");
}

bool syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool writeSynced(const QByteArray &name, QByteArrayView data)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = writeAt(fd, data) && ::fsync(fd) == 0;
    const int code = errno;
    if (::close(fd) != 0 && written)
        return false;
    errno = code;
    return written;
}

void removeKept(const QByteArray &folder)
{
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                ::unlink((folder + '/' + name).constData());
        }
        ::closedir(dir);
    }
    ::rmdir(folder.constData());
}

// The folder holding the old bytes, locked while it is open.
class Keeper
{
public:
    Keeper() = default;
    Keeper(const Keeper &) = delete;
    Keeper &operator=(const Keeper &) = delete;
    ~Keeper()
    {
        if (m_lock >= 0)
            ::close(m_lock);
    }

    // False with errno when the copy is not whole on disk; nothing is kept then.
    bool keep(const QString &path, QByteArrayView old)
    {
        const QByteArray root = QFile::encodeName(keptRoot());
        if (!QDir().mkpath(keptRoot())) {
            errno = EACCES;
            return false;
        }
        m_folder = root + "/XXXXXX";
        if (!::mkdtemp(m_folder.data())) {
            m_folder.clear();
            return false;
        }
        m_lock = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const QByteArray from = QFile::encodeName(QFileInfo(path).absoluteFilePath());
        const bool kept = m_lock >= 0 && ::flock(m_lock, LOCK_EX) == 0
            && writeSynced(m_folder + '/' + QFile::encodeName(QFileInfo(path).fileName()), old)
            && writeSynced(m_folder + '/' + kFrom, from) && syncFolder(m_folder)
            && syncFolder(root);
        if (!kept) {
            const int code = errno;
            drop();
            errno = code;
        }
        return kept;
    }
    void drop()
    {
        if (!m_folder.isEmpty())
            removeKept(m_folder);
        m_folder.clear();
    }
    QString copy(const QString &path) const
    {
        return QFile::decodeName(m_folder) + u'/' + QFileInfo(path).fileName();
    }

private:
    QByteArray m_folder;
    int m_lock = -1;
};

QByteArray fileBytes(const QString &path, bool *read = nullptr)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = opened ? file.readAll() : QByteArray();
    if (read)
        *read = opened && file.error() == QFileDevice::NoError;
    return bytes;
}

// A file put back as it was reads as untouched to those who compare its times.
void keepTimes(int fd, const struct stat &status)
{
    const timespec times[2] = { status.st_atim, status.st_mtim };
    ::futimens(fd, times);
}

// The file written over where it is. Nothing is written unless the file (or a new one of that
// name) is a regular file this user may write, and an old one may also be read and kept.
bool writeInPlace(const QString &path, QByteArrayView data, QString *error,
    const InPlaceNotice &inPlace, const QString &safeError)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before = {};
    const bool existed = ::stat(name.constData(), &before) == 0;
    // Non-blocking: a pipe in the file's place must not hang the save.
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && existed) {
        if (error)
            *error = S_ISREG(before.st_mode) && ::access(name.constData(), W_OK) == 0
                ? unreadableText()
                : safeError;
        return false;
    }
    if (fd < 0)
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    struct stat status = {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = safeError;
        return false;
    }
    Keeper keeper;
    const auto fail = [&](int code, const QString &text = {}) {
        ::close(fd);
        if (!existed)
            ::unlink(name.constData());
        if (error)
            *error = text.isEmpty() ? qt_error_string(code) : text;
        return false;
    };
    inPlace(inPlaceText(path));
    // The old contents, to put back should the write stop part-way, and kept on disk against a
    // stop that leaves nothing to put them back.
    const off_t oldSize = status.st_size;
    QByteArray old;
    if (existed && !readWhole(fd, oldSize, old))
        return fail(errno, unreadableText());
    if (oldSize > 0 && !keeper.keep(path, old))
        return fail(errno, notKeptText(errno));
    const off_t newSize = data.size();
    if (newSize > 0) {
        const int reserved = ::posix_fallocate(fd, 0, newSize);
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            // No room: nothing of the old was written over, and the room taken so far goes.
            if (::ftruncate(fd, oldSize) == 0)
                keepTimes(fd, status);
            keeper.drop();
            return fail(reserved);
        }
    }
    if (!writeAt(fd, data, true) || ::ftruncate(fd, newSize) != 0 || ::fsync(fd) != 0) {
        const int code = errno;
        if (writeAt(fd, old) && ::ftruncate(fd, oldSize) == 0 && ::fsync(fd) == 0) {
            keepTimes(fd, status);
            keeper.drop();
            return fail(code);
        }
        // Neither version is whole in the file: the user learns where the old one is.
        return fail(code,
            qt_error_string(code) + QStringLiteral("\r\nIts contents from before are kept in ")
                + keeper.copy(path));
    }
    keeper.drop();
    if (::close(fd) != 0) {
        if (error)
            *error = qt_error_string(errno);
        return false;
    }
    return true;
}

} // namespace

bool writeAllTo(int fd, QByteArrayView data)
{
    return writeAt(fd, data);
}

QString notAFileText()
{
    return QStringLiteral("It is a pipe, a device or a socket, not a file.");
}

bool openRegularFile(QFile &file, const QString &path, QString *error)
{
    const auto refuse = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening a device may do something of its own.
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0)
        return refuse(qt_error_string(errno));
    if (S_ISDIR(status.st_mode))
        return refuse(qt_error_string(EISDIR));
    if (!S_ISREG(status.st_mode))
        return refuse(notAFileText());
    // Something else may take its place meanwhile: opened without waiting, and looked at again.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(qt_error_string(errno));
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return refuse(S_ISDIR(status.st_mode) ? qt_error_string(EISDIR) : notAFileText());
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return refuse(file.errorString());
    return true;
}

bool writeWholeFile(
    const QString &path, QByteArrayView data, QString *error, const InPlaceNotice &inPlace)
{
    QSaveFile file(path);
    const auto fail = [&file, error] {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) {
        if (inPlace)
            return writeInPlace(path, data, error, inPlace, file.errorString());
        return fail();
    }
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
        if (inPlace)
            return writeInPlace(path, data, error, inPlace, file.errorString());
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

FileVersion fileVersion(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return { true, qint64(status.st_size),
        qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, quint64(status.st_dev),
        quint64(status.st_ino) };
}

QList<KeptCopy> keptCopies()
{
    struct Found
    {
        KeptCopy kept;
        qint64 time;
    };
    QList<Found> found;
    const QDir root(keptRoot());
    for (const QFileInfo &info : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir entry(info.absoluteFilePath());
        const QByteArray folder = QFile::encodeName(entry.absolutePath());
        const int lock = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lock < 0)
            continue;
        // A write that runs holds it.
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            ::close(lock);
            continue;
        }
        bool read = false;
        const QString from
            = QFile::decodeName(fileBytes(entry.filePath(QString::fromLatin1(kFrom)), &read));
        const QString copy = entry.filePath(QFileInfo(from).fileName());
        bool copyRead = false;
        const QByteArray old = read ? fileBytes(copy, &copyRead) : QByteArray();
        bool fileRead = false;
        const QByteArray now = copyRead ? fileBytes(from, &fileRead) : QByteArray();
        if (!read || (copyRead && fileRead && now == old))
            removeKept(folder);
        else
            found.append({ { from, copy }, info.lastModified().toMSecsSinceEpoch() });
        ::close(lock);
    }
    std::stable_sort(
        found.begin(), found.end(), [](const Found &a, const Found &b) { return a.time < b.time; });
    QList<KeptCopy> copies;
    for (const Found &f : found)
        copies.append(f.kept);
    return copies;
}

void setInPlaceWriteHookForTesting(InPlaceWriteHook hook)
{
    writeHook() = std::move(hook);
}

} // namespace pelapad::platform
