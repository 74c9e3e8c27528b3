/*
 * Checks useDesktopIcons for three platform themes: none, the bare hicolor, and a named desktop
 * theme. initTestCase keeps Qt's search paths without the installed icon folders. Each row can
 * then add those folders back or leave them out, as a platform that searches only Qt's resources
 * does.
 */
#include "platform/desktop/desktopicons.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>

using namespace pelapad::platform;

class tst_DesktopIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_paths = QIcon::themeSearchPaths();
        m_paths.removeIf(
            [](const QString &folder) { return systemIconFolders().contains(folder); });
        // There is no window icon yet, so the later comparison shows that useDesktopIcons set it.
        QVERIFY(QGuiApplication::windowIcon().isNull());
    }

    void themeOfThePlatformOrTheFallback_data()
    {
        QTest::addColumn<QString>("platformTheme");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("desktopPaths");
        // The offscreen platform names none and searches only Qt's resources; X11 without a
        // desktop names the bare "hicolor".
        QTest::newRow("none named") << QString() << QStringLiteral("Adwaita") << false;
        QTest::newRow("only hicolor")
            << QStringLiteral("hicolor") << QStringLiteral("Adwaita") << true;
        // A theme the desktop names leads; what it lacks comes from Adwaita.
        QTest::newRow("the desktop's")
            << QStringLiteral("SomeDesktopTheme") << QStringLiteral("SomeDesktopTheme") << true;
    }
    void themeOfThePlatformOrTheFallback()
    {
        QFETCH(QString, platformTheme);
        QFETCH(QString, theme);
        QFETCH(bool, desktopPaths);
        QIcon::setThemeSearchPaths(desktopPaths ? m_paths + systemIconFolders() : m_paths);
        // A fallback other than Adwaita is set first, so the check below proves useDesktopIcons
        // replaced it.
        QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
        QIcon::setThemeName(platformTheme);
        useDesktopIcons();
        QCOMPARE(QIcon::themeName(), theme);
        QCOMPARE(QIcon::fallbackThemeName(), QStringLiteral("Adwaita"));
        // The toolbars' freedesktop names are found, not drawn.
        for (const char *name :
            { "document-new", "document-open", "edit-cut", "format-text-bold", "edit-find" })
            QVERIFY2(!QIcon::fromTheme(QString::fromLatin1(name)).availableSizes().isEmpty(), name);
    }

    void everyWindowCarriesTheProgramIcon()
    {
        useDesktopIcons();
        QVERIFY(!programIcon().availableSizes().isEmpty());
        // Compared as 64-pixel images: the window icon must show the program's own picture.
        QCOMPARE(
            QGuiApplication::windowIcon().pixmap(64).toImage(), programIcon().pixmap(64).toImage());
    }

private:
    // The same lookup useDesktopIcons makes, so the rows add and remove exactly the folders it
    // would add.
    static QStringList systemIconFolders()
    {
        return QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
            QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    }
    QStringList m_paths;
};

QTEST_MAIN(tst_DesktopIcons)
#include "tst_desktopicons.moc"
