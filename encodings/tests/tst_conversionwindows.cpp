// The plain-text conversion windows, the SLS imports and exports, the typing console, the font
// tables and chooser, driven through the main window's commands.

#include "encodings/core/editorboundary.h"
#include "encodings/core/fonttext.h"
#include "encodings/forms/conversionwindows.h"
#include "encodings/forms/frmconsole.h"
#include "encodings/forms/frmcontinue.h"
#include "encodings/forms/frmconvert.h"
#include "encodings/forms/frmfont.h"
#include "encodings/forms/frmsearch.h"
#include "encodings/forms/frmsls.h"
#include "encodings/forms/frmtables.h"
#include "mainwindow/tests/framefixture.h"
#include "platform/text/qtcodec.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace pelapad;
using platform::FileAnswer;
using platform::MsgAnswer;

namespace {

// Runs the engine directly, giving the text a window should show for the same direction.
QString converted(encodings::Direction d, const QString &text)
{
    return QString::fromStdU16String(encodings::convertEditorText(d, text.toStdU16String()));
}

// Turns raw 8-bit codes into the characters the code page decoder gives, as a window shows them;
// codes("\x83") is the code the console makes of "pz" in MenduvakApple below.
QString codes(const char *bytes)
{
    return text::decodeBytes(QByteArray(bytes));
}

// Row texts in list order, so a whole list can be compared at once.
QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// Each slot runs between setUpFrame and tearDownFrame, and most begin with start(). m_dialogs
// takes the answers queued for dialogs in order and records every message shown, which the tests
// read back through messages().
class tst_ConversionWindows : public QObject, public testing::FrameFixture<>
{
    Q_OBJECT

    encodings::ConversionWindows &windows() { return m_main->conversionWindows(); }
    // Path of a named file in the program's data folder, where the font list files fonts.db and
    // fonts1.db are kept.
    QString data(const QString &name) { return platform::dataFile(name); }
    // Fires a main-window action by its object name, as its menu item would.
    void trigger(const char *name) { m_main->action(QString::fromLatin1(name))->trigger(); }

private Q_SLOTS:
    void init() { setUpFrame(); }
    void cleanup() { tearDownFrame(); }

    void convertTakesTheSelectionOrTheWholeText_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("selection") << 2 << 3 << QStringLiteral("cde");
        QTest::newRow("whole text") << 0 << 0 << QStringLiteral("abcdefg");
    }
    // With from 0 and length 0 nothing is selected and the dialog receives the whole text
    // "abcdefg"; from 2 with length 3 gives "cde".
    void convertTakesTheSelectionOrTheWholeText()
    {
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, expected);
        start();
        document::frmDocument *doc
            = newDocument(QStringLiteral("abcdefg"), QStringLiteral("dUderuVud"), 12);
        doc->rtfText()->select(from, length);
        // F8 reaches the command through the main window's shortcut rather than a direct call.
        QTest::keyClick(m_main.get(), Qt::Key_F8);
        encodings::frmContinue *dialog = windows().loadedContinue();
        QVERIFY(dialog);
        QCOMPARE(dialog->Text1(), expected);
        // The dialog holds the main window until it goes.
        QVERIFY(!m_main->isEnabled());
        // Once Command2_Click returns, the main window must be enabled again.
        dialog->Command2_Click();
        QVERIFY(m_main->isEnabled());
    }

    void convertWithoutADocumentMakesAnEmptyOne()
    {
        start();
        QVERIFY(!m_main->ActiveForm());
        // The toolbar button named "convert" creates a document when none is active, then opens
        // the dialog with empty text.
        m_main->button(QStringLiteral("convert"))->trigger();
        QVERIFY(m_main->ActiveForm());
        QVERIFY(windows().loadedContinue());
        QCOMPARE(windows().loadedContinue()->Text1(), QString());
    }

    void kandyToAppleAndBackEqualsTheEngine()
    {
        start();
        const QString kandy = QStringLiteral("l\r\nmkd wls");
        newDocument(kandy, QStringLiteral("dUderuVud"), 12);
        m_main->convert_Click();
        encodings::frmContinue *dialog = windows().loadedContinue();
        dialog->Check2()->setChecked(false); // no console
        // Command1_Click goes on to the convert window, which fills Text2 with the Apple result,
        // leaves Text1 empty, shows the converted-text message and leaves the main window enabled.
        dialog->Command1_Click();
        encodings::frmConvert *convert = windows().loadedConvert();
        QVERIFY(convert);
        const QString apple = converted(encodings::Direction::KandyToApple, kandy);
        QCOMPARE(encodings::frmConvert::boxText(convert->Text2()), apple);
        QCOMPARE(convert->Text1()->toPlainText(), QString());
        QCOMPARE(m_dialogs.messages().last().prompt, encodings::convertedTextMessage());
        QVERIFY(m_main->isEnabled());

        // Command2_Click converts the Apple box back into Text1.
        convert->Command2_Click();
        QCOMPARE(encodings::frmConvert::boxText(convert->Text1()),
            converted(encodings::Direction::AppleToKandy, apple));

        // "New Document" under the Kandy box: the main window opens it and closes the window.
        QPointer<encodings::frmConvert> guard(convert);
        convert->Command4_Click();
        // The new document appears only when Timer 5 runs, so the test fires it by hand and
        // requires it to report true.
        QVERIFY(m_main->Timer(5)->fireForTest());
        document::frmDocument *doc = m_main->ActiveForm();
        QCOMPARE(doc->Caption(), QStringLiteral("New Sinhala Document (Converted)"));
        QCOMPARE(doc->rtfText()->text(), converted(encodings::Direction::AppleToKandy, apple));
        QCOMPARE(doc->rtfText()->fontName(), QStringLiteral("dUderuVud"));
        // The guard is null if the window was deleted; either way it must no longer be visible.
        QVERIFY(!guard || !guard->isVisible());
        // The converted text is in no file: once settled it still asks on close.
        QVERIFY(doc->Timer7()->fireForTest());
        QCOMPARE(doc->ModifiedState(), document::ModifiedState::Modified);
    }

    void charactersWithoutACodeAreCountedNeverQuestionMarks()
    {
        start();
        encodings::frmConvert *convert = windows().convertForm();
        // U+0D9A has no code in the code page; it sits between two letters that do.
        encodings::frmConvert::setBoxText(convert->Text1(), QStringLiteral("k\u0D9Ak"));
        convert->Command1_Click();
        const QString apple = encodings::frmConvert::boxText(convert->Text2());
        QVERIFY(apple.contains(QChar(0x0D9A)));
        QVERIFY(!apple.contains(u'?'));
        // The status line leads with the count of characters kept unconverted, 1 here.
        QVERIFY(convert->statusText().startsWith(QStringLiteral("1 character")));
    }

    void continueAppleToKandyOpensTheResult_data()
    {
        QTest::addColumn<bool>("manel");
        QTest::newRow("DL-Manel compatible") << true;
        QTest::newRow("MenduvakApple compatible") << false;
    }
    void continueAppleToKandyOpensTheResult()
    {
        QFETCH(bool, manel);
        start();
        encodings::frmContinue *dialog = windows().continueForm();
        dialog->show();
        // Code 83 is one the font tables split into two keys, followed by an ordinary letter.
        const QString apple = codes("\x83") + QStringLiteral("l");
        dialog->setText1(apple);
        // Index 1 is Apple to Kandy: the console choice Check2 is disabled and the face choice
        // Option1 or Option2 is offered. With Check1 on, compound codes are split first, as the
        // expected text below does.
        dialog->Combo1()->setCurrentIndex(1);
        QVERIFY(!dialog->Check2()->isEnabled());
        QVERIFY(dialog->Option1()->isEnabled());
        (manel ? dialog->Option1() : dialog->Option2())->setChecked(true);
        dialog->Check1()->setChecked(true);
        dialog->Command1_Click();
        // Compound glyphs are opened up by the chosen table, then the plain text converts.
        const auto bytes = [](const QString &t) { return text::encodeText(t).toStdString(); };
        // The expected text repeats the window's steps in order: split under the chosen face, join
        // again with the MenduvakApple rules, then convert Apple to Kandy.
        std::string open
            = encodings::convertFontText(false, manel ? "DL_Manel" : "MenduvakApple", bytes(apple));
        open = encodings::convertFontText(true, "MenduvakApple", open);
        const QString expected = converted(
            encodings::Direction::AppleToKandy, text::decodeBytes(QByteArray::fromStdString(open)));
        // The result travels through Timer 5, armed with Tag "1"; firing it opens the document and
        // leaves the main window enabled.
        QVERIFY(m_main->Timer(5)->Enabled());
        QCOMPARE(m_main->Timer(5)->Tag(), QStringLiteral("1"));
        QVERIFY(m_main->Timer(5)->fireForTest());
        QCOMPARE(m_main->ActiveForm()->rtfText()->text(), expected);
        QVERIFY(m_main->isEnabled());
    }

    void continueKandyToAppleHandsTheResultToTheConsole()
    {
        start();
        encodings::frmContinue *dialog = windows().continueForm();
        dialog->show();
        dialog->setText1(QStringLiteral("kd"));
        // The defaults for Kandy to Apple: the console is on and splitting is off.
        QVERIFY(dialog->Check2()->isChecked());
        QVERIFY(!dialog->Check1()->isChecked());
        dialog->Command1_Click();
        encodings::frmConsole *console = windows().loadedConsole();
        QVERIFY(console);
        const QString apple = converted(encodings::Direction::KandyToApple, QStringLiteral("kd"));
        const auto bytes = text::encodeText(apple).toStdString();
        // The console shows the Apple result after its own composing pass for MenduvakApple, and
        // takes that face.
        QCOMPARE(console->Text1()->toPlainText(),
            text::decodeBytes(QByteArray::fromStdString(
                encodings::convertConsoleText(true, "MenduvakApple", bytes))));
        QCOMPARE(console->consoleFont(), QStringLiteral("MenduvakApple"));
        // The convert window is either never loaded or hidden, since the result goes to the
        // console instead.
        QVERIFY(!windows().loadedConvert() || !windows().loadedConvert()->isVisible());
        // No question about the document, and the next console reads its settings again.
        QCOMPARE(m_dialogs.messages().size(), 1); // the conversion's own information
    }

    void continueSlsEntriesConvertTheActiveDocument()
    {
        start();
        newDocument(QStringLiteral("kmd"), QStringLiteral("LKSinhala_NM"), 12);
        encodings::frmContinue *dialog = windows().continueForm();
        dialog->show();
        dialog->setText1(QStringLiteral("ignored"));
        // Index 4 is an SLS entry: both check boxes are disabled, Text1 is ignored and frmSLS
        // takes the active document's text "kmd".
        dialog->Combo1()->setCurrentIndex(4);
        QVERIFY(!dialog->Check1()->isEnabled() && !dialog->Check2()->isEnabled());
        dialog->Command1_Click();
        encodings::frmSLS *sls = windows().loadedSls();
        QVERIFY(sls);
        QCOMPARE(sls->text2(), QStringLiteral("kmd"));
        // The SlsToKandy run happens when its timer fires; the result opens as a new document and
        // the converted-text message follows.
        QVERIFY(sls->Timer(encodings::SlsRun::SlsToKandy)->fireForTest());
        QCOMPARE(m_main->ActiveForm()->Caption(),
            QStringLiteral("New Sinhala Document (Converted Text File)"));
        QCOMPARE(m_main->ActiveForm()->rtfText()->text(),
            converted(encodings::Direction::SlsToKandy, QStringLiteral("kmd")));
        QCOMPARE(m_dialogs.messages().last().prompt, encodings::convertedTextMessage());
        QVERIFY(m_main->isEnabled());
    }

    void consoleConvertToKandyPresetsTheDialog()
    {
        start();
        trigger("mnuConsole_1");
        encodings::frmConsole *console = windows().loadedConsole();
        // Typed into the console, "pz" becomes code 83 before Command5 hands it on.
        QTest::keyClicks(console->Text1(), QStringLiteral("pz"));
        console->Command5_Click();
        // The dialog comes preset for Apple to Kandy with splitting on and Option2, the choice the
        // MenduvakApple compatible row above uses.
        encodings::frmContinue *dialog = windows().loadedContinue();
        QVERIFY(dialog);
        QCOMPARE(dialog->Text1(), codes("\x83"));
        QCOMPARE(dialog->Combo1()->currentIndex(), 1);
        QVERIFY(dialog->Check1()->isChecked());
        QVERIFY(dialog->Option2()->isChecked());
    }

    void appleTextImportThroughTimer17()
    {
        start();
        const QString file = m_dir->filePath(QStringLiteral("apple.txt"));
        // The open-file answer is queued before the timer starts the import.
        testing::writeAll(file, "pz");
        m_dialogs.answerOpen(FileAnswer { file, 1 });
        m_main->Timer(17)->setEnabled(true);
        QVERIFY(m_main->Timer(17)->fireForTest());
        // Timer 17 runs the import once and turns itself off.
        QVERIFY(!m_main->Timer(17)->Enabled());
        // The open dialog offers plain text first and rich text second.
        QCOMPARE(m_dialogs.calls().at(0).file().filter,
            QStringLiteral("Text Files (*.txt)|*.txt|Rich Text Files (*.rtf)|*.rtf"));
        document::frmDocument *doc = m_main->ActiveForm();
        QCOMPARE(doc->Caption(), QStringLiteral("New Sinhala Document (Original Text File)"));
        doc->rtfText()->select(0, 2);
        // The imported text keeps its codes and is shown in MenduvakApple, captioned as the
        // original file.
        QCOMPARE(
            doc->rtfText()->selFontName().value_or(QString()), QStringLiteral("MenduvakApple"));
        // After loading, the import opens the Continue dialog with that text, already set for
        // Apple to Kandy with splitting on.
        encodings::frmContinue *dialog = windows().loadedContinue();
        QVERIFY(dialog);
        QCOMPARE(dialog->Text1(), QStringLiteral("pz"));
        QCOMPARE(dialog->Combo1()->currentIndex(), 1);
        QVERIFY(dialog->Check1()->isChecked());
    }

    void slsImportShowsTheSourceAndConvertsIt()
    {
        start();
        // OpenNewWindowSeparate "0" lets the import use the existing empty document instead of
        // opening another.
        platform::writeSetting(platform::keys::OpenNewWindowSeparate, QStringLiteral("0"));
        document::frmDocument *empty = m_main->LoadNewDoc();
        // Firing Timer7 settles the new empty document before the import looks at it.
        empty->Timer7()->fireForTest();
        const QString file = m_dir->filePath(QStringLiteral("sls.txt"));
        testing::writeAll(file, QByteArray("kmd\r\nl"));
        m_dialogs.answerOpen(FileAnswer { file, 1 });
        trigger("mnu_import_SLS_1");
        // The SLS warning is the first message shown.
        QVERIFY(m_dialogs.messages().first().prompt.startsWith(
            QStringLiteral("Converting SLS and Dumlor to Kandy is not full proof,\r\n\r\n")));
        // The source goes into the empty document, in the SLS face.
        QCOMPARE(m_main->ActiveForm(), empty);
        QCOMPARE(empty->Caption(), QStringLiteral("New Sinhala Document (Original Text File)"));
        empty->rtfText()->select(0, 1);
        QCOMPARE(
            empty->rtfText()->selFontName().value_or(QString()), QStringLiteral("LKSinhala_NM"));
        // The SLS window opens with its SlsToKandy run armed but not yet run, and the main window
        // stays disabled until that run ends.
        encodings::frmSLS *sls = windows().loadedSls();
        QVERIFY(sls);
        QVERIFY(sls->Timer(encodings::SlsRun::SlsToKandy)->Enabled());
        QVERIFY(!m_main->isEnabled());

        QPointer<encodings::frmSLS> guard(sls);
        QVERIFY(sls->Timer(encodings::SlsRun::SlsToKandy)->fireForTest());
        QVERIFY(!guard || !guard->isVisible());
        QVERIFY(m_main->isEnabled());
        document::frmDocument *result = m_main->ActiveForm();
        // The result is a second document in dUderuVud, captioned as converted, holding
        // convertEditorText of the whole file, CR LF included.
        QVERIFY(result != empty);
        QCOMPARE(result->Caption(), QStringLiteral("New Sinhala Document (Converted Text File)"));
        QCOMPARE(result->rtfText()->text(),
            converted(encodings::Direction::SlsToKandy, QStringLiteral("kmd\r\nl")));
        result->rtfText()->select(0, 1);
        QCOMPARE(result->rtfText()->selFontName().value_or(QString()), QStringLiteral("dUderuVud"));

        // The source is still in its file: the new document settles clean after its load, and
        // closing it untouched asks nothing.
        QTRY_VERIFY(!result->Timer7()->Enabled());
        QCOMPARE(result->ModifiedState(), document::ModifiedState::Clean);
        const qsizetype asked = m_dialogs.messages().size();
        QPointer<document::frmDocument> closing(result);
        QVERIFY(qobject_cast<QMdiSubWindow *>(result->parentWidget())->close());
        // Closing schedules the document's deletion; delivering DeferredDelete events destroys it,
        // so the QPointer clears.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closing);
        QCOMPARE(m_dialogs.messages().size(), asked);
    }

    // Text that arrives whole (pasted, dropped, written by the program) converts at once;
    // typed text converts when the user says it is complete with Done, never at the first key.
    void slsWindowWaitsForItsText_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("pasted") << QStringLiteral("paste");
        QTest::newRow("written by the program") << QStringLiteral("set");
        QTest::newRow("typed, then Done") << QStringLiteral("type");
    }
    void slsWindowWaitsForItsText()
    {
        QFETCH(QString, how);
        start();
        encodings::frmSLS *sls = windows().slsForm();
        sls->show();
        // start arms the DumlorToKandy run's timer.
        sls->start(encodings::SlsRun::DumlorToKandy);
        QVERIFY(sls->Timer(encodings::SlsRun::DumlorToKandy)->fireForTest());
        QVERIFY(sls->waiting());
        // Firing with an empty box leaves the window waiting, with its timer off and Done
        // disabled.
        QVERIFY(!sls->Timer(encodings::SlsRun::DumlorToKandy)->Enabled());
        auto *text2 = sls->findChild<QPlainTextEdit *>(QStringLiteral("Text2"));
        auto *done = sls->findChild<QPushButton *>(QStringLiteral("Command1"));
        QVERIFY(!done->isEnabled());
        QPointer<encodings::frmSLS> guard(sls);
        const QString typed = QStringLiteral("kdl");
        if (how == u"paste") {
            text2->insertPlainText(typed);
        } else if (how == u"set") {
            sls->setText2(typed);
        } else {
            QTest::keyClicks(text2, typed);
            // Queued events run here, so typing alone is shown not to start the conversion.
            QCoreApplication::processEvents();
            QVERIFY(guard && guard->waiting());
            QCOMPARE(text2->toPlainText(), typed);
            QVERIFY(done->isEnabled());
            done->click();
        }
        // QTRY_VERIFY waits, since the conversion may arrive through queued events.
        QTRY_VERIFY(!guard || !guard->isVisible());
        QCOMPARE(m_main->ActiveForm()->rtfText()->text(),
            converted(encodings::Direction::DumlorToKandy, typed));
    }

    void exportWritesTheEngineBytesWithCrLf_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("name");
        QTest::newRow("SLS1134") << 3 << int(encodings::Direction::KandyToSls)
                                 << QStringLiteral("out.data"); // any extension
        QTest::newRow("Dumlor") << 4 << int(encodings::Direction::KandyToDumlor)
                                << QStringLiteral("out.data");
        // An earlier export under a name that leaves no room for a temporary file's beside it:
        // written over in place once the user is told.
        QTest::newRow("Dumlor, the longest name") << 4 << int(encodings::Direction::KandyToDumlor)
                                                  << QString(251, u'n') + QStringLiteral(".txt");
    }
    void exportWritesTheEngineBytesWithCrLf()
    {
        QFETCH(int, index);
        QFETCH(int, direction);
        QFETCH(QString, name);
        start();
        const QString kandy = QStringLiteral("kmd\r\nl w");
        newDocument(kandy, QStringLiteral("dUderuVud"), 12);
        const QString out = m_dir->filePath(name);
        // Only the row with the 255-character name is longer than 200, and for it an earlier file
        // is written first.
        const bool inPlace = name.size() > 200;
        if (inPlace)
            testing::writeAll(out, "an earlier export");
        // The save answer is queued before the menu command asks for the file.
        m_dialogs.answerSave(FileAnswer { out, 1 });
        m_main->mnu_import_SLS_Click(index);
        encodings::frmSLS *sls = windows().loadedSls();
        QVERIFY(sls);
        QPointer<encodings::frmSLS> guard(sls);
        const auto run
            = index == 3 ? encodings::SlsRun::KandyToSls : encodings::SlsRun::KandyToDumlor;
        // The run's timer carries the output path in its Tag.
        QCOMPARE(sls->Timer(run)->Tag(), out);
        QVERIFY(sls->Timer(run)->fireForTest());
        // The expected bytes are convertLines on the same Kandy text plus one final CR LF.
        const QByteArray expected = QByteArray::fromStdString(encodings::convertLines(
                                        encodings::Direction(direction), "kmd\r\nl w"))
            + "\r\n";
        QCOMPARE(testing::readAll(out), expected);
        QVERIFY(!guard || !guard->isVisible());
        // Only the in-place write tells the user anything, with an Information icon.
        QCOMPARE(m_dialogs.messages().size(), inPlace ? 1 : 0);
        if (inPlace) {
            QVERIFY(m_dialogs.messages().at(0).prompt.startsWith(
                out + QStringLiteral("\r\nCannot be saved through a new file beside it")));
            QCOMPARE(m_dialogs.messages().at(0).icon, platform::MsgIcon::Information);
        }
        QVERIFY(m_main->isEnabled());
    }

    void exportThatCannotBeWrittenIsReported()
    {
        start();
        newDocument(QStringLiteral("kmd"), QStringLiteral("dUderuVud"), 12);
        // A path inside a folder that does not exist cannot be written.
        const QString out = m_dir->filePath(QStringLiteral("no such folder/out.txt"));
        m_dialogs.answerSave(FileAnswer { out, 1 });
        m_main->mnu_import_SLS_Click(4);
        encodings::frmSLS *sls = windows().loadedSls();
        QVERIFY(sls->Timer(encodings::SlsRun::KandyToDumlor)->fireForTest());
        // One Critical message names the path, no file is left behind, and the main window comes
        // back.
        QCOMPARE(m_dialogs.messages().size(), 1);
        QVERIFY(m_dialogs.messages().at(0).prompt.startsWith(
            out + QStringLiteral("\r\nCould not be written: ")));
        QCOMPARE(m_dialogs.messages().at(0).icon, platform::MsgIcon::Critical);
        QVERIFY(!QFile::exists(out));
        QVERIFY(m_main->isEnabled());
    }

    void exportToAReadOnlyFileOnlyTellsTheUser()
    {
        start();
        newDocument(QStringLiteral("kmd"), QStringLiteral("dUderuVud"), 12);
        const QString out = m_dir->filePath(QStringLiteral("locked.txt"));
        testing::writeAll(out, "old");
        QVERIFY(QFile::setPermissions(out, QFileDevice::ReadOwner));
        // If the file stays writable after its permissions drop to owner-read, the case cannot
        // apply and is skipped.
        if (QFileInfo(out).isWritable())
            QSKIP("this user may write read-only files");
        m_dialogs.answerSave(FileAnswer { out, 1 });
        m_main->mnu_import_SLS_Click(3);
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages().last().prompt,
            out + QStringLiteral("\r\nIs Read Only ! Please Select Another File To Save !"));
        // The refusal comes before the SLS window loads, and the old content stays.
        QVERIFY(!windows().loadedSls());
        QCOMPARE(testing::readAll(out), QByteArray("old"));
    }

    void consoleLinksTypingUndoesAndSendsTheText()
    {
        start();
        trigger("mnuConsole_1");
        encodings::frmConsole *console = windows().loadedConsole();
        QVERIFY(console);
        // The console opens with its own preset text, selected, so the first key replaces it.
        QCOMPARE(console->Text1()->toPlainText(), QStringLiteral("fu;k ghsma lrkak'"));
        QVERIFY(console->Text1()->textCursor().hasSelection());
        QTest::keyClicks(console->Text1(), QStringLiteral("p"));
        QCOMPARE(console->Text1()->toPlainText(), QStringLiteral("p"));
        QTest::keyClicks(console->Text1(), QStringLiteral("z"));
        // The second key joins with the first into code 83.
        QCOMPARE(console->Text1()->toPlainText(), codes("\x83"));

        // Undo steps back through the join first, then the key: code 83 to "pz" to "p"; redo
        // restores "pz".
        console->action(QStringLiteral("mnuUndo"))->trigger();
        QCOMPARE(console->Text1()->toPlainText(), QStringLiteral("pz"));
        console->action(QStringLiteral("mnuUndo"))->trigger();
        QCOMPARE(console->Text1()->toPlainText(), QStringLiteral("p"));
        console->action(QStringLiteral("mnuRedo"))->trigger();
        QCOMPARE(console->Text1()->toPlainText(), QStringLiteral("pz"));
        // mnuExport and mnuImport are checked one at a time; choosing mnuImport shows the text
        // joined again into code 83.
        console->action(QStringLiteral("mnuExport"))->trigger();
        QVERIFY(console->action(QStringLiteral("mnuExport"))->isChecked());
        QVERIFY(!console->action(QStringLiteral("mnuImport"))->isChecked());
        console->action(QStringLiteral("mnuImport"))->trigger();
        QCOMPARE(console->Text1()->toPlainText(), codes("\x83"));

        // Copy to Document replaces the selection and selects as much as was selected.
        document::frmDocument *doc
            = newDocument(QStringLiteral("abcdef"), QStringLiteral("Arial"), 12);
        doc->rtfText()->select(1, 3);
        // Worked example: in "abcdef" with "bcd" selected, the one code replaces three characters,
        // and the selection from 1 for 3 then covers the code and "ef".
        console->Command3_Click();
        QCOMPARE(
            doc->rtfText()->text(), QStringLiteral("a") + codes("\x83") + QStringLiteral("ef"));
        QCOMPARE(doc->rtfText()->selStart(), 1);
        QCOMPARE(doc->rtfText()->selLength(), 3);

        // Done, answered Yes: a new document in the console's face and size.
        m_dialogs.answerMessage(MsgAnswer::Yes);
        QPointer<encodings::frmConsole> guard(console);
        // After Command1_Click, the result is a new document captioned Wijesekara holding code 83,
        // at size 16 in MenduvakApple, and the console is hidden or deleted.
        console->Command1_Click();
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral("Do you want to open this text as a new document for formatting ?"));
        document::frmDocument *result = m_main->ActiveForm();
        QVERIFY(result != doc);
        QCOMPARE(result->Caption(), QStringLiteral("New Sinhala Document (Wijesekara)"));
        QCOMPARE(result->rtfText()->text(), codes("\x83"));
        // Once Timer7 settles it, the new document is Modified, since its text is in no file.
        QVERIFY(result->Timer7()->fireForTest());
        QCOMPARE(result->ModifiedState(), document::ModifiedState::Modified);
        result->rtfText()->select(0, 1);
        QCOMPARE(
            result->rtfText()->selFontName().value_or(QString()), QStringLiteral("MenduvakApple"));
        QCOMPARE(result->rtfText()->selFontSize().value_or(0), 16.0);
        QVERIFY(!guard || !guard->isVisible());
    }

    void consoleLinksInTheFontOfItsSettings()
    {
        start();
        // The console reads its face and size from these settings when it opens.
        platform::writeSetting(platform::keys::ConsoleFont, QStringLiteral("DL-Manel"));
        platform::writeSetting(platform::keys::ConsoleSize, QStringLiteral("20"));
        trigger("mnuConsole_1");
        encodings::frmConsole *console = windows().loadedConsole();
        QCOMPARE(console->consoleFont(), QStringLiteral("DL-Manel"));
        QCOMPARE(console->consoleSize(), 20.0);
        // Under DL-Manel the console joins "tS" into code DA.
        QTest::keyClicks(console->Text1(), QStringLiteral("tS"));
        QCOMPARE(console->Text1()->toPlainText(), codes("\xDA"));
        // A face from the Font menu is remembered, the size is not touched.
        console->mnuList_Click(0);
        QCOMPARE(
            platform::readSetting(platform::keys::ConsoleFont), QStringLiteral("MenduvakApple"));
        QCOMPARE(platform::readSetting(platform::keys::ConsoleSize), QStringLiteral("20"));
        QCOMPARE(console->Frame1()->title(),
            QStringLiteral("Wijesekara Console (Current Font: MenduvakApple)"));
    }

    void consoleOffersTheDocumentText()
    {
        start();
        newDocument(QStringLiteral("pz"), QStringLiteral("MenduvakApple"), 12);
        m_dialogs.answerMessage(MsgAnswer::Yes); // load the text
        m_dialogs.answerMessage(MsgAnswer::No); // not DL-Manel
        // The document text "pz" is loaded and joined into code 83, and after the No the face
        // stays MenduvakApple.
        trigger("mnuConsole_1");
        encodings::frmConsole *console = windows().loadedConsole();
        QCOMPARE(m_dialogs.messages().at(0).prompt,
            QStringLiteral("Do you want to load the text of this document ?"));
        QCOMPARE(console->Text1()->toPlainText(), codes("\x83"));
        QCOMPARE(console->Frame1()->title(),
            QStringLiteral("Wijesekara Console (Current Font: MenduvakApple)"));
    }

    void consoleTakesALongerSelectionInItsFont()
    {
        start();
        document::frmDocument *doc
            = newDocument(QStringLiteral("xx tSabcd"), QStringLiteral("DL-Manel"), 12);
        // Selects from 3 for 6, "tSabcd", in DL-Manel.
        doc->rtfText()->select(3, 6);
        m_dialogs.answerMessage(MsgAnswer::Yes);
        trigger("mnuConsole_1");
        encodings::frmConsole *console = windows().loadedConsole();
        QCOMPARE(m_dialogs.messages().size(), 1); // no font question
        QCOMPARE(console->consoleFont(), QStringLiteral("DL-Manel"));
        // The console takes the selection's face without asking and joins "tS" into DA, leaving
        // "abcd" as it is.
        QCOMPARE(console->Text1()->toPlainText(), codes("\xDA") + QStringLiteral("abcd"));
    }

    void consoleSavesTextWithCrLf_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("told");
        QTest::newRow("codes") << QStringLiteral("ab") << QByteArray("ab\r\n") << QString();
        // Characters without an 8-bit code go in as "?", and the user hears how many.
        QTest::newRow("no code")
            << QStringLiteral("a\u0D85b\u20B9") << QByteArray("a?b?\r\n")
            << QStringLiteral("2 character(s) have no 8-bit code and were written as \"?\".");
    }

    void consoleSavesTextWithCrLf()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        QFETCH(QString, told);
        start();
        trigger("mnuConsole_1");
        encodings::frmConsole *console = windows().loadedConsole();
        console->Text1()->insertPlainText(typed);
        const QString out = m_dir->filePath(QStringLiteral("console.txt"));
        m_dialogs.answerSave(FileAnswer { out, 1 });
        // Counting from here keeps only the messages the save itself shows.
        const qsizetype before = m_dialogs.messages().size();
        console->action(QStringLiteral("mnuSave"))->trigger();
        // Each line ends in CR LF, the last one included.
        QCOMPARE(testing::readAll(out), written);
        const auto messages = m_dialogs.messages().mid(before);
        // With no uncoded characters no message appears; otherwise exactly one, with an
        // Exclamation icon.
        QCOMPARE(messages.size(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty()) {
            QCOMPARE(messages[0].prompt, told);
            QCOMPARE(messages[0].icon, platform::MsgIcon::Exclamation);
        }
    }

    void fontTablesAddSortAndRemove()
    {
        // The installed faces are fixed for this test: Zeta, alpha, Arial and Arial Black.
        m_services.installedFaces = [] {
            return QStringList { QStringLiteral("Zeta"), QStringLiteral("alpha"),
                QStringLiteral("Arial"), QStringLiteral("Arial Black") };
        };
        start();
        // The Kandy list file holds an empty line between b and a; List2 shows it sorted, with the
        // empty entry first.
        testing::writeAll(data(QStringLiteral("fonts1.db")), "b\r\n\r\na\r\n");
        trigger("fonttable");
        encodings::frmTables *tables = windows().loadedTables();
        QVERIFY(tables);
        QCOMPARE(items(tables->List2()),
            (QStringList { QString(), QStringLiteral("a"), QStringLiteral("b") }));

        tables->Combo1()->setCurrentText(QStringLiteral("Zeta"));
        tables->Command1_Click();
        tables->Combo1()->setCurrentText(QStringLiteral("alpha"));
        tables->Command1_Click();
        // Adding Zeta and alpha rewrites the file sorted without regard to letter case, with every
        // entry, the empty one too, ending in CR LF.
        QCOMPARE(testing::readAll(data(QStringLiteral("fonts1.db"))),
            QByteArray("\r\na\r\nalpha\r\nb\r\nZeta\r\n"));

        // A face the other family claims is refused.
        tables->Combo2()->setCurrentText(QStringLiteral("alpha"));
        // Command2 adds to the list kept in fonts.db; the refusal comes before that file is ever
        // created.
        tables->Command2_Click();
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral("The Font Is Already On The List !"));
        QVERIFY(!QFile::exists(data(QStringLiteral("fonts.db"))));

        // A face name the code page cannot hold is refused and the file stays.
        tables->Combo1()->setCurrentText(QStringLiteral("\u0DC3\u0DD2"));
        tables->Command1_Click();
        QVERIFY(m_dialogs.messages().last().prompt.contains(QStringLiteral("cannot hold")));
        QCOMPARE(testing::readAll(data(QStringLiteral("fonts1.db"))),
            QByteArray("\r\na\r\nalpha\r\nb\r\nZeta\r\n"));

        tables->List2()->selectAll();
        m_dialogs.answerMessage(MsgAnswer::Yes);
        // With all selected and Yes answered, removal leaves fonts1.db present but empty and List2
        // empty.
        tables->Command3_Click();
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral(
                "Are Your Sure You Want To Remove The Selected Font From the Kandy Fonts List !"));
        QVERIFY(QFile::exists(data(QStringLiteral("fonts1.db"))));
        QCOMPARE(testing::readAll(data(QStringLiteral("fonts1.db"))), QByteArray());
        QCOMPARE(tables->List2()->count(), 0);
    }

    void searchAddsWholeNamesToOneList()
    {
        m_services.installedFaces = [] {
            return QStringList { QStringLiteral("Arial Black"), QStringLiteral("Verdana"),
                QStringLiteral("ARIAL") };
        };
        start();
        // The other list starts with Arial Black alone.
        testing::writeAll(data(QStringLiteral("fonts.db")), "Arial Black\r\n");
        trigger("fonttable");
        encodings::frmTables *tables = windows().loadedTables();
        tables->Command6_Click();
        // While the search window is open, both the tables window and the main window are
        // disabled.
        encodings::frmSearch *search = tables->searchWindow();
        QVERIFY(search);
        QVERIFY(!tables->isEnabled());
        QVERIFY(!m_main->isEnabled());
        search->Text1()->setText(QStringLiteral("arial"));
        // "arial" finds the installed names containing it in any letter case, in install order and
        // all selected; Verdana is left out.
        search->Command1_Click();
        QCOMPARE(items(search->List1()),
            (QStringList { QStringLiteral("Arial Black"), QStringLiteral("ARIAL") }));
        QCOMPARE(search->List1()->selectedItems().size(), 2);
        // Adding writes fonts.db sorted, leaves the Kandy list file uncreated and enables both
        // windows again.
        search->Command2_Click();
        // "ARIAL" is part of "Arial Black" but another face: it is added; the listed one is not
        // twice.
        QCOMPARE(testing::readAll(data(QStringLiteral("fonts.db"))),
            QByteArray("ARIAL\r\nArial Black\r\n"));
        // List1 shows the same order as the file.
        QCOMPARE(items(tables->List1()),
            (QStringList { QStringLiteral("ARIAL"), QStringLiteral("Arial Black") }));
        QVERIFY(!QFile::exists(data(QStringLiteral("fonts1.db"))));
        QVERIFY(tables->isEnabled());
        QVERIFY(m_main->isEnabled());
    }

    void chooserAppliesOnlyInstalledFaces()
    {
        m_services.installedFaces = [] {
            return QStringList { QStringLiteral("DUDERUVUD"), QStringLiteral("Arial") };
        };
        start();
        newDocument(QStringLiteral("abc"), QStringLiteral("Arial"), 12);
        trigger("SinhalaFonts");
        encodings::frmFont *chooser = windows().loadedFont();
        QVERIFY(chooser);
        // Both lists hold their faces whether installed or not: MenduvakWeb is listed though only
        // DUDERUVUD and Arial are installed, and Arial is in neither.
        QCOMPARE(items(chooser->List1()),
            (QStringList { QStringLiteral("dUderuVud"), QStringLiteral("MenduvakWeb") }));
        QCOMPARE(items(chooser->List2()),
            (QStringList { QStringLiteral("DL-Manel"), QStringLiteral("MenduvakApple"),
                QStringLiteral("MenduvakType") }));

        chooser->List1()->setCurrentRow(1);
        // MenduvakWeb is not installed, so the user is told, the chooser stays open and Timer 13
        // stays off.
        chooser->applyFrom(chooser->List1());
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral("The Font MenduvakWeb is not installed correctly.\r\n\r\nTry installing "
                           "it manually "
                           "as the [ HELP > Links > Download Fonts ] page shows."));
        QVERIFY(chooser->isVisible());
        QVERIFY(!m_main->Timer(13)->Enabled());

        // Letter case does not matter; the face reaches the document through Timer13.
        chooser->List1()->setCurrentRow(0);
        // dUderuVud matches the installed DUDERUVUD. The chooser hides, and Timer 13 carries the
        // face in its Tag and applies it to the document when it fires.
        chooser->applyFrom(chooser->List1());
        QVERIFY(!chooser->isVisible());
        QCOMPARE(m_main->Timer(13)->Tag(), QStringLiteral("dUderuVud"));
        QVERIFY(m_main->Timer(13)->fireForTest());
        m_main->ActiveForm()->rtfText()->select(0, 3);
        QCOMPARE(m_main->ActiveForm()->rtfText()->selFontName().value_or(QString()),
            QStringLiteral("dUderuVud"));
    }

    void chooserSupplementsGoToTheKandyList()
    {
        m_services.installedFaces = [] {
            return QStringList { QStringLiteral("Arial"), QStringLiteral("Kandy supplement"),
                QStringLiteral("XSUPPLEMENT") };
        };
        start();
        trigger("SinhalaFonts");
        encodings::frmFont *chooser = windows().loadedFont();
        // Both installed names containing "supplement" in some letter case join List1, sorted
        // without regard to case, while Arial does not; the button hides and List2 keeps its three
        // faces.
        chooser->Command1_Click();
        QVERIFY(chooser->Command1()->isHidden());
        QCOMPARE(items(chooser->List1()),
            (QStringList { QStringLiteral("dUderuVud"), QStringLiteral("Kandy supplement"),
                QStringLiteral("MenduvakWeb"), QStringLiteral("XSUPPLEMENT") }));
        QCOMPARE(chooser->List2()->count(), 3);
    }
};

QTEST_MAIN(tst_ConversionWindows)
#include "tst_conversionwindows.moc"
