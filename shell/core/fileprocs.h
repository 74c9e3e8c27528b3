#pragma once

#include <QByteArray>
#include <QString>

namespace pelapad::shell {

// True when path names an existing file (not a folder). A name part with * or ? is a pattern:
// true when any non-hidden file in that folder matches it. Any error gives false.
bool FileExists(const QString &path);

// False only for an existing file that this user cannot write (permissions, read-only file
// system) or that is marked read-only for everyone (no write bit; also for root); true
// otherwise, also for a path that does not exist yet.
bool IsFileWritable(const QString &path);

// A text file in the 8-bit code page, as Save as ANSI Text and the typing console write it: the
// text, "?" for each character without a code, and CR LF. *replaced counts the "?" put in, for
// the message below.
QByteArray ansiTextBytes(const QString &text, qsizetype *replaced = nullptr);

// Told after a text file is written in the 8-bit code page: count characters had no code there.
QString writtenAsQuestionMarksMessage(qsizetype count);

} // namespace pelapad::shell
