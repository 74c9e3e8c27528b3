/*
 * Widget tests for frmTip, the Tip of the Day window. Before each test, init points the program
 * folder and settings root at a fresh temporary folder. shipTips copies a fixture there as
 * Tips.TXT, and shown() builds and shows the window fed with the scripted random numbers in
 * m_randoms. The tests check the tip picked, the Next button, the startup check box and its
 * setting, and each way the window closes. cleanup flushes deferred deletes before clearing the
 * test paths, so windows closed with deleteLater go while those paths still apply.
 */
#include "platform/context/appcontext.h"
#include "platform/program/program.h"
#include "platform/settings/settings.h"
#include "shell/forms/frmtip.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace pelapad;
using shell::frmTip;
namespace keys = platform::keys;

class tst_frmTip : public QObject
{
    Q_OBJECT

private:
    // Recreated in init for each test, so every test starts with no Tips.TXT and no settings.
    std::unique_ptr<QTemporaryDir> m_dir;
    platform::AppContext m_context;
    // Handed out in turn by scripted, with m_drawn counting the draws so a test can check how many
    // the window took.
    QList<double> m_randoms;
    int m_drawn = 0;

    // The random numbers the window draws, in turn.
    shell::RandomSource scripted()
    {
        // The modulo wraps around, so a one-element list such as the default { 0.5 } serves every
        // draw.
        return [this] { return m_randoms.at(m_drawn++ % m_randoms.size()); };
    }
    void shipTips(const char *fixture)
    {
        // QFile::copy fails when the target already exists, so a test ships at most one fixture
        // into its fresh folder.
        QVERIFY(QFile::copy(QStringLiteral(PELAPAD_TEST_DATA "/") + QLatin1String(fixture),
            platform::programFile(u"Tips.TXT")));
    }
    QPointer<frmTip> shown()
    {
        // The window has no parent, so the test deletes it or the window deletes itself later. The
        // returned QPointer goes null once it is gone.
        auto *tip = new frmTip(m_context, scripted());
        tip->Show();
        return tip;
    }
    static QString tipText(const frmTip *tip)
    {
        const QString text
            = tip->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText();
        // The hidden caption and the box always agree.
        if (tip->findChild<QLabel *>(QStringLiteral("lblTipText"))->text() != text)
            return QStringLiteral("<captions differ>");
        return text;
    }
    static void click(const frmTip *tip, const char *button)
    {
        QTest::mouseClick(tip->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    }

private Q_SLOTS:
    void init()
    {
        // Replacing the pointer deletes the previous test's folder along with its Tips.TXT and
        // settings.
        m_dir = std::make_unique<QTemporaryDir>();
        platform::setProgramFolderForTesting(m_dir->path());
        platform::setSettingsRootForTesting(m_dir->filePath(QStringLiteral("config")));
        platform::setExecutableFileNameForTesting(QStringLiteral("pelapad"));
        m_context = platform::AppContext {};
        // The default single value 0.5 picks the middle of any list for every draw.
        m_randoms = { 0.5 };
        m_drawn = 0;
    }
    void cleanup()
    {
        // Windows closed with deleteLater are destroyed here, before the paths they may use are
        // cleared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::setProgramFolderForTesting({});
        platform::setSettingsRootForTesting({});
        platform::setExecutableFileNameForTesting({});
    }

    void showsTheTipWindow()
    {
        shipTips("one_tip.txt");
        QPointer<frmTip> tip = shown();
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->windowTitle(), QStringLiteral("Tip of the Day"));
        QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
            QStringLiteral("Did you know..."));
        QCOMPARE(tip->findChild<QPushButton *>(QStringLiteral("cmdNextTip"))->text(),
            QStringLiteral("&Next"));
        QCOMPARE(
            tip->findChild<QPushButton *>(QStringLiteral("cmdOK"))->text(), QStringLiteral("OK"));
        const auto *check = tip->findChild<QCheckBox *>(QStringLiteral("chkLoadTipsAtStartup"));
        QCOMPARE(check->text(), QStringLiteral("&Show Tips at Startup"));
        QVERIFY(check->isChecked());
        QVERIFY(tip->findChild<QWidget *>(QStringLiteral("Picture1")));
        // Centred across, its bottom edge at the middle of the screen.
        const QRect screen = tip->screen()->geometry();
        QCOMPARE(tip->pos(),
            QPoint((screen.width() - tip->width()) / 2, (screen.height() - 2 * tip->height()) / 2));
        delete tip;
    }

    void showsTheLineTheRandomNumberPicks_data()
    {
        QTest::addColumn<double>("random");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        // With three lines, 0.0 picks 1, 0.5 picks 2 (the empty middle line) and 0.999 picks 3.
        QTest::newRow("first") << 0.0 << 1 << QStringLiteral("Save with Ctrl+S.");
        QTest::newRow("empty line") << 0.5 << 2 << QString();
        QTest::newRow("last, Windows-1252")
            << 0.999 << 3 << QStringLiteral("A caf\u00e9 tip \u201cquoted\u201d.");
    }
    void showsTheLineTheRandomNumberPicks()
    {
        QFETCH(double, random);
        QFETCH(int, number);
        QFETCH(QString, text);
        shipTips("three_tips_one_empty.txt");
        m_randoms = { random };
        QPointer<frmTip> tip = shown();
        // The empty line counts as a tip, so the list holds three.
        QCOMPARE(tip->Tips().size(), 3);
        QCOMPARE(tip->CurrentTip(), number);
        QCOMPARE(tipText(tip), text);
        delete tip;
    }

    void nextShowsAnotherRandomLine()
    {
        shipTips("three_tips_one_empty.txt");
        // The draws run 0.0 → 1 on show, 0.9 → 3, 0.95 → 3 again, then 0.1 → 1, so the window
        // takes exactly four numbers.
        m_randoms = { 0.0, 0.9, 0.95, 0.1 };
        QPointer<frmTip> tip = shown();
        QCOMPARE(tipText(tip), QStringLiteral("Save with Ctrl+S."));
        click(tip, "cmdNextTip");
        QCOMPARE(tip->CurrentTip(), 3);
        // Consecutive tips may repeat.
        click(tip, "cmdNextTip");
        QCOMPARE(tip->CurrentTip(), 3);
        click(tip, "cmdNextTip");
        QCOMPARE(tipText(tip), QStringLiteral("Save with Ctrl+S."));
        QCOMPARE(m_drawn, 4);
        delete tip;
    }

    void aOneLineFileAlwaysShowsThatLine()
    {
        shipTips("one_tip.txt");
        // Any fraction maps to tip 1 when the list has one line.
        m_randoms = { 0.0, 0.7, 0.999 };
        QPointer<frmTip> tip = shown();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tipText(tip), QStringLiteral("The only tip."));
            click(tip, "cmdNextTip");
        }
        delete tip;
    }

    void aMissingFileSaysSoAndNextChangesNothing()
    {
        // No fixture is shipped, so there is no Tips.TXT. The list is empty and the text is the
        // not-found sentence, which Next leaves in place.
        QPointer<frmTip> tip = shown();
        QVERIFY(tip->isVisible());
        QVERIFY(tip->Tips().isEmpty());
        QCOMPARE(tipText(tip), QStringLiteral("That the Tips.TXT file was not found? "));
        click(tip, "cmdNextTip");
        QCOMPARE(tipText(tip), QStringLiteral("That the Tips.TXT file was not found? "));
        delete tip;
    }

    void anEmptyFileLeavesTheTipEmpty()
    {
        // Creating an empty Tips.TXT gives an empty list, so the tip is blank rather than the
        // not-found sentence.
        QFile(platform::programFile(u"Tips.TXT")).open(QIODevice::WriteOnly);
        QPointer<frmTip> tip = shown();
        QVERIFY(tip->isVisible());
        QCOMPARE(tipText(tip), QString());
        click(tip, "cmdNextTip");
        QCOMPARE(tipText(tip), QString());
        delete tip;
    }

    void theCheckBoxWritesTheSettingAtOnce()
    {
        shipTips("one_tip.txt");
        QPointer<frmTip> tip = shown();
        auto *check = tip->findChild<QCheckBox *>(QStringLiteral("chkLoadTipsAtStartup"));
        // On the box itself, left of its text.
        const QPoint box(4, check->height() / 2);
        QTest::mouseClick(check, Qt::LeftButton, {}, box);
        // The setting is read straight after each click, so the toggle itself writes "0" or "1",
        // not the closing of the window.
        QCOMPARE(platform::readSetting(keys::ShowTipsAtStartup), QStringLiteral("0"));
        QTest::mouseClick(check, Qt::LeftButton, {}, box);
        QCOMPARE(platform::readSetting(keys::ShowTipsAtStartup), QStringLiteral("1"));
        delete tip;
    }

    void theSettingDecidesWhetherTheWindowStays_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("shows");
        // "off" has no number, so it switches the window off like "0"; any nonzero number keeps
        // it.
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("no number") << QStringLiteral("off") << false;
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("2") << QStringLiteral("2") << true;
    }
    void theSettingDecidesWhetherTheWindowStays()
    {
        QFETCH(QString, setting);
        QFETCH(bool, shows);
        shipTips("one_tip.txt");
        platform::writeSetting(keys::ShowTipsAtStartup, setting);
        QPointer<frmTip> tip = shown();
        // When the setting is off, the window goes by a deferred delete, so pending deletes are
        // flushed before the QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(!tip.isNull(), shows);
        if (!shows)
            return;
        QVERIFY(tip->isVisible());
        QVERIFY(tip->findChild<QCheckBox *>(QStringLiteral("chkLoadTipsAtStartup"))->isChecked());
        delete tip;
    }

    void escapeAndOKCloseTheWindow()
    {
        shipTips("one_tip.txt");
        // One round presses Escape and the other clicks OK, each with a new window.
        for (const bool escape : { true, false }) {
            QPointer<frmTip> tip = shown();
            // The spy is attached before closing, so any ShowChooser sent while closing is
            // counted.
            QSignalSpy chooser(tip.data(), &frmTip::ShowChooser);
            if (escape)
                QTest::keyClick(
                    tip->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::Key_Escape);
            else
                click(tip, "cmdOK");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!tip);
            // Without a main window there is nothing to choose for.
            QCOMPARE(chooser.size(), 0);
        }
    }

    // Enter is OK wherever the focus is, except on a button, which it clicks.
    void enterIsOKUnlessAButtonHasTheFocus_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("tip text") << QStringLiteral("Text1") << int(Qt::Key_Return) << true;
        QTest::newRow("check box")
            << QStringLiteral("chkLoadTipsAtStartup") << int(Qt::Key_Return) << true;
        QTest::newRow("OK, keypad Enter") << QStringLiteral("cmdOK") << int(Qt::Key_Enter) << true;
        QTest::newRow("Next") << QStringLiteral("cmdNextTip") << int(Qt::Key_Return) << false;
    }
    void enterIsOKUnlessAButtonHasTheFocus()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, closes);
        shipTips("three_tips_one_empty.txt");
        // The first draw shows tip 1 and the second picks tip 3, so Next with the focus must
        // change the text.
        m_randoms = { 0.0, 0.9 };
        QPointer<frmTip> tip = shown();
        // Focus can move to a child and keys reach it only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(tip, pelapad::testing::kWaitMs));
        const QString first = tipText(tip);
        auto *target = tip->findChild<QWidget *>(focus);
        target->setFocus();
        // Focus changes arrive through events, so the check is retried until the target has it.
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key(key));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(!tip, closes);
        if (!closes) {
            QVERIFY(tipText(tip) != first);
            delete tip;
        }
    }

    void turningToAnotherWindowClosesIt()
    {
        shipTips("one_tip.txt");
        QPointer<frmTip> tip = shown();
        QVERIFY(QTest::qWaitForWindowActive(tip, pelapad::testing::kWaitMs));
        // Activating another top-level window makes the tip window delete itself, which
        // QTRY_VERIFY polls for.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other, pelapad::testing::kWaitMs));
        QTRY_VERIFY(!tip);
    }
};

QTEST_MAIN(tst_frmTip)
#include "tst_frmtip.moc"
