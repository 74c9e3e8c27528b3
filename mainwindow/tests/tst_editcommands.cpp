/*
 * Tests the main window's edit, format and insert commands end to end. Each test starts the frame
 * from the fixture, opens new documents and fires menu actions or click handlers, then reads back
 * the document's rich-text box, its timers and the fake dialogs. The fixture's start is wrapped to
 * count beeps, newDocument settles a document before putting text in it, and activate picks which
 * document later commands act on. Injected services fix the random source and the clock, so
 * rainbow colours and date captions are known. Several commands leave work to a timer, so tests
 * fire those timers by hand to see the deferred effect.
 */
#include "mainwindow/tests/framefixture.h"
#include "platform/text/qtcodec.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolBar>

using namespace pelapad;
using document::frmDocument;
using mainwindow::frmMain;
using platform::FakeDialogPresenter;
namespace keys = platform::keys;

namespace {

// Two faces and 8-bit codes, as a Sinhala document is.
const QByteArray kSinhalaRtf = QByteArrayLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil dUderuVud;}{\\f1\\fnil DL-Manel;}}"
    "\\f0\\fs24 \\'e0\\'c4k\\f1 \\'9c\\'81}");

} // namespace

class tst_EditCommands : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

private:
    // Beeps counted through the injected beep hook; init resets it so each row starts from 0.
    int m_beeps = 0;

    // Hides the fixture's start to install the beep counter first, since the frame takes its
    // services when it starts.
    frmMain &start()
    {
        m_services.commands.beep = [this] { ++m_beeps; };
        return FrameFixture::start();
    }
    // A settled new document holding text.
    frmDocument *newDocument(const QString &text = QString())
    {
        // Timer7 is fired at once instead of waited for, so the document is settled before the
        // test touches it.
        frmDocument *doc = m_main->LoadNewDoc();
        doc->Timer7()->fireForTest();
        if (!text.isEmpty()) {
            // The suppress flag is raised only around setText and lowered right after, so later
            // edits in the test run with it down.
            doc->setSuppressFlag(true);
            doc->rtfText()->setText(text);
            doc->setSuppressFlag(false);
        }
        return doc;
    }
    void activate(frmDocument *doc)
    {
        // A document's parent widget is its MDI subwindow; activating that subwindow makes the
        // document the one the commands act on.
        m_main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(doc->parentWidget()));
    }
    void trigger(const char *name)
    {
        QAction *item = m_main->findChild<QAction *>(QString::fromLatin1(name));
        // Fails when the action is missing or disabled, so a disabled item can't pass silently as
        // a no-op. The failure returns from this helper only, and QTest still marks the test
        // failed.
        QVERIFY2(item && item->isEnabled(), name);
        item->trigger();
    }
    // Reads the face of one character by selecting it, which moves the selection.
    static QString faceAt(frmDocument *doc, int offset)
    {
        doc->rtfText()->select(offset, 1);
        return doc->rtfText()->selFontName().value_or(QString());
    }

private Q_SLOTS:
    void init()
    {
        setUpFrame();
        m_beeps = 0;
        // The clipboard is cleared so nothing copied in an earlier test reaches a paste here.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { tearDownFrame(); }

    // Every listed item must still be enabled with no document open, as trigger checks. Yet
    // running them, and the cut and paste handlers, opens no dialog, beeps nothing and opens no
    // document.
    void withoutADocumentCommandsDoNothing()
    {
        frmMain &main = start();
        for (const char *name :
            { "select_all", "right1", "left1", "moveup", "movedown", "normal", "bullet", "strike1",
                "mnu_kandynew_1", "fonttype", "fontcolor", "bigger", "smaller", "rainbow",
                "datetime", "email_link", "mnu_web_link", "mnuDate_0", "mnuTime_2" })
            trigger(name);
        main.mnuEditCut_Click();
        main.mnuEditPaste_Click();
        main.pastetext_Click();
        QCOMPARE(m_dialogs.calls().size(), 0);
        QCOMPARE(m_beeps, 0);
        QVERIFY(!main.ActiveForm());
    }

    // Right steps by 400 up to 5200 and left steps by 400 down to 0, clamping at the edge, so 200
    // goes to 0 without a beep. A step that can't move at all, right at 5200 or left at 0, beeps
    // instead.
    void indentSteps_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("beeps");
        QTest::newRow("right from 4800") << QStringLiteral("right1") << 4800 << 5200 << 0;
        QTest::newRow("right at 5200") << QStringLiteral("right1") << 5200 << 5200 << 1;
        QTest::newRow("right from 0") << QStringLiteral("right1") << 0 << 400 << 0;
        QTest::newRow("left from 400") << QStringLiteral("left1") << 400 << 0 << 0;
        QTest::newRow("left at 0") << QStringLiteral("left1") << 0 << 0 << 1;
        QTest::newRow("left never below the edge") << QStringLiteral("left1") << 200 << 0 << 0;
    }
    void indentSteps()
    {
        QFETCH(QString, item);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, beeps);
        start();
        frmDocument *doc = newDocument(QStringLiteral("one\r\ntwo"));
        doc->rtfText()->select(0, 8);
        doc->rtfText()->setSelIndent(before);
        trigger(item.toLatin1().constData());
        QCOMPARE(doc->rtfText()->selIndent(), std::optional<int>(after));
        QCOMPARE(m_beeps, beeps);
        // Timer8 is armed with tag 1 only when the indent changed; a beep leaves it off.
        QCOMPARE(doc->Timer8()->Enabled(), beeps == 0);
        if (beeps == 0)
            QCOMPARE(doc->Timer8()->Tag(), QStringLiteral("1"));
    }

    // Starting from size 20 and offset -60, Superscript gives offset 100 and size 8, and Subscript
    // gives offset 0 and size 8. Normal resets the offset to 0 and keeps size 20.
    void charOffsets_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("offset");
        QTest::addColumn<double>("size");
        QTest::newRow("Superscript") << QStringLiteral("moveup") << 100 << 8.0;
        QTest::newRow("Subscript keeps the baseline") << QStringLiteral("movedown") << 0 << 8.0;
        QTest::newRow("Normal keeps the size") << QStringLiteral("normal") << 0 << 20.0;
    }
    void charOffsets()
    {
        QFETCH(QString, item);
        QFETCH(int, offset);
        QFETCH(double, size);
        start();
        frmDocument *doc = newDocument(QStringLiteral("abc"));
        doc->rtfText()->select(0, 3);
        doc->rtfText()->setSelFontSize(20);
        doc->rtfText()->setSelCharOffset(-60);
        trigger(item.toLatin1().constData());
        QCOMPARE(doc->rtfText()->selCharOffset(), std::optional<int>(offset));
        QCOMPARE(doc->rtfText()->selFontSize(), std::optional<double>(size));
    }

    // Bullet covers the first paragraph and strike the first two characters, so over the whole
    // text both are mixed. Each command then turns its format on everywhere and ticks its menu
    // item, and a second Bullet turns it off and clears the tick.
    void bulletAndStrikeTurnOnOverMixedAndSetTheirCheckMarks()
    {
        frmMain &main = start();
        frmDocument *doc = newDocument(QStringLiteral("one\r\ntwo"));
        doc->rtfText()->select(0, 2);
        doc->rtfText()->setSelBullet(true);
        doc->rtfText()->setSelStrikeThru(true);
        doc->rtfText()->select(0, 8);
        for (const char *name : { "bullet", "strike1" }) {
            trigger(name);
            QVERIFY2(main.action(QString::fromLatin1(name))->isChecked(), name);
        }
        QCOMPARE(doc->rtfText()->selBullet(), std::optional<bool>(true));
        QCOMPARE(doc->rtfText()->selStrikeThru(), std::optional<bool>(true));
        trigger("bullet");
        QVERIFY(!main.action(QStringLiteral("bullet"))->isChecked());
        QCOMPARE(doc->rtfText()->selBullet(), std::optional<bool>(false));
    }

    // Bulleted and back (Ctrl+F3 twice): the text is drawn where it was, where its indent of 0
    // says.
    void bulletOnAndOffLeavesTheTextWhereItWas()
    {
        // A caret in "one" moves right when the paragraph is bulleted and returns to the same x
        // once the bullet is off, with the indent back at 0.
        start();
        frmDocument *doc = newDocument(QStringLiteral("one"));
        richtext::RichTextBox *box = doc->rtfText();
        box->setSelStart(1);
        const int x = box->cursorRect().x();
        trigger("bullet");
        QVERIFY(box->cursorRect().x() > x);
        trigger("bullet");
        QCOMPARE(box->selBullet(), std::optional<bool>(false));
        QCOMPARE(box->cursorRect().x(), x);
        QCOMPARE(box->selIndent(), std::optional<int>(0));
    }

    void fontTypeItemsSetTheirFaces_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("face");
        QTest::newRow("a&KandyNew")
            << QStringLiteral("mnu_kandynew_1") << QStringLiteral("dUderuVud");
        QTest::newRow("&MenduvakWeb")
            << QStringLiteral("mnu_kandynew_2") << QStringLiteral("MenduvakWeb");
        QTest::newRow("&MenduvakApple")
            << QStringLiteral("mnu_kandynew2_1") << QStringLiteral("MenduvakApple");
        QTest::newRow("&Verdana") << QStringLiteral("mnu_kandynew3_3") << QStringLiteral("Verdana");
    }
    // Each face item replaces the face over the selection and arms Timer8 with tag 1, as the
    // indent steps do.
    void fontTypeItemsSetTheirFaces()
    {
        QFETCH(QString, item);
        QFETCH(QString, face);
        start();
        frmDocument *doc = newDocument(QStringLiteral("abc"));
        doc->rtfText()->select(0, 3);
        doc->rtfText()->setSelFontName(QStringLiteral("DL-Manel"));
        trigger(item.toLatin1().constData());
        QCOMPARE(doc->rtfText()->selFontName(), std::optional<QString>(face));
        QCOMPARE(doc->Timer8()->Tag(), QStringLiteral("1"));
        QVERIFY(doc->Timer8()->Enabled());
    }

    void fontAndColourDialogs()
    {
        frmMain &main = start();
        frmDocument *doc = newDocument(QStringLiteral("abc"));
        doc->rtfText()->select(0, 3);
        doc->rtfText()->setSelFontName(QStringLiteral("DL-Manel"));
        doc->rtfText()->setSelFontSize(14);
        doc->rtfText()->setSelColor(0x00FF00);

        // A cancelled colour dialog leaves the request standing and the text as it was.
        m_dialogs.answerColor(std::nullopt);
        trigger("fontcolor");
        QCOMPARE(main.Command2Tag(), QStringLiteral("1"));
        QCOMPARE(m_dialogs.calls().last().kind, FakeDialogPresenter::Kind::Color);
        QCOMPARE(m_dialogs.calls().last().color().initialColor, 0x00FF00);
        QCOMPARE(doc->rtfText()->selColor(), std::optional<int>(0x00FF00));

        // "Custom" asks for the font dialog all the same, preset from the selection.
        platform::FontSpec chosen { QStringLiteral("dUderuVud"), 18, true, true, false, false,
            0x0000FF };
        // The Custom item's dialog was preset with the selection's face, size and colour. Its
        // answer, a face with size 18, bold, italic and colour 0x0000FF, lands wholly on the
        // selection, and a granted answer clears Command2Tag.
        m_dialogs.answerFont(chosen);
        trigger("fonttype");
        QCOMPARE(m_dialogs.calls().last().kind, FakeDialogPresenter::Kind::Font);
        const auto preset = m_dialogs.calls().last().font().initial;
        QCOMPARE(preset.name, QStringLiteral("DL-Manel"));
        QCOMPARE(preset.size, 14.0);
        QCOMPARE(preset.color, 0x00FF00);
        QCOMPARE(
            doc->rtfText()->selFontName(), std::optional<QString>(QStringLiteral("dUderuVud")));
        QCOMPARE(doc->rtfText()->selFontSize(), std::optional<double>(18));
        QCOMPARE(doc->rtfText()->selBold(), std::optional<bool>(true));
        QCOMPARE(doc->rtfText()->selItalic(), std::optional<bool>(true));
        QCOMPARE(doc->rtfText()->selColor(), std::optional<int>(0x0000FF));
        QCOMPARE(main.Command2Tag(), QString());

        m_dialogs.answerColor(0x123456);
        // This action opens the colour dialog too; its answer 0x123456 is applied and Command2Tag
        // stays clear.
        trigger("fdsfdsfdsfds");
        QCOMPARE(doc->rtfText()->selColor(), std::optional<int>(0x123456));
        QCOMPARE(main.Command2Tag(), QString());
        // Every queued answer was used, including the cancelled one.
        QCOMPARE(m_dialogs.pendingAnswers(), 0);
    }

    // Main-window timers 8 and 10 carry deferred requests: firing timer 8 opens the font dialog
    // and timer 10 the colour dialog. Each timer turns itself off after one shot, so exactly two
    // dialogs were asked for.
    void deferredDialogRequests()
    {
        frmMain &main = start();
        frmDocument *doc = newDocument(QStringLiteral("abc"));
        doc->rtfText()->select(0, 3);
        main.Timer(8)->setEnabled(true);
        QVERIFY(main.Timer(8)->fireForTest());
        QVERIFY(!main.Timer(8)->Enabled());
        QCOMPARE(m_dialogs.calls().last().kind, FakeDialogPresenter::Kind::Font);
        main.Timer(10)->setEnabled(true);
        QVERIFY(main.Timer(10)->fireForTest());
        QVERIFY(!main.Timer(10)->Enabled());
        QCOMPARE(m_dialogs.calls().last().kind, FakeDialogPresenter::Kind::Color);
        QCOMPARE(m_dialogs.calls().size(), 2);
    }

    // Runs of 10, 12 and 74 inside "xaabbx" each step on their own. Bigger over offsets 1 to 5
    // gives 12, 14 and 74, since 74 doesn't grow; smaller over offsets 1 to 4 then brings "aa"
    // back to 10 and "bb" to 12. The selection and text stay put.
    void biggerAndSmallerKeepTheSelection()
    {
        start();
        frmDocument *doc = newDocument(QStringLiteral("xaabbx"));
        richtext::RichTextBox *box = doc->rtfText();
        box->select(1, 2);
        box->setSelFontSize(10);
        box->select(3, 2);
        box->setSelFontSize(12);
        box->select(5, 1);
        box->setSelFontSize(74);
        box->select(1, 5);
        trigger("bigger");
        QCOMPARE(box->selStart(), 1);
        QCOMPARE(box->selLength(), 5);
        const std::pair<int, double> bigger[] = { { 1, 12 }, { 3, 14 }, { 5, 74 } };
        for (const auto &[offset, size] : bigger) {
            box->select(offset, 1);
            QCOMPARE(box->selFontSize(), std::optional<double>(size));
        }
        box->select(1, 4);
        trigger("smaller");
        box->select(1, 1);
        QCOMPARE(box->selFontSize(), std::optional<double>(10));
        box->select(3, 1);
        QCOMPARE(box->selFontSize(), std::optional<double>(12));
        QCOMPARE(box->text(), QStringLiteral("xaabbx"));
    }

    // The main window's size labels are clickable and change the selection's size.
    void sizeLabelsMakeTheTextBiggerAndSmaller_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<double>("size");
        QTest::newRow("bigger") << QStringLiteral("Label2")
                                << QStringLiteral("Make Text Size Bigger") << 14.0;
        QTest::newRow("smaller") << QStringLiteral("Label3")
                                 << QStringLiteral("Make Text Size Smaller") << 10.0;
    }
    // The label must be no narrower than its size hint, and a left click on it acts like the menu
    // command. 12 becomes 14 or 10, the selection stays on "aa", and Timer8 is armed.
    void sizeLabelsMakeTheTextBiggerAndSmaller()
    {
        QFETCH(QString, label);
        QFETCH(QString, tip);
        QFETCH(double, size);
        frmMain &main = start();
        frmDocument *doc = newDocument(QStringLiteral("xaax"));
        richtext::RichTextBox *box = doc->rtfText();
        box->select(1, 2);
        box->setSelFontSize(12);
        auto *clickable = main.tbToolBar()->findChild<QLabel *>(label);
        QVERIFY(clickable && clickable->isVisible());
        QCOMPARE(clickable->toolTip(), tip);
        QVERIFY(clickable->width() >= clickable->sizeHint().width());
        QTest::mouseClick(clickable, Qt::LeftButton);
        QCOMPARE(box->selStart(), 1);
        QCOMPARE(box->selLength(), 2);
        QCOMPARE(box->selFontSize(), std::optional<double>(size));
        QVERIFY(doc->Timer8()->Enabled());
        QCOMPARE(box->text(), QStringLiteral("xaax"));
    }

    void rainbowIsOneUndoStep()
    {
        int draws = 0;
        // Same sequence as CountingRandom in the model tests, counted in draws. The seven
        // positions of "ab\r\ncd" with its end, at three draws each, make 21.
        m_services.commands.random = [&draws] { return double((draws++ * 37) % 256) / 256.0; };
        start();
        frmDocument *doc = newDocument(QStringLiteral("ab\r\ncd"));
        richtext::RichTextBox *box = doc->rtfText();
        box->select(0, 6);
        box->setSelBold(true);
        box->setSelFontName(QStringLiteral("DL-Manel"));
        const int stepsBefore = doc->undoHistory().UndoCount();
        trigger("rainbow");
        QVERIFY(!doc->SuppressFlag());
        QCOMPARE(doc->undoHistory().UndoCount(), stepsBefore); // recorded after the command
        // Firing Timer9 records the step, one for the whole effect.
        QVERIFY(doc->Timer9()->fireForTest());
        QCOMPARE(doc->undoHistory().UndoCount(), stepsBefore + 1);
        QCOMPARE(draws, 21);
        // Mixed colours report no single value.
        QVERIFY(box->selColor() == std::nullopt);
        box->select(4, 1);
        QCOMPARE(box->selColor(), std::optional<int>(0)); // the first character of the line
        box->select(0, 6);
        QCOMPARE(box->selBold(), std::optional<bool>(true));
        QCOMPARE(box->selFontName(), std::optional<QString>(QStringLiteral("DL-Manel")));
        // One step back takes the whole effect back.
        trigger("mnuEditUndo");
        // Undo also finishes through a document timer, Timer4, fired here by hand; afterwards the
        // whole text is back at colour 0.
        QVERIFY(doc->Timer4()->fireForTest());
        box->select(0, 6);
        QCOMPARE(box->selColor(), std::optional<int>(0));
    }

    // Without a selection, the rainbow shows one OK-only message asking for a selection and never
    // arms Timer9, so no undo step follows.
    void rainbowWithoutASelectionAsksForOne()
    {
        start();
        frmDocument *doc = newDocument(QStringLiteral("ab"));
        doc->rtfText()->setSelStart(1);
        trigger("rainbow");
        QCOMPARE(m_dialogs.messages().size(), 1);
        const platform::MessageRequest message = m_dialogs.messages().first();
        QCOMPARE(message.prompt, QStringLiteral("First select some text to insert the effect !"));
        QCOMPARE(message.buttons, platform::MsgButtons::OKOnly);
        QCOMPARE(message.title, QStringLiteral("Pelapad 1.0"));
        QVERIFY(!doc->Timer9()->Enabled());
    }

    // With the clock fixed, opening the date-and-time menu fills its captions. The datetime item
    // inserts the long date and the long time, each followed by a space, and puts the caret at the
    // end. It sets Tahoma on all but the trailing space, which keeps dUderuVud, the face the caret
    // had before.
    void dateAndTimeInsertInTahoma()
    {
        m_services.commands.now = [] { return QDateTime(QDate(2026, 12, 5), QTime(9, 5, 7)); };
        frmMain &main = start();
        frmDocument *doc = newDocument();
        richtext::RichTextBox *box = doc->rtfText();
        box->setSelFontName(QStringLiteral("dUderuVud"));
        Q_EMIT main.menu(QStringLiteral("datetimes"))->aboutToShow();
        QCOMPARE(main.action(QStringLiteral("mnuTime_2"))->text(), QStringLiteral("09:5:07"));
        const QString longDate = main.action(QStringLiteral("mnuDate_2"))->text();
        const QString longTime = main.action(QStringLiteral("mnuTime_1"))->text();
        QVERIFY(!longDate.isEmpty() && !longTime.isEmpty());
        trigger("datetime");
        const QString expected = longDate + u' ' + longTime + u' ';
        QCOMPARE(box->text(), expected);
        QCOMPARE(box->selStart(), int(expected.size()));
        box->select(0, int(expected.size()) - 1);
        QCOMPARE(box->selFontName(), std::optional<QString>(QStringLiteral("Tahoma")));
        QCOMPARE(faceAt(doc, int(expected.size()) - 1), QStringLiteral("dUderuVud"));
    }

    // datetimes_Click fills the captions just as opening the menu does; the time item then
    // replaces "XY" with "09:5:07" and a space.
    void timeItemReplacesTheSelection()
    {
        m_services.commands.now = [] { return QDateTime(QDate(2026, 12, 5), QTime(9, 5, 7)); };
        frmMain &main = start();
        frmDocument *doc = newDocument(QStringLiteral("abXYcd"));
        doc->rtfText()->select(2, 2);
        main.datetimes_Click();
        trigger("mnuTime_2");
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("ab09:5:07 cd"));
    }

    // A 5-character answer is refused and inserts nothing. A 6-character one inserts "MailTo:"
    // plus the address and a space, in Tahoma with colour 0xFF0000 and underlined. It leaves the
    // link text selected without the space and records one undo step at once. The trailing space
    // at offset 13 is not underlined.
    void emailLink()
    {
        frmMain &main = start();
        frmDocument *doc = newDocument();
        richtext::RichTextBox *box = doc->rtfText();
        box->setSelFontName(QStringLiteral("dUderuVud"));
        m_dialogs.answerInput(QStringLiteral("abcde"));
        trigger("email_link");
        QCOMPARE(box->text(), QString());
        const platform::InputRequest asked = m_dialogs.calls().last().input();
        QCOMPARE(asked.prompt, QStringLiteral("Please Enter The Email Address Below :"));
        QCOMPARE(asked.title, QStringLiteral("Insert Email Address"));

        const int steps = doc->undoHistory().UndoCount();
        m_dialogs.answerInput(QStringLiteral("abcdef"));
        trigger("email_link");
        QCOMPARE(box->text(), QStringLiteral("MailTo:abcdef "));
        QCOMPARE(box->selStart(), 0);
        QCOMPARE(box->selText(), QStringLiteral("MailTo:abcdef"));
        QCOMPARE(box->selFontName(), std::optional<QString>(QStringLiteral("Tahoma")));
        QCOMPARE(box->selColor(), std::optional<int>(0xFF0000));
        QCOMPARE(box->selUnderline(), std::optional<bool>(true));
        QVERIFY(!doc->SuppressFlag());
        QCOMPARE(doc->undoHistory().UndoCount(), steps + 1);
        QCOMPARE(doc->Timer8()->Tag(), QStringLiteral("1"));
        box->select(13, 1);
        QCOMPARE(box->selUnderline(), std::optional<bool>(false));
        Q_UNUSED(main);
    }

    // The preset answer and a cancel insert nothing. Any other answer goes in as "URL:" plus the
    // answer and a space, with the link text left selected.
    void webLink()
    {
        start();
        frmDocument *doc = newDocument();
        m_dialogs.answerInput(QStringLiteral("http://"));
        trigger("mnu_web_link");
        QCOMPARE(doc->rtfText()->text(), QString());
        const platform::InputRequest asked = m_dialogs.calls().last().input();
        QCOMPARE(asked.prompt, QStringLiteral("Please Enter The URL Below :"));
        QCOMPARE(asked.title, QStringLiteral("Insert Web URL"));
        QCOMPARE(asked.defaultText, QStringLiteral("http://"));
        m_dialogs.answerInput(std::nullopt);
        trigger("mnu_web_link");
        QCOMPARE(doc->rtfText()->text(), QString());
        m_dialogs.answerInput(QStringLiteral("x.lk"));
        trigger("mnu_web_link");
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("URL:x.lk "));
        QCOMPARE(doc->rtfText()->selText(), QStringLiteral("URL:x.lk"));
    }

    // Copy and paste between documents carry faces and 8-bit codes: the text holds one character
    // per code of the RTF, so encoding it gives those five bytes back. Pasted into "[]" at offset
    // 1, codes 0 to 2 keep dUderuVud, and codes 3 and 4 keep DL-Manel at offsets 4 and 5 of the
    // target.
    void clipboardBetweenDocumentsKeepsFacesAndCodes()
    {
        frmMain &main = start();
        frmDocument *from = newDocument();
        from->rtfText()->setTextRTF(kSinhalaRtf);
        const QString codes = from->rtfText()->text();
        QCOMPARE(text::encodeText(codes), QByteArray("\xe0\xc4k\x9c\x81"));
        frmDocument *to = newDocument(QStringLiteral("[]"));

        activate(from);
        trigger("select_all");
        QCOMPARE(from->rtfText()->selLength(), 5);
        main.mnuEditCopy_Click();
        activate(to);
        to->rtfText()->setSelStart(1);
        main.mnuEditPaste_Click();
        QCOMPARE(to->rtfText()->text(), u'[' + codes + u']');
        QCOMPARE(faceAt(to, 1), QStringLiteral("dUderuVud"));
        QCOMPARE(faceAt(to, 4), QStringLiteral("DL-Manel"));

        activate(from);
        // Cutting the last two codes leaves the first three; pasted at the start of the target,
        // the cut codes keep DL-Manel.
        from->rtfText()->select(3, 2);
        main.mnuEditCut_Click();
        QCOMPARE(from->rtfText()->text(), codes.left(3));
        activate(to);
        to->rtfText()->setSelStart(0);
        main.mnuEditPaste_Click();
        QCOMPARE(to->rtfText()->text().left(2), codes.mid(3));
        QCOMPARE(faceAt(to, 0), QStringLiteral("DL-Manel"));
    }

    // Copy Text puts only plain text on the clipboard, with no text/rtf. Paste Text takes the
    // target's current format, Tahoma and not bold, instead of the source's bold.
    void copyTextAndPasteTextDropTheFormats()
    {
        frmMain &main = start();
        frmDocument *from = newDocument();
        from->rtfText()->setTextRTF(kSinhalaRtf);
        from->rtfText()->select(0, 5);
        from->rtfText()->setSelBold(true);
        frmDocument *to = newDocument();
        to->rtfText()->setSelFontName(QStringLiteral("Tahoma"));

        activate(from);
        main.copytext_Click();
        const QMimeData *held = QGuiApplication::clipboard()->mimeData();
        QVERIFY(!held->hasFormat(QStringLiteral("text/rtf")));
        QCOMPARE(held->text(), from->rtfText()->text());
        activate(to);
        main.pastetext_Click();
        QCOMPARE(to->rtfText()->text(), from->rtfText()->text());
        to->rtfText()->select(0, 5);
        QCOMPARE(to->rtfText()->selFontName(), std::optional<QString>(QStringLiteral("Tahoma")));
        QCOMPARE(to->rtfText()->selBold(), std::optional<bool>(false));

        // An empty clipboard makes Paste Text delete the selection.
        QGuiApplication::clipboard()->clear();
        to->rtfText()->select(1, 2);
        main.pastetext_Click();
        // Five characters less the two selected leave 3.
        QCOMPARE(to->rtfText()->textLength(), 3);
    }

    // With the font-name list focused, Select All acts on the list, and the rich-text caret at 2
    // stays without a selection. Once the rich-text box has the focus, it gets all 8 characters.
    void selectAllActsOnTheControlWithTheFocus()
    {
        start();
        frmDocument *doc = newDocument(QStringLiteral("one\r\ntwo"));
        doc->rtfText()->setSelStart(2);
        doc->lstFontName()->setFocus();
        QCOMPARE(doc->focusWidget(), doc->lstFontName());
        trigger("select_all");
        QCOMPARE(doc->rtfText()->selLength(), 0);
        doc->rtfText()->setFocus();
        trigger("select_all");
        QCOMPARE(doc->rtfText()->selStart(), 0);
        QCOMPARE(doc->rtfText()->selLength(), 8);
    }

    // The object item is disabled right after start.
    void objectItemStaysDisabled()
    {
        frmMain &main = start();
        QVERIFY(!main.action(QStringLiteral("mnuobject"))->isEnabled());
    }
};

QTEST_MAIN(tst_EditCommands)
#include "tst_editcommands.moc"
