#pragma once

// The rules and texts of the File menu's commands, apart from the windows.

#include <QByteArray>
#include <QString>

namespace pelapad::mainwindow {

// The shared open/save dialog's filter until Insert > Formatted Text narrows it.
inline constexpr char16_t kDocumentFilter[] = u"Pelapad Files(*.pdz)|*.pdz|RTF Files (*.rtf)|*.rtf";
inline constexpr char16_t kTextFilter[] = u"Text Files (*.txt)|*.txt";
inline constexpr char16_t kFileSaved[] = u"File Saved..";
inline constexpr char16_t kPrinterErrorTitle[] = u"Printer Error";

QString documentsFolder();
// Where File > Print offers to print a document when no printer is installed: beside its file,
// or in the documents folder for an untitled one, as NAME.pdf.
QString pdfOutputFile(const QString &caption);

QString readOnlyMessage(const QString &path);
QString printerMessage();
// A write that failed: the old file, if any, is still there.
QString saveFailedMessage(const QString &path, const QString &reason);
// A file that could not be read into a document: the path, the notice, then the reason.
QString openFailedMessage(const QString &path, const QString &reason);

// Why a file that another program names cannot be opened (missing, a folder, not readable);
// empty when it can.
QString openProblem(const QString &path);

bool isUntitled(const QString &caption);

// An existing, non-empty file that is not RTF: the document came from plain text.
bool fileHoldsPlainText(const QString &path);

// Save asks for a name for an untitled document, a ".txt" caption, and a document whose file
// holds plain text: RTF is never written over a text file unasked.
bool saveAsksForName(const QString &caption);

// The document's plain text (line breaks CR LF) as Save as ANSI Text writes it; *replaced
// counts the characters written as "?" for want of an 8-bit code.
QByteArray ansiTextBytes(const QString &text, qsizetype *replaced = nullptr);

} // namespace pelapad::mainwindow
