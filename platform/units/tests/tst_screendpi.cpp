/*
 * Runs under the application that QTEST_MAIN makes and checks that both axes match the primary
 * screen exactly.
 */
#include "platform/units/screendpi.h"
#include "platform/units/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace pelapad::platform;

class TestScreenDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsThePrimaryScreen()
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QCOMPARE(screenLogicalDpiX(), screen->logicalDotsPerInchX());
        QCOMPARE(screenLogicalDpiY(), screen->logicalDotsPerInchY());
        QVERIFY(screenLogicalDpiX() > 0);
        // 1440 twips is one inch, so it converts to exactly the DPI in pixels.
        QCOMPARE(twipsToPixels(1440, screenLogicalDpiX()), screenLogicalDpiX());
    }
};

QTEST_MAIN(TestScreenDpi)
#include "tst_screendpi.moc"
