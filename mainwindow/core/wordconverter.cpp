#include "mainwindow/core/wordconverter.h"

#include "platform/process/process.h"
#include "platform/program/program.h"
#include "platform/program/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace pelapad::mainwindow {

WordConverter::~WordConverter() = default;

QString wordErrorMessage()
{
    return QStringLiteral("Error converting Word Document");
}

namespace {

// A user-only folder under the data folder's Temp.
bool makeTemp(QString *temp)
{
    *temp = platform::dataFile(u"Temp");
    if (!QDir().mkpath(*temp))
        return false;
    QFile::setPermissions(
        *temp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

LibreOfficeWordConverter::LibreOfficeWordConverter(
    platform::ProcessService &processes, QStringList searchPaths, int timeoutMs)
    : m_processes(processes)
    , m_searchPaths(std::move(searchPaths))
    , m_timeoutMs(timeoutMs)
{ }

QString LibreOfficeWordConverter::program() const
{
    for (const QString &name : { QStringLiteral("soffice"), QStringLiteral("libreoffice") }) {
        const QString found = QStandardPaths::findExecutable(name, m_searchPaths);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

std::optional<QString> LibreOfficeWordConverter::convert(
    const QString &work, const QString &input, const QString &format, const QString &inputFilter)
{
    const QString soffice = program();
    QString temp;
    if (soffice.isEmpty() || !makeTemp(&temp))
        return std::nullopt;
    // A profile of our own: the user's LibreOffice settings and running instance stay untouched.
    const QString profile = temp + QStringLiteral("/LibreOffice");
    const QString out = work + QStringLiteral("/out");
    if (!QDir().mkpath(out))
        return std::nullopt;
    QStringList arguments { QStringLiteral("-env:UserInstallation=")
            + QUrl::fromLocalFile(profile).toString(),
        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo") };
    if (!inputFilter.isEmpty())
        arguments << QStringLiteral("--infilter=") + inputFilter;
    arguments << QStringLiteral("--convert-to") << format << QStringLiteral("--outdir") << out
              << input;
    const auto result = m_processes.run(soffice, arguments, work, m_timeoutMs);
    if (!result.ok())
        return std::nullopt;
    const QString extension = format.section(u':', 0, 0);
    const QString output = out + u'/' + QFileInfo(input).completeBaseName() + u'.' + extension;
    if (!QFileInfo(output).isFile())
        return std::nullopt;
    return output;
}

std::optional<QByteArray> LibreOfficeWordConverter::toRtf(const QString &path)
{
    QString temp;
    if (program().isEmpty() || !QFileInfo(path).isFile() || !makeTemp(&temp))
        return std::nullopt;
    QTemporaryDir work(temp + QStringLiteral("/word-XXXXXX"));
    if (!work.isValid())
        return std::nullopt;
    // The file goes in under a name of ours: a user's file name never reaches the command line,
    // where one starting with '-' would read as an option.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QString input = work.filePath(QStringLiteral("document.")
        + (suffix.isEmpty() || suffix.contains(u'/') ? QStringLiteral("doc") : suffix));
    if (!QFile::copy(path, input))
        return std::nullopt;
    // Opened by its name, a page would be a web document, which has no RTF export: the filters
    // are named.
    const bool page = suffix == u"html" || suffix == u"htm";
    const auto output = convert(work.path(), input, QStringLiteral("rtf:Rich Text Format"),
        page ? QStringLiteral("HTML (StarWriter)") : QString());
    if (!output)
        return std::nullopt;
    const QByteArray rtf = readFile(*output);
    if (!rtf.startsWith("{\\rtf"))
        return std::nullopt;
    return rtf;
}

bool LibreOfficeWordConverter::saveAsWord(const QByteArray &rtf, const QString &path)
{
    QString temp;
    if (program().isEmpty() || !makeTemp(&temp))
        return false;
    QTemporaryDir work(temp + QStringLiteral("/word-XXXXXX"));
    if (!work.isValid())
        return false;
    const QString input = work.filePath(QStringLiteral("document.rtf"));
    {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly) || f.write(rtf) != rtf.size())
            return false;
    }
    const bool docx = path.endsWith(QStringLiteral(".docx"), Qt::CaseInsensitive);
    const auto output = convert(work.path(), input,
        docx ? QStringLiteral("docx:MS Word 2007 XML") : QStringLiteral("doc:MS Word 97"));
    if (!output)
        return false;
    const QByteArray bytes = readFile(*output);
    if (bytes.isEmpty())
        return false;
    return platform::writeWholeFile(path, bytes);
}

} // namespace pelapad::mainwindow
