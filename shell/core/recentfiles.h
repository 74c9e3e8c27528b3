#pragma once

// recent.txt in the program folder: one full path per line, CR LF, oldest first. Openers append;
// the recent-files window drops missing files and duplicates and, once 17 or more remain,
// rewrites the file with the 17 newest. The File menu shows the five newest.

#include <QString>
#include <QStringList>

#include <functional>

namespace pelapad::shell {

inline constexpr int kRecentKept = 17;
inline constexpr int kRecentMenuEntries = 5;

QString recentFilePath();

// Every line in file order; empty when the file is missing or empty.
QStringList readRecentLines(const QString &file = recentFilePath());

// One line of the file, CR LF included: Windows-1252, or UTF-8 for a path that Windows-1252
// cannot hold (a Sinhala file name), which reading tells apart.
QByteArray recentLine(const QString &path);

// Appends path as one line. False when the file could not be written, and for a path with a
// line break, which the list cannot hold.
bool appendRecent(const QString &path, const QString &file = recentFilePath());

using ExistsTest = std::function<bool(const QString &)>;

// The paths to offer, newest first: each existing file once, by its newest line. Paths are
// compared whole and with their letter case.
QStringList keptRecentPaths(const QStringList &lines, const ExistsTest &exists);

// The first 8 characters of the path, "..", then the last 20 of its file name.
QString recentDisplayName(const QString &path);

struct RecentList
{
    QStringList lines; // the file, in order
    QStringList paths; // keptRecentPaths of lines
    QStringList names; // recentDisplayName of each path
};

RecentList loadRecentList(const ExistsTest &exists, const QString &file = recentFilePath());

// loadRecentList, then with kRecentKept or more paths the file is rewritten with the
// kRecentKept newest, the oldest of them first.
RecentList loadAndTrimRecentList(const ExistsTest &exists, const QString &file = recentFilePath());

} // namespace pelapad::shell
