/*
 * Qt Test suite for the character helpers of a document inside a started main window. It covers
 * the related-font and quick lists that Timer1 opens, the Ctrl, Shift and Shift+Alt hot keys on
 * the text box, the Supplement-face tab, the indent slider and ruler, and the edit pop-up menu.
 * Each test starts the frame through FrameFixture and makes a settled document with document().
 * Timers are fired by hand with fireForTest rather than waited for. Results are read from the text
 * box, the undo history and Label2, which the tests expect to read "1" before an edit and "2"
 * after one.
 */
#include "mainwindow/tests/framefixture.h"
#include "platform/richtext/richtextbox.h"
#include "platform/ruler/ruler.h"
#include "platform/text/qtcodec.h"
#include "platform/windows/fittotext.h"
#include "shell/forms/frmplugin.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cmath>

#include <functional>
#include <memory>

using namespace pelapad;
using document::frmDocument;
namespace keys = platform::keys;

// The fixture is a private base, so its fakes, m_dialogs and m_main are used directly. init and
// cleanup give every test function and every data row a fresh frame, settings root and program
// folder.
class tst_CharacterAssist : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

private:
    // Builds on newDocument, then puts the caret after the last character and focuses the box, so
    // later key clicks and list picks insert at the end of the text.
    frmDocument *document(const QString &text, const QString &face, double size = 12)
    {
        frmDocument *doc = newDocument(text, face, size);
        doc->rtfText()->setSelStart(doc->rtfText()->textLength());
        doc->rtfText()->setFocus();
        return doc;
    }
    static QStringList entries(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Files written here are read by the frame when it makes a document. quickListAndHistory
    // therefore writes bookmarked.txt before start(), and the new document's List3 already holds
    // its lines.
    QString dataPath(const char16_t *name) const { return platform::dataFile(name); }
    // Runs look on the menu once it is up and then closes it; never blocks on a menu that
    // does not come.
    static std::unique_ptr<QTimer> whenShown(QMenu *menu, std::function<void()> look)
    {
        // The menu may run its own event loop while it is up, so the look has to come from a timer
        // that polls every 5 ms. Returning the owning pointer keeps the timer alive only as long
        // as the caller's variable.
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(5);
        QTimer *t = timer.get();
        QObject::connect(t, &QTimer::timeout, t, [t, menu, look] {
            // Ticks before this menu is the active pop-up do nothing, so the timer keeps polling
            // until the menu appears.
            if (QApplication::activePopupWidget() != menu)
                return;
            t->stop();
            look();
            menu->close();
        });
        timer->start();
        return timer;
    }

private Q_SLOTS:
    void init() { setUpFrame(); }
    void cleanup() { tearDownFrame(); }

    void f7FromTheMenuShowsTheRelatedListAndAPickIsOneStep()
    {
        start();
        frmDocument *doc = document(QStringLiteral("k"), QStringLiteral("MenduvakApple"));
        QAction *item = m_main->action(QStringLiteral("mnu_CompanionFonts"));
        QVERIFY(item->isEnabled());
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F7));
        // Triggering the F7 item does not open the list at once. It leaves the menu tag empty and
        // arms Timer1 with tag "1", and the list appears only when the test fires that timer,
        // which clears the tag again.
        item->trigger();
        QCOMPARE(m_main->menuItemTag(menu::mnu_CompanionFonts), QString());
        QVERIFY(doc->Timer1()->Enabled());
        QCOMPARE(doc->Timer1()->Tag(), QStringLiteral("1"));
        QVERIFY(doc->Timer1()->fireForTest());
        QVERIFY(doc->List2()->isVisible());
        QVERIFY(doc->TabStrip1()->isVisible());
        QVERIFY(!doc->List1()->isVisible());
        // All twelve entries begin with the typed "k", and only List2 and the tab strip show, not
        // List1.
        QCOMPARE(entries(doc->List2()).join(u' '),
            QStringLiteral("kS k% kz kA ka kq ks k+ k= kQ kD k_"));
        QCOMPARE(doc->Timer1()->Tag(), QString());

        // Row 3 is "kA". The text becomes "kA", not "kkA", and the pick must cost exactly one undo
        // step and set Label2 to "2".
        const int steps = doc->undoHistory().UndoCount();
        doc->List2()->setCurrentRow(3);
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("kA"));
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
        QCOMPARE(doc->undoHistory().UndoCount(), steps + 1);
        QVERIFY(!doc->List2()->isVisible()); // "Related Fonts List" closes it after a pick
    }

    void f6AndF7WithoutTheMenuMarkOpenNothing()
    {
        start();
        frmDocument *doc = document(QStringLiteral("k"), QStringLiteral("dUderuVud"));
        // 117 and 118 are the key codes handled for F6 and F7. Sent straight to Form_KeyDown, they
        // must not arm Timer1, because the lists open only through the menu path.
        for (int key : { 117, 118 }) {
            int code = key;
            int shift = 0;
            doc->Form_KeyDown(code, shift);
            QVERIFY(!doc->Timer1()->Enabled());
        }
        // The quick-list and related-list items of the frame's pop-up menu need no mark.
        m_main->action(QStringLiteral("aslist"))->trigger();
        QCOMPARE(doc->Timer1()->Tag(), QStringLiteral("1"));
        QVERIFY(doc->Timer1()->Enabled());
    }

    void anUnknownFaceAsksItsFamily_data()
    {
        QTest::addColumn<bool>("wijesekara");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("firstEntry");
        // Answering yes files the unknown face in fonts.db, and its list starts with "kS".
        // Answering no files it in fonts1.db, and the list starts with the bare "k".
        QTest::newRow("yes: Wijesekara")
            << true << QStringLiteral("fonts.db") << QStringLiteral("kS");
        QTest::newRow("no: Kandy") << false << QStringLiteral("fonts1.db") << QStringLiteral("k");
    }
    void anUnknownFaceAsksItsFamily()
    {
        QFETCH(bool, wijesekara);
        QFETCH(QString, list);
        QFETCH(QString, firstEntry);
        start();
        frmDocument *doc = document(QStringLiteral("k"), QStringLiteral("MyOwnFace"));
        // Answers are queued in the order the frame asks: first the family question, then whether
        // to add the face to the list file.
        m_dialogs.answerMessage(wijesekara ? platform::MsgAnswer::Yes : platform::MsgAnswer::No);
        m_dialogs.answerMessage(platform::MsgAnswer::Yes); // add it to the list
        m_main->action(QStringLiteral("mnu_CompanionFonts"))->trigger();
        QVERIFY(doc->Timer1()->fireForTest());
        QCOMPARE(m_dialogs.messages().first().prompt,
            QStringLiteral("Is this a Wijesekara Keyboard Font ?"));
        QCOMPARE(entries(doc->List2()).first(), firstEntry);
        QVERIFY(testing::readAll(platform::dataFile(list)).contains("MyOwnFace\r\n"));
        // Once listed, the face is not asked about again.
        const auto asked = m_dialogs.messages().size();
        m_main->action(QStringLiteral("mnu_CompanionFonts"))->trigger();
        QVERIFY(doc->Timer1()->fireForTest());
        // The second trigger must ask nothing more, because the face is now found in the list file
        // the first run wrote.
        QCOMPARE(m_dialogs.messages().size(), asked);
    }

    // Each row gives the key, the selection before and after, a format to check, the undo steps
    // the key should add and the Label2 it should leave. The format texts are only matched by the
    // if chain in hotKeys.
    void hotKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<int>("newStart");
        QTest::addColumn<int>("newLength");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("state");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // Text "abcdef ghij" in dUderuVud 12, "ghij" bold.
        QTest::newRow("Ctrl+. grows")
            << int(Qt::Key_Period) << ctrl << 0 << 3 << 0 << 3 << "size 14" << 1 << "2";
        QTest::newRow("Ctrl+, shrinks")
            << int(Qt::Key_Comma) << ctrl << 0 << 3 << 0 << 3 << "size 10" << 1 << "2";
        // Over the whole text, 12 and 14 each grow by 2 to 14 and 16, so every run keeps its own
        // step rather than taking one size.
        QTest::newRow("Ctrl+. on mixed sizes")
            << int(Qt::Key_Period) << ctrl << 0 << 11 << 0 << 11 << "size 14/16" << 1 << "2";
        QTest::newRow("Ctrl+keypad 0") << (int(Qt::Key_0) | int(Qt::KeypadModifier)) << ctrl << 0
                                       << 3 << 0 << 3 << "face Tahoma" << 1 << "2";
        QTest::newRow("Ctrl+/ to the Supplement") << int(Qt::Key_Slash) << ctrl << 0 << 3 << 0 << 3
                                                  << "face dUderuVud Supplement" << 1 << "2";
        QTest::newRow("Ctrl+Shift+B")
            << int(Qt::Key_B) << ctrlShift << 0 << 3 << 0 << 3 << "bold" << 1 << "2";
        // The selection 5..8 spans plain "f " and bold "g". Ctrl+Shift+B must leave bold mixed,
        // add no undo step and keep Label2 at "1".
        QTest::newRow("Ctrl+Shift+B mixed")
            << int(Qt::Key_B) << ctrlShift << 5 << 3 << 5 << 3 << "mixed" << 0 << "1";
        QTest::newRow("Ctrl+Shift+I")
            << int(Qt::Key_I) << ctrlShift << 0 << 3 << 0 << 3 << "italic" << 1 << "2";
        QTest::newRow("Ctrl+Shift+S")
            << int(Qt::Key_S) << ctrlShift << 0 << 3 << 0 << 3 << "strike" << 1 << "2";
        QTest::newRow("Ctrl+Shift+C")
            << int(Qt::Key_C) << ctrlShift << 0 << 3 << 0 << 3 << "align 2" << 1 << "2";
        QTest::newRow("Ctrl+Shift+R")
            << int(Qt::Key_R) << ctrlShift << 0 << 3 << 0 << 3 << "align 1" << 1 << "2";
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << 3 << 0 << 0 << 11 << "" << 0 << "1";
        QTest::newRow("Ctrl+L") << int(Qt::Key_L) << ctrl << 3 << 0 << 3 << 0 << "" << 0 << "1";
        // Ctrl+Up from 4 selects back to the start (0, 4), and Ctrl+Down from 4 selects to the end
        // of the 11 characters (4, 7).
        QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << ctrl << 4 << 0 << 0 << 4 << "" << 0 << "1";
        QTest::newRow("Ctrl+Down")
            << int(Qt::Key_Down) << ctrl << 4 << 0 << 4 << 7 << "" << 0 << "1";
        // Ctrl+Right selects to the end of the current format run. From 1 it stops at 7, where
        // bold "ghij" starts. From 8 it takes the last 2 characters.
        QTest::newRow("Ctrl+Right: the run")
            << int(Qt::Key_Right) << ctrl << 1 << 0 << 1 << 6 << "" << 0 << "1";
        QTest::newRow("Ctrl+Right: the last run")
            << int(Qt::Key_Right) << ctrl << 8 << 0 << 8 << 2 << "" << 0 << "1";
    }
    void hotKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, newStart);
        QFETCH(int, newLength);
        QFETCH(QString, format);
        QFETCH(int, steps);
        QFETCH(QString, state);
        start();
        frmDocument *doc = document(QStringLiteral("abcdef ghij"), QStringLiteral("dUderuVud"));
        doc->lstFontName()->addItem(QStringLiteral("dUderuVud Supplement"));
        richtext::RichTextBox *box = doc->rtfText();
        doc->setSuppressFlag(true);
        box->select(7, 4);
        box->setSelBold(true);
        box->setSelFontSize(14);
        doc->setSuppressFlag(false);
        // The bold and 14-point formatting is set under the suppress flag and then Timer7 settles
        // the document, so Label2 reads "1" and the setup does not count as an edit before the
        // key.
        doc->Timer7()->fireForTest();
        QCOMPARE(doc->Label2(), QStringLiteral("1"));
        box->select(selStart, selLength);
        const int before = doc->undoHistory().UndoCount();

        // A row's key may carry KeypadModifier inside its int. It is masked off the key and added
        // to the modifiers, so keyClick sends a keypad 0.
        QTest::keyClick(box, Qt::Key(key & ~int(Qt::KeyboardModifierMask)),
            Qt::KeyboardModifiers(modifiers | (key & int(Qt::KeypadModifier))));

        // No hot key may change the characters, only their format or the selection.
        QCOMPARE(box->text(), QStringLiteral("abcdef ghij"));
        QCOMPARE(box->selStart(), newStart);
        QCOMPARE(box->selLength(), newLength);
        if (format == u"size 14" || format == u"size 10")
            QCOMPARE(box->selFontSize().value_or(0), format.mid(5).toDouble());
        if (format == u"size 14/16") {
            box->select(0, 1);
            QCOMPARE(box->selFontSize().value_or(0), 14.0);
            box->select(8, 1);
            QCOMPARE(box->selFontSize().value_or(0), 16.0);
        }
        if (format.startsWith(u"face "))
            QCOMPARE(box->selFontName().value_or(QString()), format.mid(5));
        if (format == u"bold")
            QCOMPARE(box->selBold(), std::optional<bool>(true));
        if (format == u"mixed")
            QCOMPARE(box->selBold(), std::optional<bool>());
        if (format == u"italic")
            QCOMPARE(box->selItalic(), std::optional<bool>(true));
        if (format == u"strike")
            QCOMPARE(box->selStrikeThru(), std::optional<bool>(true));
        if (format.startsWith(u"align "))
            QCOMPARE(box->selAlignment().value_or(-1), format.mid(6).toInt());
        QCOMPARE(doc->undoHistory().UndoCount(), before + steps);
        QCOMPARE(doc->Label2(), state);
    }

    void switchingTwiceReturnsToTheFaceAndTahomaToggles()
    {
        start();
        frmDocument *doc = document(QStringLiteral("abc"), QStringLiteral("dUderuVud"));
        doc->lstFontName()->addItem(QStringLiteral("dUderuVud Supplement"));
        richtext::RichTextBox *box = doc->rtfText();
        box->select(0, 3);
        QTest::keyClick(box, Qt::Key_Slash, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Slash, Qt::ControlModifier);
        QCOMPARE(box->selFontName().value_or(QString()), QStringLiteral("dUderuVud"));
        QTest::keyClick(box, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(box->selFontName().value_or(QString()), QStringLiteral("Tahoma"));
        QTest::keyClick(box, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(box->selFontName().value_or(QString()), QStringLiteral("dUderuVud"));
    }

    void ctrlKeysThatReachTheFrame()
    {
        start();
        frmDocument *doc = document(QStringLiteral("abc"), QStringLiteral("dUderuVud"));
        richtext::RichTextBox *box = doc->rtfText();
        // Ctrl+W pastes as Ctrl+V does.
        QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
        box->setSelStart(3);
        QTest::keyClick(box, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("abcxy"));
        // Ctrl+M opens the plug-in manager.
        QVERIFY(!m_main->frmPluginForm());
        QTest::keyClick(box, Qt::Key_M, Qt::ControlModifier);
        QVERIFY(m_main->frmPluginForm());
        m_main->frmPluginForm()->close();
        // Ctrl+R with nothing to redo changes nothing.
        QTest::keyClick(box, Qt::Key_R, Qt::ControlModifier);
        // Timer5 must stay off and the text unchanged after Ctrl+R.
        QVERIFY(!doc->Timer5()->Enabled());
        QCOMPARE(box->text(), QStringLiteral("abcxy"));
    }

    void shiftAltPicksFromTheSupplementTab()
    {
        start();
        frmDocument *doc = document(QStringLiteral("k"), QStringLiteral("dUderuVud"));
        doc->lstFontName()->addItem(QStringLiteral("dUderuVud Supplement"));
        richtext::RichTextBox *box = doc->rtfText();
        // Shift+Alt+F2 picks the second entry from the Supplement list and puts "K" in place of
        // the typed "k", in the Supplement face, without showing the list or leaving the first
        // tab.
        QTest::keyClick(box, Qt::Key_F2, Qt::ShiftModifier | Qt::AltModifier);
        QCOMPARE(box->text(), QStringLiteral("K")); // entry 1 of the list after k
        box->select(0, 1);
        QCOMPARE(box->selFontName().value_or(QString()), QStringLiteral("dUderuVud Supplement"));
        box->setSelStart(1);
        QVERIFY(!doc->List2()->isVisible());
        QCOMPARE(doc->TabStrip1()->currentIndex(), 0);
        // Any other Shift+Alt key is swallowed and puts a Supplement face back to its base.
        box->select(0, 1);
        QTest::keyClick(box, Qt::Key_Q, Qt::ShiftModifier | Qt::AltModifier);
        QCOMPARE(box->text(), QStringLiteral("K"));
        QCOMPARE(box->selFontName().value_or(QString()), QStringLiteral("dUderuVud"));
    }

    void deleteThenTypingIsMarkedAndRecorded_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("after");
        // Delete and Backspace must leave the skip-change flag clear, so the next typed character
        // still counts as a change.
        QTest::newRow("Delete in the text") << int(Qt::Key_Delete) << 1 << QStringLiteral("acx");
        QTest::newRow("Delete at the end") << int(Qt::Key_Delete) << 3 << QStringLiteral("abcx");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 1 << QStringLiteral("bcx");
    }
    void deleteThenTypingIsMarkedAndRecorded()
    {
        QFETCH(int, key);
        QFETCH(int, caret);
        QFETCH(QString, after);
        start();
        frmDocument *doc = document(QStringLiteral("abc"), QStringLiteral("dUderuVud"));
        richtext::RichTextBox *box = doc->rtfText();
        box->setSelStart(caret);
        QTest::keyClick(box, Qt::Key(key));
        QVERIFY(!doc->SkipChangeFlag());
        box->setSelStart(box->textLength());
        const int before = doc->undoHistory().UndoCount();
        QTest::keyClicks(box, QStringLiteral("x"));
        QCOMPARE(box->text(), after);
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
        QVERIFY(doc->undoHistory().UndoCount() >= 1);
        QVERIFY(doc->undoHistory().UndoCount() >= before);
        // The close question comes: the edit is not lost silently.
        QVERIFY(doc->undoHistory().asksOnClose(doc->ModifiedState()));
    }

    void shiftFKeysPickOnce()
    {
        start();
        frmDocument *doc = document(QStringLiteral("k"), QStringLiteral("MenduvakApple"));
        richtext::RichTextBox *box = doc->rtfText();
        // Shift+F3 picks the third entry, "kz", at once without showing the list. It also clears
        // Text3Tag, leaves the first tab selected and marks the document changed.
        QTest::keyClick(box, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(box->text(), QStringLiteral("kz"));
        QVERIFY(!doc->List2()->isVisible());
        QCOMPARE(doc->Text3Tag(), QString());
        QCOMPARE(doc->TabStrip1()->currentIndex(), 0);
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
        // F10 picks nothing; F12 past the end of a Kandy list of fewer entries neither.
        QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(box->text(), QStringLiteral("kz"));
    }

    // Glyphs that reach below the line or above it are drawn whole in their rows.
    void relatedListRowsHoldTheirGlyphs()
    {
        start();
        frmDocument *doc = document(QStringLiteral("k"), QStringLiteral("dUderuVud"));
        m_main->action(QStringLiteral("mnu_CompanionFonts"))->trigger();
        QVERIFY(doc->Timer1()->fireForTest());
        QListWidget *list = doc->List2();
        QVERIFY(list->isVisible());
        QVERIFY(list->count() > 3);
        // Each row's rect must be at least as tall as inkRowHeight reports for that entry in the
        // list's own font.
        for (int i = 0; i < list->count(); ++i) {
            const QString entry = list->item(i)->text();
            QVERIFY2(list->visualItemRect(list->item(i)).height()
                    >= platform::inkRowHeight(list->font(), { entry }),
                qPrintable(entry));
        }
    }

    void escHidesThePopups()
    {
        start();
        frmDocument *doc = document(QStringLiteral("k"), QStringLiteral("dUderuVud"));
        m_main->action(QStringLiteral("mnu_CompanionFonts"))->trigger();
        QVERIFY(doc->Timer1()->fireForTest());
        QVERIFY(doc->List2()->isVisible());
        // Esc in the text box hides the related list, Command3 and the tab strip together.
        QTest::keyClick(doc->rtfText(), Qt::Key_Escape);
        QVERIFY(!doc->List2()->isVisible());
        QVERIFY(!doc->Command3()->isVisible());
        QVERIFY(!doc->TabStrip1()->isVisible());
    }

    void quickListAndHistory_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The same lines are stored with CR LF ends and with bare LF ends, and both must read as
        // three lines with an empty middle one.
        QTest::newRow("CR LF") << QByteArrayLiteral("a\r\n\r\nbc\r\n");
        QTest::newRow("LF, by hand or another tool") << QByteArrayLiteral("a\n\nbc\n");
    }

    void quickListAndHistory()
    {
        QFETCH(QByteArray, file);
        testing::writeAll(dataPath(u"bookmarked.txt"), file);
        start();
        frmDocument *doc = document(QString(), QStringLiteral("dUderuVud"));
        // List3 takes every line, the blank one included, while the List1 that the quick-list item
        // shows leaves the blank out.
        QCOMPARE(entries(doc->List3()),
            (QStringList { QStringLiteral("a"), QString(), QStringLiteral("bc") }));
        m_main->action(QStringLiteral("mnu_tools_bookmarked"))->trigger();
        QVERIFY(doc->Timer1()->fireForTest());
        QVERIFY(doc->List1()->isVisible());
        QCOMPARE(
            entries(doc->List1()), (QStringList { QStringLiteral("a"), QStringLiteral("bc") }));
        QCOMPARE(doc->List1()->font().family(), QStringLiteral("dUderuVud"));

        // A pick inserts in the list's face and goes into the history once.
        doc->rtfText()->setSelFontName(QStringLiteral("Tahoma"));
        doc->List1()->setCurrentRow(1);
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("bc"));
        doc->rtfText()->select(0, 2);
        QCOMPARE(doc->rtfText()->selFontName().value_or(QString()), QStringLiteral("dUderuVud"));
        // "bc" was already in List3, so picking it adds no second copy.
        QCOMPARE(doc->List3()->count(), 3); // "bc" was there already
        QVERIFY(doc->List1()->isVisible()); // "Quick List" keeps it open

        // A full history drops the oldest entry and takes the first character to the bottom.
        QStringList full;
        // Fills the history up to 39 entries with names from the letter and the index, so no two
        // are equal and none matches a list entry.
        for (int i = doc->List3()->count(); i < 39; ++i)
            doc->AddToCharHistory(QString(QChar(u'A' + i % 26)) + QString::number(i));
        QCOMPARE(doc->List3()->count(), 39);
        // With the history full, the two picks must each add one entry and push out the oldest, so
        // the count stays at 39 and the new "a" and "b" sit at rows 37 and 38.
        doc->List1()->setCurrentRow(0);
        doc->List1()->setCurrentRow(1);
        QCOMPARE(doc->List3()->count(), 39);
        QCOMPARE(doc->List3()->item(37)->text(), QStringLiteral("a"));
        QCOMPARE(doc->List3()->item(38)->text(), QStringLiteral("b"));
        QCOMPARE(doc->List3()->item(0)->text(), QStringLiteral("bc")); // "a" and the blank went out
    }

    void f6InASupplementFaceOpensOnTheSupplementTab()
    {
        testing::writeAll(dataPath(u"bookmarked.txt"), QByteArrayLiteral("a\r\n"));
        start();
        frmDocument *doc = document(QStringLiteral("x"), QStringLiteral("dUderuVud Supplement"));
        doc->lstFontName()->addItem(QStringLiteral("dUderuVud Supplement"));
        m_main->action(QStringLiteral("mnu_tools_bookmarked"))->trigger();
        QVERIFY(doc->Timer1()->fireForTest());
        QVERIFY(doc->List1()->isVisible());
        // The document's face already ends in " Supplement", so the list opens on tab s2 and is
        // drawn in that face.
        QCOMPARE(doc->selectedTabKey(), QStringLiteral("s2"));
        QCOMPARE(doc->List1()->font().family(), QStringLiteral("dUderuVud Supplement"));
        // Timer11 selects the Supplement tab too, and stops itself.
        doc->TabStrip1()->setCurrentIndex(0);
        // Timer11 is armed by hand after the tab is moved back to 0, to check that the timer alone
        // selects s2 and then switches itself off.
        doc->Timer11()->setEnabled(true);
        QVERIFY(doc->Timer11()->fireForTest());
        QCOMPARE(doc->selectedTabKey(), QStringLiteral("s2"));
        QVERIFY(!doc->Timer11()->Enabled());
        QCOMPARE(frmDocument::cd4().title, QStringLiteral("Save Picture"));
    }

    void theSupplementTab_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("with a Supplement face") << true;
        QTest::newRow("without") << false;
    }
    void theSupplementTab()
    {
        QFETCH(bool, installed);
        start();
        frmDocument *doc = document(QStringLiteral("k"), QStringLiteral("dUderuVud"));
        // This name has no space before "Supplement", while the other tests use the spaced form.
        // Both must be taken as the Supplement face of dUderuVud.
        if (installed)
            doc->lstFontName()->addItem(QStringLiteral("dUderuVudSupplement"));
        m_main->action(QStringLiteral("mnu_CompanionFonts"))->trigger();
        QVERIFY(doc->Timer1()->fireForTest());
        doc->TabStrip1()->setCurrentIndex(1);
        // With no Supplement face listed, choosing the second tab falls back to s1 in the base
        // face, and the tooltip keeps the plain Shift form.
        QCOMPARE(doc->selectedTabKey(), installed ? QStringLiteral("s2") : QStringLiteral("s1"));
        QCOMPARE(doc->List2()->font().family(),
            installed ? QStringLiteral("dUderuVudSupplement") : QStringLiteral("dUderuVud"));
        QCOMPARE(doc->List2()->toolTip(),
            installed ? QStringLiteral("Press Shift + Alt + F1 - F12 To Add Characters.")
                      : QStringLiteral("Press Shift + F1 - F12 To Add Characters."));
        doc->TabStrip1()->setCurrentIndex(0);
        QCOMPARE(
            doc->List2()->toolTip(), QStringLiteral("Press Shift + F1 - F12 To Add Characters."));
        if (!installed)
            return;
        // A pick from the Supplement tab goes in in that face; typing goes on in the base face.
        doc->TabStrip1()->setCurrentIndex(1);
        // After a pick on the Supplement tab the caret's face is the base face again, while the
        // inserted character (0, 1) keeps the Supplement face.
        doc->List2()->setCurrentRow(0);
        QCOMPARE(doc->rtfText()->selFontName().value_or(QString()), QStringLiteral("dUderuVud"));
        doc->rtfText()->select(0, 1);
        QCOMPARE(doc->rtfText()->selFontName().value_or(QString()),
            QStringLiteral("dUderuVudSupplement"));
    }

    void sliderAndRuler()
    {
        start();
        frmDocument *doc = document(QStringLiteral("abc"), QStringLiteral("dUderuVud"));
        doc->rtfText()->clearFocus();
        doc->setTextFocusFlag(false);
        richtext::RichTextBox *box = doc->rtfText();
        const int width = box->widthTwips();
        const int steps = doc->undoHistory().UndoCount();
        // The slider runs from 0 to 1000 in thousandths of the box width. 500 sets the indent to
        // half of widthTwips, 1000 to the full width, and the ruler marker follows each value.
        doc->Slider1()->setValue(500);
        // Half the width, a half twip to the even neighbour.
        QCOMPARE(box->selIndent().value_or(-1), static_cast<int>(std::nearbyint(width * 0.5)));
        QCOMPARE(doc->mruler1()->markerTwips(), box->selIndent().value_or(-1));
        QCOMPARE(doc->undoHistory().UndoCount(), steps); // dragging records nothing
        QCOMPARE(doc->Label2(), QStringLiteral("1"));
        doc->Slider1_MouseUp(); // the release records the new indent
        QCOMPARE(doc->undoHistory().UndoCount(), steps + 1);
        QCOMPARE(doc->Label2(), QStringLiteral("2"));
        doc->Slider1()->setValue(1000);
        QCOMPARE(box->selIndent().value_or(-1), width);
        // Timer6 must be on exactly when the full-width indent reaches 12240 - PageWrapAllowance.
        QVERIFY(doc->Timer6()->Enabled() == (width >= 12240 - frmDocument::PageWrapAllowance));

        // The refresh sets the slider from the paragraph under the caret.
        doc->setSuppressFlag(true);
        box->setSelIndent(width / 4);
        doc->setSuppressFlag(false);
        // The indent was set under the suppress flag, so rtfText_SelChange is called by hand to
        // read it back. A quarter of the width must give slider 250.
        doc->rtfText_SelChange();
        QCOMPARE(doc->Slider1()->value(), 250);
        QCOMPARE(doc->mruler1()->markerTwips(), width / 4);
        // Beyond the page width the marker blinks.
        doc->setSuppressFlag(true);
        box->setSelIndent(12240);
        doc->setSuppressFlag(false);
        doc->Timer6()->setEnabled(false);
        doc->rtfText_SelChange();
        QVERIFY(doc->Timer6()->Enabled());
    }

    void contextMenu()
    {
        start();
        frmDocument *doc
            = document(QStringLiteral("one MenduvakWeb three"), QStringLiteral("MenduvakWeb"));
        richtext::RichTextBox *box = doc->rtfText();
        QMenu *edit = m_main->menu(QStringLiteral("mnuEdit"));
        QStringList hiddenWhileOpen;
        bool faceChecked = false;
        int shown = 0;
        auto watch = whenShown(edit, [&] {
            ++shown;
            for (const char *name :
                { "strike1", "offset", "bullet", "mnuindent", "font", "mnuFileBar9" }) {
                if (!m_main->action(QString::fromLatin1(name))->isVisible())
                    hiddenWhileOpen << QString::fromLatin1(name);
            }
            faceChecked = m_main->action(QStringLiteral("mnu_kandynew_2"))->isChecked();
        });
        // Ctrl + right click on a selection: the word at its start.
        box->select(5, 3);
        // The arguments give a right click with Ctrl held. Selecting 5..8 must select
        // "MenduvakWeb" whole, at 4 with length 11, the word at the selection's start.
        doc->rtfText_MouseUp(2, 2, 0, 0);
        QCOMPARE(shown, 1);
        QCOMPARE(box->selStart(), 4);
        QCOMPARE(box->selLength(), 11);
        // All six items are hidden and the document's face item is checked while the menu is up.
        // Both are put back once the menu closes.
        QCOMPARE(hiddenWhileOpen.size(), 6);
        QVERIFY(faceChecked);
        QVERIFY(!m_main->action(QStringLiteral("mnu_kandynew_2"))->isChecked());
        QVERIFY(m_main->action(QStringLiteral("strike1"))->isVisible());

        // A right click in a word with nothing selected: the caret goes there, the word is
        // selected and the menu shows.
        QTextCursor at(box->document());
        at.setPosition(7);
        box->setSelStart(0);
        QCursor::setPos(box->viewport()->mapToGlobal(box->cursorRect(at).center()));
        // QCursor::setPos does not move the pointer on every desktop, so this part runs only when
        // the pointer has really landed on position 7.
        if (box->viewport()->mapFromGlobal(QCursor::pos()) == box->cursorRect(at).center()) {
            auto again = whenShown(edit, [&] { ++shown; });
            doc->rtfText_MouseUp(2, 0, 0, 0);
            QCOMPARE(shown, 2);
            QCOMPARE(box->selStart(), 4);
            QCOMPARE(box->selLength(), 11);
        }

        // An empty text shows no menu.
        frmDocument *empty = document(QString(), QStringLiteral("dUderuVud"));
        const int before = shown;
        // A right click in a document with no text must not open the menu.
        empty->rtfText_MouseUp(2, 0, 0, 0);
        QCOMPARE(shown, before);

        // The mouse position goes into status panel 5, in pixels.
        const double tppX = 1440.0 / doc->logicalDpiX();
        const double tppY = 1440.0 / doc->logicalDpiY();
        doc->rtfText_MouseDown(1, 0, 12 * tppX, 30 * tppY);
        QCOMPARE(m_main->panelText(5), QStringLiteral("Mouse X:12 Y:30"));
    }

    void quickListsSubmenuFollowsTheDocuments()
    {
        start();
        QMenu *sub = m_main->menu(QStringLiteral("mnu_tools_quick_lists"));
        QVERIFY(sub);
        // aboutToShow is emitted by hand because the submenu sets its items then: disabled with no
        // document, enabled once one is open.
        Q_EMIT sub->aboutToShow();
        QVERIFY(!m_main->action(QStringLiteral("mnu_tools_bookmarked"))->isEnabled());
        QVERIFY(!m_main->action(QStringLiteral("mnu_CompanionFonts"))->isEnabled());
        document(QString(), QStringLiteral("dUderuVud"));
        Q_EMIT sub->aboutToShow();
        QVERIFY(m_main->action(QStringLiteral("mnu_tools_bookmarked"))->isEnabled());
        QVERIFY(m_main->action(QStringLiteral("mnu_CompanionFonts"))->isEnabled());
    }
};

QTEST_MAIN(tst_CharacterAssist)
#include "tst_characterassist.moc"
