/*
 * Qt Test cases for the frame's find-and-replace dialog. They drive its buttons, combo boxes and
 * actions, then check the document's text, selection, undo history, stored settings and the
 * captured message prompts. Each test gets a fresh frame from init and drops it in cleanup. doc()
 * makes the active document and openDialog() opens the dialog through the "find" action, with the
 * find text passed in Timer(6)'s Tag. duringReplaceAll() injects an action into a running Replace
 * All, so closing the document or the dialog mid-run can be tested.
 */
#include "mainwindow/forms/dialog.h"
#include "mainwindow/tests/framefixture.h"
#include "platform/windows/tests/clippedtexts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace pelapad;
using document::frmDocument;
using mainwindow::Dialog;
using mainwindow::frmMain;
namespace keys = platform::keys;

class tst_FindReplace : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

private:
    // Loads a new document, fires its Timer7 once, and sets the text with SuppressFlag raised
    // around setText. The caret is put at 0 so every search starts from the beginning and no text
    // is selected.
    frmDocument *doc(const QString &text)
    {
        frmDocument *d = m_main->LoadNewDoc();
        d->Timer7()->fireForTest();
        d->setSuppressFlag(true);
        d->rtfText()->setText(text);
        d->rtfText()->setSelStart(0);
        d->setSuppressFlag(false);
        return d;
    }
    // The dialog opened by Ctrl+F with a find text and a replacement.
    Dialog *openDialog(const QString &find, const QString &with = QString())
    {
        // The dialog takes its find text from a selection first, then from this Tag, then from the
        // clipboard. Documents from doc() have no selection, so the Tag wins.
        m_main->Timer(6)->setTag(find);
        m_main->action(QStringLiteral("find"))->trigger();
        Dialog *dialog = m_main->DialogForm();
        // Callers that dereference the result without QVERIFY would crash here rather than fail
        // cleanly.
        if (!dialog)
            return nullptr;
        // Set after the trigger, because opening the dialog fills cboReplace itself.
        combo(dialog, "cboReplace")->setEditText(with);
        return dialog;
    }
    // findChild looks up the child by object name and returns null when there is none.
    static QComboBox *combo(Dialog *dialog, const char *name)
    {
        return dialog->findChild<QComboBox *>(QString::fromLatin1(name));
    }
    static QPushButton *button(Dialog *dialog, const char *name)
    {
        return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // Prompts of all messages captured by m_dialogs, in the order they were shown.
    QStringList prompts() const
    {
        QStringList out;
        for (const auto &m : m_dialogs.messages())
            out << m.prompt;
        return out;
    }

    // Runs `action` once inside Replace All's own event processing, while the run is under way
    // (never in the event processing that follows it); `acted` tells that it ran.
    struct DuringReplaceAll
    {
        QTimer poll;
        bool acted = false;
    };
    // The timer has interval 0, so it ticks on every pass of the event loop. Ticks are ignored
    // until ReplaceAllRunning() is true, so the action lands inside Replace All's own event
    // processing. The returned object must be kept alive until the run is over: destroying it
    // destroys the timer.
    static std::unique_ptr<DuringReplaceAll> duringReplaceAll(
        Dialog *dialog, std::function<void()> action)
    {
        auto during = std::make_unique<DuringReplaceAll>();
        DuringReplaceAll *d = during.get();
        // The dialog is the connection's context, so the lambda is disconnected if the dialog is
        // destroyed.
        QObject::connect(&d->poll, &QTimer::timeout, dialog, [d, dialog, action] {
            if (d->acted || !dialog->ReplaceAllRunning())
                return;
            // acted and stop come before action(), because closing a window can spin the event
            // loop again, and the action must not run a second time.
            d->acted = true;
            d->poll.stop();
            action();
        });
        d->poll.start(0);
        return during;
    }

private Q_SLOTS:
    // Qt Test calls init before each test slot and cleanup after it, so no document, dialog or
    // message carries over between tests.
    void init()
    {
        setUpFrame();
        start();
    }
    void cleanup() { tearDownFrame(); }

    void opensWithSelectionElseRememberedElseClipboard()
    {
        frmDocument *d = doc(QStringLiteral("one two"));
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        // No selection and no remembered Tag yet, so the clipboard text is shown.
        m_main->action(QStringLiteral("find"))->trigger();
        Dialog *dialog = m_main->DialogForm();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Search and Replace"));
        QCOMPARE(combo(dialog, "cboFind")->currentText(), QStringLiteral("clip"));
        m_main->Timer(6)->setTag(QStringLiteral("kept"));
        // Calling find_Click while the dialog is open reloads the find text; the Tag now wins over
        // the clipboard.
        m_main->find_Click();
        QCOMPARE(combo(dialog, "cboFind")->currentText(), QStringLiteral("kept"));
        // Selects offset 4, length 3, which is "two"; a selection wins over the Tag.
        d->rtfText()->select(4, 3);
        m_main->find_Click();
        QCOMPARE(combo(dialog, "cboFind")->currentText(), QStringLiteral("two"));
        QVERIFY(button(dialog, "cmdFindNext")->isEnabled());
        QCOMPARE(combo(dialog, "cboReplace")->currentText(), QString()); // Timer7's empty Tag
    }

    void everyTextOfTheWindowIsWhole()
    {
        doc(QStringLiteral("one two"));
        Dialog *dialog = openDialog(QStringLiteral("one"));
        QVERIFY(dialog);
        // Any entry fails the test, and the entries are joined into the failure message.
        const QStringList clipped = testing::clippedTexts(dialog);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    }

    void findNextSelectsThenReportsThenStartsAgain()
    {
        frmDocument *d = doc(QStringLiteral("xx abc yy"));
        Dialog *dialog = openDialog(QStringLiteral("abc"));
        QVERIFY(dialog);
        button(dialog, "cmdFindNext")->click();
        // "abc" starts at offset 3 in "xx abc yy" and is selected whole.
        QCOMPARE(d->rtfText()->selStart(), 3);
        QCOMPARE(d->rtfText()->selLength(), 3);
        QVERIFY(button(dialog, "cmdReplace")->isEnabled());
        QVERIFY(prompts().isEmpty());
        // The search continues after the hit and finds nothing more. That shows one message and
        // disables Replace until the next hit.
        button(dialog, "cmdFindNext")->click();
        QCOMPARE(prompts(), QStringList { QStringLiteral("Text not found !") });
        QCOMPARE(m_dialogs.messages().constFirst().title, QStringLiteral("Pelapad 1.0"));
        QVERIFY(!button(dialog, "cmdReplace")->isEnabled());
        // Moving the caret back to 0 finds the hit again without a further message.
        d->rtfText()->setSelStart(0);
        button(dialog, "cmdFindNext")->click();
        QCOMPARE(d->rtfText()->selStart(), 3);
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_main->Timer(6)->Tag(), QStringLiteral("abc"));
    }

    void matchCaseOffFindsOtherCaseButReplaceLeavesIt()
    {
        frmDocument *d = doc(QStringLiteral("x A"));
        Dialog *dialog = openDialog(QStringLiteral("a"), QStringLiteral("b"));
        // With match case off, "a" finds "A" at offset 2. This first click only selects it.
        button(dialog, "cmdReplace")->click();
        QCOMPARE(d->rtfText()->selStart(), 2); // found
        QCOMPARE(d->rtfText()->text(), QStringLiteral("x A")); // not replaced
        dialog->findChild<QCheckBox *>(QStringLiteral("ChCase"))->setChecked(true);
        combo(dialog, "cboFind")->lineEdit()->setText(QStringLiteral("A"));
        // setText on a line edit does not emit textEdited, so the signal is emitted by hand. The
        // dialog treats it as a new find text.
        Q_EMIT combo(dialog, "cboFind")->lineEdit()->textEdited(QStringLiteral("A"));
        button(dialog, "cmdReplace")->click();
        // The first click selects "A" and the second replaces the selection.
        button(dialog, "cmdReplace")->click();
        QCOMPARE(d->rtfText()->text(), QStringLiteral("x b"));
    }

    void replaceAllIsOneUndoStep()
    {
        frmDocument *d = doc(QStringLiteral("aaa"));
        // Timer9 records the text as a history step, so the count taken before Replace All starts
        // from a recorded state.
        d->Timer9()->setEnabled(true); // the text as typed, recorded
        QVERIFY(d->Timer9()->fireForTest());
        Dialog *dialog = openDialog(QStringLiteral("a"), QStringLiteral("aa"));
        const int stepsBefore = d->undoHistory().UndoCount();
        button(dialog, "cmdReplaceAll")->click();
        // Each "a" becomes "aa" once: 3 hits, 6 characters. The inserted text is not searched
        // again.
        QCOMPARE(d->rtfText()->text(), QStringLiteral("aaaaaa"));
        QCOMPARE(prompts(), QStringList { QStringLiteral("3 items replaced !") });
        QCOMPARE(d->rtfText()->selStart(), 0);
        QCOMPARE(d->rtfText()->selLength(), 0);
        QVERIFY(!d->SuppressFlag());
        QCOMPARE(dialog->commands().SearchStart, 0);
        // The run is recorded as one change of the document's history ...
        QVERIFY(d->Timer9()->fireForTest());
        QCOMPARE(d->undoHistory().UndoCount(), stepsBefore + 1);
        m_main->action(QStringLiteral("mnuEditUndo"))->trigger();
        // The undo is applied when Timer4 fires, which restores all three replacements at once.
        QVERIFY(d->Timer4()->fireForTest());
        QCOMPARE(d->rtfText()->text(), QStringLiteral("aaa"));
        // ... and one step of the box's own undo.
        d->rtfText()->setText(QStringLiteral("a-a"));
        // The second run works on the edited "a-a": 2 hits give "aa-aa". A single undo of the box
        // reverts both.
        button(dialog, "cmdReplaceAll")->click();
        QCOMPARE(d->rtfText()->text(), QStringLiteral("aa-aa"));
        d->rtfText()->undo();
        QCOMPARE(d->rtfText()->text(), QStringLiteral("a-a"));
        QCOMPARE(prompts().last(), QStringLiteral("2 items replaced !"));
    }

    void replaceAllWithoutHitsSaysSoTwice()
    {
        frmDocument *d = doc(QStringLiteral("xyz"));
        Dialog *dialog = openDialog(QStringLiteral("q"), QStringLiteral("r"));
        button(dialog, "cmdReplaceAll")->click();
        // A run without hits shows two messages: the search's own, then the zero count.
        QCOMPARE(prompts(),
            (QStringList {
                QStringLiteral("Text not found."), QStringLiteral("0 items replaced !") }));
        QCOMPARE(d->rtfText()->text(), QStringLiteral("xyz"));
        // The new document becomes active, and the still-open dialog works on it. One hit uses the
        // singular "item".
        doc(QStringLiteral("q"));
        button(dialog, "cmdReplaceAll")->click();
        QCOMPARE(prompts().last(), QStringLiteral("1 item replaced !"));
    }

    void historiesIgnoreCaseAndStoreTen()
    {
        doc(QStringLiteral("text"));
        // Ten find texts, f0 to f9, are stored before the dialog opens.
        for (int i = 0; i < 10; ++i)
            platform::writeSetting(keys::findTextKey(i), QStringLiteral("f%1").arg(i));
        platform::writeSetting(keys::replaceTextKey(0), QStringLiteral("R"));
        platform::writeSetting(keys::replaceTextKey(1), QStringLiteral("r"));
        Dialog *dialog = openDialog(QStringLiteral("F3"));
        QCOMPARE(combo(dialog, "cboFind")->count(), 10);
        // "R" and "r" differ only in case, so only one entry is listed.
        QCOMPARE(combo(dialog, "cboReplace")->count(), 1); // "r" is "R" again
        button(dialog, "cmdFindNext")->click(); // "F3" is "f3" already
        QCOMPARE(combo(dialog, "cboFind")->count(), 10);
        combo(dialog, "cboFind")->setEditText(QStringLiteral("new"));
        button(dialog, "cmdFindNext")->click();
        // "new" is appended as an eleventh entry at index 10.
        QCOMPARE(combo(dialog, "cboFind")->count(), 11);
        QCOMPARE(combo(dialog, "cboFind")->itemText(10), QStringLiteral("new"));
        m_dialogs.clear();
        combo(dialog, "cboFind")->setFocus();
        // Escape closes the dialog and stores the histories.
        QTest::keyClick(combo(dialog, "cboFind"), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        // Stored entry 9 is still "f9", so "new" was not written over it.
        QCOMPARE(platform::readSetting(keys::findTextKey(9)), QStringLiteral("f9"));
        // Read back through getSetting with the executable's app name, the "Text 3" entry of
        // "FindText" holds the original "f3".
        QCOMPARE(platform::getSetting(platform::settingsAppName(platform::SettingsApp::Executable),
                     QStringLiteral("FindText"), QStringLiteral("Text 3"), QString()),
            QStringLiteral("f3"));
        // Opened again, the eleventh is gone: it was never stored.
        openDialog(QStringLiteral("x"));
        QCOMPARE(combo(dialog, "cboFind")->count(), 10);
    }

    void choosingFromTheListIsNoChangeOfTheFindText()
    {
        doc(QStringLiteral("ab ab"));
        platform::writeSetting(keys::findTextKey(0), QStringLiteral("ab"));
        Dialog *dialog = openDialog(QStringLiteral("b"));
        button(dialog, "cmdFindNext")->click();
        // "b" is found at offset 1 in "ab ab", so the next search starts at 1+1 = 2.
        QCOMPARE(dialog->commands().SearchStart, 2);
        // Picking an entry from the list keeps SearchStart. Only an edit of the text resets it to
        // 0, as the emitted textEdited shows.
        combo(dialog, "cboFind")->setCurrentIndex(0);
        QCOMPARE(dialog->commands().SearchStart, 2);
        Q_EMIT combo(dialog, "cboFind")->lineEdit()->textEdited(QStringLiteral("ab"));
        QCOMPARE(dialog->commands().SearchStart, 0);
    }

    void closingTheDocumentDuringReplaceAllEndsTheRun()
    {
        QString text;
        // 60000 copies of "ab " (180000 characters) keep Replace All running long enough to
        // process events, so the timer can act mid-run.
        for (int i = 0; i < 60000; ++i)
            text += QStringLiteral("ab ");
        frmDocument *d = doc(text);
        Dialog *dialog = openDialog(QStringLiteral("a"), QStringLiteral("xy"));
        QPointer<frmDocument> guard(d);
        const auto during = duringReplaceAll(dialog, [d] {
            // Close is agreed beforehand, so closing the subwindow does not stop to ask.
            d->setCloseAgreed(true);
            qobject_cast<QMdiSubWindow *>(d->parentWidget())->close();
        });
        button(dialog, "cmdReplaceAll")->click();
        QVERIFY(during->acted);
        QVERIFY(!dialog->ReplaceAllRunning());
        // A run ended by closing its document reports no count.
        QVERIFY(prompts().isEmpty());
        // QTRY_VERIFY waits, since the document may be deleted later from the event loop.
        QTRY_VERIFY(!guard);
        QVERIFY(!m_main->ActiveForm());
    }

    void closingTheDialogDuringReplaceAllStopsIt()
    {
        QString text;
        for (int i = 0; i < 60000; ++i)
            text += QStringLiteral("ab ");
        frmDocument *d = doc(text);
        Dialog *dialog = openDialog(QStringLiteral("a"), QStringLiteral("xy"));
        // Closing the dialog stops the run partway. Every "ab" is either replaced, giving "xyb",
        // or left, so the two counts add up to 60000.
        const auto during = duringReplaceAll(dialog, [dialog] { dialog->close(); });
        button(dialog, "cmdReplaceAll")->click();
        QVERIFY(during->acted);
        QVERIFY(!dialog->ReplaceAllRunning());
        const int replaced = int(d->rtfText()->text().count(QStringLiteral("xy")));
        QVERIFY(replaced < 60000);
        QCOMPARE(int(d->rtfText()->text().count(QStringLiteral("ab"))), 60000 - replaced);
        // The message reports the partial count.
        QCOMPARE(prompts().last(), QStringLiteral("%1 items replaced !").arg(replaced));
    }

    void withEveryDocumentClosedTheButtonsChangeNothing()
    {
        frmDocument *d = doc(QStringLiteral("abc"));
        Dialog *dialog = openDialog(QStringLiteral("b"), QStringLiteral("x"));
        d->setCloseAgreed(true);
        // Once every subwindow is closed, no document is active for the buttons to act on.
        m_main->mdiArea()->closeAllSubWindows();
        QTRY_VERIFY(!m_main->ActiveForm());
        combo(dialog, "cboFind")->setEditText(QStringLiteral("c"));
        for (const char *name : { "cmdFindNext", "cmdReplace", "cmdReplaceAll", "cmdSelection_0" })
            button(dialog, name)->click();
        QVERIFY(prompts().isEmpty());
        // Nothing ran: no message, the Tag still holds the last searched "b", and the edited find
        // text stays.
        QCOMPARE(m_main->Timer(6)->Tag(), QStringLiteral("b"));
        QCOMPARE(combo(dialog, "cboFind")->currentText(), QStringLiteral("c"));
    }

    void findNextKeyWithoutTheDialog()
    {
        frmDocument *d = doc(QStringLiteral("Word word Word"));
        m_main->action(QStringLiteral("findnext"))->trigger();
        // The search runs when Timer(6) fires. With no selection and no Tag, it selects nothing
        // and shows nothing.
        QVERIFY(m_main->Timer(6)->fireForTest());
        QCOMPARE(d->rtfText()->selLength(), 0); // nothing remembered, nothing selected
        QVERIFY(prompts().isEmpty());
        d->rtfText()->select(0, 4);
        // The selection "Word" becomes the Tag that findnext searches for.
        m_main->action(QStringLiteral("findnext"))->trigger();
        QCOMPARE(m_main->Timer(6)->Tag(), QStringLiteral("Word"));
        QVERIFY(m_main->Timer(6)->fireForTest());
        // Firing runs one search and disables the timer until the next findnext.
        QVERIFY(!m_main->Timer(6)->Enabled());
        // "Word" occurs exactly further on, so the next hit in any case is selected.
        QCOMPARE(d->rtfText()->selStart(), 5);
        QCOMPARE(d->rtfText()->selLength(), 4);
        m_main->findnext_Click();
        QVERIFY(m_main->Timer(6)->fireForTest());
        QCOMPARE(d->rtfText()->selStart(), 10);
        QVERIFY(prompts().isEmpty());
        m_main->findnext_Click();
        QVERIFY(m_main->Timer(6)->fireForTest());
        // Past the last hit at offset 10, a message is shown and the selection stays where it was.
        QCOMPARE(prompts(),
            QStringList { QStringLiteral("Pelapad Has Finished Searching The Document !") });
        QCOMPARE(d->rtfText()->selStart(), 10);
    }
};

// QTEST_MAIN supplies main(), which creates the application object and runs every private slot.
// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_FindReplace)
#include "tst_findreplace.moc"
