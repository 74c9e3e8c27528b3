/*
 * Exercises the rich-text font conversion window frmRich, both on its own over a FrameFixture and
 * when the main window opens it. open() builds the window with the fixture's dialogs and a lock
 * callback that drives a WindowLock, which records each Enabled state it is given, plus a shared
 * Timer14 that the window arms to hand over its result. duringConversion wraps the real engine so
 * that one action runs in the middle of a conversion, which reaches the cancel, close and watchdog
 * paths. runsOf flattens a text box's runs into one string, so a single compare checks faces,
 * formats and codes. cleanup removes the converter hook and deletes the window before the timer
 * and lock it was given.
 */
#include "encodings/document/documentconverter.h"
#include "encodings/forms/frmrich.h"
#include "mainwindow/tests/framefixture.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/rtf/runs.h"
#include "platform/timer/formtimer.h"
#include "platform/windows/windowlock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

using namespace pelapad;
using encodings::frmRich;
using platform::MsgIcon;

namespace {

// The start message is always compared whole, as this head plus the text for the chosen direction.
const QString kInfoHead
    = QStringLiteral("This Could Take a While ! Please Wait Until it is Completed !\r\n\r\n");
// Shown only when a conversion completes, so message counts without it show that a cancel, close
// or failure came first.
const QString kEndMessage
    = QStringLiteral("The converted text may have slight variations\r\nfrom the original "
                     "document.\r\n\r\nYou may have to manually change some charcaters.");

// A Verdana run and a Kandy run in two paragraphs, with size, colour and bold.
const QByteArray kSmallDocument = "{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}{\\f1 dUderuVud;}}"
                                  "{\\colortbl ;\\red255\\green0\\blue0;}"
                                  "\\f0\\fs20 D\\f1\\fs28\\cf1\\b 1D\\par\\b0\\cf0 E}";

// Many short runs: long enough that events run several times during its conversion.
QByteArray largeDocument(int runs)
{
    // A single face in the font table, so every run is in the same face and only bold alternates.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 dUderuVud;}}\\f0 ";
    for (int i = 0; i < runs; ++i)
        rtf += (i % 2 ? "\\b0 " : "\\b ") + QByteArray("abcDE") + (i % 50 == 49 ? "\\par " : "");
    return rtf + '}';
}

// Runs are read from describeRuns, one tab-separated line each, so one string compare covers
// faces, sizes, colours, flags and codes.
QString runsOf(const richtext::RichTextModel *box)
{
    QStringList parts;
    // split always yields at least one field, so the empty trailing line is skipped by the isEmpty
    // test rather than indexed past its end.
    for (const QByteArray &line : rtf::describeRuns(*box->document()).split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        // Run lines keep five fields joined by ':'. For example, \fs28 with \cf1 and \b in
        // kSmallDocument reads "14:255:b---", with the character codes in hex last. Other lines
        // such as "par" keep only their first field.
        if (f[0] == "run")
            parts << QString::fromUtf8(f[1] + ':' + f[2] + ':' + f[3] + ':' + f[4] + ':' + f[5]);
        else if (!f[0].isEmpty())
            parts << QString::fromUtf8(f[0]);
    }
    // A paragraph break therefore shows as "... | par | ..." between the runs.
    return parts.join(QStringLiteral(" | "));
}

} // namespace

// Calls `changed` with each change of a widget's Enabled, as it happens: a lock is seen when it
// is taken, whatever the event processing after it.
class EnabledWatch : public QObject
{
public:
    // Parented to the widget, so the watch is deleted with it and needs no cleanup.
    EnabledWatch(QWidget *widget, std::function<void(bool enabled)> changed)
        : QObject(widget)
        , m_changed(std::move(changed))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the parent's changes count. The callback runs synchronously inside the change,
        // before any later event processing.
        if (event->type() == QEvent::EnabledChange && watched == parent())
            m_changed(static_cast<QWidget *>(watched)->isEnabled());
        // Returning false lets the widget still receive the event.
        return false;
    }

private:
    std::function<void(bool)> m_changed;
};

class tst_frmRich : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

private:
    // Every state the lock passes to its callback, in order. One conversion gives {false, true}:
    // the lock is taken, then released.
    QList<bool> m_lockStates;
    // Recreated for each test. The window reaches it only through the callback in open().
    std::unique_ptr<platform::WindowLock> m_lock;
    // The widget named in each lock call, in order, to check that the window is the one taking and
    // releasing the lock.
    QList<QWidget *> m_lockHolders;
    // Passed by reference to each window. A window arms it to hand a finished result over as a new
    // document.
    std::unique_ptr<platform::FormTimer> m_timer14;
    // A QPointer, so it becomes null once a closed window is deleted; tests flush DeferredDelete
    // and then check !m_form.
    QPointer<frmRich> m_form;

    frmRich &open(const QByteArray &source)
    {
        // Built without a parent (loadFills checks this), with the fixture's dialog recorder
        // answering every message.
        m_form = new frmRich(
            m_dialogs,
            [this](QWidget *holder, bool enabled) {
                // The window names itself as it takes the frame's lock.
                m_lockHolders << holder;
                // Enabled false takes the lock and true releases it, so m_lockStates mirrors the
                // window's requests.
                enabled ? m_lock->release() : m_lock->take();
            },
            *m_timer14);
        m_form->show();
        // The source is set after show, just as the main window hands a document to an open
        // window.
        m_form->Rtf1()->setTextRTF(source);
        return *m_form;
    }
    // Runs `action` once inside a conversion of the real engine, at its first report after the
    // window has shown its progress (where it lets events run), however fast or slow the
    // conversion is; the conversion then goes on as the window answers.
    void duringConversion(std::function<void()> action)
    {
        // A static hook that stays in force until cleanup clears it, so it also reaches
        // conversions started by the main window.
        frmRich::setConverterForTesting(
            [this, action = std::move(action)](const QTextDocument &source, QTextDocument &output,
                const encodings::DocumentConversionOptions &options,
                const encodings::ConversionProgress &progress) {
                // Guards the action so that it runs once even though progress is reported many
                // times.
                bool done = false;
                return encodings::convertDocument(source, output, options, [&](double fraction) {
                    // Progress is forwarded first, so the window updates Command5 to "N%
                    // Completed" before the check below looks at its text.
                    const bool goOn = progress(fraction);
                    // Stops injecting once the window is gone, or while it has not yet shown a
                    // percentage.
                    if (done || !m_form
                        || !child<QPushButton>("Command5")->text().endsWith(u"% Completed"))
                        return goOn;
                    done = true;
                    action();
                    // A second report right after the action lets the window answer it (a cancel,
                    // a close) at this same fraction, and its verdict decides whether the engine
                    // goes on.
                    return progress(fraction);
                });
            });
    }
    // qFatal ends the whole run on a missing control, so a renamed control fails at once instead
    // of giving a null pointer.
    template <typename W> W *child(const char *name) const
    {
        W *w = m_form->findChild<W *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Writes into the fixture's directory, where the window looks for fonts.db, fonts1.db and
    // imported files.
    void writeProgramFile(const char *name, const QByteArray &content)
    {
        QFile f(m_dir->filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // These are the controls a conversion disables; every one must be enabled again for the window
    // to count as idle.
    bool controlsEnabled() const
    {
        for (const char *name :
            { "Frame1", "Command1", "Command2", "Combo1", "Combo2", "Command4", "Check1" }) {
            if (!m_form->findChild<QWidget *>(QString::fromLatin1(name))->isEnabled())
                return false;
        }
        return true;
    }

private Q_SLOTS:
    // A new lock and timer for each test, because open() binds each window to them.
    void init()
    {
        setUpFrame();
        m_lockStates.clear();
        m_lockHolders.clear();
        m_lock = std::make_unique<platform::WindowLock>(
            [this](bool enabled) { m_lockStates << enabled; });
        m_timer14
            = std::make_unique<platform::FormTimer>(QStringLiteral("Timer14"), 1, false, nullptr);
    }
    void cleanup()
    {
        // Clears the hook so a later test converts with the real engine.
        frmRich::setConverterForTesting({});
        m_main.reset();
        delete m_form;
        // Windows closed during the test are deleted through deleteLater, so the queue is flushed
        // before the timer and lock go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_timer14.reset();
        m_lock.reset();
        tearDownFrame();
    }

    void loadFillsTheFaceListsUserFacesFirst()
    {
        // User face files use \r\n line ends; each line becomes one entry ahead of the built-in
        // faces.
        writeProgramFile("fonts.db", "MyApple\r\n");
        writeProgramFile("fonts1.db", "MyKandy\r\nOther\r\n");
        open({});
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Convert Fonts (Rich Text)"));
        QVERIFY(!m_form->parent());
        auto items = [](QComboBox *c) {
            QStringList l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            return l;
        };
        // Combo1 offers Apple faces: the one from fonts.db, then three built-in ones.
        QCOMPARE(items(child<QComboBox>("Combo1")),
            QStringList({ QStringLiteral("MyApple"), QStringLiteral("MenduvakApple"),
                QStringLiteral("MenduvakType"), QStringLiteral("DL-Manel") }));
        // Combo2 offers Kandy faces: the two lines of fonts1.db, then three built-in ones.
        QCOMPARE(items(child<QComboBox>("Combo2")),
            QStringList(
                { QStringLiteral("MyKandy"), QStringLiteral("Other"), QStringLiteral("DuderuVud"),
                    QStringLiteral("MenduvakWeb"), QStringLiteral("Dadode") }));
        QCOMPARE(child<QComboBox>("Combo1")->currentIndex(), 0);
        QCOMPARE(child<QComboBox>("Combo2")->currentIndex(), 0);
        QVERIFY(!child<QCheckBox>("Check1")->isChecked());
        QCOMPARE(
            child<QCheckBox>("Check1")->text(), QStringLiteral("Use Font Tables (AI Convert)"));
        QVERIFY(!child<QPushButton>("Command5")->isVisible());
    }

    // The start message names the faces that convert; the result keeps every format, and only
    // the Kandy run changes.
    void convertToAppleWithFontTables()
    {
        open(kSmallDocument);
        // No fonts.db is written here, so index 2 is the third built-in face, DL-Manel.
        child<QComboBox>("Combo1")->setCurrentIndex(2); // DL-Manel
        // With font tables on, the start message lists only the faces that will convert.
        child<QCheckBox>("Check1")->setChecked(true);
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);

        const QList<platform::MessageRequest> messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 2);
        // The exact start message, listing the three Kandy faces that will be converted.
        QCOMPARE(messages[0].prompt,
            kInfoHead
                + QStringLiteral("Only the following font types will be converted to "
                                 "Apple \r\nDuderuVud , MenduvakWeb , Dadode"));
        QCOMPARE(messages[0].icon, MsgIcon::Information);
        QCOMPARE(messages[1].prompt, kEndMessage);
        QCOMPARE(messages[1].icon, MsgIcon::Information);
        // The Verdana "D" (44) is kept. Both Kandy runs become DL-Manel: the first keeps its size
        // 14, colour 255 and bold, and the run after \par keeps \f1 with \b0 and \cf0.
        QCOMPARE(runsOf(m_form->Rtf1()),
            QStringLiteral("Verdana:10:0:----:44 | DL-Manel:14:255:b---:31 E2 | par | "
                           "DL-Manel:14:0:----:74 61"));
        // Rtf2 ends with the same runs as Rtf1.
        QCOMPARE(runsOf(m_form->Rtf2()), runsOf(m_form->Rtf1()));
        QCOMPARE(m_form->progress(), 100.0);
        QCOMPARE(child<QProgressBar>("ProgressBar1")->value(), 100);
        QVERIFY(controlsEnabled());
        QVERIFY(!child<QPushButton>("Command5")->isVisible());
        QVERIFY(!m_form->Timer2()->Enabled());
        // One take and one release, both requested by the window itself (next line).
        QCOMPARE(m_lockStates, QList<bool>({ false, true }));
        QCOMPARE(m_lockHolders, QList<QWidget *>({ m_form, m_form }));
        QVERIFY(!m_timer14->Enabled());
    }

    void convertToKandyWithoutFontTables()
    {
        // The Verdana run has to stay as it is, and the MenduvakApple "ta" has to become one Kandy
        // code.
        open("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}{\\f1 MenduvakApple;}}\\f0 ta\\f1 ta}");
        QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
        // value(0) gives an empty prompt, not a crash, when no message was shown. Without font
        // tables, the message lists the faces that are left alone instead.
        QCOMPARE(m_dialogs.messages().value(0).prompt,
            kInfoHead
                + QStringLiteral(
                    "The following font types will not be converted to Kandy \r\nTimes New Roman , "
                    "Tahoma , Verdana , Courier New , Courier , Century , Century Gothic , "
                    "Comic Sans MS , Copperplate Gothic Light , Copperplate Gothic Bold , "
                    "Arial , Impact , DejaVu Sans , DejaVu Serif , DejaVu Sans Mono , "
                    "Liberation Sans , Liberation Serif , Liberation Mono , Noto Sans , "
                    "Noto Serif , Noto Sans Mono , Cantarell , Ubuntu , Droid Sans , FreeSans , "
                    "FreeSerif , FreeMono , Sans Serif , Serif , Monospace"));
        QCOMPARE(runsOf(m_form->Rtf1()),
            QStringLiteral("Verdana:12:0:----:74 61 | DuderuVud:12:0:----:45"));
    }

    // Latin text typed in a Linux desktop face stays as typed.
    void desktopFacesAreNotConverted()
    {
        open("{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}{\\f1 MenduvakApple;}}\\f0 Hello\\f1 ta}");
        QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
        // The DejaVu Sans "Hello" keeps its ASCII codes 48 65 6C 6C 6F.
        QCOMPARE(runsOf(m_form->Rtf1()),
            QStringLiteral("DejaVu Sans:12:0:----:48 65 6C 6C 6F | DuderuVud:12:0:----:45"));
    }

    void automaticMode_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("expected");
        // Tag "1" converts Kandy to Apple; an empty or any other tag converts Apple to Kandy.
        QTest::newRow("1: to Apple")
            << QStringLiteral("1") << QStringLiteral("MenduvakApple:12:0:----:89 74 61");
        QTest::newRow("empty: to Kandy")
            << QString() << QStringLiteral("dUderuVud:12:0:----:44 45");
        QTest::newRow("other: to Kandy")
            << QStringLiteral("0") << QStringLiteral("dUderuVud:12:0:----:44 45");
    }

    void automaticMode()
    {
        QFETCH(QString, tag);
        QFETCH(QString, expected);
        // User face files exist, yet automatic mode ignores them (see the combo checks below).
        writeProgramFile("fonts.db", "MyApple\r\n");
        writeProgramFile("fonts1.db", "MyKandy\r\n");
        // Codes whose meaning depends on the direction: D reads as Kandy 44, or as Apple D.
        open(tag == u"1" ? "{\\rtf1\\ansi{\\fonttbl{\\f0 dUderuVud;}}\\f0 DE}"
                         : "{\\rtf1\\ansi{\\fonttbl{\\f0 MenduvakApple;}}\\f0 \\'89ta}");
        // The Tag is set before the timer fires, because the timer's slot reads it to pick the
        // direction.
        m_form->Timer1()->setTag(tag);
        m_form->Timer1()->setEnabled(true);
        // fireForTest runs the timer's slot once and reports whether it fired.
        QVERIFY(m_form->Timer1()->fireForTest());
        // The timer is one-shot: the slot disables it.
        QVERIFY(!m_form->Timer1()->Enabled());
        QCOMPARE(runsOf(m_form->Rtf1()), expected);
        // In every row, Combo1 is left with one entry and Combo2 shows dUderuVud, whatever the
        // face files hold.
        QCOMPARE(child<QComboBox>("Combo1")->count(), 1);
        QCOMPARE(child<QComboBox>("Combo2")->currentText(), QStringLiteral("dUderuVud"));
        // An automatic conversion arms the hand-over at once, without Command4.
        QVERIFY(m_timer14->Enabled());
    }

    // Cancel stops the conversion at its next look at the request: Rtf1 then holds the part
    // converted before it and nothing of the rest.
    void cancelStopsAtOnce()
    {
        // 60000 runs give 1200 paragraph breaks, enough that progress is reported many times.
        const QByteArray source = largeDocument(60000);
        open(source);
        // Counted before the conversion, since Rtf1 is replaced by the converted text.
        const int sourceParagraphs = m_form->Rtf1()->document()->blockCount();
        double atClick = -1;
        bool lockedDuringConversion = false;
        duringConversion([&] {
            atClick = m_form->progress();
            // During the run, the main lock is held while the window itself stays enabled, so
            // Cancel can be clicked.
            lockedDuringConversion = !m_lock->enabled() && m_form->isEnabled();
            QVERIFY(!child<QPushButton>("Command1")->isEnabled());
            QCOMPARE(child<QPushButton>("Command5")->text().endsWith(QStringLiteral("% Completed")),
                true);
            // The click goes in during a progress report; duringConversion's second report then
            // passes the cancel to the engine.
            QTest::mouseClick(child<QPushButton>("Command3"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        // The first report after the percentage appears comes early, so the cancel lands well
        // before half way.
        QVERIFY(atClick > 0 && atClick < 50);
        QVERIFY(lockedDuringConversion);
        QVERIFY(!m_form->converting());
        // A cancel resets the progress to 0.
        QCOMPARE(m_form->progress(), 0.0);
        QVERIFY(controlsEnabled());
        QVERIFY(m_lock->enabled());
        QCOMPARE(m_dialogs.messages().size(), 1); // no end message
        // Paragraphs convert one for one: count how far the conversion went.
        const int converted = m_form->Rtf1()->document()->blockCount();
        QVERIFY(m_form->Rtf1()->textLength() > 0);
        // Paragraphs convert one for one, so at most (atClick + 1)% of them may be present. For
        // example, a cancel at 2% of about 1200 paragraphs allows about 36.
        QVERIFY2(converted <= sourceParagraphs * (atClick + 1) / 100,
            qPrintable(QStringLiteral("%1 of %2 paragraphs after a cancel at %3%")
                           .arg(converted)
                           .arg(sourceParagraphs)
                           .arg(atClick)));
        // Cancel when idle closes the window.
        QTest::mouseClick(child<QPushButton>("Command3"), Qt::LeftButton);
        // A window closed while idle deletes itself later, so the queue is flushed before m_form
        // can be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_form);
    }

    // The watchdog looks at the real fraction: a conversion under way is never taken for one
    // that cannot start.
    void watchdogLeavesARunningConversion()
    {
        // Large enough that the conversion is still running when the watchdog fires.
        open(largeDocument(30000));
        bool fired = false;
        // The watchdog fires at a nonzero fraction; the conversion must then run on to its end
        // message.
        duringConversion([&] { fired = m_form->Timer2()->fireForTest(); });
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        QVERIFY(fired);
        QCOMPARE(m_dialogs.messages().size(), 2);
        QCOMPARE(m_dialogs.messages().last().prompt, kEndMessage);
        QCOMPARE(m_form->progress(), 100.0);
    }

    // A conversion that cannot get under way: after a second at 0 the watchdog gives up and
    // the window closes.
    void watchdogStopsAConversionThatDoesNotStart()
    {
        frmRich::setConverterForTesting(
            [](const QTextDocument &, QTextDocument &, const encodings::DocumentConversionOptions &,
                const encodings::ConversionProgress &progress) {
                // The converter never advances, reporting 0 until the window tells it to stop.
                while (progress(0.0)) { }
                return encodings::ConversionResult::Cancelled;
            });
        open(kSmallDocument);
        // Queued, so it runs when the window lets events run inside the stalled conversion, and
        // fires the watchdog there.
        QTimer::singleShot(0, m_form, [&] { QVERIFY(m_form->Timer2()->fireForTest()); });
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        // The watchdog closes the window, which is deleted only through the queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_form);
        QCOMPARE(m_dialogs.messages().size(), 2);
        QCOMPARE(m_dialogs.messages()[1].prompt,
            QStringLiteral("Available memory not enough to complete the job !\r\nRestart Pelapad "
                           "and try again !"));
        // The lock is released even though the window closed in the middle of the conversion.
        QVERIFY(m_lock->enabled());
    }

    // After an error the user can go on: controls and the main window are enabled, the source
    // is kept.
    void errorReenablesEverything()
    {
        frmRich::setConverterForTesting(
            [](const QTextDocument &, QTextDocument &, const encodings::DocumentConversionOptions &,
                const encodings::ConversionProgress &) -> encodings::ConversionResult {
                // The window catches the exception and puts what() after "Error: " in its message.
                throw std::runtime_error("out of memory");
            });
        open(kSmallDocument);
        // Kept so that Rtf1 can be checked as unchanged after the failure.
        const QByteArray source = m_form->Rtf1()->textRTF();
        QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
        QCOMPARE(m_dialogs.messages().size(), 2);
        QCOMPARE(m_dialogs.messages()[1].prompt,
            QStringLiteral(
                "An error has occured and the document may not be converted correctly !\r\n"
                "Error: out of memory"));
        QCOMPARE(m_dialogs.messages()[1].icon, MsgIcon::Critical);
        QVERIFY(controlsEnabled());
        QVERIFY(m_lock->enabled());
        QVERIFY(!m_form->Timer2()->Enabled());
        QVERIFY(!m_form->converting());
        QCOMPARE(m_form->Rtf1()->textRTF(), source);
    }

    void closingDuringAConversionStopsIt()
    {
        // The action closes the window during the conversion; the click must return, and the
        // window must then be deleted.
        open(largeDocument(30000));
        bool closed = false;
        duringConversion([&] {
            m_form->close();
            closed = true;
        });
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        QVERIFY(closed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_form);
        QVERIFY(m_lock->enabled());
        // Only the start message appears: a closed window never reports the end.
        QCOMPARE(m_dialogs.messages().size(), 1);
    }

    void diagnosticSelectsTheRunAtTheCaret_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selected");
        // The source has a bold run "ab" followed by "cd". A caret at 0 selects the whole run; a
        // caret at 1 selects from there to the run's end, 1 character.
        QTest::newRow("bold run") << 0 << 2;
        QTest::newRow("inside it") << 1 << 1;
        // At position 2 the caret takes the format of "ab", yet no run is selected.
        QTest::newRow("caret after the run: its format, no run") << 2 << 0;
    }

    void diagnosticSelectsTheRunAtTheCaret()
    {
        QFETCH(int, caret);
        QFETCH(int, selected);
        open("{\\rtf1\\ansi{\\fonttbl{\\f0 dUderuVud;}}\\f0\\b ab\\b0 cd}");
        m_form->Rtf1()->setSelStart(caret);
        child<QPushButton>("Command6")->click();
        // The selection starts at the caret, and only its length depends on the run.
        QCOMPARE(m_form->Rtf1()->selStart(), caret);
        QCOMPARE(m_form->Rtf1()->selLength(), selected);
    }

    void newDocumentStartsTheHandOver()
    {
        open(kSmallDocument);
        // Command4 does not open the document itself; it arms Timer14 for the frame.
        QTest::mouseClick(child<QPushButton>("Command4"), Qt::LeftButton);
        QVERIFY(m_timer14->Enabled());
    }

    // From the main window: the menu item opens the window over the active document, the
    // window disables the main window while it converts, and Timer14 opens the result.
    void convertRichTextFromTheMainWindow()
    {
        // The fixture's main window, with its own Timer14 and dialog recorder.
        mainwindow::frmMain *main = &start();
        document::frmDocument *doc = main->LoadNewDoc();
        doc->rtfText()->setTextRTF(largeDocument(20000));
        const QByteArray before = doc->rtfText()->textRTF();

        main->action(QStringLiteral("convertrtf"))->trigger();
        m_form = main->findChild<frmRich *>();
        // The window is not a child of the main window; it is reached only through frmRichForm().
        QVERIFY(!m_form);
        m_form = main->frmRichForm();
        QVERIFY(m_form->isVisible());
        QVERIFY(!m_form->parent());
        QCOMPARE(m_form->Rtf1()->textRTF(), before);

        // The main window's state as the lock is taken and given back, with the window's.
        QList<std::pair<bool, bool>> mainAndWindow;
        // Records the main window's Enabled together with the window's at each change, at the
        // moment it happens.
        new EnabledWatch(main, [&](bool enabled) {
            mainAndWindow.append({ enabled, m_form && m_form->isEnabled() });
        });
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        // The main window goes disabled while the window stays enabled, then both are enabled.
        QCOMPARE(mainAndWindow, (QList<std::pair<bool, bool>> { { false, true }, { true, true } }));
        QVERIFY(main->isEnabled());
        const QString converted = runsOf(m_form->Rtf1());
        QTest::mouseClick(child<QPushButton>("Command4"), Qt::LeftButton);
        // The main window's Timer14 opens the converted document and closes the window.
        QVERIFY(main->Timer(14)->fireForTest());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_form);
        QVERIFY(!main->Timer(14)->Enabled());
        document::frmDocument *result = main->ActiveForm();
        QVERIFY(result != doc);
        QCOMPARE(result->Caption(), QStringLiteral("New Sinhala Document (Converted)"));
        // The new document's Timer7 (the Settle step) is armed, as after any load.
        QVERIFY(result->Timer7()->Enabled());
        QCOMPARE(runsOf(result->rtfText()->model()), converted);
        QVERIFY(converted.startsWith(QStringLiteral("MenduvakApple:")));
        // The source document is never written to.
        QCOMPARE(doc->rtfText()->textRTF(), before);
    }

    void cancelFromTheMainWindowLeavesTheDocument()
    {
        mainwindow::frmMain *main = &start();
        document::frmDocument *doc = main->LoadNewDoc();
        // 40000 runs give 800 paragraph breaks, long enough to be cancelled mid-way.
        doc->rtfText()->setTextRTF(largeDocument(40000));
        const QByteArray before = doc->rtfText()->textRTF();
        main->action(QStringLiteral("convertrtf"))->trigger();
        m_form = main->frmRichForm();
        bool cancelled = false;
        duringConversion([&] {
            QTest::mouseClick(child<QPushButton>("Command3"), Qt::LeftButton);
            cancelled = true;
        });
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        QVERIFY(cancelled);
        QVERIFY(m_form);
        QVERIFY(!m_form->converting());
        QVERIFY(main->isEnabled());
        QVERIFY(!main->Timer(14)->Enabled());
        QCOMPARE(doc->rtfText()->textRTF(), before);
        // Still one subwindow: a cancelled conversion opens no result.
        QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    }

    void importRichAppleText()
    {
        mainwindow::frmMain *main = &start();
        writeProgramFile("apple.RTF", "{\\rtf1\\ansi{\\fonttbl{\\f0 MenduvakApple;}}\\f0 ta}");
        // The recorder answers the next Open dialog with this path.
        m_dialogs.answerOpen(
            platform::FileAnswer { m_dir->filePath(QStringLiteral("apple.RTF")), 1 });
        main->action(QStringLiteral("wordapple"))->trigger();

        const auto calls = m_dialogs.calls();
        // value(0) on the call list yields an empty call, not a crash, when no dialog was shown.
        QCOMPARE(calls.value(0).file().title, QStringLiteral("Word Documents"));
        QCOMPARE(calls.value(0).file().filter,
            QStringLiteral(
                "Word Documents (*.doc,*.rtf)|*.doc;*.rtf|Pelapad Documents (*.pdz)|*.pdz"));
        document::frmDocument *source = main->ActiveForm();
        QCOMPARE(
            source->Caption(), QStringLiteral("New Sinhala Document (Original Apple Document)"));
        m_form = main->frmRichForm();
        // An import arms the automatic mode with an empty Tag, which converts Apple to Kandy.
        QVERIFY(m_form->Timer1()->Enabled());
        QCOMPARE(m_form->Timer1()->Tag(), QString());
        // The conversion has to run before the hand-over, which is why the two timers fire in this
        // order.
        QVERIFY(m_form->Timer1()->fireForTest());
        QVERIFY(main->Timer(14)->fireForTest());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        document::frmDocument *result = main->ActiveForm();
        QCOMPARE(result->Caption(), QStringLiteral("New Sinhala Document (Converted)"));
        QCOMPARE(runsOf(result->rtfText()->model()), QStringLiteral("dUderuVud:12:0:----:45"));
        // The imported source and the converted result are open side by side.
        QCOMPARE(main->mdiArea()->subWindowList().size(), 2);

        // Neither the imported nor the converted text is in a file: both ask on Exit, also once
        // their load has settled.
        for (document::frmDocument *doc : { source, result }) {
            // Timer7 may already have fired while events ran, so it is fired only if still armed.
            if (doc->Timer7()->Enabled())
                QVERIFY(doc->Timer7()->fireForTest());
            QCOMPARE(doc->Label2(), QStringLiteral("2"));
        }
        m_dialogs.clear();
        // Two answers are queued, No for one document and Cancel for the other, so closing stops
        // at the second question.
        m_dialogs.answerMessage(platform::MsgAnswer::No);
        m_dialogs.answerMessage(platform::MsgAnswer::Cancel);
        QVERIFY(!main->close());
        QCOMPARE(m_dialogs.messages().size(), 2);
        QCOMPARE(m_dialogs.messages().at(1).prompt,
            QStringLiteral("Do you want to save changes made to this document ?"));
    }

    // A file that cannot be read is reported as File > Open reports it, and nothing is converted.
    void importRichAppleTextReportsAFailedLoad()
    {
        mainwindow::frmMain *main = &start();
        const QString path = m_dir->filePath(QStringLiteral("broken.rtf"));
        // A directory cannot be opened as a file, so the load fails.
        QVERIFY(QDir().mkpath(path)); // a folder in the file's place
        m_dialogs.answerOpen(platform::FileAnswer { path, 1 });
        main->action(QStringLiteral("wordapple"))->trigger();
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].prompt.startsWith(path + QStringLiteral("\r\nCould Not Be Opened !")),
            qPrintable(messages[0].prompt));
        QCOMPARE(messages[0].icon, platform::MsgIcon::Critical);
        // The window is not shown, and no document is opened.
        QVERIFY(!main->frmRichForm()->isVisible());
        QCOMPARE(main->mdiArea()->subWindowList().size(), 0);
    }
};

QTEST_MAIN(tst_frmRich)
#include "tst_frmrich.moc"
