#pragma once

// Word documents in and out. The program has no Word of its own: LibreOffice, run headless
// with a profile of ours, converts between a Word document and RTF through files. Behind an
// interface so that tests can do without it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelapad::platform {
class ProcessService;
}

namespace pelapad::mainwindow {

class WordConverter
{
public:
    virtual ~WordConverter();
    // The rich text of a file the converter can read (Word, RTF, text, HTML); nullopt when it
    // cannot be converted.
    virtual std::optional<QByteArray> toRtf(const QString &path) = 0;
    // Writes rtf as a Word document at path (Word 97 format, Word 2007 format for ".docx").
    // The old file stays whole when it fails.
    virtual bool saveAsWord(const QByteArray &rtf, const QString &path) = 0;
};

class LibreOfficeWordConverter : public WordConverter
{
public:
    // searchPaths: where to look for soffice; empty looks in PATH.
    explicit LibreOfficeWordConverter(
        platform::ProcessService &processes, QStringList searchPaths = {}, int timeoutMs = 180000);

    // The soffice program found, or empty.
    QString program() const;

    std::optional<QByteArray> toRtf(const QString &path) override;
    bool saveAsWord(const QByteArray &rtf, const QString &path) override;

private:
    // Converts input (a file in work) with LibreOffice's export filter format ("ext:Filter"),
    // reading it with the import filter inputFilter when one is named; the result's path, or
    // nullopt.
    std::optional<QString> convert(const QString &work, const QString &input, const QString &format,
        const QString &inputFilter = QString());

    platform::ProcessService &m_processes;
    QStringList m_searchPaths;
    int m_timeoutMs;
};

// The message both directions show when the converter fails.
QString wordErrorMessage();

// RTF as LibreOffice is given it: the instructions of fields that take in a picture or a text from
// a file or an address (INCLUDEPICTURE, INCLUDETEXT and their older names) are emptied, whatever
// escapes, groups or letter case spell them; each field's result stays. LibreOffice reads such a
// picture past the settings of its profile. Anything else is left byte for byte.
QByteArray withoutIncludeFields(const QByteArray &rtf);

} // namespace pelapad::mainwindow
