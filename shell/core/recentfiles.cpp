#include "shell/core/recentfiles.h"

#include "platform/program/program.h"
#include "platform/program/wholefile.h"
#include "platform/text/qtcodec.h"

#include <QFile>
#include <QSet>

namespace pelapad::shell {

QString recentFilePath()
{
    return platform::dataFile(u"recent.txt");
}

namespace {

// A line is UTF-8 only when it reads as UTF-8 and then holds a character that Windows-1252 has
// not: only such paths are written that way.
QString decodeLine(QByteArrayView bytes)
{
    const QString utf8 = QString::fromUtf8(bytes);
    bool fitsAnsi = true;
    if (utf8.toUtf8() == bytes)
        text::encodeText(utf8, '?', &fitsAnsi);
    return fitsAnsi ? text::decodeBytes(bytes) : utf8;
}

} // namespace

QByteArray recentLine(const QString &path)
{
    bool fitsAnsi = true;
    QByteArray bytes = text::encodeText(path, '?', &fitsAnsi);
    if (!fitsAnsi)
        bytes = path.toUtf8();
    return bytes + "\r\n";
}

QStringList readRecentLines(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = in.readAll();
    if (bytes.isEmpty())
        return {};
    QStringList lines;
    // Lines end in CR LF, LF or CR.
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines << decodeLine(QByteArrayView(bytes).sliced(start, i - start));
        if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // The line end of the last line does not start another one.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool appendRecent(const QString &path, const QString &file)
{
    // The list holds one path a line: a name with a line break would read back as two.
    if (path.contains(u'\n') || path.contains(u'\r'))
        return false;
    QFile out(file);
    if (!out.open(QIODevice::ReadWrite | QIODevice::Append))
        return false;
    QByteArray bytes;
    // A last line without its line end must not swallow the new path.
    if (out.size() > 0 && out.seek(out.size() - 1)) {
        char last = 0;
        if (out.read(&last, 1) == 1 && last != '\n' && last != '\r')
            bytes += "\r\n";
    }
    bytes += recentLine(path);
    return out.write(bytes) == bytes.size();
}

QStringList keptRecentPaths(const QStringList &lines, const ExistsTest &exists)
{
    QStringList kept;
    QSet<QString> seen;
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (seen.contains(*it) || !exists(*it))
            continue;
        seen.insert(*it);
        kept << *it;
    }
    return kept;
}

QString recentDisplayName(const QString &path)
{
    const QString fileName = path.mid(path.lastIndexOf(u'/') + 1);
    return path.left(8) + QStringLiteral("..") + fileName.right(20);
}

RecentList loadRecentList(const ExistsTest &exists, const QString &file)
{
    RecentList list;
    list.lines = readRecentLines(file);
    list.paths = keptRecentPaths(list.lines, exists);
    for (const QString &path : std::as_const(list.paths))
        list.names << recentDisplayName(path);
    return list;
}

RecentList loadAndTrimRecentList(const ExistsTest &exists, const QString &file)
{
    RecentList list = loadRecentList(exists, file);
    if (list.paths.size() < kRecentKept)
        return list;
    QByteArray bytes;
    for (int i = kRecentKept - 1; i >= 0; --i)
        bytes += recentLine(list.paths.at(i));
    // A list that could not be cut short is cut at the next start.
    [[maybe_unused]] const bool trimmed = platform::writeWholeFile(file, bytes);
    return list;
}

} // namespace pelapad::shell
