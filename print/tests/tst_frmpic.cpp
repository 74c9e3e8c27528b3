/*
 * Tests of the Insert Image window, each driven the way a user would drive it: a menu action on
 * the main window opens it, and named buttons and options are clicked. The fake dialog presenter
 * records every call and hands out open-dialog answers that were queued before the click that asks
 * for them. Results are read back from three places: the window's preview box, the pictures in the
 * document (which picturesOf collects and goal converts into expected sizes), and the recorded
 * messages. Some tests also ask the window manager which window is active, when a desktop is
 * present. init builds a fresh frame for each test and cleanup tears it down.
 */
#include "mainwindow/tests/framefixture.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"
#include "platform/windows/windowmanager.h"
#include "print/core/picturertf.h"
#include "print/forms/frmpic.h"
#include "tests/e2e/desktop.h"
#include "tests/support/placed.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <cmath>
#include <functional>

using namespace pelapad;
using document::frmDocument;
using mainwindow::frmMain;
using platform::FakeDialogPresenter;
using print::FrmPic;

namespace {

// A 3 by 2 picture. Its top row is red, green and blue, and its bottom row is white, black and
// (10, 20, 30); the art tests expect exactly these pixels.
const QString kFixture = QStringLiteral(PELAPAD_TEST_DATA "/six_colours_3x2.bmp");
// Browse must ignore this file without a message, because it does not load as a picture.
const QString kNotAPicture = QStringLiteral(PELAPAD_TEST_DATA "/not_a_picture.gif");
// Every conversion failure message ends with this text.
const QString kSuffix = QStringLiteral(". The picture may not be converted correctly !");
// The exact prompt shown before character art is made.
const QString kPatience = QStringLiteral("This could take a while. Please be patient !");

// Runs a hook while a message box is up, as a real box that takes the activation would.
struct HookedPresenter : FakeDialogPresenter
{
    // Runs before the fake gives its answer. It is null by default, and init clears it for every
    // test.
    std::function<void()> whileShown;
    using DialogPresenter::msgBox;
    platform::MsgAnswer msgBox(const platform::MessageRequest &request) override
    {
        if (whileShown)
            whileShown();
        // The answer and the record still come from the fake, so hooked boxes are counted in
        // messages().
        return FakeDialogPresenter::msgBox(request);
    }
};

struct Picture
{
    // This is the position in the document's plain text, and -1 means it is not set.
    int at = -1;
    rtf::PictureInfo info;
};

// The pictures of a document, with their positions in its plain text.
QList<Picture> picturesOf(const QTextDocument &doc)
{
    // Walks every fragment of every block. A picture fragment of length n stands for n pictures at
    // consecutive positions: two equal pictures at position 4 give entries at 4 and 5.
    QList<Picture> found;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (rtf::isPicture(it.fragment().charFormat()))
                // Equal pictures side by side share one fragment.
                for (int i = 0; i < it.fragment().length(); ++i)
                    found.append({ it.fragment().position() + i,
                        rtf::pictureInfo(it.fragment().charFormat()) });
    return found;
}

int goal(int pixels)
{
    // Converts pixels to twips at the screen DPI, at 1440 twips per inch, rounded to the nearest
    // integer. For example, 3 pixels at 96 dpi give 3 * 1440 / 96 = 45.
    return static_cast<int>(std::lround(pixels * 1440.0 / richtext::RichTextModel::dpiX()));
}

} // namespace

// m_main, m_dialogs and m_dir are used here without being declared, so they come from the fixture
// base.
class tst_FrmPic : public QObject, private testing::FrameFixture<HookedPresenter>
{
    Q_OBJECT

private:
    void trigger(const char *name)
    {
        QAction *item = m_main->findChild<QAction *>(QString::fromLatin1(name));
        // Fails with the action's object name when the action is missing or disabled.
        QVERIFY2(item && item->isEnabled(), name);
        item->trigger();
    }
    FrmPic *pictureWindow(const char *item = "picture")
    {
        trigger(item);
        // The window the action opened or brought forward, as the main window keeps it.
        return m_main->FrmPicForm();
    }
    static QPushButton *button(FrmPic *pic, const char *name)
    {
        return pic->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    static QRadioButton *option(FrmPic *pic, int index)
    {
        return pic->findChild<QRadioButton *>(QStringLiteral("Option%1").arg(index));
    }
    // Picture1's inner area, which the character art samples.
    static QSize artArea(FrmPic *pic)
    {
        // The contents rectangle excludes the frame, and the art's row and column counts follow
        // from this size.
        return pic->findChild<QLabel *>(QStringLiteral("Picture1"))->contentsRect().size();
    }
    // Active as the window manager has it (the root window's _NET_ACTIVE_WINDOW, on a desktop
    // with one) and as the program has handled it.
    static bool activeWindowIs(QWidget *window)
    {
        // Without a managing window manager and a desktop, only Qt's own view of activation is
        // checked.
        const bool managed
            = testing::windowManagerPlaces() && testing::Desktop::available() && window;
        // Polls, processing events, for up to kWaitMs. A null window is never active.
        return window
            && QTest::qWaitFor(
                [window, managed] {
                    if (managed
                        && testing::Desktop::activeWindow() != QString::number(window->winId()))
                        return false;
                    return window->isActiveWindow();
                },
                testing::kWaitMs);
    }
    // Waits, without handling any event of the program, until the window manager has made the
    // window active, then for a round trip to the X server: every event of that activation is
    // then with the program, for its next event processing.
    static void activatedByTheWindowManager(QWidget *window)
    {
        QElapsedTimer waited;
        waited.start();
        const QString id = QString::number(window->winId());
        // Busy-waits on purpose, without processing events, so the activation events queue up
        // unhandled. After kWaitMs it goes on even if the window never became active.
        while (testing::Desktop::activeWindow() != id && waited.elapsed() < testing::kWaitMs) { }
        // The round trip makes sure the X server has sent every event of the activation before
        // returning.
        platform::wm::roundTrip();
    }
    static void click(FrmPic *pic, const char *name)
    {
        QTest::mouseClick(button(pic, name), Qt::LeftButton);
    }

private Q_SLOTS:
    void init()
    {
        setUpFrame();
        // Clears the hook so a lambda from an earlier test, which holds that test's window, never
        // runs.
        m_dialogs.whileShown = nullptr;
    }
    void cleanup() { tearDownFrame(); }

    void menuItemsOpenTheWindowOnADocument_data()
    {
        QTest::addColumn<QString>("item");
        // chosen is the Option button the window checks first for that menu item: 4 for a picture,
        // 3 for text.
        QTest::addColumn<int>("chosen");
        QTest::newRow("Picture File") << QStringLiteral("picture") << 4;
        QTest::newRow("Picture as Text") << QStringLiteral("insertpic") << 3;
        QTest::newRow("toolbar's Insert Image") << QStringLiteral("tbToolBar_image1") << 4;
    }
    void menuItemsOpenTheWindowOnADocument()
    {
        QFETCH(QString, item);
        QFETCH(int, chosen);
        frmMain &main = start();
        // No document is open yet, so the action itself must create one.
        QVERIFY(!main.ActiveForm());
        QAction *command = main.findChild<QAction *>(item);
        QVERIFY(command && command->isEnabled());
        command->trigger();
        QVERIFY(main.ActiveForm());
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        FrmPic *pic = main.FrmPicForm();
        QVERIFY(pic->isVisible());
        QVERIFY(pic->isWindow());
        QVERIFY(!pic->parent());
        QCOMPARE(pic->windowTitle(), QStringLiteral("Insert Image"));
        QVERIFY(option(pic, chosen)->isChecked());
        // Option 8 is the "All" colour choice and option 1 is the first multiplier; both start
        // checked.
        QVERIFY(option(pic, 8)->isChecked());
        QVERIFY(option(pic, 1)->isChecked());
        QCOMPARE(pic->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QStringLiteral("#"));
        QCOMPARE(pic->Text1()->fontSize(), 0.75);
        // A document already open is the one it works on.
        command->trigger();
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(main.FrmPicForm(), pic);
    }

    void pictureGoesInAtTheCaretAsOneUndoStep()
    {
        start();
        frmDocument *doc = m_main->LoadNewDoc();
        doc->Timer7()->fireForTest();
        doc->setSuppressFlag(true);
        doc->rtfText()->setText(QStringLiteral("ab"));
        doc->setSuppressFlag(false);
        // Puts the caret between "a" and "b", so the picture must land at position 1.
        doc->rtfText()->setSelStart(1);
        FrmPic *pic = pictureWindow();
        // Queued before the click, because Command1 (Browse) opens the dialog synchronously and
        // takes the next answer.
        m_dialogs.answerOpen(platform::FileAnswer { kFixture, 1 });
        click(pic, "Command1");
        QCOMPARE(m_dialogs.calls().size(), 1);
        QCOMPARE(m_dialogs.calls().first().file().filter, FrmPic::openFilter());
        QCOMPARE(picturesOf(*pic->Text1()->model()->document()).size(), 1);

        // The insertion happens only when the document's Timer9 fires, not at the click, so the
        // undo count is taken here.
        const int stepsBefore = doc->undoHistory().UndoCount();
        click(pic, "Command3b");
        QVERIFY(pic->isVisible());
        QVERIFY(doc->Timer9()->fireForTest());
        QCOMPARE(doc->undoHistory().UndoCount(), stepsBefore + 1);
        // The picture sits at position 1 and reads as a space there.
        QCOMPARE(doc->rtfText()->text(), QStringLiteral("a b")); // an object reads as a space
        const QList<Picture> pictures = picturesOf(*doc->rtfText()->model()->document());
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures[0].at, 1);
        QCOMPARE(pictures[0].info.type, QByteArray("wmetafile8"));
        // The size is kept in twips of the source pixels; for this 3 by 2 fixture at 96 dpi that
        // is 45 by 30.
        QCOMPARE(pictures[0].info.goalWidth, goal(3));
        QCOMPARE(pictures[0].info.goalHeight, goal(2));
        const QImage fixture(kFixture);
        QCOMPARE(pictures[0].info.data, print::bitmapMetafile(fixture));

        // Saved and read again, the picture keeps its bytes and shows the fixture.
        const QByteArray saved = doc->rtfText()->textRTF();
        // Reparsing the saved RTF must give the same bytes, and the output must match byte for
        // byte, so the picture survives a save and load unchanged.
        QVERIFY(saved.contains("{\\pict\\"));
        richtext::RichTextModel again;
        QVERIFY(again.setTextRTF(saved).ok);
        const QList<Picture> reread = picturesOf(*again.document());
        QCOMPARE(reread.size(), 1);
        QCOMPARE(reread[0].info.data, pictures[0].info.data);
        QCOMPARE(again.textRTF(), saved);
        // Both sides are converted to RGB32, so only the pixels are compared and not the image
        // formats.
        QCOMPARE(rtf::renderPicture(reread[0].info).convertToFormat(QImage::Format_RGB32),
            fixture.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(m_dialogs.messages().size(), 0);
    }

    void newDocumentTakesThePreview()
    {
        frmMain &main = start();
        QPointer<FrmPic> pic = pictureWindow();
        m_dialogs.answerOpen(platform::FileAnswer { kFixture, 1 });
        // Each Browse click takes one queued answer, so the same picture is loaded twice, the
        // second after the first.
        m_dialogs.answerOpen(platform::FileAnswer { kFixture, 1 });
        click(pic, "Command1");
        click(pic, "Command1"); // the same picture a second time, after the first
        click(pic, "Command2");
        // The new document with the preview appears only when the main window's Timer 9 fires.
        QVERIFY(main.Timer(9)->fireForTest());
        // The window is deleted later, so it goes only once the posted DeferredDelete events are
        // sent.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!pic);
        QCOMPARE(main.mdiArea()->subWindowList().size(), 2);
        QCOMPARE(picturesOf(*main.ActiveForm()->rtfText()->model()->document()).size(), 2);
        QVERIFY(main.RichTextBox1().isEmpty());
    }

    void failuresGiveTheirMessages()
    {
        start();
        FrmPic *pic = pictureWindow();
        // A picture wider than a metafile can hold.
        const QString wide = m_dir->filePath(QStringLiteral("wide.png"));
        // One pixel wider than a metafile can hold, which forces the "too large" failure.
        QImage(print::kMaxMetafileSide + 1, 1, QImage::Format_RGB32).save(wide);
        m_dialogs.clear();
        m_dialogs.answerOpen(platform::FileAnswer { wide, 1 });
        click(pic, "Command1");
        QCOMPARE(m_dialogs.messages().size(), 1);
        QVERIFY(m_dialogs.messages().first().prompt.endsWith(kSuffix));
        QVERIFY(m_dialogs.messages().first().prompt.startsWith(
            QStringLiteral("The picture is too large")));
        QVERIFY(pic->Text1()->isEmpty());

        // A cancelled dialog and a file that is no picture change nothing, without a word.
        m_dialogs.clear();
        // nullopt acts as a cancelled dialog. It is queued ahead of the non-picture file, so the
        // two clicks get one each.
        m_dialogs.answerOpen(std::nullopt);
        m_dialogs.answerOpen(platform::FileAnswer { kNotAPicture, 1 });
        click(pic, "Command1");
        click(pic, "Command1");
        QCOMPARE(m_dialogs.messages().size(), 0);
        // The loaded picture is still the wide one, so neither click replaced it.
        QCOMPARE(pic->picture().width(), print::kMaxMetafileSide + 1);
        QVERIFY(pic->Text1()->isEmpty());
    }

    void clickingThePictureBrowses()
    {
        start();
        FrmPic *pic = pictureWindow();
        m_dialogs.answerOpen(std::nullopt);
        // Clicking Image1 opens the same Open dialog as Browse; the queued nullopt cancels it.
        QTest::mouseClick(pic->findChild<QLabel *>(QStringLiteral("Image1")), Qt::LeftButton);
        QCOMPARE(m_dialogs.calls().size(), 1);
        QCOMPARE(m_dialogs.calls().first().kind, FakeDialogPresenter::Kind::Open);
    }

    // Either way, with no picture chosen there is nothing to convert, and the user is told why.
    void insertWithNoPictureChosenSaysSo_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("as a picture") << QStringLiteral("picture");
        QTest::newRow("as text") << QStringLiteral("insertpic");
    }
    void insertWithNoPictureChosenSaysSo()
    {
        QFETCH(QString, item);
        start();
        FrmPic *pic = pictureWindow(item.toLatin1().constData());
        // Command4 converts the chosen picture, and nothing has been chosen here.
        click(pic, "Command4");
        const platform::MessageRequest told {
            QStringLiteral("No picture is chosen. Click Browse to choose one."),
            platform::MsgButtons::OKOnly, platform::MsgIcon::Information,
            platform::MsgDefault::Button1, QStringLiteral("Pelapad 1.0")
        };
        // Checks the whole request: text, OK button only, Information icon, default button and
        // title.
        QCOMPARE(m_dialogs.messages(), QList<platform::MessageRequest> { told });
        QVERIFY(pic->Text1()->isEmpty());
        QVERIFY(pic->isEnabled());
        // An empty tag together with an enabled window means no conversion was left marked as
        // running.
        QCOMPARE(pic->Text1Tag(), QString());
    }

    void artOfAWhitePicture()
    {
        start();
        FrmPic *pic = pictureWindow("insertpic");
        const QString white = m_dir->filePath(QStringLiteral("white.png"));
        QImage blank(4, 3, QImage::Format_RGB32);
        blank.fill(Qt::white);
        // An all-white 4 by 3 picture, so every art character is the white one.
        QVERIFY(blank.save(white));
        m_dialogs.answerOpen(platform::FileAnswer { white, 1 });
        click(pic, "Command1");
        QCOMPARE(m_dialogs.messages().size(), 1);
        // Only the patience prompt is shown, and no failure message.
        QCOMPARE(m_dialogs.messages().first().prompt, kPatience);
        const QSize area = artArea(pic);
        const QString row = QString(area.width() - 1, QLatin1Char('_')) + QStringLiteral("\r\n");
        // The art has area.height() - 1 rows, each of area.width() - 1 underscores followed by
        // CRLF. For example, a 100 by 50 area gives 49 rows of 99 underscores.
        QCOMPARE(pic->Text1()->text(), row.repeated(area.height() - 1));
        QVERIFY(pic->isEnabled());
        QCOMPARE(pic->Text1Tag(), QString());
        richtext::RichTextBox *box = pic->Text1();
        box->select(0, 1);
        // White is the colour 0xFFFFFF; the characters use Tahoma at size 1.
        QCOMPARE(box->selColor(), std::optional<int>(0xFFFFFF));
        QCOMPARE(box->selFontName(), std::optional<QString>(QStringLiteral("Tahoma")));
        QCOMPARE(box->selFontSize(), std::optional<double>(1));
        // A second conversion goes after the first.
        click(pic, "Command4");
        // The second conversion appends its rows after the first rather than replacing them.
        QCOMPARE(pic->Text1()->text(), row.repeated(2 * (area.height() - 1)));
    }

    void artFollowsThePixels_data()
    {
        // 8 means all colours; 5, 6 and 7 write one digit per pixel for red, green and blue.
        QTest::addColumn<int>("colourOption");
        QTest::addColumn<QString>("text2");
        // Each row as runs: a character (or Text2) written once for each run of equal ones.
        QTest::addColumn<QString>("topRow"); // red, green, blue thirds
        QTest::addColumn<QString>("bottomRow"); // white, black, (10, 20, 30) thirds
        QTest::newRow("All") << 8 << QStringLiteral("#") << QStringLiteral("#")
                             << QStringLiteral("_#");
        QTest::newRow("All, Text2 emptied") << 8 << QString() << QString() << QStringLiteral("_#");
        QTest::newRow("All, two characters")
            << 8 << QStringLiteral("ab") << QStringLiteral("ab") << QStringLiteral("_#ab");
        // In the Red row, the red and white thirds write 2, the zero channels write 0, and the
        // (10, 20, 30) third writes 1.
        QTest::newRow("Red") << 5 << QStringLiteral("#") << QStringLiteral("20")
                             << QStringLiteral("201");
        QTest::newRow("Green") << 6 << QStringLiteral("#") << QStringLiteral("020")
                               << QStringLiteral("202");
        QTest::newRow("Blue") << 7 << QStringLiteral("#") << QStringLiteral("02")
                              << QStringLiteral("203");
    }
    void artFollowsThePixels()
    {
        QFETCH(int, colourOption);
        QFETCH(QString, text2);
        QFETCH(QString, topRow);
        QFETCH(QString, bottomRow);
        start();
        FrmPic *pic = pictureWindow("insertpic");
        option(pic, colourOption)->click();
        pic->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(text2);
        m_dialogs.answerOpen(platform::FileAnswer { kFixture, 1 });
        click(pic, "Command1");
        const QSize area = artArea(pic);
        const QStringList rows = pic->Text1()->text().split(QStringLiteral("\r\n"));
        // The last CRLF leaves an empty string at the end, so there are area.height() - 1 art rows
        // plus one.
        QCOMPARE(rows.size(), area.height()); // the last line break ends an empty line
        // Collapses runs of equal units. A unit starting with 'a' is two characters, so "abab"
        // counts as one "ab" run and "__##" becomes "_#".
        const auto runs = [](const QString &row) {
            QString collapsed;
            QString last;
            for (int i = 0; i < row.size();) {
                const QString unit = row.mid(i, row.at(i) == QLatin1Char('a') ? 2 : 1);
                if (unit != last)
                    collapsed += unit;
                last = unit;
                i += unit.size();
            }
            return collapsed;
        };
        QCOMPARE(runs(rows.first()), topRow);
        // This index is the last art row, because the final entry is the empty one.
        QCOMPARE(runs(rows.at(area.height() - 2)), bottomRow);
        // The last character of the last row: the (10, 20, 30) pixel in its colour.
        richtext::RichTextBox *box = pic->Text1();
        // Only checked when Text2 is set.
        if (!text2.isEmpty()) {
            // The last row ends with its character followed by CRLF, so length - 3 selects that
            // character. 0x1E140A holds red in the low byte: 0x0A = 10, 0x14 = 20 and 0x1E = 30.
            box->select(box->textLength() - 3, 1);
            QCOMPARE(box->selColor(), std::optional<int>(0x1E140A));
        }
    }

    // One Insert Image window at a time: the menu brings the open one forward, and opens a new
    // one once the first is closed, also while that one is still going. Escape closes it wherever
    // the focus is in it.
    void oneWindowAtATimeAndEscapeClosesIt_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("Escape in the preview") << QStringLiteral("Text1");
        QTest::newRow("Escape on Browse") << QStringLiteral("Command1");
        QTest::newRow("Escape in the character box") << QStringLiteral("Text2");
    }
    void oneWindowAtATimeAndEscapeClosesIt()
    {
        QFETCH(QString, focus);
        start();
        // Counts the Insert Image windows that are top-level and visible.
        const auto shown = [] {
            int count = 0;
            for (const QWidget *w : QApplication::topLevelWidgets())
                count += qobject_cast<const FrmPic *>(w) && w->isVisible() ? 1 : 0;
            return count;
        };
        QPointer<FrmPic> first = pictureWindow();
        QVERIFY(first && first->isVisible());
        // The other menu item brings the same window forward.
        QCOMPARE(pictureWindow("insertpic"), first.data());
        QCOMPARE(shown(), 1);
        auto *target = first->findChild<QWidget *>(focus);
        QVERIFY(target);
        // The window must be active before the key goes to it.
        QVERIFY(activeWindowIs(first));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(first);
        QVERIFY(!first->isVisible());
        // The window is closed and hidden but not yet deleted.
        QVERIFY(first->closing());
        // Opened again before the closed one has gone.
        QPointer<FrmPic> second = pictureWindow();
        QVERIFY(second && second != first);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(second && second->isVisible());
        QCOMPARE(shown(), 1);
    }

    void closingStopsTheArt_data()
    {
        QTest::addColumn<bool>("byActivation");
        QTest::newRow("closed") << false;
        QTest::newRow("main window activated") << true;
    }
    void closingStopsTheArt()
    {
        QFETCH(bool, byActivation);
        start();
        QPointer<FrmPic> pic = pictureWindow();
        m_dialogs.answerOpen(platform::FileAnswer { kFixture, 1 });
        click(pic, "Command1");
        // Option 3 selects character art, and Command3a empties the preview before the art runs.
        option(pic, 3)->click();
        click(pic, "Command3a");
        QVERIFY(activeWindowIs(pic));
        frmMain *main = m_main.get();
        // Once the art runs (inside its own event processing), the window closes or the main
        // window is activated. On a desktop the window manager activates it some time later: the
        // art goes on only once it has, and once the program has its events, which the art's next
        // event processing then handles.
        bool acted = false;
        // A zero-interval timer fires inside the art's own event processing. It acts only once the
        // tag is "1" and the window is disabled, which is while the art runs.
        QTimer whileRunning;
        QObject::connect(
            &whileRunning, &QTimer::timeout, pic, [pic, main, byActivation, &whileRunning, &acted] {
                if (pic->Text1Tag() != u"1" || pic->isEnabled())
                    return;
                whileRunning.stop();
                acted = true;
                if (!byActivation) {
                    pic->close();
                    return;
                }
                main->activateWindow();
                if (testing::windowManagerPlaces() && testing::Desktop::available())
                    activatedByTheWindowManager(main);
            });
        whileRunning.start(0);
        // Returns only after the art has stopped, because the timer acts from within it.
        click(pic, "Command4");
        // Stopped so that no later event loop runs the lambda again.
        whileRunning.stop();
        QVERIFY(acted);
        QVERIFY(pic);
        QVERIFY(pic->StopConversion());
        QCOMPARE(pic->Text1Tag(), QStringLiteral("1"));
        const QSize area = artArea(pic);
        // A full art would have (area.width() + 1) * (area.height() - 1) characters, counting each
        // row's CRLF. For a 100 by 50 area that is 101 * 49 = 4949, and the stopped art must be
        // shorter.
        QVERIFY(pic->Text1()->textLength() < (area.width() + 1) * (area.height() - 1));
        const int length = pic->Text1()->textLength();
        // The tag is still "1", so clearing is refused and the text keeps its length.
        click(pic, "Command3a"); // busy: the preview stays
        QCOMPARE(pic->Text1()->textLength(), length);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!pic);
    }

    void clearAndMultiplier()
    {
        start();
        FrmPic *pic = pictureWindow();
        m_dialogs.answerOpen(platform::FileAnswer { kFixture, 1 });
        click(pic, "Command1");
        QVERIFY(!pic->Text1()->isEmpty());
        click(pic, "Command3a");
        QVERIFY(pic->Text1()->isEmpty());
        option(pic, 2)->click();
        // Each multiplier option sets the preview's font size: option 2 gives 2.0 and option 1
        // gives 1.0.
        QCOMPARE(pic->Text1()->fontSize(), 2.0);
        option(pic, 1)->click();
        QCOMPARE(pic->Text1()->fontSize(), 1.0);
    }

    void insertWithoutADocumentDoesNothing()
    {
        start();
        FrmPic *pic = pictureWindow();
        m_dialogs.answerOpen(platform::FileAnswer { kFixture, 1 });
        click(pic, "Command1");
        // Agrees to the close in advance so closing the sub-windows needs no answer.
        m_main->ActiveForm()->setCloseAgreed(true);
        m_main->mdiArea()->closeAllSubWindows();
        QVERIFY(!m_main->ActiveForm());
        // Command3b with no document open must not insert anything or show a message.
        click(pic, "Command3b");
        QCOMPARE(m_dialogs.messages().size(), 0);
    }

    void itsOwnMessageBoxDoesNotCloseIt()
    {
        start();
        QPointer<FrmPic> pic = pictureWindow();
        // Deactivation arrives while the window's own message box is up, which must not close the
        // window.
        m_dialogs.whileShown = [pic] { pic->Form_Deactivate(); };
        click(pic, "Command4"); // no picture: the failure's box
        QCOMPARE(m_dialogs.messages().size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(pic);
        QVERIFY(pic->isVisible());
        m_dialogs.whileShown = nullptr;
        // The same call with no box up closes the window and schedules its deletion.
        pic->Form_Deactivate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!pic);
    }

    void losingActivationClosesTheWindow()
    {
        start();
        QPointer<FrmPic> pic = pictureWindow();
        QVERIFY(activeWindowIs(pic));
        m_main->activateWindow();
        QVERIFY(activeWindowIs(m_main.get()));
        // Waits, processing events and deferred deletes, until the window is gone.
        QTRY_VERIFY(!pic);
    }
};

// Creates the application and runs every private slot as a test, with init and cleanup around each
// one.
QTEST_MAIN(tst_FrmPic)
#include "tst_frmpic.moc"
