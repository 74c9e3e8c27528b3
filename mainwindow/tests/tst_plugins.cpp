// The plug-in manager driven through the main window's Tools menu, with recorded processes.

#include "mainwindow/tests/framefixture.h"
#include "platform/process/fakeprocess.h"
#include "platform/process/process.h"
#include "platform/program/pluginexchange.h"
#include "platform/timer/formtimer.h"
#include "platform/windows/ownership.h"
#include "plugins/tembar/forms/frmfindrep.h"
#include "shell/forms/frmplugin.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace pelapad;
using document::frmDocument;
using mainwindow::frmMain;
using platform::MsgButtons;
using platform::MsgIcon;
using shell::frmPlugin;
namespace keys = platform::keys;

namespace {

using testing::readAll;
using testing::writeAll;

// What a plug-in hands back: the text as the codec writes it.
void writeResult(const QString &text)
{
    // Saving through the rich-text model writes the bytes the codec would write, so a result put
    // here reads back the way a plug-in's own RTF file would. If the save fails, QVERIFY marks the
    // test failed and returns from this helper only.
    richtext::RichTextModel model;
    model.setText(text);
    QVERIFY(model.saveFile(frmPlugin::exchangePath()));
}

// Reads the exchange file back as plain text through the same model, so checks compare text and
// not RTF bytes.
QString exchangeText()
{
    richtext::RichTextModel model;
    // A file that is missing or cannot be parsed comes back as a marker string, so a failed
    // comparison shows it plainly instead of an empty text.
    return model.loadFile(frmPlugin::exchangePath()).ok ? model.text()
                                                        : QStringLiteral("<unreadable>");
}

// The title every message request must carry, as the message lists compared further down show.
const QString kTitle = QStringLiteral("Pelapad 1.0");
// The first argument each plug-in start must carry, ahead of the manager's window id.
const QString kToken = QStringLiteral("Pelapad_1.0");

} // namespace

// Drives the main window against a temporary folder and records dialogs and processes. The frame,
// directory, services and dialog recorder used here (m_main, m_dir, m_services, m_dialogs) come
// through the fixture base.
class tst_Plugins : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

private:
    // The recording process service. It keeps each start and each end request, hands out run ids
    // and lets a test write lines to a run's output. It can hold ends back, ignore ends or refuse
    // a given program.
    platform::FakeProcessService m_processes;
    // Runs real programs. Only the test with the real Tembar switches to it.
    platform::QProcessService m_realProcesses;
    // Its own, so that the ids of the real Tembar's run stay as they are.
    platform::QProcessService m_ignoringProcesses;

    // Builds a path in the temporary Plugins folder. For example plugins("Tembar.sdll") gives
    // "<dir>/Plugins/Tembar.sdll". With no name it gives the folder itself, which is the working
    // directory a start must use.
    QString plugins(const QString &name = {}) const
    {
        return m_dir->filePath(QStringLiteral("Plugins"))
            + (name.isEmpty() ? QString() : QLatin1Char('/') + name);
    }
    // Tests that write settings or switch the process service do so before calling this.
    void start()
    {
        createFrame();
        m_main->show();
    }
    // Each call makes a document whose text arrives through real key clicks, so the editor records
    // each step in its history.
    frmDocument *typedDocument(const QString &text)
    {
        frmDocument *doc = m_main->LoadNewDoc();
        // Any pending Timer7 work is finished before typing, so the keys reach a document that is
        // fully set up.
        if (doc->Timer7()->Enabled())
            doc->Timer7()->fireForTest();
        doc->rtfText()->setFocus();
        QTest::keyClicks(doc->rtfText(), text);
        return doc;
    }
    // Looks the action up by its object name and fires it, as a menu click would.
    void trigger(const QString &name) { m_main->action(name)->trigger(); }
    // A document made while the frame is locked, as a file handed over by a second start is.
    frmDocument *lateDocument(const QString &text)
    {
        // Unlike typedDocument, this one sends no keys. A locked frame takes none, and the text
        // set on the model leaves no typed steps behind.
        frmDocument *doc = m_main->LoadNewDoc();
        if (doc->Timer7()->Enabled())
            doc->Timer7()->fireForTest();
        doc->rtfText()->model()->setText(text);
        return doc;
    }
    // The locked frame refuses activation by the user; the test switches around the lock.
    void activate(frmDocument *doc)
    {
        // The enabled state is saved and restored around the switch, so a locked frame stays
        // locked and an open frame stays open.
        const bool enabled = m_main->isEnabled();
        m_main->setEnabled(true);
        // A document's parent widget is its MDI subwindow, which is what the area activates.
        m_main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(doc->parentWidget()));
        m_main->setEnabled(enabled);
        // Confirms the frame now reports this document as active before the test goes on.
        QCOMPARE(m_main->ActiveForm(), doc);
    }
    frmPlugin *manager()
    {
        // Opening goes through the same action as the Tools menu entry. The form is then fetched
        // from the frame, which keeps it.
        trigger(QStringLiteral("plugin_manager"));
        return m_main->frmPluginForm();
    }
    void press(frmPlugin *form, int number)
    {
        // The buttons are found by name. The tests use Command1 as Load, 2 as Unload, 3 as Done, 4
        // as Cancel and 5 as the information button.
        form->findChild<QPushButton *>(QStringLiteral("Command") + QString::number(number))
            ->click();
    }
    // The manager with Tembar.sdll chosen and loaded on the active document.
    frmPlugin *loadedTembar()
    {
        // Opens the manager on whatever document is active at that moment.
        frmPlugin *form = manager();
        // Chooses Tembar by its exact listed name rather than by row, so the list order does not
        // matter here.
        form->File1()->setCurrentRow(form->File1()->row(
            form->File1()->findItems(QStringLiteral("Tembar.sdll"), Qt::MatchExactly).value(0)));
        // Load writes the exchange file and starts the chosen plug-in.
        press(form, 1);
        return form;
    }

private Q_SLOTS:
    void init()
    {
        // The fixture gives each test a fresh frame setup and directory, so files made below never
        // carry over to the next test.
        setUpFrame();
        QDir(m_dir->path()).mkdir(QStringLiteral("Plugins"));
        // Each plug-in is a bare shell script. The recording service never runs it, so its content
        // matters only to the test that copies in or writes a real program.
        for (const char *name : { "Tembar.sdll", "Romakan.sdll" })
            writeAll(plugins(QString::fromLatin1(name)), "#!/bin/sh\n");
        // The information file that goes with Tembar.sdll. It has CRLF line ends and bytes outside
        // ASCII, and its trailing line break does not show in the prompt that
        // pluginInfoShowsTheInformationFile expects.
        writeAll(plugins(QStringLiteral("Tembar.txt")),
            "Find and replace\r\n\r\nCaf\xe9 \x93quoted\x94\r\n");
        // Not a .sdll file, so the listing must leave it out, as must it leave out Tembar.txt.
        writeAll(plugins(QStringLiteral("readme.doc")), "not a plug-in");
        // A new service per test, so the start lists, end lists and run ids begin empty each time.
        m_processes = platform::FakeProcessService {};
        // Installed before any frame exists. Tests that need another service swap this pointer
        // before start().
        m_services.processes = &m_processes;
    }
    void cleanup() { tearDownFrame(); }

    void openingListsThePluginsDisablesTheFrameAndDeletesAnOldExchangeFile()
    {
        start();
        typedDocument(QStringLiteral("abc"));
        // A leftover exchange file from an earlier run, which opening the manager must remove.
        writeResult(QStringLiteral("left over"));
        frmPlugin *form = manager();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Plugin Manager"));
        QStringList listed;
        // Collects the listed names in their shown order. Only the .sdll files appear, sorted by
        // name, so Romakan comes before Tembar.
        for (int row = 0; row < form->File1()->count(); ++row)
            listed << form->File1()->item(row)->text();
        QCOMPARE(listed,
            (QStringList { QStringLiteral("Romakan.sdll"), QStringLiteral("Tembar.sdll") }));
        QCOMPARE(form->File1()->currentRow(), 0);
        QVERIFY(!QFile::exists(frmPlugin::exchangePath()));
        // While the manager is open the frame is locked.
        QVERIFY(!m_main->isEnabled());
        // The manager records the caption of the document it applies to.
        QCOMPARE(form->AppliedCaption(), m_main->ActiveForm()->Caption());

        press(form, 3); // Done
        QVERIFY(m_main->isEnabled());
        QVERIFY(!form->isVisible());
    }

    void loadWritesTheWholeDocumentAndStartsThePluginWithTheTokenAndTheManagersWindow()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("hello world"));
        frmPlugin *form = loadedTembar();
        // With no selection, the whole document goes out as the model's RTF bytes.
        QCOMPARE(readAll(frmPlugin::exchangePath()), doc->rtfText()->model()->textRTF());
        // The manager keeps the size it wrote. The same-length tests below show that this size
        // alone does not decide whether a result changed.
        QCOMPARE(form->ExchangeLength(), QFileInfo(frmPlugin::exchangePath()).size());
        QCOMPARE(m_processes.starts().size(), 1);
        // The start has to carry the program path, the token and the manager's window id, with the
        // Plugins folder as working directory and the two flags as given.
        QCOMPARE(m_processes.starts().at(0),
            (platform::FakeProcessService::Start { plugins(QStringLiteral("Tembar.sdll")),
                { kToken, QString::number(form->winId()) }, plugins(), false, true }));
        // The plug-in's windows are the manager's, which the frame owns: the window manager keeps
        // them above both.
        QCOMPARE(platform::ownerOf(form), m_main.get());
        // Load records the plug-in that last ran under its own settings key.
        QCOMPARE(platform::readSetting(keys::LastPluginToRun), QStringLiteral("Tembar.sdll"));
        QCOMPARE(m_dialogs.calls().size(), 0);
    }

    // The plug-in tells whether it is the active program on its standard output: only its
    // well-formed words count, and only while it runs.
    void onlyTheRunningPluginsWellFormedWordsCount()
    {
        start();
        typedDocument(QStringLiteral("hello"));
        frmPlugin *form = loadedTembar();
        // The run id, so lines can be written to this run's output.
        const auto first = m_processes.lastId();
        QVERIFY(!form->pluginHasActivation());
        // Each of these differs from the one accepted form: no number, a number other than 0 or 1,
        // a trailing space, a leading space, or unrelated output.
        for (const QByteArray &line : { QByteArray("active"), QByteArray("active 2"),
                 QByteArray("active 1 "), QByteArray(" active 1"), QByteArray("Gtk-Message: 1") })
            m_processes.writeLine(first, line);
        QVERIFY(!form->pluginHasActivation());
        m_processes.writeLine(first, "active 1");
        QVERIFY(form->pluginHasActivation());
        // A malformed word leaves the last well-formed state as it was.
        m_processes.writeLine(first, "active x");
        QVERIFY(form->pluginHasActivation());
        m_processes.writeLine(first, "active 0");
        QVERIFY(!form->pluginHasActivation());

        // Its last word stays once it has been unloaded; a new run has said nothing yet.
        m_processes.writeLine(first, "active 1");
        press(form, 2);
        QVERIFY(form->pluginHasActivation());
        // A new Load starts a new run with a new id, and the flag goes back to false until that
        // run speaks.
        press(form, 1);
        const auto second = m_processes.lastId();
        QVERIFY(second != first);
        QVERIFY(!form->pluginHasActivation());
        m_processes.writeLine(second, "active 1");
        QVERIFY(form->pluginHasActivation());
    }

    void loadWithASelectionWritesOnlyTheSelection()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("hello world"));
        // select(6, 5) on "hello world" takes the characters at positions 6 to 10, which are
        // "world", so only that text goes out.
        doc->rtfText()->model()->select(6, 5);
        loadedTembar();
        QCOMPARE(exchangeText(), QStringLiteral("world"));
    }

    void aChangedResultReplacesTheWholeDocumentOnce()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("hello"));
        frmPlugin *form = loadedTembar();
        // Kept to check that Unload ends exactly this run.
        const auto id = m_processes.lastId();
        writeResult(QStringLiteral("hello there"));
        press(form, 2); // Unload
        // Unload ends the running plug-in, takes the result back and uses up the exchange file.
        QCOMPARE(m_processes.ends(), QList<platform::ProcessService::ProcessId> { id });
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("hello there"));
        QVERIFY(!QFile::exists(frmPlugin::exchangePath()));
        // Unlike Done, Unload keeps the manager open and the frame locked.
        QVERIFY(!m_main->isEnabled());
        QVERIFY(form->isVisible());

        // A second Unload finds no file and merges nothing.
        doc->rtfText()->model()->setText(QStringLiteral("edited"));
        press(form, 2);
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("edited"));
        QCOMPARE(m_dialogs.calls().size(), 0);
    }

    // The result is judged by its content: a case change or a same-length replacement keeps the
    // file's length and must still come back; only the very bytes written count as unchanged.
    void aResultOfTheSameLengthIsMerged_data()
    {
        // from and to are byte strings swapped inside the written RTF, text is the document
        // expected after Done, and merged tells whether a merge must happen.
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("merged");
        // Changing the case keeps every byte count equal.
        QTest::newRow("case change") << QByteArray("hello cat") << QByteArray("HELLO cat")
                                     << QStringLiteral("HELLO cat") << true;
        QTest::newRow("cat for dog")
            << QByteArray("cat") << QByteArray("dog") << QStringLiteral("hello dog") << true;
        // Swapping a word for itself leaves the file exactly as written.
        QTest::newRow("unchanged")
            << QByteArray("cat") << QByteArray("cat") << QStringLiteral("hello cat") << false;
    }
    void aResultOfTheSameLengthIsMerged()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        start();
        frmDocument *doc = typedDocument(QStringLiteral("hello cat"));
        frmPlugin *form = loadedTembar();
        // The bytes Load wrote, which the test edits in place.
        const QByteArray written = readAll(frmPlugin::exchangePath());
        QByteArray result = written;
        QVERIFY(result.contains(from));
        // For example "cat" becomes "dog" in the RTF bytes, so "hello cat" turns into "hello dog"
        // while the file size stays equal. A check on size alone would miss that change.
        result.replace(from, to);
        // Guards the premise of the row: the edit must not change the file size.
        QCOMPARE(result.size(), written.size());
        writeAll(frmPlugin::exchangePath(), result);
        press(form, 3); // Done
        QTEST(doc->rtfText()->model()->text(), "text");
        QFETCH(bool, merged);
        // A merged result is used up; an unchanged one is left where the plug-in put it.
        QCOMPARE(QFile::exists(frmPlugin::exchangePath()), !merged);
        // Done unlocks the frame whether or not it merged anything.
        QVERIFY(m_main->isEnabled());
    }

    // A merged result is text that no file holds: closing the document asks, even when its
    // history holds no step (a document made while recording is off, as a bulk caller does).
    void aMergedResultAsksOnClose()
    {
        start();
        // Made without typed keys, so the document's history has no step before the merge.
        frmDocument *doc = lateDocument(QStringLiteral("hello"));
        frmPlugin *form = loadedTembar();
        writeResult(QStringLiteral("bye"));
        // The merge happens between setting the suppress flag and clearing it again.
        doc->setSuppressFlag(true);
        press(form, 3);
        doc->setSuppressFlag(false);
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("bye"));
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
        // The recorder answers Cancel to the save question, so the close has to be refused.
        m_dialogs.answerMessage(platform::MsgAnswer::Cancel);
        QVERIFY(!qobject_cast<QMdiSubWindow *>(doc->parentWidget())->close());
        // Exactly one question, and it is the save question.
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().at(0).prompt,
            QStringLiteral("Do you want to save changes made to this document ?"));
    }

    void aSelectionResultReplacesOnlyTheSelection_data()
    {
        // The button to press and the selection that must follow it.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        // Unload selects the merged text; Done leaves the caret after it.
        QTest::newRow("Unload") << 2 << 6 << 7;
        // Done leaves no selection and puts the caret at 6 + 7 = 13, just after the merged text.
        QTest::newRow("Done") << 3 << 13 << 0;
    }
    void aSelectionResultReplacesOnlyTheSelection()
    {
        QFETCH(int, button);
        start();
        frmDocument *doc = typedDocument(QStringLiteral("hello world, bye"));
        // Selects "world", positions 6 to 10 of the text.
        doc->rtfText()->model()->select(6, 5);
        frmPlugin *form = loadedTembar();
        // Seven characters replace the five that were selected, and the text around them stays.
        writeResult(QStringLiteral("WORLD!!"));
        press(form, button);
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("hello WORLD!!, bye"));
        QTEST(doc->rtfText()->selStart(), "selStart");
        QTEST(doc->rtfText()->selLength(), "selLength");
    }

    void theMergeIsAnUndoStepOfTheDocument()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("hello"));
        frmPlugin *form = loadedTembar();
        writeResult(QStringLiteral("bye now"));
        press(form, 3);
        QVERIFY(m_main->isEnabled());
        // Undo runs through the Edit menu action while the frame is unlocked again.
        trigger(QStringLiteral("mnuEditUndo"));
        // The menu undo is only seen in the text once the document's Timer4 fires, and the timer
        // must report that it fired.
        QVERIFY(doc->Timer4()->fireForTest());
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("hello"));
    }

    // Ctrl+Z, the single undo, takes the whole merge back, of the document or of a selection.
    void ctrlZTakesTheMergeBack_data()
    {
        // A selection of length 0 sends the whole document, so the result replaces all of it.
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("merged");
        QTest::newRow("document") << 0 << 0 << QStringLiteral("sample text");
        // Positions 6 to 10 hold "world", so the result lands between "hello " and ", bye".
        QTest::newRow("selection") << 6 << 5 << QStringLiteral("hello sample text, bye");
    }
    void ctrlZTakesTheMergeBack()
    {
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, merged);
        start();
        frmDocument *doc = typedDocument(QStringLiteral("hello world, bye"));
        doc->rtfText()->model()->select(selStart, selLength);
        frmPlugin *form = loadedTembar();
        writeResult(QStringLiteral("sample text"));
        press(form, 3);
        QCOMPARE(doc->rtfText()->model()->text(), merged);
        // The key is sent to the editor itself, which has to hold the focus for it.
        doc->rtfText()->setFocus();
        QTest::keyClick(doc->rtfText(), Qt::Key_Z, Qt::ControlModifier);
        // A single Ctrl+Z gives back the text from before the merge in both rows.
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("hello world, bye"));
    }

    // Nor does a plug-in start on it: Load Plugin there takes nothing back and starts nothing,
    // so the waiting result stays in the exchange file.
    void aResultIsNeverMergedIntoAnotherDocument_data()
    {
        QTest::addColumn<bool>("sameCaption");
        // button 2 is Unload and 1 is Load.
        QTest::addColumn<int>("button");
        QTest::newRow("other caption, Unload") << false << 2;
        // Two windows can carry one caption: the window itself must be the same.
        QTest::newRow("same caption, Unload") << true << 2;
        QTest::newRow("other caption, Load") << false << 1;
        QTest::newRow("same caption, Load") << true << 1;
    }
    void aResultIsNeverMergedIntoAnotherDocument()
    {
        QFETCH(bool, sameCaption);
        QFETCH(int, button);
        start();
        frmDocument *first = typedDocument(QStringLiteral("first"));
        // The run belongs to the first document, whose result then waits in the exchange file.
        frmPlugin *form = loadedTembar();
        writeResult(QStringLiteral("changed by the plug-in"));
        // The second document is made while the frame is locked, just as a file handed over during
        // the run would be.
        frmDocument *second = lateDocument(QStringLiteral("second"));
        if (sameCaption)
            second->setCaption(first->Caption());
        activate(second);
        // Row 0 holds Romakan, so a Load here would start a different plug-in.
        form->File1()->setCurrentRow(0); // Romakan.sdll
        press(form, button);
        // Exactly one information message, which names the wrong file.
        QCOMPARE(m_dialogs.messages(),
            (QList<platform::MessageRequest> {
                { QStringLiteral("This is not the file you applied the plugin to !\r\n\r\n"
                                 "The plugin could not be applied !"),
                    MsgButtons::OKOnly, MsgIcon::Information, platform::MsgDefault::Button1, kTitle,
                    true } }));
        QCOMPARE(first->rtfText()->model()->text(), QStringLiteral("first"));
        QCOMPARE(second->rtfText()->model()->text(), QStringLiteral("second"));
        // The Tembar run is ended in all rows, and no second plug-in is started.
        QCOMPARE(m_processes.ends().size(), 1);
        QCOMPARE(m_processes.starts().size(), 1);
        // The waiting result is still in the exchange file, untouched by the refusal.
        QCOMPARE(exchangeText(), QStringLiteral("changed by the plug-in"));
    }

    // The manager applies to the document the user worked in, also when the MDI area names no
    // window as it opens; when it ends, that document is active again with its text taking the
    // keys, and Save writes the merged text to its file.
    void theDocumentWorkedInTakesTheRunAndTheKeysBack_data()
    {
        // 3 is Done, 4 is Cancel, 0 means closing the window itself, and -2 means Unload first and
        // then Done.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Done") << 3 << QStringLiteral("merged");
        QTest::newRow("Unload, then Done") << -2 << QStringLiteral("merged");
        QTest::newRow("Cancel") << 4 << QStringLiteral("kept");
        QTest::newRow("closed by the system") << 0 << QStringLiteral("kept");
    }
    void theDocumentWorkedInTakesTheRunAndTheKeysBack()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        start();
        m_main->activateWindow();
        // The frame has to be the active window, because the test then follows where the keyboard
        // focus goes.
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        const QString path = m_dir->filePath(QStringLiteral("worked.rtf"));
        {
            richtext::RichTextModel file;
            // The file is written with "kept", and that is what a run without a merge must leave
            // it holding.
            file.setText(QStringLiteral("kept"));
            QVERIFY(file.saveFile(path));
        }
        frmDocument *other = typedDocument(QStringLiteral("other"));
        // Opening finishes only once the frame's Timer(1) fires.
        m_main->openFile(path);
        QVERIFY(m_main->Timer(1)->fireForTest());
        frmDocument *doc = m_main->ActiveForm();
        // The opened file is now the active document, not the typed one.
        QVERIFY(doc != other);
        doc->Timer7()->fireForTest();
        // With no active subwindow, the manager must still find the document last worked in.
        m_main->mdiArea()->setActiveSubWindow(nullptr);

        frmPlugin *form = loadedTembar();
        // A document opened from a file carries the file path as its caption.
        QCOMPARE(form->AppliedCaption(), path);
        QCOMPARE(exchangeText(), QStringLiteral("kept"));
        writeResult(QStringLiteral("merged"));
        // A negative button value means Unload first, then Done.
        if (button < 0)
            press(form, -button);
        if (button == 0)
            QVERIFY(form->close());
        else
            press(form, button < 0 ? 3 : button);
        QVERIFY(m_dialogs.messages().isEmpty());
        QCOMPARE(m_main->ActiveForm(), doc);
        // Focus returns to the editor a little later, so the comparison is retried until it holds.
        QTRY_COMPARE(QApplication::focusWidget(), doc->rtfText());
        // Ctrl+End puts the caret at the end of the text, so the typed words come after whatever
        // the document holds.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" typed"));
        trigger(QStringLiteral("mnuFileSave"));
        // The document already has a file, so Save writes it without any dialog.
        QVERIFY(m_dialogs.calls().isEmpty());
        richtext::RichTextModel saved;
        QVERIFY(saved.loadFile(path).ok);
        // For example the Done row must give "merged typed", and the Cancel row "kept typed".
        QCOMPARE(saved.text(), text + QStringLiteral(" typed"));
        QCOMPARE(other->rtfText()->model()->text(), QStringLiteral("other"));
    }

    void aClosedDocumentTakesNothingBack()
    {
        start();
        frmDocument *first = typedDocument(QStringLiteral("first"));
        frmPlugin *form = loadedTembar();
        writeResult(QStringLiteral("changed by the plug-in"));
        // The close is agreed in advance, so no save question stops it.
        first->setCloseAgreed(true);
        m_main->mdiArea()->closeAllSubWindows();
        // Flushes deferred deletes, so the closed window is really gone before a new one appears.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmDocument *other = lateDocument(QStringLiteral("other"));
        // The new document gets the very caption the run was applied to. Only the window itself
        // can tell them apart.
        other->setCaption(form->AppliedCaption());
        // Active however soon the window manager hands the focus to the manager's window.
        activate(other);
        press(form, 3);
        QCOMPARE(other->rtfText()->model()->text(), QStringLiteral("other"));
        // The one message is the refusal. The new document's text is left alone.
        QCOMPARE(m_dialogs.messages().size(), 1);
    }

    void loadMergesAWaitingResultBeforeWritingForTheNextPlugin()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("one"));
        frmPlugin *form = loadedTembar();
        writeResult(QStringLiteral("one two"));
        form->File1()->setCurrentRow(0); // Romakan.sdll
        // Loading Romakan while Tembar's result waits merges that result first.
        press(form, 1);
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("one two"));
        // Only then is the document written out again. Romakan receives "one two", not the text
        // from before the merge.
        QCOMPARE(exchangeText(), QStringLiteral("one two"));
        QCOMPARE(m_processes.starts().size(), 2);
        QCOMPARE(m_processes.starts().at(1).program, plugins(QStringLiteral("Romakan.sdll")));
        // Tembar's run is ended before Romakan starts.
        QCOMPARE(m_processes.ends().size(), 1);
        QCOMPARE(platform::readSetting(keys::LastPluginToRun), QStringLiteral("Romakan.sdll"));
    }

    void cancelEndsThePluginAndDiscardsItsResult()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("keep"));
        frmPlugin *form = loadedTembar();
        // Kept to check that Cancel ends exactly this run.
        const auto id = m_processes.lastId();
        writeResult(QStringLiteral("discarded result"));
        press(form, 4);
        QCOMPARE(m_processes.ends(), QList<platform::ProcessService::ProcessId> { id });
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("keep"));
        // The result Cancel throws away is removed, not left for a later run.
        QVERIFY(!QFile::exists(frmPlugin::exchangePath()));
        QVERIFY(m_main->isEnabled());
        QVERIFY(!form->isVisible());
    }

    // A plug-in takes its time to end, and nobody waits for it: Done takes back what it hands over
    // as it goes once it has gone, the window taking no second command meanwhile; Cancel frees the
    // frame at once and drops what it leaves.
    void aPluginThatTakesItsTimeToEndHoldsNobody_data()
    {
        // text is what the document must hold once the held-back end finishes.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Done") << 3 << QStringLiteral("one two");
        QTest::newRow("Cancel") << 4 << QStringLiteral("one");
    }
    void aPluginThatTakesItsTimeToEndHoldsNobody()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        start();
        frmDocument *doc = typedDocument(QStringLiteral("one"));
        // A guarded pointer, because the form deletes itself once the run is over.
        const QPointer<frmPlugin> form = loadedTembar();
        // End requests are held back from here on until finishEnds is called.
        m_processes.endsLater = true;
        press(form, button);
        const bool done = button == 3;
        // Done keeps the manager shown while it waits. Cancel hides it at once.
        QCOMPARE(form && form->isVisible(), done);
        QCOMPARE(m_main->isEnabled(), !done);
        if (done) {
            // These presses come while the end is still pending and must change nothing: still one
            // end and one start.
            press(form, 3);
            press(form, 1);
        }
        QCOMPARE(m_processes.ends().size(), 1);
        QCOMPARE(m_processes.starts().size(), 1);
        // The result arrives while the end is pending.
        writeResult(QStringLiteral("one two"));
        // Releases the held-back end. Done now takes the result back, while Cancel drops it.
        m_processes.finishEnds();
        QCOMPARE(doc->rtfText()->model()->text(), text);
        QVERIFY(m_main->isEnabled());
        // Deletion is deferred, so the check is retried until the pointer clears.
        QTRY_VERIFY(!form);
        // In both rows the exchange file is gone after the end.
        QCOMPARE(QFile::exists(frmPlugin::exchangePath()), false);
    }

    // A plug-in that ignores the request to end is killed at the time limit: what stands in the
    // exchange file then is not what it meant to hand over. Nothing comes back, the user is told
    // so, and Done still closes the manager; Load then starts the next run. Once with the real
    // process service and a program that ignores the request.
    void aPluginKilledAtItsEndBringsNothingBackAndSaysSo_data()
    {
        // button 3 is Done, 2 is Unload and 1 is Load. real selects the real process service.
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("real");
        QTest::newRow("Done") << 3 << false;
        QTest::newRow("Unload") << 2 << false;
        QTest::newRow("Load") << 1 << false;
        // A program with no window: on the desktop it would add nothing but the wait for its kill.
        if (QGuiApplication::platformName() != u"xcb")
            QTest::newRow("Done, a real program that ignores the request") << 3 << true;
    }
    void aPluginKilledAtItsEndBringsNothingBackAndSaysSo()
    {
        QFETCH(int, button);
        QFETCH(bool, real);
        if (real) {
            // Ready only once it ignores the request, which then can never end it the gentle way.
            writeAll(plugins(QStringLiteral("Tembar.sdll")),
                "#!/bin/sh\ntrap '' TERM\n: > \"$0.ready\"\nexec sleep 60\n");
            // Owner read, write and execute, so the real service can run the script.
            QVERIFY(QFile::setPermissions(plugins(QStringLiteral("Tembar.sdll")),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            m_services.processes = &m_ignoringProcesses;
        } else {
            // The recording service's flag for a run that does not end when asked.
            m_processes.ignoresEnd = true;
        }
        start();
        frmDocument *doc = typedDocument(QStringLiteral("one"));
        const QPointer<frmPlugin> form = loadedTembar();
        if (real)
            QTRY_VERIFY_WITH_TIMEOUT(
                QFile::exists(plugins(QStringLiteral("Tembar.sdll.ready"))), 30000);
        // Left in place as the unfinished result that must never come back.
        writeResult(QStringLiteral("half of it"));
        press(form, button);
        const QString told = QStringLiteral("The plugin did not end when asked to, and had to be "
                                            "stopped !\r\nIts work did not come back.\r\n\r\n"
                                            "The plugin could not be applied !");
        // With a real program the message only appears after the time limit passes, so the wait
        // allows up to 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialogs.messages().isEmpty(), 30000);
        QCOMPARE(m_dialogs.messages().constFirst().prompt, told);
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("one"));
        const bool done = button == 3;
        // Done lets the form delete itself. Unload and Load keep it open and leave the frame
        // locked.
        QTRY_COMPARE(!form, done);
        QCOMPARE(m_main->isEnabled(), done);
        if (button == 1) {
            // Load goes on to start the next run, which receives the document's own text, not the
            // half result.
            QCOMPARE(m_processes.starts().size(), 2);
            QCOMPARE(exchangeText(), QStringLiteral("one"));
        }
    }

    // A manager opened while the plug-in of the one closed a moment ago still ends waits for that
    // end before it starts its own, which then runs; nobody is told that another copy runs one.
    void aNewManagerWaitsForTheEndOfTheOneBefore()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("one"));
        // End requests are held back, so the Cancel below leaves a run still ending.
        m_processes.endsLater = true;
        press(loadedTembar(), 4);
        // Cancel frees the frame even though the old run has not ended.
        QVERIFY(m_main->isEnabled());
        frmPlugin *form = loadedTembar();
        // The new manager's Load has not started anything yet, because the old run has not ended.
        QCOMPARE(m_processes.starts().size(), 1);
        press(form, 1);
        press(form, 3);
        // Done does not close a manager whose start is still waiting.
        QVERIFY(form->isVisible());
        QCOMPARE(m_processes.starts().size(), 1);
        m_processes.endsLater = false;
        // The old end finishes, and the waiting start follows it.
        m_processes.finishEnds();
        QCOMPARE(m_processes.starts().size(), 2);
        // The exchange file is written for the new run with the document's current text.
        QCOMPARE(exchangeText(), QStringLiteral("one"));
        QVERIFY(m_dialogs.messages().isEmpty());
        writeResult(QStringLiteral("one two"));
        press(form, 3);
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("one two"));
        QVERIFY(m_main->isEnabled());
    }

    void closingTheWindowByTheSystemEndsThePluginAndMergesNothing()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("keep"));
        frmPlugin *form = loadedTembar();
        const auto id = m_processes.lastId();
        writeResult(QStringLiteral("not taken"));
        // This goes through the same close path a window manager would use.
        QVERIFY(form->close()); // e.g. Alt+F4 from the window manager
        // Closing ends the run, and the result left behind is not taken back.
        QCOMPARE(m_processes.ends(), QList<platform::ProcessService::ProcessId> { id });
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("keep"));
        QVERIFY(m_main->isEnabled());
    }

    void aPluginThatCannotStartIsReported()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("text"));
        // The recording service refuses to start this program, so Load fails.
        m_processes.failStartOf(plugins(QStringLiteral("Tembar.sdll")));
        frmPlugin *form = loadedTembar();
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().at(0).prompt,
            QStringLiteral("The Plugin Tembar.sdll could not be started !"));
        // Done still works after a failed start.
        press(form, 3);
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("text"));
        // Nothing ran, so no end is ever requested.
        QVERIFY(m_processes.ends().isEmpty());
    }

    // Whatever stands in the exchange file's place goes, but for a folder holding something:
    // that one is named for the user to remove, run after run, and nothing starts.
    void whatStandsInTheExchangeFilesPlace_data()
    {
        // left names what occupies the exchange path. runs tells whether the plug-in may still
        // start.
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("runs");
        QTest::newRow("empty folder") << QStringLiteral("folder") << true;
        QTest::newRow("link to a folder") << QStringLiteral("link") << true;
        QTest::newRow("pipe") << QStringLiteral("pipe") << true;
        QTest::newRow("folder with a file") << QStringLiteral("full folder") << false;
    }
    void whatStandsInTheExchangeFilesPlace()
    {
        QFETCH(QString, left);
        QFETCH(bool, runs);
        start();
        frmDocument *doc = typedDocument(QStringLiteral("text"));
        const QString exchange = frmPlugin::exchangePath();
        const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
        if (left == u"pipe") {
            // A named pipe with owner read and write only. mkfifo returns 0 on success.
            QCOMPARE(::mkfifo(QFile::encodeName(exchange).constData(), 0600), 0);
        } else if (left == u"link") {
            QVERIFY(QDir().mkpath(elsewhere));
            // The exchange path becomes a link to a folder elsewhere.
            QVERIFY(QFile::link(elsewhere, exchange));
        } else {
            QVERIFY(QDir().mkpath(exchange));
            if (left == u"full folder")
                writeAll(exchange + QStringLiteral("/kept.txt"), "someone's");
        }
        // The place is looked at on every load, in this run and in a later one.
        for (int run = 0; run < 2; ++run) {
            frmPlugin *form = manager();
            // Row 1 holds Tembar.
            form->File1()->setCurrentRow(1);
            press(form, 1);
            // For example, when the plug-in can run, the second round has made 2 starts in total.
            // When it cannot, the count stays at 0.
            QCOMPARE(m_processes.starts().size(), runs ? run + 1 : 0);
            if (runs) {
                QVERIFY(m_dialogs.messages().isEmpty());
                QCOMPARE(exchangeText(), QStringLiteral("text"));
            } else {
                QCOMPARE(m_dialogs.messages().size(), run + 1);
                // The message gives the full path in the platform's own separators, so the user
                // can find the folder.
                QCOMPARE(m_dialogs.messages().at(run).prompt,
                    QStringLiteral("A folder stands where the plugin's exchange file goes. "
                                   "Please remove it:\r\n")
                        + QDir::toNativeSeparators(exchange)
                        + QStringLiteral("\r\n\r\nThe plugin could not be applied !"));
                // A folder that holds something is never deleted, and its file stays intact.
                QCOMPARE(readAll(exchange + QStringLiteral("/kept.txt")), "someone's");
            }
            // Cancel closes the manager for the next round and leaves the text as it was.
            press(form, 4); // Cancel
            QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("text"));
        }
        // Only the link went away. The folder it pointed to still exists.
        if (left == u"link")
            QVERIFY(QFileInfo(elsewhere).isDir());
    }

    // Only a lock file of its own is ever opened at the lock's name: a link there goes, never
    // followed to a file elsewhere or to make one at its target, and the plug-in runs on the text.
    void whatStandsAtTheLocksName_data()
    {
        QTest::addColumn<QString>("left");
        QTest::newRow("dangling link") << QStringLiteral("dangling link");
        QTest::newRow("link to a file outside") << QStringLiteral("link");
        QTest::newRow("pipe") << QStringLiteral("pipe");
    }
    void whatStandsAtTheLocksName()
    {
        QFETCH(QString, left);
        start();
        frmDocument *doc = typedDocument(QStringLiteral("text"));
        QTemporaryDir outside;
        const QString unrelated = outside.filePath(QStringLiteral("unrelated.txt"));
        // A path that does not exist. A dangling link to it must not lead to a file being made
        // there.
        const QString nowhere = outside.filePath(QStringLiteral("nowhere.txt"));
        writeAll(unrelated, "an unrelated file");
        // The lock's path comes from the exchange class itself.
        const QString lock = platform::PluginExchange::lockPath();
        if (left == u"pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(left == u"link" ? unrelated : nowhere, lock));
        frmPlugin *form = loadedTembar();
        QCOMPARE(m_processes.starts().size(), 1);
        QVERIFY(m_dialogs.messages().isEmpty());
        QCOMPARE(exchangeText(), QStringLiteral("text"));
        // The link was not followed to create its target.
        QVERIFY(!QFileInfo::exists(nowhere));
        QCOMPARE(readAll(unrelated), "an unrelated file");
        // A regular file of its own now stands at the lock's name.
        QVERIFY(QFileInfo(lock).isFile() && !QFileInfo(lock).isSymLink());
        // It holds against another copy while the plug-in runs.
        QVERIFY(!platform::PluginExchange().lock());
        writeResult(QStringLiteral("text, changed"));
        press(form, 3);
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("text, changed"));
    }

    void aDoubleClickedEntryIsLoaded()
    {
        start();
        typedDocument(QStringLiteral("text"));
        frmPlugin *form = manager();
        QListWidget *list = form->File1();
        // Row 1 holds Tembar. Clicking it first selects it, and the double click then loads it.
        const QRect rect = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(m_processes.starts().size(), 1);
        QCOMPARE(m_processes.starts().at(0).program, plugins(QStringLiteral("Tembar.sdll")));
    }

    // Only well-formed RTF that the plug-in wrote as a file of its own comes back.
    void aResultThatIsNotRtfOfItsOwnLeavesTheDocument_data()
    {
        QTest::addColumn<QString>("result");
        // result says what will stand at the exchange path. bytes is the content for a file or for
        // a link's target.
        QTest::addColumn<QByteArray>("bytes");
        // The RTF is cut off before its closing brace.
        QTest::newRow("cut-off RTF") << QStringLiteral(
            "file") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 half a docu");
        QTest::newRow("empty") << QStringLiteral("file") << QByteArray();
        QTest::newRow("plain text") << QStringLiteral("file") << QByteArray("not rtf at all");
        // The explicit length keeps the embedded zero byte in the array.
        QTest::newRow("random bytes")
            << QStringLiteral("file") << QByteArray("\x00\x9f\xff{\\rt\x01\x02", 10);
        QTest::newRow("link to RTF")
            << QStringLiteral("link") << QByteArray("{\\rtf1\\ansi someone else's}");
        QTest::newRow("pipe") << QStringLiteral("pipe") << QByteArray();
        QTest::newRow("folder") << QStringLiteral("folder") << QByteArray();
    }
    void aResultThatIsNotRtfOfItsOwnLeavesTheDocument()
    {
        QFETCH(QString, result);
        QFETCH(QByteArray, bytes);
        start();
        frmDocument *doc = typedDocument(QStringLiteral("intact"));
        frmPlugin *form = loadedTembar();
        const QString exchange = frmPlugin::exchangePath();
        // The file Load wrote is removed first, so only what the test puts here is found.
        QVERIFY(QFile::remove(exchange));
        if (result == u"file") {
            writeAll(exchange, bytes);
        } else if (result == u"link") {
            const QString target = m_dir->filePath(QStringLiteral("elsewhere.rtf"));
            writeAll(target, bytes);
            // The link points to a file that holds RTF, but the link is not a file of the
            // plug-in's own.
            QVERIFY(QFile::link(target, exchange));
        } else if (result == u"pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(exchange).constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkpath(exchange));
        }
        press(form, 3); // Done
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("intact"));
        QCOMPARE(m_dialogs.messages().size(), 1);
        const QString prompt = m_dialogs.messages().at(0).prompt;
        // Only the start and end of the message are fixed. The middle may vary from one row to
        // another.
        QVERIFY2(prompt.startsWith(QStringLiteral("The plugin returned no usable text !")),
            qPrintable(prompt));
        QVERIFY(prompt.endsWith(QStringLiteral("\r\n\r\nThe plugin could not be applied !")));
        // The frame is unlocked even though nothing came back.
        QVERIFY(m_main->isEnabled());
    }

    // Another running copy is another process; its lock is the same lock held by other hands.
    void aCopyNeverTouchesTheExchangeWhileAnotherCopyRunsAPlugin()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("mine"));
        // A second exchange object holds the lock, just as another running copy would.
        platform::PluginExchange other;
        QVERIFY(other.lock());
        // Written while the other holder has the lock, so this file counts as that copy's.
        writeResult(QStringLiteral("the other copy's text"));
        const QByteArray theirs = readAll(frmPlugin::exchangePath());

        frmPlugin *form = manager();
        // Opening the manager normally deletes an old exchange file, but not while another holder
        // has the lock.
        QCOMPARE(readAll(frmPlugin::exchangePath()), theirs); // not deleted under the other copy
        form->File1()->setCurrentRow(1);
        press(form, 1);
        // Load refuses, so nothing starts and one message explains why.
        QVERIFY(m_processes.starts().isEmpty());
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().at(0).prompt,
            QStringLiteral("A plugin is already running in another Pelapad window !\r\n\r\n"
                           "The plugin could not be applied !"));
        press(form, 3);
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("mine"));
        // Done leaves the other copy's file exactly as it was.
        QCOMPARE(readAll(frmPlugin::exchangePath()), theirs);

        // Free again: this copy runs its plug-in, and the other one waits in turn.
        other.unlock();
        form = loadedTembar();
        QCOMPARE(m_processes.starts().size(), 1);
        QCOMPARE(exchangeText(), QStringLiteral("mine"));
        // While this copy's plug-in runs, the other holder cannot take the lock.
        QVERIFY(!other.lock());
        writeResult(QStringLiteral("mine, changed"));
        press(form, 3);
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("mine, changed"));
        // Once the run is over, the lock is free for the other holder again.
        QVERIFY(other.lock());
    }

    void pluginInfoShowsTheInformationFile()
    {
        start();
        typedDocument(QStringLiteral("x"));
        frmPlugin *form = manager();
        form->File1()->setCurrentRow(1); // Tembar.sdll
        // 5 is the information button. It reads the .txt file with the plug-in's base name.
        press(form, 5);
        form->File1()->setCurrentRow(0); // Romakan.sdll has none
        press(form, 5);
        // The two messages differ in icon and in their last flag: one with an information file and
        // one without.
        QCOMPARE(m_dialogs.messages(),
            (QList<platform::MessageRequest> {
                { QStringLiteral("Plugin Information for : Tembar.sdll\r\n\r\nFind and "
                                 "replace\r\n\r\nCaf\u00e9 \u201cquoted\u201d"),
                    MsgButtons::OKOnly, MsgIcon::Exclamation, platform::MsgDefault::Button1, kTitle,
                    true },
                { QStringLiteral("No Information file found !"), MsgButtons::OKOnly, MsgIcon::None,
                    platform::MsgDefault::Button1, kTitle, false } }));
    }

    void ctrlMInADocumentOpensTheManager()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("x"));
        // The key only reaches the editor once the frame is the active window.
        QVERIFY(QTest::qWaitForWindowActive(m_main.get(), pelapad::testing::kWaitMs));
        QTest::keyClick(doc->rtfText(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(m_main->frmPluginForm());
        // Ctrl+M opens the manager and adds nothing to the text.
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("x"));
    }

    void withNothingListedLoadAndInfoDoNothing()
    {
        // The plug-ins are removed before the frame opens, so the list is empty from the start.
        for (const char *name : { "Tembar.sdll", "Romakan.sdll" })
            QFile::remove(plugins(QString::fromLatin1(name)));
        start();
        typedDocument(QStringLiteral("x"));
        frmPlugin *form = manager();
        QCOMPARE(form->File1()->count(), 0);
        press(form, 1);
        // With nothing listed, neither Load nor the information button starts anything or shows a
        // dialog.
        press(form, 5);
        QCOMPARE(m_processes.starts().size(), 0);
        QCOMPARE(m_dialogs.calls().size(), 0);
        // No exchange file gets written.
        QVERIFY(!QFile::exists(frmPlugin::exchangePath()));
    }

    void theToolsMenuShowsTheLastUsedPlugin_data()
    {
        // stored is the saved name, or empty for none. shown tells whether both rows appear.
        // caption is the text of the first row.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("caption");
        QTest::newRow("none") << QString() << false << QString();
        QTest::newRow("Tembar") << QStringLiteral("Tembar.sdll") << true
                                << QStringLiteral("&Last Used: Tembar");
        // Underscores become spaces and the extension is dropped, so "My_Tool.sdll" shows as
        // "&Last Used: My Tool".
        QTest::newRow("underscores")
            << QStringLiteral("My_Tool.sdll") << true << QStringLiteral("&Last Used: My Tool");
    }
    void theToolsMenuShowsTheLastUsedPlugin()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        // The setting is written before the frame is made. With an empty name nothing is stored.
        if (!stored.isEmpty())
            platform::writeSetting(keys::LastPlugin, stored);
        start();
        // Opening the Tools menu is what refreshes the last-used rows.
        m_main->tools_Click();
        QCOMPARE(m_main->action(QStringLiteral("last_plugin_0"))->isVisible(), shown);
        QCOMPARE(m_main->action(QStringLiteral("last_plugin_1"))->isVisible(), shown);
        if (shown)
            QTEST(m_main->action(QStringLiteral("last_plugin_0"))->text(), "caption");
    }

    void aPluginRowRecordsAndRunsItsPlugin()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("text"));
        trigger(QStringLiteral("last_plugin_5")); // &Romakan
        // This row records the plug-in under a different key from the one Load writes.
        QCOMPARE(platform::readSetting(keys::LastPlugin), QStringLiteral("Romakan.sdll"));
        frmPlugin *form = m_main->frmPluginForm();
        QVERIFY(form && form->isVisible());
        // The run waits on the form's Timer1. Firing it starts the plug-in once and disarms the
        // timer.
        QVERIFY(form->Timer1()->Enabled());
        QVERIFY(form->Timer1()->fireForTest());
        QVERIFY(!form->Timer1()->Enabled());
        QCOMPARE(m_processes.starts().size(), 1);
        QCOMPARE(m_processes.starts().at(0).program, plugins(QStringLiteral("Romakan.sdll")));
        QCOMPARE(exchangeText(), doc->rtfText()->model()->text());
        press(form, 3);
        // Flushes deferred deletes, so the next trigger builds a new manager form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The next opening offers it as the last used one, and that row runs it again.
        m_main->tools_Click();
        QCOMPARE(m_main->action(QStringLiteral("last_plugin_0"))->text(),
            QStringLiteral("&Last Used: Romakan"));
        trigger(QStringLiteral("last_plugin_0"));
        // The new form has its own Timer1, which has to fire before its run starts.
        QVERIFY(m_main->frmPluginForm()->Timer1()->fireForTest());
        QCOMPARE(m_processes.starts().size(), 2);
        QCOMPARE(m_processes.starts().at(1).program, plugins(QStringLiteral("Romakan.sdll")));
    }

    void reRunningAMissingPluginIsReported_data()
    {
        // stored is the saved name, or empty for none. prompt is the message expected.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("removed") << QStringLiteral("Orvessa.sdll")
                                 << QStringLiteral("The Plugin Orvessa.sdll was not found !");
        // An empty name leaves two spaces side by side in the message.
        QTest::newRow("nothing stored")
            << QString() << QStringLiteral("The Plugin  was not found !");
        // A name that differs only in case is not found, so the lookup is case-sensitive.
        QTest::newRow("other case") << QStringLiteral("tembar.sdll")
                                    << QStringLiteral("The Plugin tembar.sdll was not found !");
    }
    void reRunningAMissingPluginIsReported()
    {
        QFETCH(QString, stored);
        start();
        typedDocument(QStringLiteral("x"));
        // The setting is written after the frame exists, just before the timer runs.
        platform::writeSetting(keys::LastPlugin, stored);
        frmPlugin *form = manager();
        // Calls the timer's handler directly, which is the path that re-runs the last plug-in.
        form->Timer1_Timer();
        QCOMPARE(m_processes.starts().size(), 0);
        QCOMPARE(m_dialogs.messages().size(), 1);
        QTEST(m_dialogs.messages().at(0).prompt, "prompt");
        // The not-found message has no icon.
        QCOMPARE(m_dialogs.messages().at(0).icon, MsgIcon::None);
    }

    // Tembar's own window reads what the host wrote, and the host merges what Tembar's Done wrote.
    void tembarTakesTheExchangeFileAndHandsItBack()
    {
        start();
        frmDocument *doc = typedDocument(QStringLiteral("one cat, two cats"));
        // select(4, 13) on "one cat, two cats" takes positions 4 to 16, which is "cat, two cats".
        doc->rtfText()->model()->select(4, 13);
        frmPlugin *form = loadedTembar();
        {
            // Tembar's window gets a dialog recorder of its own, so the host's record stays apart
            // from it.
            platform::FakeDialogPresenter tembarDialogs;
            tembar::frmFindRep tembarWindow(tembarDialogs, frmPlugin::exchangePath());
            QVERIFY(tembarWindow.Form_Load());
            auto *rtb = tembarWindow.findChild<richtext::RichTextBox *>(QStringLiteral("RTB"));
            QVERIFY(rtb);
            QCOMPARE(rtb->model()->text(), QStringLiteral("cat, two cats"));
            // Selects "cat", the first three characters, which becomes "lion" below.
            rtb->model()->select(0, 3);
            rtb->model()->setSelText(QStringLiteral("lion"));
            // Tembar's Done writes its result back and reports that its program has ended.
            tembarWindow.CmdDone_Click();
            QVERIFY(tembarWindow.programEnded());
        }
        // The host's Done merges the four-character word into the text that was sent, and the rest
        // of the document stays.
        press(form, 3);
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("one lion, two cats"));
    }

    // The real program, started and ended through the real process service.
    void doneEndsTheRealTembarAndTakesBackNothingUnchanged()
    {
        // The script is removed first, so the copy is not blocked by an existing file of that
        // name.
        QFile::remove(plugins(QStringLiteral("Tembar.sdll")));
        // TEMBAR_EXE is the path of the built Tembar program, given at compile time.
        QVERIFY(QFile::copy(QStringLiteral(TEMBAR_EXE), plugins(QStringLiteral("Tembar.sdll"))));
        m_services.processes = &m_realProcesses;
        start();
        frmDocument *doc = typedDocument(QStringLiteral("plain words"));
        frmPlugin *form = loadedTembar();
        QCOMPARE(m_dialogs.calls().size(), 0);
        platform::ProcessService &processes = m_main->processService();
        // Run id 1 is asked about on the frame's own service, both while it runs and after Done.
        QVERIFY(processes.isRunning(1));
        press(form, 3);
        // Done waits for the real program to end, so the frame is unlocked only after up to 30
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(m_main->isEnabled(), 30000);
        QVERIFY(!processes.isRunning(1));
        // Tembar handed the text back unchanged, so the document is not touched.
        QCOMPARE(doc->rtfText()->model()->text(), QStringLiteral("plain words"));
        QVERIFY(m_main->isEnabled());
        QCOMPARE(m_dialogs.calls().size(), 0);
        // The recording service saw no start at all, because only the real service was used.
        QVERIFY(m_processes.starts().isEmpty());
    }
};

// Creates the application and runs each private slot as a test, with init and cleanup around it.
// The moc include is needed because this class is defined in a source file.
QTEST_MAIN(tst_Plugins)
#include "tst_plugins.moc"
