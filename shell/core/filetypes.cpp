/*
 * Registers the document types for one user by writing a desktop entry, a MIME package and a copy
 * of the icon under the data folder given at construction, then running whichever update tools the
 * Finder locates. registerFileType merges the extension's types into those the existing entry
 * already lists, so registering .rtf and then .pdz leaves one entry naming both. Each step stops
 * at its first failure and turns it into a message, which RegisterFileType shows in a box.
 */
#include "shell/core/filetypes.h"

#include "platform/dialogs/dialogs.h"
#include "platform/process/process.h"
#include "platform/program/program.h"
#include "platform/program/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace pelapad::shell {

namespace {

// The update tools take a moment on a large data folder, never minutes.
constexpr int kUpdateToolWaitMs = 60000;

// The name constants are char16_t arrays; this wraps them as QString, reading up to their
// terminating zero.
QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// Creates the parent folders first, since a fresh data folder may lack applications/,
// mime/packages/ or the icon tree; false when either step fails.
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && platform::writeWholeFile(path, bytes);
}

} // namespace

FileTypeRegistrar::FileTypeRegistrar(platform::ProcessService &processes, const QString &dataHome,
    const QString &programPath, const QString &iconSource, Finder findProgram)
    : m_processes(processes)
    , m_dataHome(dataHome)
    , m_programPath(programPath)
    , m_iconSource(iconSource)
    , m_find(std::move(findProgram))
{ }

QString FileTypeRegistrar::userDataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// Example: the path /a$b becomes "/a\$b" %f after the quoting loop, and the second pass then
// doubles that added backslash, so the file holds "/a\\$b" %f.
QString FileTypeRegistrar::execValue(const QString &programPath)
{
    // Inside the quotes, ", `, $ and \ are escaped; % stands for itself only doubled; then the
    // value as a whole escapes its backslashes and line breaks.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        // A percent sign is doubled, so /x%y becomes "/x%%y" and is not read as a field code like
        // the %f that follows.
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    QString value = u'"' + quoted + QStringLiteral("\" %f");
    // This must run after the loop: it doubles every backslash, including the ones the loop added.
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'\n', QStringLiteral("\\n"));
    value.replace(u'\r', QStringLiteral("\\r"));
    value.replace(u'\t', QStringLiteral("\\t"));
    return value;
}

QString FileTypeRegistrar::desktopEntry(const QString &programPath, const QStringList &mimeTypes)
{
    QString entry
        = QStringLiteral("[Desktop Entry]\n"
                         "Type=Application\n"
                         "Version=1.0\n"
                         "Name=Pelapad\n"
                         "GenericName=Sinhala Word Processor\n"
                         "Comment=Write and publish Sinhala text in legacy Sinhala fonts\n");
    entry += QStringLiteral("Exec=") + execValue(programPath) + u'\n';
    entry += QStringLiteral("Icon=") + str(kIconName) + u'\n';
    entry += QStringLiteral("Terminal=false\n"
                            "Categories=Office;WordProcessor;\n");
    // With no types there is no MimeType= line at all, rather than an empty one.
    if (!mimeTypes.isEmpty())
        entry += QStringLiteral("MimeType=") + mimeTypes.join(u';') + QStringLiteral(";\n");
    return entry;
}

QByteArray FileTypeRegistrar::mimePackage()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-pelapad\">\n"
        "    <comment>Pelapad document</comment>\n"
        "    <sub-class-of type=\"text/rtf\"/>\n"
        "    <glob pattern=\"*.pdz\"/>\n"
        "    <icon name=\"pelapad\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

// The comparison ignores case, so ".RTF" gives the same two types; any other extension gives an
// empty list, and registering it rewrites the entry with only the types already listed.
QStringList FileTypeRegistrar::mimeTypesOf(const QString &ext)
{
    const QString lower = ext.toLower();
    if (lower == u".rtf")
        return { QStringLiteral("text/rtf"), QStringLiteral("application/rtf") };
    if (lower == u".pdz")
        return { str(kPdzMimeType) };
    return {};
}

QStringList FileTypeRegistrar::allMimeTypes()
{
    return mimeTypesOf(QStringLiteral(".rtf")) + mimeTypesOf(QStringLiteral(".pdz"));
}

QString FileTypeRegistrar::desktopFilePath() const
{
    return m_dataHome + QStringLiteral("/applications/") + str(kDesktopFileName);
}

QString FileTypeRegistrar::mimePackagePath() const
{
    return m_dataHome + QStringLiteral("/mime/packages/") + str(kMimePackageName);
}

QString FileTypeRegistrar::iconPath() const
{
    return m_dataHome + QStringLiteral("/icons/hicolor/scalable/apps/") + str(kIconName)
        + QStringLiteral(".svg");
}

// A missing or unreadable entry counts as listing no types. Only the first MimeType= line counts;
// its value after the 9-character key is split on ';', and the empty piece after the trailing ';'
// is dropped.
QStringList FileTypeRegistrar::registeredMimeTypes() const
{
    QFile file(desktopFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("MimeType="))
            return QString::fromUtf8(line.mid(9)).split(u';', Qt::SkipEmptyParts);
    }
    return {};
}

FileTypeResult FileTypeRegistrar::registerFileType(const QString &ext)
{
    auto failed = [&ext](const QString &step) {
        return FileTypeResult { false,
            QStringLiteral("The ") + ext + QStringLiteral(" file types could not be registered: ")
                + step };
    };
    // An extension registered earlier keeps its place in the one entry.
    QStringList types = registeredMimeTypes();
    // Existing types keep their order and only new ones are appended, so registering .rtf twice
    // leaves the list as it was.
    for (const QString &type : mimeTypesOf(ext)) {
        if (!types.contains(type))
            types << type;
    }
    if (!writeWhole(desktopFilePath(), desktopEntry(m_programPath, types).toUtf8()))
        return failed(
            QStringLiteral("the desktop entry could not be written to ") + desktopFilePath());
    if (!writeWhole(mimePackagePath(), mimePackage()))
        return failed(
            QStringLiteral("the file type package could not be written to ") + mimePackagePath());
    QFile icon(m_iconSource);
    if (!icon.open(QIODevice::ReadOnly))
        return failed(
            QStringLiteral("the icon ") + m_iconSource + QStringLiteral(" could not be read"));
    if (!writeWhole(iconPath(), icon.readAll()))
        return failed(QStringLiteral("the icon could not be written to ") + iconPath());

    // Each tool is paired with the folder it refreshes, passed as its only argument.
    const std::pair<QString, QString> tools[] = {
        { QStringLiteral("update-desktop-database"), m_dataHome + QStringLiteral("/applications") },
        { QStringLiteral("update-mime-database"), m_dataHome + QStringLiteral("/mime") },
    };
    for (const auto &[tool, folder] : tools) {
        const QString program = m_find(tool);
        if (program.isEmpty())
            continue; // the desktop picks the files up on its own
        // Each run waits at most kUpdateToolWaitMs (60 s); a run whose finished flag is false is
        // reported as not finished.
        const auto run = m_processes.run(program, { folder }, QString(), kUpdateToolWaitMs);
        if (!run.started)
            return failed(tool + QStringLiteral(" could not be started"));
        if (!run.finished)
            return failed(tool + QStringLiteral(" did not finish"));
        if (run.exitCode != 0)
            return failed(
                tool + QStringLiteral(" ended with status ") + QString::number(run.exitCode));
    }
    // This is reached only after every file was written and every tool that was found exited with
    // status 0.
    return { true, ext + QStringLiteral(" File Types Registered !") };
}

void RegisterFileType(
    const QString &ext, FileTypeRegistrar &registrar, platform::DialogPresenter &dialogs)
{
    const FileTypeResult result = registrar.registerFileType(ext);
    // The Critical icon appears only on failure; success shows no icon.
    dialogs.msgBox(result.message, platform::MsgButtons::OKOnly,
        result.ok ? platform::MsgIcon::None : platform::MsgIcon::Critical,
        str(platform::kProgramTitle));
}

} // namespace pelapad::shell
