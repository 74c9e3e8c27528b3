#include "platform/desktop/desktopicons.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QStringList>

namespace pelapad::platform {

void useDesktopIcons()
{
    const QString fallback = QString::fromUtf16(kFallbackIconTheme);
    // A theme the desktop names leads; what it lacks comes from the fallback, not drawn letters.
    QIcon::setFallbackThemeName(fallback);
    QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == u"hicolor") {
        // Some platforms (offscreen, minimal) search only Qt's own resources for themes.
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList installed = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
            QStringLiteral("icons"), QStandardPaths::LocateDirectory);
        for (const QString &folder : installed) {
            if (!paths.contains(folder))
                paths << folder;
        }
        QIcon::setThemeSearchPaths(paths);
        theme = fallback;
    }
    // Set again even when unchanged: icons already looked up then see the fallback too.
    QIcon::setThemeName(theme);
    QGuiApplication::setWindowIcon(programIcon());
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/pelapad/pelapad.png"));
}

} // namespace pelapad::platform
