/*
 * Qt Test cases that drive the Tembar find-and-replace window through its named child controls,
 * using real key and mouse input. The Plugin fixture copies a test RTF file into a temporary
 * folder as the exchange file and builds the window on it. A FakeDialogPresenter stands in for
 * every message, colour and font dialog: it records each request and returns answers scripted
 * beforehand. Each case other than the layout check first calls Form_Load, which reads the
 * exchange file. It then types and clicks, and compares selections, text, formats, recorded
 * dialogs and the bytes Done leaves at the exchange path.
 */
#include "platform/dialogs/fakedialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextbox.h"
#include "platform/rtf/rtf.h"
#include "platform/windows/tests/clippedtexts.h"
#include "plugins/tembar/forms/frmfindrep.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using pelapad::platform::FakeDialogPresenter;
using pelapad::platform::MessageRequest;
using pelapad::platform::MsgButtons;
using pelapad::platform::MsgIcon;
using pelapad::richtext::RichTextBox;

namespace {

// The seven pattern-matching check boxes that follow ChkFindUsePatt; the cases walk them together
// to check their enabled and checked states.
const QStringList matchBoxes { u"ChkFindMaFont"_s, u"ChkFindMaFontSize"_s, u"ChkFindMaCol"_s,
    u"ChkFindMaFontBold"_s, u"ChkFindMaFontItal"_s, u"ChkFindMaFontUnd"_s,
    u"ChkFindMaFontStritr"_s };
// The seven replace-pattern check boxes, which the OpRepSelPat and OpRepAllPat radio buttons
// switch on and off as a group.
const QStringList replaceBoxes { u"ChkRepFont"_s, u"ChkRepFontSize"_s, u"ChkRepCol"_s,
    u"ChkRepFontBold"_s, u"ChkRepFontItal"_s, u"ChkRepFontUnd"_s, u"ChkRepFontStritr"_s };

// An unreadable or missing file gives an empty array, so comparing against a "before" snapshot
// also catches a file that was deleted or created.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte was written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The exact request the window makes for an informational box: OK only, first button as default,
// and the window's title. Cases compare whole MessageRequest values built from it.
MessageRequest info(const QString &text)
{
    return { text, MsgButtons::OKOnly, MsgIcon::Information, pelapad::platform::MsgDefault::Button1,
        u"Tembar for Pelapad"_s };
}

// Same as info but with the exclamation icon, as used for "not found" and failure messages.
MessageRequest exclamation(const QString &text)
{
    MessageRequest m = info(text);
    m.icon = MsgIcon::Exclamation;
    return m;
}

// A plug-in folder holding a copy of a fixture as the exchange file, and the window on it.
struct Plugin
{
    // The folder and everything in it are deleted when the Plugin goes out of scope. Cases can
    // also delete it early to make saving fail.
    QTemporaryDir dir;
    QString path;
    FakeDialogPresenter dialogs;
    std::unique_ptr<tembar::frmFindRep> window;

    // An empty fixture leaves nothing at path, which is the no-exchange-file case. The window is
    // built after the copy so it receives the final path; Form_Load is left to each case.
    explicit Plugin(const QString &fixture = {})
    {
        path = dir.filePath(u"Sinhala.rtf"_s);
        if (!fixture.isEmpty())
            QFile::copy(QStringLiteral(PELAPAD_TEST_DATA) + u'/' + fixture, path);
        window = std::make_unique<tembar::frmFindRep>(dialogs, path);
    }

    // Finds a child by object name and type. When none exists, qFatal aborts the whole run, so a
    // renamed control cannot slip through as a null pointer.
    template <typename T = QWidget> T *get(const QString &name) const
    {
        T *w = window->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    RichTextBox *box(const QString &name) const { return get<RichTextBox>(name); }
    // A real left-button click, so the button's clicked signal and slots run as they do for a
    // user.
    void click(const QString &name) const
    {
        QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton);
    }
    // Key-by-key input, so the find box's text-change handling runs on each character as it does
    // when typing.
    void typeFind(const QString &text) const { QTest::keyClicks(box(u"RTBFind"_s), text); }
    void typeReplace(const QString &text) const { QTest::keyClicks(box(u"RTBRep"_s), text); }
    // Start and length of the main document box's selection, as selStart and selLength report
    // them.
    QPair<int, int> docSelection() const
    {
        return { box(u"RTB"_s)->selStart(), box(u"RTB"_s)->selLength() };
    }
};

} // namespace

class TstFrmFindRep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The design's places meet the desktop's fonts: every caption whole, no check box over
    // another or under its group's title, both pattern groups shown.
    void everyCaptionIsWhole()
    {
        // These options are set before show(), so clippedTexts measures the layout with the
        // pattern groups present.
        Plugin p;
        p.get<QCheckBox>(u"ChkFindUsePatt"_s)->setChecked(true);
        p.get<QRadioButton>(u"OpRepSelPat"_s)->setChecked(true);
        p.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        const QStringList clipped = pelapad::testing::clippedTexts(p.window.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u"; "_s)));
    }
    void noExchangeFileEndsSilently()
    {
        Plugin p;
        // With no exchange file, Form_Load returns false, shows no dialog and does not create the
        // file.
        QVERIFY(!p.window->Form_Load());
        QVERIFY(p.dialogs.calls().isEmpty());
        QVERIFY(!QFile::exists(p.path));
    }

    void startUpStates()
    {
        Plugin p(u"aaaa.rtf"_s);
        QVERIFY(p.window->Form_Load());
        QVERIFY(p.dialogs.calls().isEmpty());
        QCOMPARE(p.box(u"RTB"_s)->toPlainText(), u"aaaa"_s);
        QCOMPARE(p.window->windowTitle(), u"Tembar for Pelapad"_s);
        // With an empty find box, all three command buttons start disabled.
        for (const QString &b : { u"CmdFindNext"_s, u"CmdReplace"_s, u"CmdRepAll"_s })
            QVERIFY2(!p.get(b)->isEnabled(), qPrintable(b));
        QVERIFY(!p.get(u"FramePatOpt"_s)->isEnabled());
        QVERIFY(!p.get(u"FrameRepPatOp"_s)->isEnabled());
        // Every match and replace box starts both disabled and unchecked, and Replace All Patterns
        // is the default option.
        for (const QString &b : matchBoxes + replaceBoxes) {
            QVERIFY2(!p.get(b)->isEnabled(), qPrintable(b));
            QVERIFY2(!p.get<QCheckBox>(b)->isChecked(), qPrintable(b));
        }
        QVERIFY(p.get<QRadioButton>(u"OpRepAllPat"_s)->isChecked());
        QVERIFY(!p.get<QRadioButton>(u"OpRepSelPat"_s)->isChecked());
    }

    void patternMatchingChecksAllSevenEveryTime()
    {
        Plugin p(u"aaaa.rtf"_s);
        QVERIFY(p.window->Form_Load());
        p.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get(), pelapad::testing::kWaitMs));
        auto *use = p.get<QCheckBox>(u"ChkFindUsePatt"_s);
        // Turning on pattern use checks and enables all seven match boxes.
        use->click();
        for (const QString &b : matchBoxes) {
            QVERIFY(p.get<QCheckBox>(b)->isChecked());
            QVERIFY(p.get(b)->isEnabled());
        }
        // After one box is unchecked and pattern use is turned off, the boxes keep their states
        // but are disabled. Turning pattern use on again re-checks all seven.
        p.get<QCheckBox>(u"ChkFindMaCol"_s)->click();
        use->click();
        for (const QString &b : matchBoxes)
            QVERIFY(!p.get(b)->isEnabled());
        QVERIFY(!p.get<QCheckBox>(u"ChkFindMaCol"_s)->isChecked());
        QVERIFY(p.get<QCheckBox>(u"ChkFindMaFont"_s)->isChecked());
        use->click();
        for (const QString &b : matchBoxes)
            QVERIFY(p.get<QCheckBox>(b)->isChecked());

        // Choosing the selected-patterns option checks and enables every replace box. Going back
        // to all patterns disables them but leaves them checked.
        p.get<QRadioButton>(u"OpRepSelPat"_s)->click();
        QVERIFY(!p.get<QRadioButton>(u"OpRepAllPat"_s)->isChecked());
        for (const QString &b : replaceBoxes) {
            QVERIFY(p.get<QCheckBox>(b)->isChecked());
            QVERIFY(p.get(b)->isEnabled());
        }
        p.get<QRadioButton>(u"OpRepAllPat"_s)->click();
        for (const QString &b : replaceBoxes) {
            QVERIFY(p.get<QCheckBox>(b)->isChecked());
            QVERIFY(!p.get(b)->isEnabled());
        }
    }

    void typingInTheFindBoxSetsTheButtons()
    {
        Plugin p(u"aaaa.rtf"_s);
        QVERIFY(p.window->Form_Load());
        // One character enables Find Next and Replace All. Replace stays off until a hit has been
        // found.
        p.typeFind(u"a"_s);
        QVERIFY(p.get(u"CmdFindNext"_s)->isEnabled());
        QVERIFY(p.get(u"CmdRepAll"_s)->isEnabled());
        QVERIFY(!p.get(u"CmdReplace"_s)->isEnabled());
        // Deleting back to an empty find box disables all three buttons again.
        QTest::keyClick(p.box(u"RTBFind"_s), Qt::Key_Backspace);
        for (const QString &b : { u"CmdFindNext"_s, u"CmdReplace"_s, u"CmdRepAll"_s })
            QVERIFY(!p.get(b)->isEnabled());
    }

    void findNextThroughTheWindow()
    {
        Plugin p(u"aaaa.rtf"_s);
        QVERIFY(p.window->Form_Load());
        // "aa" in "aaaa" gives the overlapping hits 0, 1 and 2, so each search resumes one
        // character after the previous hit's start. After each hit the find box holds its own
        // character 1..2 selected.
        p.typeFind(u"aa"_s);
        for (int start : { 0, 1, 2 }) {
            p.click(u"CmdFindNext"_s);
            QCOMPARE(p.docSelection(), qMakePair(start, 2));
            QVERIFY(p.get(u"CmdReplace"_s)->isEnabled());
            const QTextCursor f = p.box(u"RTBFind"_s)->textCursor();
            QCOMPARE(qMakePair(f.selectionStart(), f.selectionEnd()), qMakePair(1, 2));
        }
        QVERIFY(p.dialogs.calls().isEmpty());
        // With no hits left, an exclamation message appears, the selection collapses to (0, 0) and
        // Replace turns off. The next Find Next starts again from the beginning.
        p.click(u"CmdFindNext"_s);
        QCOMPARE(p.dialogs.messages(),
            QList<MessageRequest> {
                exclamation(u"Search has Finished !\r\n\r\nSearch Text is not Found."_s) });
        QCOMPARE(p.docSelection(), qMakePair(0, 0));
        QVERIFY(!p.get(u"CmdReplace"_s)->isEnabled());
        p.click(u"CmdFindNext"_s);
        QCOMPARE(p.docSelection(), qMakePair(0, 2));
    }

    void matchCaseAndWholeWordFromTheWindow()
    {
        Plugin p(u"cats.rtf"_s);
        QVERIFY(p.window->Form_Load());
        // Both options are on before typing, and the two hits checked are at 4 and 15.
        p.get<QCheckBox>(u"ChkFindMaCase"_s)->click();
        p.get<QCheckBox>(u"ChkFindWolWor"_s)->click();
        p.typeFind(u"cat"_s);
        p.click(u"CmdFindNext"_s);
        QCOMPARE(p.docSelection(), qMakePair(4, 3));
        p.click(u"CmdFindNext"_s);
        QCOMPARE(p.docSelection(), qMakePair(15, 3));
    }

    void replaceSelectedPatternsFromTheWindow()
    {
        Plugin p(u"italic_ab.rtf"_s);
        QVERIFY(p.window->Form_Load());
        p.typeFind(u"ab"_s);
        p.typeReplace(u"xyz"_s);
        RichTextBox *rep = p.box(u"RTBRep"_s);
        // The whole replacement text is selected, so the scripted green from the colour dialog
        // (0x008000 in 0x00BBGGRR) is applied to all of it.
        rep->select(0, 3);
        p.dialogs.answerColor(0x008000); // green as 0x00BBGGRR
        p.click(u"CmdSetColRep"_s);
        // This option checks all seven replace boxes, so clicking every box except ChkRepCol
        // unchecks the other six. Only colour is then taken from the replace box; font, italic and
        // the rest stay those of the matched text.
        p.get<QRadioButton>(u"OpRepSelPat"_s)->click();
        for (const QString &b : replaceBoxes) {
            if (b != u"ChkRepCol"_s)
                p.get<QCheckBox>(b)->click();
        }
        p.click(u"CmdRepAll"_s);
        RichTextBox *doc = p.box(u"RTB"_s);
        // The matched "ab" becomes "xyz", which is green, italic and in Arial. The character after
        // it keeps its own non-italic format.
        QCOMPARE(doc->text(), u"-xyz-"_s);
        doc->select(1, 3);
        QCOMPARE(doc->selColor(), std::optional<int>(0x008000));
        QCOMPARE(doc->selItalic(), std::optional<bool>(true));
        QCOMPARE(doc->selFontName(), std::optional<QString>(u"Arial"_s));
        doc->select(4, 1);
        QCOMPARE(doc->selItalic(), std::optional<bool>(false));
    }

    void positionsCountParagraphBreaksAsCrLf()
    {
        Plugin p(u"two_paragraphs.rtf"_s);
        QVERIFY(p.window->Form_Load());
        p.typeFind(u"ab"_s);
        p.click(u"CmdFindNext"_s);
        p.click(u"CmdFindNext"_s);
        // The second hit is at 5 in both the box's selection and the engine's searchPos, so the
        // two agree on how paragraph breaks are counted.
        QCOMPARE(p.docSelection(), qMakePair(5, 2));
        QCOMPARE(p.box(u"RTB"_s)->selText(), u"ab"_s);
        QCOMPARE(p.window->engine().searchPos(), 5);
    }

    void replaceThenDoneWritesWhatTheCodecWrites()
    {
        Plugin p(u"banana.rtf"_s);
        QVERIFY(p.window->Form_Load());
        QSignalSpy ended(p.window.get(), &tembar::frmFindRep::endProgram);
        p.typeFind(u"a"_s);
        p.typeReplace(u"aa"_s);
        // Replace stays disabled until Find Next has produced a hit, even though both boxes hold
        // text.
        QVERIFY(!p.get(u"CmdReplace"_s)->isEnabled());
        p.click(u"CmdFindNext"_s);
        QCOMPARE(p.docSelection(), qMakePair(1, 1));
        QTextCursor caret = p.box(u"RTB"_s)->textCursor();
        caret.setPosition(0);
        p.box(u"RTB"_s)->setTextCursor(caret);
        // The first Replace only searches on and selects the next "a" at 3. The second replaces
        // it, giving "banaana.", and leaves the caret at 5 with Replace disabled.
        p.click(u"CmdReplace"_s); // the hit is no longer selected: Find Next instead
        QCOMPARE(p.box(u"RTB"_s)->toPlainText(), u"banana."_s);
        QCOMPARE(p.docSelection(), qMakePair(3, 1));
        p.click(u"CmdReplace"_s);
        QCOMPARE(p.box(u"RTB"_s)->toPlainText(), u"banaana."_s);
        QCOMPARE(p.docSelection(), qMakePair(5, 0));
        QVERIFY(!p.get(u"CmdReplace"_s)->isEnabled());
        // Replace All doubles each of the four remaining "a"s ("b a n aa n a ." becomes "b aa n
        // aaaa n aa .") and reports the count of 4.
        p.click(u"CmdRepAll"_s);
        QCOMPARE(p.box(u"RTB"_s)->toPlainText(), u"baanaaaanaa."_s);
        QCOMPARE(p.dialogs.messages(),
            QList<MessageRequest> { info(u"Search has Finished !\r\n4 Items Replaced"_s) });
        // Done emits endProgram once and hides the window. It writes exactly what the RTF writer
        // makes of the box's document, and that output reads back to the same text.
        p.click(u"CmdDone"_s);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!p.window->isVisible());
        const QByteArray written = readBytes(p.path);
        QCOMPARE(written, pelapad::rtf::writeDocument(*p.box(u"RTB"_s)->document()));
        QTextDocument reread;
        QVERIFY(pelapad::rtf::readDocument(written, reread).ok);
        QCOMPARE(reread.toPlainText(), u"baanaaaanaa."_s);
    }

    void doneWithoutChangeRewritesTheSameDocument()
    {
        Plugin p(u"bold_second_ab.rtf"_s);
        QTextDocument original;
        QVERIFY(pelapad::rtf::readDocument(readBytes(p.path), original).ok);
        QVERIFY(p.window->Form_Load());
        p.click(u"CmdDone"_s);
        QVERIFY(p.window->programEnded());
        // Even with no edits, Done rewrites the file as the writer's output for the parsed
        // document, so the comparison is against that round trip and not the fixture's original
        // bytes.
        QCOMPARE(readBytes(p.path), pelapad::rtf::writeDocument(original));
    }

    void cancelAndCloseWriteNothing_data()
    {
        QTest::addColumn<bool>("viaClose");
        QTest::newRow("Cancel") << false;
        QTest::newRow("window closed") << true;
    }
    // Replace All with an empty replacement strips every "a". Then either Cancel or closing the
    // window must end the program once and leave the file byte-for-byte as it was.
    void cancelAndCloseWriteNothing()
    {
        QFETCH(bool, viaClose);
        Plugin p(u"banana.rtf"_s);
        const QByteArray before = readBytes(p.path);
        QVERIFY(p.window->Form_Load());
        p.window->show();
        QSignalSpy ended(p.window.get(), &tembar::frmFindRep::endProgram);
        p.typeFind(u"a"_s);
        p.click(u"CmdRepAll"_s);
        QCOMPARE(p.box(u"RTB"_s)->toPlainText(), u"bnn."_s);
        if (viaClose)
            p.window->close();
        else
            p.click(u"CmdCancel"_s);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(readBytes(p.path), before);
    }

    void fileThatFailsToLoadIsReportedAndNeverWritten()
    {
        Plugin p(u"truncated.rtf"_s);
        const QByteArray before = readBytes(p.path);
        // A file that fails to parse still lets Form_Load return true. It shows one exclamation
        // message naming the path and leaves the document empty.
        QVERIFY(p.window->Form_Load());
        QCOMPARE(p.dialogs.messages().size(), 1);
        const MessageRequest m = p.dialogs.messages().constFirst();
        QCOMPARE(m.icon, MsgIcon::Exclamation);
        QCOMPARE(m.title, u"Tembar for Pelapad"_s);
        QVERIFY(m.prompt.startsWith(u"The document could not be loaded :\r\n"_s + p.path));
        QVERIFY(p.box(u"RTB"_s)->toPlainText().isEmpty());
        QSignalSpy ended(p.window.get(), &tembar::frmFindRep::endProgram);
        // Done on a document that failed to load ends the program without rewriting the file.
        p.click(u"CmdDone"_s);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(readBytes(p.path), before);
    }

    void failedSaveIsReportedAndTheWindowStays()
    {
        Plugin p(u"aaaa.rtf"_s);
        QVERIFY(p.window->Form_Load());
        p.window->show();
        // Removing the temporary folder and its file makes the save fail. Done then shows one
        // message naming the path, emits no endProgram and keeps the window open.
        QVERIFY(p.dir.remove());
        QSignalSpy ended(p.window.get(), &tembar::frmFindRep::endProgram);
        p.click(u"CmdDone"_s);
        QCOMPARE(ended.count(), 0);
        QVERIFY(p.window->isVisible());
        QCOMPARE(p.dialogs.messages().size(), 1);
        QVERIFY(p.dialogs.messages().constFirst().prompt.startsWith(
            u"The document could not be saved :\r\n"_s + p.path));
    }

    // Whatever took the exchange file's place while Tembar ran, Done writes a new file there and
    // never through it; a folder with something in it refuses, and the text stays in the window
    // for the next Done.
    void doneNeverWritesThroughWhatTookTheExchangeFilesPlace_data()
    {
        // standing names what replaces the exchange file; delivered says whether the first Done
        // succeeds.
        QTest::addColumn<QString>("standing");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("link to a file outside") << u"link"_s << true;
        QTest::newRow("dangling link") << u"dangling link"_s << true;
        QTest::newRow("pipe") << u"pipe"_s << true;
        QTest::newRow("empty folder") << u"folder"_s << true;
        QTest::newRow("folder with a file") << u"full folder"_s << false;
    }
    void doneNeverWritesThroughWhatTookTheExchangeFilesPlace()
    {
        QFETCH(QString, standing);
        QFETCH(bool, delivered);
        Plugin p(u"banana.rtf"_s);
        QVERIFY(p.window->Form_Load());
        p.window->show();
        p.typeFind(u"a"_s);
        p.click(u"CmdRepAll"_s);
        // Clears the messages from Replace All so the later comparison sees only those from Done.
        p.dialogs.clear();
        // The expected bytes are taken before Done, from the document as it then stands.
        const QByteArray rtf = pelapad::rtf::writeDocument(*p.box(u"RTB"_s)->document());

        QTemporaryDir outside;
        const QString unrelated = outside.filePath(u"unrelated.txt"_s);
        const QString nowhere = outside.filePath(u"nowhere.txt"_s);
        QVERIFY(writeBytes(unrelated, "an unrelated file"));
        // The exchange file is removed first so each kind of entry can be created at its path.
        QVERIFY(QFile::remove(p.path));
        if (standing == u"link") {
            QVERIFY(QFile::link(unrelated, p.path));
        } else if (standing == u"dangling link") {
            QVERIFY(QFile::link(nowhere, p.path));
        } else if (standing == u"pipe") {
            // A POSIX named pipe with owner-only read and write permission.
            QCOMPARE(::mkfifo(QFile::encodeName(p.path).constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkdir(p.path));
            if (standing == u"full folder")
                QVERIFY(writeBytes(p.path + u"/kept.txt"_s, "the user's"));
        }
        QSignalSpy ended(p.window.get(), &tembar::frmFindRep::endProgram);
        p.click(u"CmdDone"_s);
        // The link's target keeps its content, and the dangling link's target is not created, so
        // neither link was followed.
        QCOMPARE(readBytes(unrelated), QByteArray("an unrelated file"));
        QVERIFY(!QFileInfo::exists(nowhere));
        // With a non-empty folder in the way, Done refuses with a message naming the folder. The
        // user's file and the edited text both survive, and a Done after the folder is cleared
        // delivers.
        if (!delivered) {
            QCOMPARE(ended.count(), 0);
            QVERIFY(p.window->isVisible());
            QCOMPARE(p.dialogs.messages(),
                QList<MessageRequest> {
                    exclamation(u"The document could not be saved :\r\n"_s + p.path
                        + u"\r\nA folder stands where the plugin's exchange file goes. Please "
                          "remove it:\r\n"_s
                        + QDir::toNativeSeparators(p.path)) });
            QCOMPARE(readBytes(p.path + u"/kept.txt"_s), QByteArray("the user's"));
            QCOMPARE(p.box(u"RTB"_s)->toPlainText(), u"bnn."_s);
            // The user clears the place; the same text goes on the next Done.
            QVERIFY(QDir(p.path).removeRecursively());
            p.click(u"CmdDone"_s);
        }
        // Every case ends with one endProgram and a regular file, not a link, holding the expected
        // bytes. It is the only entry in the folder, so no other file is left beside it.
        QCOMPARE(ended.count(), 1);
        QVERIFY(!QFileInfo(p.path).isSymLink());
        QVERIFY(QFileInfo(p.path).isFile());
        QCOMPARE(readBytes(p.path), rtf);
        QCOMPARE(QDir(p.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList { u"Sinhala.rtf"_s });
    }

    void aboutAndHowToUse()
    {
        Plugin p(u"aaaa.rtf"_s);
        QVERIFY(p.window->Form_Load());
        // The date is that of the program in its own folder, not of a file beside the exchange
        // file.
        QTemporaryDir programDir;
        // The program folder is pointed at a temporary one. Its Tembar.sdll and a decoy beside the
        // exchange file get different modification times, and About must report the program
        // folder's.
        pelapad::platform::setProgramFolderForTesting(programDir.path());
        const std::pair<QString, QDateTime> files[] = {
            { programDir.filePath(u"Tembar.sdll"_s), QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2)) },
            { p.dir.filePath(u"Tembar.sdll"_s), QDateTime(QDate(2020, 1, 1), QTime(1, 1, 1)) },
        };
        for (const auto &[path, time] : files) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        }
        p.click(u"CmdAbout"_s);
        // The override is cleared right after About so How to Use and later cases see the real
        // program folder.
        pelapad::platform::setProgramFolderForTesting({});
        p.click(u"CmdHowtoUse"_s);
        const QList<MessageRequest> shown = p.dialogs.messages();
        QCOMPARE(shown.size(), 2);
        const QStringList about = shown[0].prompt.split(u"\r\n"_s);
        QCOMPARE(about.size(), 6);
        // The first two lines of the About text are only checked to be non-empty. The remaining
        // four are compared exactly, including the formatted modification time.
        QVERIFY(!about[0].isEmpty() && !about[1].isEmpty());
        QCOMPARE(about.mid(2),
            (QStringList { QString(), u"Version :-    1.0.0"_s,
                u"This plugin designed for Pelapad"_s,
                u"Created on March 07 2026 at 09:05:02"_s }));
        QCOMPARE(shown[0].icon, MsgIcon::Information);
        MessageRequest howTo
            = info(u"Type text in the FIND BOX that you want to FIND and\r\n"
                   u"Type text in the REPLACE BOX that you want to REPLACE.\r\n"
                   u"You can Change Font,Font Color,Font Size and Add Some Effects & Styles.\r\n"
                   u"If you want to Replace Text individually Click Find Next and then Click "
                   u"Replace.\r\n"
                   u"If you want to Replace Text Automatically click Replace All to replace the "
                   u"text.\r\n"
                   u"Finally click Done.\r\n"
                   u"\r\n"
                   u"Is there any problem, Click CANCEL to Exit Without Saving."_s);
        // The How to Use message is expected with right-to-left set, while the About message must
        // not have it.
        howTo.rightToLeft = true;
        QCOMPARE(shown[1], howTo);
        QVERIFY(!shown[0].rightToLeft);
    }

    void setColorAndSetFont()
    {
        Plugin p(u"aaaa.rtf"_s);
        QVERIFY(p.window->Form_Load());
        p.typeFind(u"ab"_s);
        RichTextBox *find = p.box(u"RTBFind"_s);
        find->selectAll();
        // A null answer is a cancelled colour dialog, so no foreground colour may be set.
        p.dialogs.answerColor(std::nullopt);
        p.click(u"CmdSetColFind"_s);
        QVERIFY(!find->textCursor().charFormat().hasProperty(QTextFormat::ForegroundBrush));
        // 0x0000ff in 0x00BBGGRR is pure red, and it shows up as QColor(255, 0, 0).
        p.dialogs.answerColor(0x0000ff); // red as 0x00BBGGRR
        p.click(u"CmdSetColFind"_s);
        QCOMPARE(find->textCursor().charFormat().foreground().color(), QColor(255, 0, 0));

        pelapad::platform::FontSpec chosen;
        chosen.name = u"DL-Manel"_s;
        chosen.size = 14;
        chosen.bold = true;
        chosen.underline = true;
        chosen.color = 0xff0000; // not applied
        p.dialogs.answerFont(chosen);
        p.click(u"CmdSetFontFind"_s);
        // Two colour requests and one font request were made. The font dialog is preset from the
        // selection's current format, so it carries red and neither bold nor underline.
        const auto calls = p.dialogs.calls();
        QCOMPARE(calls.size(), 3);
        using pelapad::platform::ColorRequest;
        QCOMPARE(calls[0].color(), (ColorRequest { 0, u"Set Color"_s, true }));
        QCOMPARE(calls[1].color(), (ColorRequest { 0, u"Set Color"_s, true }));
        QCOMPARE(calls[2].font().title, u"Set Font"_s);
        const auto &preset = calls[2].font().initial;
        QCOMPARE(preset.color, 0x0000ff);
        QVERIFY(!preset.bold && !preset.underline);
        // The chosen family, size, bold and underline are applied. The colour stays red because
        // the font answer's colour is not used.
        const QTextCharFormat f = find->textCursor().charFormat();
        QCOMPARE(f.fontFamilies().toStringList(), QStringList { u"DL-Manel"_s });
        QCOMPARE(f.fontPointSize(), 14.0);
        QCOMPARE(f.fontWeight(), int(QFont::Bold));
        QVERIFY(f.fontUnderline() && !f.fontItalic() && !f.fontStrikeOut());
        QCOMPARE(f.foreground().color(), QColor(255, 0, 0));

        // A selection of mixed styles cannot be preset: no dialog.
        QTextCursor c = find->textCursor();
        // Only the first character is set to normal weight while the rest is bold, so the find
        // box's selection mixes styles.
        c.setPosition(0);
        c.setPosition(1, QTextCursor::KeepAnchor);
        QTextCharFormat plain;
        plain.setFontWeight(QFont::Normal);
        c.mergeCharFormat(plain);
        find->selectAll();
        p.click(u"CmdSetFontRep"_s); // Replace box: uniform, so shown (unscripted: cancelled)
        p.click(u"CmdSetFontFind"_s);
        // Only the Replace box's font request is added, making four calls in all. The mixed Find
        // selection opens no dialog.
        QCOMPARE(p.dialogs.calls().size(), 4);
    }

    void boldPatternThroughTheWindow()
    {
        Plugin p(u"bold_second_ab.rtf"_s);
        QVERIFY(p.window->Form_Load());
        p.typeFind(u"ab"_s);
        RichTextBox *find = p.box(u"RTBFind"_s);
        QTextCursor c = find->textCursor();
        // Only the second character of the search text "ab" is made bold.
        c.setPosition(1);
        c.setPosition(2, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.mergeCharFormat(bold);
        // Pattern use checks all seven boxes, and clicking every box but bold unchecks six. Only
        // boldness is then compared, and Find Next selects the hit at 3.
        p.get<QCheckBox>(u"ChkFindUsePatt"_s)->click();
        for (const QString &b : matchBoxes) {
            if (b != u"ChkFindMaFontBold"_s)
                p.get<QCheckBox>(b)->click();
        }
        p.click(u"CmdFindNext"_s);
        QCOMPARE(p.docSelection(), qMakePair(3, 2));
        const QTextCursor f = find->textCursor();
        QCOMPARE(qMakePair(f.selectionStart(), f.selectionEnd()), qMakePair(1, 2));
    }
};

// QTEST_MAIN creates a QApplication, which the widget-based window needs.
QTEST_MAIN(TstFrmFindRep)
#include "tst_frmfindrep.moc"
