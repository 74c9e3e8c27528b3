/*
 * Drives the Romakan plug-in's main window, Form1, through Qt Test, and checks it from the outside
 * only. Each test builds a window through start(), which wires in scripted dialog answers
 * (AskingDialogs) and a fake printer (FakePrinting). It then acts through named menu actions,
 * buttons and keys, and checks the input box Text2, the output box Text1, the Saved() state, the
 * messages asked and the files on disk. init() gives every test its own temporary program folder,
 * and the exchange file the host reads back lives inside it. Some tests pass their own engine,
 * clock or quit services so they can step in during a conversion or while a question is up.
 */
#include "platform/dialogs/fakedialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextbox.h"
#include "platform/rtf/rtf.h"
#include "platform/text/qtcodec.h"
#include "platform/timer/formtimer.h"
#include "plugins/romakan/core/documents.h"
#include "plugins/romakan/core/files.h"
#include "plugins/romakan/core/transliterate.h"
#include "plugins/romakan/forms/boxes.h"
#include "plugins/romakan/forms/form1.h"
#include "plugins/romakan/forms/form2.h"
#include "plugins/romakan/forms/form3.h"
#include "plugins/romakan/forms/printing.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <functional>
#include <memory>

using namespace romakan::forms;
using pelapad::platform::FakeDialogPresenter;
using pelapad::platform::FileAnswer;
using pelapad::platform::MsgAnswer;
using pelapad::platform::MsgButtons;
using pelapad::platform::MsgIcon;

namespace {

class FakePrinting : public Printing
{
public:
    // Defaults to Printed, so a test that never sets it sees every print succeed. init() restores
    // this default by assigning a fresh object.
    Result answer = Result::Printed;
    // One entry per print that returned Printed, in call order.
    QStringList printed;
    Result print(QTextDocument &document, QWidget *) override
    {
        // Only a successful print is recorded, so Cancelled and Failed runs leave printed as it
        // was.
        if (answer == Result::Printed)
            printed << romakan::plainTextOf(document);
        return answer;
    }
};

// Scripted answers, with something that happens while a question is up.
class AskingDialogs : public FakeDialogPresenter
{
public:
    // Called with each message request before the scripted answer is returned. A test can act
    // here, for example end the form, while the question is notionally on screen. When empty,
    // nothing extra happens, and init() empties it.
    std::function<void(const pelapad::platform::MessageRequest &)> whileAsked;
    using FakeDialogPresenter::msgBox;
    // Runs the hook first, then lets the base class supply the scripted answer. Whatever the hook
    // did has therefore already happened when the form gets its answer.
    MsgAnswer msgBox(const pelapad::platform::MessageRequest &request) override
    {
        if (whileAsked)
            whileAsked(request);
        return FakeDialogPresenter::msgBox(request);
    }
};

// Keyboard shortcuts only reach a window that is active, so this waits up to kWaitMs for
// activation. A failed QVERIFY returns from this helper only, but the failure is still recorded
// against the running test.
void makeActive(QWidget &window)
{
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, pelapad::testing::kWaitMs));
}

// Reference result for Text1, worked out independently of the form.
QString converted(const QString &romanised)
{
    // The romanised text goes through the platform codec into bytes, because transliterate works
    // on bytes.
    const QByteArray in = pelapad::text::encodeText(romanised);
    // The byte array is wrapped as a string_view with its explicit size, so the conversion sees
    // exactly in.size() bytes.
    const std::string out
        = romakan::transliterate(std::string_view(in.constData(), std::size_t(in.size())));
    // The converted bytes are decoded with the same codec, so the result compares directly with
    // boxText().
    return pelapad::text::decodeBytes(QByteArrayView(out.data(), qsizetype(out.size())));
}

// True only when the file opened and every byte went out. QFile's WriteOnly mode truncates a file
// that already exists.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty one read the
// same here.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test runs each private slot as a test, calling init() before it and cleanup() after it. Slots
// ending in _data supply the rows of the test of the same name.
class TestForm1 : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared by every test and outlives each form built with it. init() clears its scripted
    // answers and its whileAsked hook before each test.
    AskingDialogs m_dialogs;
    // Reset before each test, so an answer scripted by one test never leaks into the next.
    FakePrinting m_printing;

    // The host's exchange file, in the user's data folder.
    QString exchange() const { return m_dir->filePath(QStringLiteral("Plugins/Sinhala.rtf")); }

    // Whatever dialogs and printing the caller put in services are overwritten with the fakes, so
    // no real dialog or printer is ever reached. Any other service the caller set, such as engine,
    // clock or quit, passes through unchanged. Answers to any question the form asks while being
    // built must be scripted before this call.
    std::unique_ptr<Form1> start(const QStringList &args = {}, Form1::Services services = {})
    {
        // Raw pointers to members: the fixture outlives each form, since each form is destroyed at
        // the end of its test.
        services.dialogs = &m_dialogs;
        services.printing = &m_printing;
        auto form = std::make_unique<Form1>(args, services);
        form->show();
        return form;
    }
    // Looks up the action by object name. The result is null when no child has that name, and
    // callers use it directly.
    QAction *action(Form1 &f, const char *name)
    {
        return f.findChild<QAction *>(QLatin1String(name));
    }
    RichTextBox *box(Form1 &f, const char *name)
    {
        return f.findChild<RichTextBox *>(QLatin1String(name));
    }
    // At start-up the whole prompt is selected, so keys typed there would replace it. Moving the
    // caret to the end first makes the keys append to what the box already holds.
    void typeInto(Form1 &f, const QString &keys)
    {
        RichTextBox *text2 = box(f, "Text2");
        text2->setFocus();
        QTextCursor c = text2->textCursor();
        c.movePosition(QTextCursor::End);
        text2->setTextCursor(c);
        QTest::keyClicks(text2, keys);
    }

private Q_SLOTS:
    // Each test gets a new temporary folder set as the program folder, so the exchange file and
    // any saved files stay inside it. The Plugins subfolder must exist before a test can copy a
    // sample exchange file into it.
    void init()
    {
        // Replacing the previous QTemporaryDir destroys it, and by default that removes the folder
        // left by the last test.
        m_dir = std::make_unique<QTemporaryDir>();
        pelapad::platform::setProgramFolderForTesting(m_dir->path());
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Plugins")));
        m_dialogs.clear();
        m_dialogs.whileAsked = nullptr;
        m_printing = FakePrinting();
    }
    // An empty path hands the program folder back to its normal lookup after each test.
    void cleanup() { pelapad::platform::setProgramFolderForTesting(QString()); }

    // Without arguments the form is stand-alone. It shows the prompt and its conversion, counts as
    // saved, asks nothing, and never creates an exchange file.
    void standAloneStartConvertsThePrompt()
    {
        auto f = start();
        // The exact title text is checked because it is user-visible.
        QCOMPARE(f->windowTitle(), QStringLiteral("Romakan Plugin For Pelapad 1.0"));
        const QString prompt
            = QStringLiteral("methana tayip karanna. udhaaharaNaya balanna kontrol ee obanna.");
        QCOMPARE(boxText(box(*f, "Text2")), prompt);
        QCOMPARE(boxText(box(*f, "Text1")), converted(prompt));
        QVERIFY(action(*f, "mnuOpen")->isVisible());
        QVERIFY(!action(*f, "mnuLoadLast")->isVisible());
        QVERIFY(f->Saved());
        // The whole prompt starts selected, so the user's first keystroke replaces it.
        QCOMPARE(boxSelLength(box(*f, "Text2")), prompt.size());
        // No dialog of any kind is opened at a stand-alone start.
        QVERIFY(m_dialogs.calls().isEmpty());
        // A stand-alone start must not create the exchange file.
        QVERIFY(!QFile::exists(exchange()));
    }

    // The token is matched without regard to case, must be the only argument, and must match
    // exactly; "Pelapad_2.0" does not count.
    void pluginModeByToken_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("plugin");
        QTest::newRow("token") << QStringList { QStringLiteral("Pelapad_1.0") } << true;
        QTest::newRow("capitals") << QStringList { QStringLiteral("PELAPAD_1.0") } << true;
        QTest::newRow("lower case") << QStringList { QStringLiteral("pelapad_1.0") } << true;
        QTest::newRow("none") << QStringList {} << false;
        QTest::newRow("other") << QStringList { QStringLiteral("Pelapad_2.0") } << false;
        QTest::newRow("token and more")
            << QStringList { QStringLiteral("Pelapad_1.0"), QStringLiteral("x") } << false;
    }
    // Plug-in mode swaps Open for Load Last Saved in the menus.
    void pluginModeByToken()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, plugin);
        auto f = start(args);
        QCOMPARE(f->pluginMode(), plugin);
        QCOMPARE(action(*f, "mnuOpen")->isVisible(), !plugin);
        QCOMPARE(action(*f, "mnuLoadLast")->isVisible(), plugin);
    }

    // The handed bytes are kept to prove that typing alone leaves the exchange file untouched.
    // Answering Yes loads the file's romanised text into Text2.
    void exchangeRoundTrip()
    {
        QVERIFY(QFile::copy(QStringLiteral(PELAPAD_TEST_DATA "/Sinhala.rtf"), exchange()));
        const QByteArray handed = readAll(exchange());
        m_dialogs.answerMessage(MsgAnswer::Yes);
        auto f = start({ QStringLiteral("Pelapad_1.0") });
        // Exactly one question is asked at this start: whether to load the exchange text.
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages()[0].prompt, QStringLiteral("Load text as Romakan ?"));
        QCOMPARE(m_dialogs.messages()[0].buttons, MsgButtons::YesNo);
        const QString input = QStringLiteral("mama gedhara\r\nyanavaa");
        // The sample file's two lines come back joined by CR LF.
        QCOMPARE(boxText(box(*f, "Text2")), input);
        QCOMPARE(boxText(box(*f, "Text1")), converted(input));
        // A freshly loaded exchange counts as saved.
        QVERIFY(f->Saved());

        // Typing alone hands nothing back.
        typeInto(*f, QStringLiteral(" amma"));
        // Typing marks the window unsaved but writes nothing.
        QVERIFY(!f->Saved());
        QCOMPARE(readAll(exchange()), handed);

        // No file dialog answer is scripted here. In plug-in mode Save writes straight to the
        // exchange file, with the converted text in dumlorwriter at 16 points.
        action(*f, "mnuSave")->trigger();
        QVERIFY(f->Saved());
        QTextDocument back;
        QVERIFY(pelapad::rtf::readDocument(readAll(exchange()), back).ok);
        QCOMPARE(romakan::plainTextOf(back), boxText(box(*f, "Text1")));
        QCOMPARE(back.begin().begin().fragment().charFormat().fontFamilies().toStringList(),
            QStringList { QStringLiteral("dumlorwriter") });
        QCOMPARE(back.begin().begin().fragment().charFormat().fontPointSize(), 16.0);
        // Save also remembers the romanised input that produced the saved output.
        QCOMPARE(f->KeptInput(), input + QStringLiteral(" amma"));

        // Load Last Saved brings the romanised text of that Save back.
        typeInto(*f, QStringLiteral(" thaaththaa"));
        // Load Last Saved drops the later " thaaththaa", restores the input remembered at Save,
        // converts it again and counts as saved.
        action(*f, "mnuLoadLast")->trigger();
        QCOMPARE(boxText(box(*f, "Text2")), input + QStringLiteral(" amma"));
        QCOMPARE(boxText(box(*f, "Text1")), converted(input + QStringLiteral(" amma")));
        QVERIFY(f->Saved());
    }

    // Answering No leaves the start-up prompt in the input instead of the file's text.
    void exchangeAnsweredNoKeepsThePrompt()
    {
        QVERIFY(QFile::copy(QStringLiteral(PELAPAD_TEST_DATA "/Sinhala.rtf"), exchange()));
        m_dialogs.answerMessage(MsgAnswer::No);
        auto f = start({ QStringLiteral("Pelapad_1.0") });
        QVERIFY(boxText(box(*f, "Text2")).startsWith(QStringLiteral("methana tayip")));
    }

    // Save writes a new exchange file in the place of a link put there meanwhile, never through
    // it; a folder with something in it refuses, and the text stays unsaved in the window.
    void saveNeverWritesThroughWhatTookTheExchangeFilesPlace_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("link to a file outside") << false;
        QTest::newRow("folder with a file") << true;
    }
    // Between start and Save the exchange file is removed and its name taken either by a symbolic
    // link to a file elsewhere or by a folder holding a file. In neither case may Save change the
    // outside file.
    void saveNeverWritesThroughWhatTookTheExchangeFilesPlace()
    {
        QFETCH(bool, folder);
        QVERIFY(QFile::copy(QStringLiteral(PELAPAD_TEST_DATA "/Sinhala.rtf"), exchange()));
        m_dialogs.answerMessage(MsgAnswer::Yes);
        auto f = start({ QStringLiteral("Pelapad_1.0") });
        typeInto(*f, QStringLiteral(" amma"));
        QTemporaryDir outside;
        const QString unrelated = outside.filePath(QStringLiteral("unrelated.txt"));
        QVERIFY(writeAll(unrelated, "an unrelated file"));
        // The original exchange file has to go first, so the link or folder can take its name.
        QVERIFY(QFile::remove(exchange()));
        if (folder) {
            QVERIFY(QDir().mkdir(exchange()));
            QVERIFY(writeAll(exchange() + QStringLiteral("/kept.txt"), "the user's"));
        } else {
            QVERIFY(QFile::link(unrelated, exchange()));
        }
        action(*f, "mnuSave")->trigger();
        // This is checked in both cases, before the cases part.
        QCOMPARE(readAll(unrelated), QByteArray("an unrelated file"));
        if (folder) {
            // The folder case counts as a failed save: the form stays unsaved, shows the generic
            // save error, and leaves the folder's file as it was.
            QVERIFY(!f->Saved());
            QCOMPARE(m_dialogs.messages().last().prompt,
                QStringLiteral("an Error has occured while saving the file !"));
            QCOMPARE(readAll(exchange() + QStringLiteral("/kept.txt")), QByteArray("the user's"));
            return;
        }
        // In the link case a new regular file replaces the link and holds the converted text.
        QVERIFY(f->Saved());
        QVERIFY(!QFileInfo(exchange()).isSymLink());
        QTextDocument back;
        QVERIFY(pelapad::rtf::readDocument(readAll(exchange()), back).ok);
        QCOMPARE(romakan::plainTextOf(back), boxText(box(*f, "Text1")));
    }

    // The host merges whatever the exchange file holds: the prompt or the example, which the user
    // neither loaded nor typed, must never reach it, however the window is saved or closed.
    void onlyTheSampleHandsNothingBack_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("prompt, Save") << QStringList { QStringLiteral("mnuSave") };
        QTest::newRow("example, Save")
            << QStringList { QStringLiteral("mnuExample"), QStringLiteral("mnuSave") };
        QTest::newRow("new, Save")
            << QStringList { QStringLiteral("mnuNew"), QStringLiteral("mnuSave") };
        QTest::newRow("example, Done")
            << QStringList { QStringLiteral("mnuExample"), QStringLiteral("Done") };
    }
    // Answering No keeps the prompt in the input. The commands then run in order, and "Done"
    // stands for the Command1 button, which closes the window. After any of them the exchange file
    // must be byte-identical and the form must count as saved.
    void onlyTheSampleHandsNothingBack()
    {
        QFETCH(QStringList, commands);
        QVERIFY(QFile::copy(QStringLiteral(PELAPAD_TEST_DATA "/Sinhala.rtf"), exchange()));
        const QByteArray handed = readAll(exchange());
        m_dialogs.answerMessage(MsgAnswer::No);
        auto f = start({ QStringLiteral("Pelapad_1.0") });
        // std::as_const keeps the range-for loop from detaching the shared QStringList.
        for (const QString &command : std::as_const(commands)) {
            if (command == u"Done")
                f->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            else
                action(*f, command.toLatin1().constData())->trigger();
        }
        QCOMPARE(readAll(exchange()), handed);
        QVERIFY(f->Saved());

        // Typed text is the user's: it goes back.
        if (f->isVisible()) {
            typeInto(*f, QStringLiteral(" ka"));
            action(*f, "mnuSave")->trigger();
            // Once the user has typed, a Save must change the exchange file's bytes.
            QVERIFY(readAll(exchange()) != handed);
        }
    }

    void exchangeMissingOrEmptyAsksNothing_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("missing") << false;
        QTest::newRow("empty") << true;
    }
    // A missing or zero-byte exchange file is treated as nothing to load: no question, prompt
    // kept. The start also neither creates nor deletes the file.
    void exchangeMissingOrEmptyAsksNothing()
    {
        QFETCH(bool, create);
        if (create) {
            // Opening for writing and closing at the end of this scope leaves an empty file.
            QFile f(exchange());
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        auto f = start({ QStringLiteral("Pelapad_1.0") });
        QVERIFY(m_dialogs.calls().isEmpty());
        QVERIFY(boxText(box(*f, "Text2")).startsWith(QStringLiteral("methana tayip")));
        QCOMPARE(QFile::exists(exchange()), create);
    }

    // The truncated sample cannot be read. This is reported once with a critical icon and a prompt
    // that contains the file's path, and the start-up prompt stays in the input.
    void unreadableExchangeIsReported()
    {
        QVERIFY(
            QFile::copy(QStringLiteral(PELAPAD_TEST_DATA "/truncated_exchange.rtf"), exchange()));
        auto f = start({ QStringLiteral("Pelapad_1.0") });
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages()[0].icon, MsgIcon::Critical);
        QVERIFY(m_dialogs.messages()[0].prompt.contains(exchange()));
        QVERIFY(boxText(box(*f, "Text2")).startsWith(QStringLiteral("methana tayip")));
    }

    // After each single key, Text1 must already match a fresh conversion of Text2, and no progress
    // window may appear.
    void typingConvertsLive()
    {
        auto f = start();
        box(*f, "Text2")->clear();
        const QString keys = QStringLiteral("mama\ngedhara yanavaa");
        for (QChar key : keys) {
            // The line break is sent as a Return key press. The caret is already at the end from
            // the previous typeInto call.
            if (key == u'\n')
                QTest::keyClick(box(*f, "Text2"), Qt::Key_Return);
            else
                typeInto(*f, QString(key));
            QCOMPARE(boxText(box(*f, "Text1")), converted(boxText(box(*f, "Text2"))));
            QVERIFY(!f->progressWindow()); // a short conversion never needs it
        }
        // A typed Return reads back from the box as CR LF.
        const QString input = QStringLiteral("mama\r\ngedhara yanavaa");
        QCOMPARE(boxText(box(*f, "Text2")), input);
        QCOMPARE(boxText(box(*f, "Text1")), converted(input));
        // Text5 is expected to hold the conversion of the last line only.
        QCOMPARE(boxText(box(*f, "Text5")), converted(QStringLiteral("gedhara yanavaa")));
        // Typing marks the work unsaved.
        QVERIFY(!f->Saved());
    }

    // Paint events are counted on both viewports. This shows that each conversion still leaves the
    // boxes repainting, and is not stuck with drawing frozen.
    void typedTextIsRepainted()
    {
        auto f = start();
        // The window must be exposed before any paint event can arrive.
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), pelapad::testing::kWaitMs));
        RichTextBox *text2 = box(*f, "Text2");
        struct PaintCounter : QObject
        {
            int paints = 0;
            // Returning false lets every event continue to the viewport; the bool adds 1 for each
            // Paint event.
            bool eventFilter(QObject *, QEvent *e) override
            {
                paints += e->type() == QEvent::Paint;
                return false;
            }
        } input, output;
        text2->viewport()->installEventFilter(&input);
        box(*f, "Text1")->viewport()->installEventFilter(&output);
        // One conversion first: the window must still paint after drawing was frozen and released.
        typeInto(*f, QStringLiteral("m"));
        // QTRY_VERIFY keeps the event loop running until the check passes or its timeout ends, so
        // deferred paints get a chance to arrive.
        QTRY_VERIFY(input.paints > 0);
        QTRY_VERIFY(output.paints > 0);
        // Resetting the counters means the second keystroke must produce its own repaints.
        input.paints = output.paints = 0;
        typeInto(*f, QStringLiteral("a"));
        QTRY_VERIFY(input.paints > 0);
        QTRY_VERIFY(output.paints > 0);
    }

    // Convert Now is disabled while Auto Convert is on. Turning Auto Convert off shows a note and
    // enables Convert Now. Typing then leaves Text1 as it was until Convert Now runs.
    void autoConvertOffWaitsForConvertNow()
    {
        auto f = start();
        QVERIFY(!action(*f, "mnuConvert")->isEnabled());
        action(*f, "mnuAuto")->trigger();
        QVERIFY(!action(*f, "mnuAuto")->isChecked());
        QVERIFY(action(*f, "mnuConvert")->isEnabled());
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral("You have turned off Auto Convert.\r\n\r\nWhen you want to convert your "
                           "text to Sinhala press F2"));
        const QString before = boxText(box(*f, "Text1"));
        typeInto(*f, QStringLiteral(" kaaryaalaya"));
        QCOMPARE(boxText(box(*f, "Text1")), before);
        action(*f, "mnuConvert")->trigger();
        QCOMPARE(boxText(box(*f, "Text1")), converted(boxText(box(*f, "Text2"))));

        // Turning Auto Convert back on disables Convert Now again and shows an information note.
        action(*f, "mnuAuto")->trigger();
        QVERIFY(!action(*f, "mnuConvert")->isEnabled());
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral(
                "You have turned on Auto Convert.\r\n\r\nIf you have trouble turn this off."));
        QCOMPARE(m_dialogs.messages().last().icon, MsgIcon::Information);
    }

    // New asks first. No keeps the typed text, and Yes resets both boxes and the saved state.
    void newAsksAboutUnsavedWork()
    {
        auto f = start();
        typeInto(*f, QStringLiteral(" x"));
        const QString typed = boxText(box(*f, "Text2"));
        m_dialogs.answerMessage(MsgAnswer::No);
        action(*f, "mnuNew")->trigger();
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral("Are you sure you have saved your work ?"));
        QCOMPARE(boxText(box(*f, "Text2")), typed);

        // The answer is scripted before the second trigger, since each New asks again.
        m_dialogs.answerMessage(MsgAnswer::Yes);
        action(*f, "mnuNew")->trigger();
        // New puts back only the prompt's first sentence, which is shorter than the text shown at
        // start-up.
        QCOMPARE(boxText(box(*f, "Text2")), QStringLiteral("methana tayip karanna."));
        QCOMPARE(boxText(box(*f, "Text1")), converted(QStringLiteral("methana tayip karanna.")));
        QVERIFY(f->Saved());
    }

    // The example comes from Text3 and runs to at least 13 CR LF line breaks. Text1 must hold its
    // conversion.
    void exampleLoadsAndConverts()
    {
        auto f = start();
        action(*f, "mnuHelpExample")->trigger();
        QCOMPARE(boxText(box(*f, "Text2")), boxText(box(*f, "Text3")));
        QVERIFY(boxText(box(*f, "Text3")).count(QStringLiteral("\r\n")) >= 13);
        QCOMPARE(boxText(box(*f, "Text1")), converted(boxText(box(*f, "Text3"))));
    }

    void saveStandAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rtf");
        QTest::newRow("RTF in capitals") << QStringLiteral("work.RTF") << true;
        QTest::newRow("rtf") << QStringLiteral("work.rtf") << true;
        QTest::newRow("text") << QStringLiteral("work.txt") << false;
    }
    // The chosen file's extension decides the format, regardless of case. ".rtf" writes RTF in
    // Tahoma at 10 points; any other name writes plain text. A stand-alone Save never touches the
    // exchange file.
    void saveStandAlone()
    {
        QFETCH(QString, name);
        QFETCH(bool, rtf);
        auto f = start();
        setBoxText(box(*f, "Text2"), QStringLiteral("ka\r\nma"));
        QVERIFY(!f->Saved());
        const QString path = m_dir->filePath(name);
        // The Save dialog is scripted to return this path.
        m_dialogs.answerSave(FileAnswer { path, 1 });
        action(*f, "mnuSave")->trigger();
        // The last dialog call must be a file dialog titled "Save".
        QCOMPARE(m_dialogs.calls().last().file().title, QStringLiteral("Save"));
        QVERIFY(f->Saved());
        const QByteArray bytes = readAll(path);
        if (rtf) {
            QTextDocument doc;
            QVERIFY(pelapad::rtf::readDocument(bytes, doc).ok);
            QCOMPARE(romakan::plainTextOf(doc), QStringLiteral("ka\r\nma"));
            QCOMPARE(doc.begin().begin().fragment().charFormat().fontFamilies().toStringList(),
                QStringList { QStringLiteral("Tahoma") });
            QCOMPARE(doc.begin().begin().fragment().charFormat().fontPointSize(), 10.0);
        } else {
            // Plain text ends with a CR LF after the last line: "ka\r\nma" is written as 8 bytes.
            QCOMPARE(bytes, QByteArray("ka\r\nma\r\n"));
        }
        QVERIFY(!QFile::exists(exchange()));

        // A cancelled dialog changes nothing.
        setBoxText(box(*f, "Text2"), QStringLiteral("ga"));
        // No Save answer is scripted for this second Save, so the dialog comes back cancelled and
        // the new text stays unsaved.
        action(*f, "mnuSave")->trigger();
        QVERIFY(!f->Saved());
    }

    // A file that takes no temporary file beside it (a name as long as the system allows) is
    // written over in place, as the editor writes it, once the user is told.
    void saveWritesInPlaceWhereNoFileCanBeMadeBesideIt()
    {
        auto f = start();
        setBoxText(box(*f, "Text2"), QStringLiteral("ka"));
        const QString path = m_dir->filePath(QString(251, u'w') + QStringLiteral(".txt"));
        QFile old(path);
        // The existing "old" content proves the file is overwritten rather than created fresh.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        m_dialogs.answerSave(FileAnswer { path, 1 });
        action(*f, "mnuSave")->trigger();
        QVERIFY(f->Saved());
        QCOMPARE(readAll(path), QByteArray("ka\r\n"));
        const auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].prompt,
            path
                + QStringLiteral("\r\nCannot be saved through a new file beside it (its name is "
                                 "too long to leave room for a temporary one): it is written in "
                                 "place."));
        QCOMPARE(messages[0].icon, MsgIcon::Information);
    }

    // A path inside folders that do not exist cannot be written. The generic error is shown with a
    // critical icon, and the text stays unsaved.
    void failedSaveIsReportedAndNotSaved()
    {
        auto f = start();
        setBoxText(box(*f, "Text2"), QStringLiteral("ka"));
        m_dialogs.answerSave(FileAnswer { m_dir->filePath(QStringLiteral("no/folder/x.txt")), 1 });
        action(*f, "mnuSave")->trigger();
        QVERIFY(!f->Saved());
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral("an Error has occured while saving the file !"));
        QCOMPARE(m_dialogs.messages().last().icon, MsgIcon::Critical);
    }

    // The input holds "<b>" so the HTML export's escaping can be checked. Exports write files but
    // never count as saving.
    void exports()
    {
        auto f = start();
        setBoxText(box(*f, "Text2"), QStringLiteral("Y <b>\r\nka"));
        const QString out = boxText(box(*f, "Text1"));
        QCOMPARE(out, converted(QStringLiteral("Y <b>\r\nka")));
        const QByteArray outBytes = pelapad::text::encodeText(out);

        const QString txt = m_dir->filePath(QStringLiteral("s.txt"));
        m_dialogs.answerSave(FileAnswer { txt, 1 });
        action(*f, "mnuExportSinhala")->trigger();
        // The text export carries three header lines, a blank line and the encoded output, then a
        // final CR LF.
        QCOMPARE(readAll(txt),
            "Below Is the Sinhala Text:\r\nFont Used: Dumlorwriter\r\n\r\n" + outBytes + "\r\n");
        QVERIFY(!f->Saved());

        const QString rtf = m_dir->filePath(QStringLiteral("s.rtf"));
        m_dialogs.answerSave(FileAnswer { rtf, 1 });
        // The same command with a ".rtf" name writes RTF instead, at 20 points.
        action(*f, "mnuExportSinhala")->trigger();
        QTextDocument doc;
        QVERIFY(pelapad::rtf::readDocument(readAll(rtf), doc).ok);
        QCOMPARE(romakan::plainTextOf(doc), out);
        QCOMPARE(doc.begin().begin().fragment().charFormat().fontPointSize(), 20.0);

        const QString html = m_dir->filePath(QStringLiteral("s.html"));
        m_dialogs.answerSave(FileAnswer { html, 1 });
        action(*f, "mnuExportHTML")->trigger();
        const QByteArray page = readAll(html);
        // The page must match htmlPage byte for byte, given the encoded output and the raw
        // romanised input.
        const std::string expected = romakan::htmlPage(outBytes.toStdString(), "Y <b>\r\nka");
        QCOMPARE(page, QByteArray(expected.data(), qsizetype(expected.size())));
        // In the page, the input's markup characters are escaped and each line break gets a <br>.
        QVERIFY(page.contains("Y &lt;b&gt;<br>\r\nka<br><br>"));
        QVERIFY(page.contains("a&amp;~ &lt;b|&gt;"));
        QVERIFY(page.endsWith("</Font><Blockquote></Body></HTML>\r\n"));
        QVERIFY(!f->Saved());
    }

    // A failed HTML export shows the generic save error. A cancelled one shows nothing.
    void htmlExportFailureIsReported()
    {
        auto f = start();
        m_dialogs.answerSave(FileAnswer { m_dir->filePath(QStringLiteral("none/x.html")), 1 });
        action(*f, "mnuExportHTML")->trigger();
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral("an Error has occured while saving the file !"));
        m_dialogs.clear();
        // The earlier answer has been used up, so this dialog comes back cancelled.
        action(*f, "mnuExportHTML")->trigger(); // cancelled: silent
        QVERIFY(m_dialogs.messages().isEmpty());
    }

    // Open loads the romanised text of an RTF file into Text2, converts it and counts as saved. A
    // file that cannot be read leaves the input unchanged.
    void openReadsRtfOrText()
    {
        auto f = start();
        m_dialogs.answerOpen(FileAnswer { QStringLiteral(PELAPAD_TEST_DATA "/Sinhala.rtf"), 1 });
        action(*f, "mnuOpen")->trigger();
        // The last dialog call must be a file dialog titled "Open".
        QCOMPARE(m_dialogs.calls().last().file().title, QStringLiteral("Open"));
        QCOMPARE(boxText(box(*f, "Text2")), QStringLiteral("mama gedhara\r\nyanavaa"));
        QCOMPARE(boxText(box(*f, "Text1")), converted(QStringLiteral("mama gedhara\r\nyanavaa")));
        QVERIFY(f->Saved());

        // A file that cannot be read leaves everything as it was.
        m_dialogs.answerOpen(
            FileAnswer { QStringLiteral(PELAPAD_TEST_DATA "/truncated_exchange.rtf"), 1 });
        action(*f, "mnuOpen")->trigger();
        QCOMPARE(boxText(box(*f, "Text2")), QStringLiteral("mama gedhara\r\nyanavaa"));
    }

    // Edit commands act on whichever box has the focus, and an edit to the input reconverts the
    // output.
    void editCommands()
    {
        auto f = start();
        RichTextBox *text2 = box(*f, "Text2");
        setBoxText(text2, QStringLiteral("mama gedhara"));
        // Selecting 5 characters from position 0 takes "mama " out of "mama gedhara".
        setBoxSelection(text2, 0, 5);
        action(*f, "mnuCut")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("mama "));
        QCOMPARE(boxText(text2), QStringLiteral("gedhara"));
        QCOMPARE(boxText(box(*f, "Text1")), converted(QStringLiteral("gedhara")));

        // Position 7 is the end of "gedhara", so the paste appends and gives "gedharamama ".
        setBoxSelection(text2, 7, 0);
        action(*f, "mnuPaste")->trigger();
        QCOMPARE(boxText(text2), QStringLiteral("gedharamama "));
        QCOMPARE(boxText(box(*f, "Text1")), converted(QStringLiteral("gedharamama ")));

        RichTextBox *text1 = box(*f, "Text1");
        text1->setFocus();
        // The edit actions follow the focus, so the test waits until Text1 has it before selecting
        // and copying.
        QVERIFY(QTest::qWaitFor([&] { return text1->hasFocus(); }, pelapad::testing::kWaitMs));
        action(*f, "mnuSelectAll")->trigger();
        QCOMPARE(boxSelLength(text1), boxText(text1).size());
        action(*f, "mnuCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), boxText(text1));
    }

    // The printed document is a title line, a blank line, the output, another blank line, then the
    // input. A cancelled print says nothing, and a failed one shows one "Printer Error" message.
    void printing()
    {
        auto f = start();
        setBoxText(box(*f, "Text2"), QStringLiteral("ka"));
        action(*f, "mnuPrint")->trigger();
        QCOMPARE(m_printing.printed,
            QStringList { QStringLiteral("Romakan Document\r\n\r\n")
                + converted(QStringLiteral("ka")) + QStringLiteral("\r\n\r\nka") });
        m_printing.answer = Printing::Result::Cancelled;
        action(*f, "mnuPrint")->trigger();
        // The stand-alone start asked nothing, so after a cancelled print the message list is
        // still empty.
        QVERIFY(m_dialogs.messages().isEmpty());
        m_printing.answer = Printing::Result::Failed;
        action(*f, "mnuPrint")->trigger();
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCOMPARE(m_dialogs.messages()[0].title, QStringLiteral("Printer Error"));
        QCOMPARE(m_dialogs.messages()[0].prompt,
            QStringLiteral("Make sure that you have a printer installed.  If a printer is "
                           "installed, go into your "
                           "printer properties look under the Setup tab, and make sure the ICM "
                           "checkbox is checked "
                           "and try printing again."));
    }

    // Command5 opens the Insert Special Character palette. Each palette button rewrites the end of
    // the input, reconverts it when Auto Convert is on, and leaves the caret at the end:
    // "kaNdhaea" has 8 characters.
    void paletteAppendsAndConverts()
    {
        auto f = start();
        setBoxText(box(*f, "Text2"), QStringLiteral("kan"));
        f->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
        Form3 *palette = f->palette();
        QVERIFY(palette && palette->isVisible());
        QCOMPARE(palette->windowTitle(), QStringLiteral("Insert Special Character"));
        QCOMPARE(palette->findChild<QPushButton *>(QStringLiteral("Command1"))->text(),
            QStringLiteral("&&"));
        palette->findChild<QPushButton *>(QStringLiteral("Command6"))->click();
        // Command6 turns the trailing "n" of "kan" into "Ndh".
        QCOMPARE(boxText(box(*f, "Text2")), QStringLiteral("kaNdh"));
        palette->findChild<QPushButton *>(QStringLiteral("Command14"))->click();
        QCOMPARE(boxText(box(*f, "Text2")), QStringLiteral("kaNdhaea"));
        QCOMPARE(boxText(box(*f, "Text1")), converted(QStringLiteral("kaNdhaea")));
        QCOMPARE(boxSelStart(box(*f, "Text2")), 8);

        // Whatever the input holds before its last two characters stays as it is.
        const QString foreign = QStringLiteral("\u0DB8ka");
        // Only the last two characters of the input are rewritten; the leading character stays as
        // it is.
        setBoxText(box(*f, "Text2"), foreign);
        palette->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QCOMPARE(boxText(box(*f, "Text2")), QStringLiteral("\u0DB8kAn"));

        // With Auto Convert off a press waits for Convert Now.
        setBoxText(box(*f, "Text2"), QStringLiteral("kaNdhaea"));
        // Turning Auto Convert off here also shows its note. The press after it changes the input
        // but leaves Text1 at the old conversion.
        action(*f, "mnuAuto")->trigger();
        palette->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QCOMPARE(boxText(box(*f, "Text2")), QStringLiteral("kaNdhaeAn"));
        QCOMPARE(boxText(box(*f, "Text1")), converted(QStringLiteral("kaNdhaea")));

        // Pointing at a button gives it the focus.
        QPushButton *command4 = palette->findChild<QPushButton *>(QStringLiteral("Command4"));
        palette->activateWindow();
        QEvent enter(QEvent::Enter);
        // An Enter event is sent directly, rather than moving the real mouse, to make the palette
        // give Command4 the focus.
        QCoreApplication::sendEvent(command4, &enter);
        QVERIFY(QTest::qWaitFor([&] { return command4->hasFocus(); }, pelapad::testing::kWaitMs));

        // Escape closes the palette, which stays alive and can be shown again.
        QTest::keyClick(
            palette->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::Key_Escape);
        QVERIFY(!palette->isVisible());

        // Opening the palette again puts both carets at the end.
        setBoxSelection(box(*f, "Text2"), 0, 0);
        setBoxSelection(box(*f, "Text1"), 0, 0);
        // Insert Special Character shows the same palette again and moves both carets to the end
        // of their text.
        action(*f, "mnuInsertChar")->trigger();
        QVERIFY(palette->isVisible());
        QCOMPARE(boxSelStart(box(*f, "Text2")), boxText(box(*f, "Text2")).size());
        QCOMPARE(boxSelStart(box(*f, "Text1")), boxText(box(*f, "Text1")).size());
    }

    // Closing unsaved work asks whether to save. Cancel keeps the window open. Yes followed by a
    // Save dialog that comes back cancelled also keeps it open. No closes it.
    void closingAsksAboutUnsavedText()
    {
        auto f = start();
        typeInto(*f, QStringLiteral(" ka"));
        m_dialogs.answerMessage(MsgAnswer::Cancel);
        f->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QVERIFY(f->isVisible());
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral("Do you want to save the converted text ?"));

        // Yes, then the Save dialog is cancelled: still open.
        m_dialogs.answerMessage(MsgAnswer::Yes);
        // No Save answer is scripted, so the Save dialog behind this Yes comes back cancelled.
        action(*f, "mnuExit")->trigger();
        QVERIFY(f->isVisible());

        m_dialogs.answerMessage(MsgAnswer::No);
        action(*f, "mnuExit")->trigger();
        QVERIFY(!f->isVisible());
    }

    // The host's Unload and Done end the plug-in to take its result back: typing not saved
    // yet goes into the exchange file first, without a question nobody would see answered;
    // only the prompt or the example still hands nothing back.
    void endedByTheHostHandsTheTypingBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saveFirst");
        QTest::addColumn<bool>("duringConversion");
        QTest::newRow("typed, not saved") << QStringLiteral(" amma") << false << false;
        QTest::newRow("typed and saved") << QStringLiteral(" amma") << true << false;
        QTest::newRow("typed, ended while it converts") << QStringLiteral(" amma") << false << true;
        QTest::newRow("only the prompt") << QString() << false << false;
    }
    // The host's end request writes any typed input to the exchange file without asking, and
    // closes the window. One row ends the form from inside the engine while a conversion runs. The
    // form must stay visible until that conversion is done, then close with a complete result.
    void endedByTheHostHandsTheTypingBack()
    {
        QFETCH(QString, typed);
        QFETCH(bool, saveFirst);
        QFETCH(bool, duringConversion);
        QVERIFY(QFile::copy(QStringLiteral(PELAPAD_TEST_DATA "/Sinhala.rtf"), exchange()));
        const QByteArray handed = readAll(exchange());
        Form1 *form = nullptr;
        bool endedDuring = false;
        bool stayedForTheConversion = false;
        Form1::Services services;
        // This engine stands in for the conversion. form stays null until the test sets it, so
        // conversions during start-up and the first typing never end the form. endedDuring makes
        // it end the form at most once.
        services.engine = [&](std::string_view text, const romakan::Progress &) {
            if (form && duringConversion && !endedDuring) {
                endedDuring = true;
                form->endRequested();
                stayedForTheConversion = form->isVisible();
            }
            return romakan::transliterate(text);
        };
        // The load question is the one message expected in this test.
        m_dialogs.answerMessage(MsgAnswer::No); // the prompt stays in the input
        auto f = start({ QStringLiteral("Pelapad_1.0") }, services);
        typeInto(*f, typed);
        if (saveFirst)
            action(*f, "mnuSave")->trigger();
        // Set only now, so the next conversion, the one caused by "k", is the one that ends the
        // form.
        form = f.get();
        if (duringConversion)
            typeInto(*f, QStringLiteral("k"));
        else
            f->endRequested();
        // Closing may wait until the conversion returns, so the check polls.
        QTRY_VERIFY(!f->isVisible());
        QCOMPARE(stayedForTheConversion, duringConversion);
        QCOMPARE(m_dialogs.messages().size(), 1); // only "Load text as Romakan ?"
        // With nothing typed, only the prompt is in the input, so the exchange file must keep the
        // bytes it was handed.
        if (typed.isEmpty()) {
            QCOMPARE(readAll(exchange()), handed);
            return;
        }
        QTextDocument back;
        QVERIFY(pelapad::rtf::readDocument(readAll(exchange()), back).ok);
        QCOMPARE(romakan::plainTextOf(back), boxText(box(*f, "Text1")));
        QCOMPARE(boxText(box(*f, "Text1")), converted(boxText(box(*f, "Text2"))));
        // In the conversion row, the "k" typed during the end request must also be in the input
        // that was handed over.
        const QString input = typed + (duringConversion ? QStringLiteral("k") : QString());
        QVERIFY(boxText(box(*f, "Text2")).endsWith(input));
    }

    // The host ends the plug-in while its own close asks whether to save: the typing is handed
    // over and the program goes at once, whatever the question is then given; a close the user
    // alone answers stays as before.
    void endedByTheHostWhileItsCloseAsks_data()
    {
        QTest::addColumn<bool>("hostEnds");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("the host ends it, the question cancelled") << true << MsgAnswer::Cancel;
        QTest::newRow("the host ends it, the question answered No") << true << MsgAnswer::No;
        QTest::newRow("the user cancels") << false << MsgAnswer::Cancel;
    }
    // The whileAsked hook ends the form while its own save question is up. Whatever that question
    // is then given, the typing goes to the exchange file and quit runs exactly once. When only
    // the user cancels, the window stays open, quit never runs and the exchange is left untouched.
    void endedByTheHostWhileItsCloseAsks()
    {
        QFETCH(bool, hostEnds);
        QFETCH(MsgAnswer, answer);
        QVERIFY(QFile::copy(QStringLiteral(PELAPAD_TEST_DATA "/Sinhala.rtf"), exchange()));
        const QByteArray handed = readAll(exchange());
        int quits = 0;
        Form1::Services services;
        // quit is counted rather than run, so the test process keeps going.
        services.quit = [&quits] { ++quits; };
        m_dialogs.answerMessage(MsgAnswer::No); // the prompt stays in the input
        auto f = start({ QStringLiteral("Pelapad_1.0") }, services);
        typeInto(*f, QStringLiteral(" amma"));
        Form1 *form = f.get();
        m_dialogs.whileAsked = [form, hostEnds](const pelapad::platform::MessageRequest &asked) {
            if (hostEnds && asked.prompt == u"Do you want to save the converted text ?")
                form->endRequested();
        };
        m_dialogs.answerMessage(answer);
        action(*f, "mnuExit")->trigger();
        // Two messages are expected: the load question at start and the save question on exit.
        QCOMPARE(m_dialogs.messages().size(), 2);
        QCOMPARE(quits, hostEnds ? 1 : 0);
        QCOMPARE(f->isVisible(), !hostEnds);
        if (!hostEnds) {
            QCOMPARE(readAll(exchange()), handed);
            return;
        }
        QTextDocument back;
        QVERIFY(pelapad::rtf::readDocument(readAll(exchange()), back).ok);
        QCOMPARE(romakan::plainTextOf(back), boxText(box(*f, "Text1")));
        QVERIFY(boxText(box(*f, "Text2")).endsWith(u" amma"));
    }

    // Closing work that counts as saved asks nothing and closes at once.
    void closingSavedTextAsksNothing()
    {
        auto f = start();
        f->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QVERIFY(!f->isVisible());
        QVERIFY(m_dialogs.messages().isEmpty());
    }

    // A fake clock moves 40 per progress step. At step 60 it has reached 61 × 40 = 2440, and the
    // form's timer is fired by hand, so the progress window has to be up, titled and past 50.
    // After the conversion the window must be gone and the output complete.
    void longConversionShowsProgress()
    {
        Form1 *form = nullptr;
        bool shownDuring = false;
        qint64 now = 0;
        int runs = 0;
        Form1::Services services;
        services.clock = [&] { return now; };
        services.engine = [&](std::string_view text, const romakan::Progress &progress) {
            ++runs;
            // form is still null during start-up, so the start-up conversion runs fast without
            // touching the clock.
            if (form) { // a slow conversion
                for (int p = 0; p <= 100; ++p) {
                    now += 40;
                    // A false answer from progress ends the conversion early with an empty result.
                    if (!progress(p))
                        return std::string();
                    if (p == 60) {
                        // Firing Timer1 by hand makes the test independent of real time.
                        form->findChild<pelapad::platform::FormTimer *>(QStringLiteral("Timer1"))
                            ->fireForTest();
                        Form2 *progressWindow = form->progressWindow();
                        shownDuring = progressWindow && progressWindow->isVisible()
                            && progressWindow->Label1->text() == QStringLiteral("Please Wait ....")
                            && progressWindow->windowTitle() == QStringLiteral("Loading ....")
                            && progressWindow->ProgressBar1->value() > 50;
                    }
                }
            }
            return romakan::transliterate(text);
        };
        auto f = start({}, services);
        form = f.get();
        typeInto(*f, QStringLiteral("k"));
        QVERIFY(shownDuring);
        QVERIFY(!f->progressWindow());
        QCOMPARE(boxText(box(*f, "Text1")), converted(boxText(box(*f, "Text2"))));
    }

    // A click in a word of the input selects the matching part of the output. The expected output
    // selection is start 4, length 1. A caret in the last word moves the output caret to its end.
    void clickInInputSelectsTheOutputWord()
    {
        auto f = start();
        setBoxText(box(*f, "Text2"), QStringLiteral("mama\r\ngedhara yanavaa amma"));
        RichTextBox *text2 = box(*f, "Text2");
        RichTextBox *text1 = box(*f, "Text1");
        setBoxSelection(text2, 8, 0); // in "gedhara"
        QTest::mouseClick(text2->viewport(), Qt::LeftButton, {}, text2->cursorRect().center());
        QCOMPARE(boxSelStart(text1), 4);
        QCOMPARE(boxSelLength(text1), 1);
        setBoxSelection(text2, 24, 0); // in the last word
        // The click handler is called directly this time, with the caret already placed.
        f->Text2_Click();
        QCOMPARE(boxSelStart(text1), boxText(text1).size());
    }

    // The window must be active for shortcuts to reach the menus. Ctrl+E loads the example, F3
    // turns Auto Convert off and shows its note, and F1 shows About.
    void shortcutsReachTheMenus()
    {
        auto f = start();
        makeActive(*f);
        RichTextBox *text2 = box(*f, "Text2");
        text2->setFocus();
        QTest::keyClick(text2, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(boxText(text2), boxText(box(*f, "Text3")));
        QTest::keyClick(text2, Qt::Key_F3);
        QVERIFY(!action(*f, "mnuAuto")->isChecked());
        QTest::keyClick(text2, Qt::Key_F1);
        QCOMPARE(m_dialogs.messages().size(), 2); // the Auto Convert note, then About
    }

    // The two lists always have the same length and keep the same current row, whichever one is
    // changed.
    void listsFollowEachOther()
    {
        auto f = start();
        auto *list1 = f->findChild<QListWidget *>(QStringLiteral("List1"));
        auto *list2 = f->findChild<QListWidget *>(QStringLiteral("List2"));
        QCOMPARE(list1->count(), list2->count());
        list1->setCurrentRow(3);
        QCOMPARE(list2->currentRow(), 3);
        list2->setCurrentRow(5);
        QCOMPARE(list1->currentRow(), 5);
    }

    // About shows a fixed information message.
    void about()
    {
        auto f = start();
        action(*f, "mnuAbout")->trigger();
        QCOMPARE(m_dialogs.messages().last().prompt,
            QStringLiteral(
                "Romakan is a lightweight software that converts the Romakan that we use\r\n"
                "on chat rooms, to Sinhala.\r\n\r\n"
                "It uses information on how a spesific sound resembles a character, when "
                "converting."));
        QCOMPARE(m_dialogs.messages().last().icon, MsgIcon::Information);
    }
};

// Builds the application object and runs every test slot in the order they are declared.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
