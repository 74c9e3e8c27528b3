#pragma once

// Making Pelapad the opener of .rtf and .pdz documents on a Linux desktop: a per-user desktop
// entry, a shared-mime-info package that declares .pdz as a kind of RTF, and the program's icon,
// all under the user's data folder ($XDG_DATA_HOME), then the desktop's update tools when they
// are installed. Both extensions share the one entry, so both open the same way. Nothing is
// registered at start-up and nothing is ever removed.

#include <QString>
#include <QStringList>

#include <functional>

namespace pelapad::platform {
class DialogPresenter;
class ProcessService;
}

namespace pelapad::shell {

inline constexpr char16_t kDesktopFileName[] = u"pelapad.desktop";
inline constexpr char16_t kMimePackageName[] = u"pelapad.xml";
inline constexpr char16_t kIconName[] = u"pelapad";
// The shipped icon, in the program folder.
inline constexpr char16_t kIconFile[] = u"pelapad.svg";
inline constexpr char16_t kPdzMimeType[] = u"application/x-pelapad";

struct FileTypeResult
{
    bool ok = false;
    QString message; // what the user is told
};

class FileTypeRegistrar
{
public:
    using Finder = std::function<QString(const QString &)>;

    // dataHome: the user's data folder ($XDG_DATA_HOME); programPath: the program to start;
    // iconSource: the icon file to install.
    FileTypeRegistrar(platform::ProcessService &processes, const QString &dataHome,
        const QString &programPath, const QString &iconSource, Finder findProgram);

    // The folders of this user's session.
    static QString userDataHome();

    // ext with its leading dot: ".rtf" or ".pdz". Writes every piece, runs the update tools and
    // says how it went; the success message only when every step succeeded.
    FileTypeResult registerFileType(const QString &ext);

    // The entry's text for a program; mimeTypes as they go into MimeType=.
    static QString desktopEntry(const QString &programPath, const QStringList &mimeTypes);
    // The Exec= value: the program's path quoted, then %f.
    static QString execValue(const QString &programPath);
    static QByteArray mimePackage();
    // The MIME types that an extension registers; empty for an unknown one.
    static QStringList mimeTypesOf(const QString &ext);
    // Every type the installed entry lists.
    static QStringList allMimeTypes();

    QString desktopFilePath() const;
    QString mimePackagePath() const;
    QString iconPath() const;

private:
    QStringList registeredMimeTypes() const;

    platform::ProcessService &m_processes;
    QString m_dataHome;
    QString m_programPath;
    QString m_iconSource;
    Finder m_find;
};

// The options window's buttons: registers and shows the outcome.
void RegisterFileType(
    const QString &ext, FileTypeRegistrar &registrar, platform::DialogPresenter &dialogs);

} // namespace pelapad::shell
