/*
 * Qt Test cases that run the widget presenter against real windows. They check which window owns a
 * dialog, where a message box opens beside windows that stay on top, and what a box answers when
 * its window is deleted under it. They check how each request is carried into the QMessageBox,
 * QColorDialog, FontDialog, QInputDialog and QPageSetupDialog that are built from it, and how long
 * or multi-line messages are laid out. A modal dialog blocks in exec(), so whenABoxIsUp and the
 * page setup case put a polling QTimer on the application. The timer finds the active modal widget
 * from inside that nested loop, answers it and deletes itself. Most cases wait for windows to be
 * exposed or active, so they need a display.
 */
#include "platform/dialogs/widgetdialogs.h"

#include "platform/dialogs/fontdialog.h"
#include "platform/windows/fittotext.h"
#include "platform/windows/ownership.h"
#include "tests/support/placed.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace pelapad::platform;
using namespace Qt::StringLiterals;

namespace {

// Runs `answer` on the first message box that comes up (but `except`), from the event loop of its
// exec().
void whenABoxIsUp(
    const std::function<void(QMessageBox &)> &answer, const QMessageBox *except = nullptr)
{
    // Parented to qApp, the timer outlives this call and is still running once the caller's exec()
    // enters its nested loop.
    auto *poll = new QTimer(qApp);
    // Fires every 10 ms. A tick with no message box up, or with only `except` up, does nothing and
    // waits for the next one.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, except] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box != except) {
            // Stopped before answering, because an answer may open another box in a nested loop,
            // and a timer still running, having no `except`, would fire there and answer the
            // nested box as well.
            poll->deleteLater();
            poll->stop();
            answer(*box);
        }
    });
    poll->start(10);
}

} // namespace

class TestWidgetDialogs : public QObject
{
    Q_OBJECT

    // An information box with prompt, built as the presenter builds it and shown; null when it
    // did not come up.
    static std::unique_ptr<QMessageBox> shownInformation(const QString &prompt)
    {
        // Built with no parent, so the box stands alone and the unique_ptr owns it.
        std::unique_ptr<QMessageBox> box = WidgetDialogPresenter::buildMessageBox(
            { prompt, MsgButtons::OKOnly, MsgIcon::Information, MsgDefault::Button1,
                u"Pelapad 1.0"_s },
            nullptr);
        box->show();
        // A box that never got exposed is dropped, and callers check for null before reading its
        // label.
        if (!QTest::qWaitForWindowExposed(box.get()))
            box.reset();
        return box;
    }

private Q_SLOTS:
    // A dialog belongs to the window it is asked from, whichever window the user clicked last or
    // is active: the frame when asked through the frame's presenter, a tool window when asked
    // through its own; a window that went asks from the window that opened it; a locked window
    // asks from the modal window up, else the dialog has no owner (it would take no input).
    void dialogBelongsToTheWindowItIsAskedFrom_data()
    {
        // state says what happens before ownerFor is asked: a click on the tool window, the frame
        // activated, the frame disabled, a modal dialog shown, or the tool window hidden. owner is
        // an object name, empty for no owner.
        QTest::addColumn<QString>("asker");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("owner");
        QTest::newRow("the frame") << u"frame"_s << u""_s << u"frame"_s;
        QTest::newRow("the frame, the tool window clicked last")
            << u"frame"_s << u"tool clicked"_s << u"frame"_s;
        QTest::newRow("the tool window") << u"tool"_s << u""_s << u"tool"_s;
        QTest::newRow("the tool window, the frame active")
            << u"tool"_s << u"frame active"_s << u"tool"_s;
        QTest::newRow("the tool window, the frame locked")
            << u"tool"_s << u"frame locked"_s << u"tool"_s;
        QTest::newRow("the tool window, gone") << u"tool"_s << u"tool hidden"_s << u"frame"_s;
        QTest::newRow("the locked frame, a modal box up")
            << u"frame"_s << u"frame locked, modal"_s << u"modal"_s;
        QTest::newRow("the locked frame") << u"frame"_s << u"frame locked"_s << u""_s;
    }
    void dialogBelongsToTheWindowItIsAskedFrom()
    {
        QFETCH(QString, asker);
        QFETCH(QString, state);
        QWidget frame;
        frame.setObjectName(u"frame"_s);
        frame.resize(200, 100);
        QWidget tool(nullptr, Qt::Window);
        tool.setObjectName(u"tool"_s);
        tool.resize(200, 100);
        // The tool window is the frame's, which is where its requests go in the row where it is
        // hidden.
        setOwner(&tool, &frame);
        // A child of the tool window, shown only in the states that end in "modal".
        QDialog modal(&tool);
        modal.setObjectName(u"modal"_s);
        modal.setModal(true);
        frame.show();
        tool.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool));
        // After this click the tool window is the one last clicked, yet the frame still owns what
        // the frame asks.
        if (state == u"tool clicked")
            QTest::mouseClick(&tool, Qt::LeftButton, {}, QPoint(10, 10));
        if (state == u"frame active") {
            frame.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&frame));
        }
        // startsWith also matches "frame locked, modal", so that row has the frame disabled with
        // the modal dialog up.
        if (state.startsWith(u"frame locked"))
            frame.setEnabled(false);
        if (state.endsWith(u"modal")) {
            modal.show();
            QVERIFY(QTest::qWaitForWindowExposed(&modal));
        }
        if (state == u"tool hidden")
            tool.hide();
        // A null first argument stands for a request made through the frame's own presenter, and
        // the frame is the second argument in every row.
        QWidget *owner
            = WidgetDialogPresenter::ownerFor(asker == u"tool" ? &tool : nullptr, &frame);
        // No owner compares as an empty name, which is what the row "the locked frame" expects.
        QTEST(owner ? owner->objectName() : QString(), "owner");
    }

    // A box is the asking window's and centred on it; where a window of the program that stays
    // on top would cover it, it opens beside that window, and only where the screen has no room
    // is it that window's, which the window manager keeps it above. No window of ours changes its
    // layer for it.
    void dialogOpensClearOfTheProgramsWindowsThatStayOnTop_data()
    {
        // window picks where the tool window stands, or that it is hidden or ordinary. owner is
        // the name of the window that must own the box. centred says whether the box must be
        // centred on the frame.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("centred");
        QTest::newRow("an on-top window over the frame") << u"over"_s << u"frame"_s << false;
        QTest::newRow("an on-top window aside") << u"aside"_s << u"frame"_s << true;
        QTest::newRow("an on-top window hidden") << u"hidden"_s << u"frame"_s << true;
        QTest::newRow("only ordinary windows") << u"none"_s << u"frame"_s << true;
        QTest::newRow("asked from an on-top window, another over it")
            << u"asked from on top"_s << u"tool"_s << false;
        QTest::newRow("an on-top window over the whole screen")
            << u"screen"_s << u"tool"_s << false;
    }
    void dialogOpensClearOfTheProgramsWindowsThatStayOnTop()
    {
        QFETCH(QString, window);
        QFETCH(QString, owner);
        QFETCH(bool, centred);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget frame;
        frame.setObjectName(u"frame"_s);
        // Its title bar on the screen.
        frame.setGeometry(screen.left() + 60, screen.top() + 60, 600, 500);
        frame.show();
        QVERIFY(pelapad::testing::placed(&frame));
        const bool onTop = window != u"none";
        // Only the "none" row leaves the tool window ordinary; every other row makes it stay on
        // top.
        const Qt::WindowFlags toolFlags
            = Qt::Tool | (onTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags());
        QWidget tool(nullptr, toolFlags);
        tool.setObjectName(u"tool"_s);
        // "aside" puts the tool window 60 pixels to the right of the frame and "screen" covers the
        // whole available area. Every other row centres a 300 by 200 window on the frame.
        if (window == u"aside")
            tool.setGeometry(frame.geometry().right() + 60, frame.y(), 80, 60);
        else if (window == u"screen")
            tool.setGeometry(screen);
        else
            tool.setGeometry(QRect(QPoint(), QSize(300, 200))
                                 .translated(frame.geometry().center() - QPoint(150, 100)));
        // The float bar over the middle of the window that asks.
        QWidget bar(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        bar.setGeometry(
            QRect(QPoint(), QSize(260, 40)).translated(tool.geometry().center() - QPoint(130, 20)));
        // A hidden on-top window must not push the box aside, so that row never shows it.
        if (window != u"hidden")
            tool.show();
        if (window == u"asked from on top")
            bar.show();
        // Only windows that were actually shown are waited for.
        for (QWidget *shown : { &tool, &bar })
            if (shown->isVisible())
                QVERIFY(pelapad::testing::placed(shown));
        QWidget *asking = window == u"asked from on top" ? &tool : &frame;
        // The presenter belongs to the frame, and WindowDialogs passes the same presenter's
        // requests on as asked from `asking`.
        WidgetDialogPresenter presenter(&frame);
        WindowDialogs dialogs(presenter, asking);
        bool seen = false;
        bool layersKept = false;
        QString boxOwner;
        QRect box;
        whenABoxIsUp([&](QMessageBox &shown) {
            // Read inside the box's own loop while it is up: its placement, whether any window's
            // stay-on-top flag differs from how it started, its owner and its geometry.
            seen = pelapad::testing::placed(&shown);
            layersKept = !shown.windowFlags().testFlag(Qt::WindowStaysOnTopHint)
                && tool.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop
                && bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // The owner the window manager keeps it above.
            const QWidget *owned = pelapad::platform::ownerOf(&shown);
            boxOwner = owned ? owned->objectName() : QString();
            box = shown.frameGeometry();
            // The insides share a centre when the box and the window asking are framed alike.
            if (centred)
                box = shown.geometry();
            // Clicking OK ends the box's exec(), so the msgBox call below returns.
            shown.button(QMessageBox::Ok)->click();
        });
        dialogs.msgBox(u"Pelapad Has Finished Searching The Document !"_s, MsgButtons::OKOnly,
            MsgIcon::None, u"Pelapad 1.0"_s);
        QVERIFY(seen);
        QVERIFY(layersKept);
        QCOMPARE(boxOwner, owner);
        // Once the box is gone, the tool window still has the stay-on-top flag it started with.
        QCOMPARE(tool.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        const auto rect = [](const QRect &r) {
            return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        if (centred) {
            const QPoint expected = frame.geometry().center();
            // A Manhattan slack of 4 pixels allows for rounding between the two centres: centres
            // at (400,310) and (401,312) differ by 3 and pass.
            QVERIFY2((box.center() - expected).manhattanLength() <= 4,
                qPrintable(u"box %1, frame %2"_s.arg(rect(box), rect(frame.geometry()))));
        } else if (window == u"over") {
            // Rows that are not centred only need the box clear of the covering window, on any
            // side.
            QVERIFY2(!box.intersects(tool.frameGeometry()),
                qPrintable(u"box %1 under %2"_s.arg(rect(box), rect(tool.frameGeometry()))));
        } else if (window == u"asked from on top") {
            QVERIFY2(!box.intersects(bar.frameGeometry()),
                qPrintable(u"box %1 under the bar %2"_s.arg(rect(box), rect(bar.frameGeometry()))));
        }
    }

    // The box shown is the asking window's, and goes with it when a timer of that window closes
    // it for good while the box is up: the answer is then the box's Escape answer.
    void messageBoxIsOwnedByTheWindowThatAsks()
    {
        QWidget frame;
        frame.show();
        // On the heap, because the last part of this case deletes it while its box is up.
        auto *tool = new QWidget(nullptr, Qt::Window);
        tool->show();
        QVERIFY(QTest::qWaitForWindowExposed(tool));
        WidgetDialogPresenter presenter(&frame);
        // toolDialogs asks through the frame's presenter on the tool window's behalf.
        WindowDialogs toolDialogs(presenter, tool);
        QWidget *owner = nullptr;
        whenABoxIsUp([&](QMessageBox &box) {
            // The owner is taken as the box's parent widget.
            owner = box.parentWidget();
            box.button(QMessageBox::No)->click();
        });
        QCOMPARE(toolDialogs.msgBox(u"Text not found !"_s, MsgButtons::YesNoCancel, MsgIcon::None,
                     u"Pelapad 1.0"_s),
            MsgAnswer::No);
        QCOMPARE(owner, tool);
        // Asked through the frame's presenter, it is the frame's.
        whenABoxIsUp([&](QMessageBox &box) {
            owner = box.parentWidget();
            box.button(QMessageBox::Ok)->click();
        });
        presenter.msgBox(u"Done !"_s, MsgButtons::OKOnly, MsgIcon::None, u"Pelapad 1.0"_s);
        QCOMPARE(owner, &frame);
        // Asked straight through the program's presenter while the tool window's box is up, it
        // is the frame's all the same.
        owner = nullptr;
        // The outer callback opens a second box from inside the first box's loop. The inner poll
        // passes the first box as `except`, so it waits for the new one.
        whenABoxIsUp([&](QMessageBox &box) {
            whenABoxIsUp(
                [&](QMessageBox &nested) {
                    owner = nested.parentWidget();
                    nested.button(QMessageBox::Ok)->click();
                },
                &box);
            // Blocks in the nested box's exec() until the inner callback clicks OK, and only then
            // is the outer box answered.
            presenter.msgBox(u"Done !"_s, MsgButtons::OKOnly, MsgIcon::None, u"Pelapad 1.0"_s);
            box.button(QMessageBox::Ok)->click();
        });
        toolDialogs.msgBox(
            u"Text not found !"_s, MsgButtons::OKOnly, MsgIcon::None, u"Pelapad 1.0"_s);
        QCOMPARE(owner, &frame);

        bool ownedByTool = false;
        // Deleting the owner while its box is up takes the box with it, so msgBox must return the
        // Escape answer of YesNoCancel, which is Cancel. The Yes click is only reached if the box
        // had another parent.
        whenABoxIsUp([&](QMessageBox &box) {
            ownedByTool = box.parentWidget() == tool;
            if (ownedByTool)
                delete tool;
            else
                box.button(QMessageBox::Yes)->click();
        });
        QCOMPARE(toolDialogs.msgBox(u"2 items replaced !"_s, MsgButtons::YesNoCancel, MsgIcon::None,
                     u"Pelapad 1.0"_s),
            MsgAnswer::Cancel);
        // Confirms that the Cancel came from deleting the tool window and not from some other
        // route.
        QVERIFY(ownedByTool);
    }

    void messageBoxCarriesTheRequest_data()
    {
        // The columns are ints so that the request's enums and Qt's enums fit one table.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("expectedButtons");
        QTest::addColumn<int>("expectedIcon");
        QTest::addColumn<int>("expectedDefault");
        QTest::addColumn<int>("expectedEscape");
        QTest::newRow("OK") << int(MsgButtons::OKOnly) << int(MsgIcon::Information)
                            << int(MsgDefault::Button1) << int(QMessageBox::Ok)
                            << int(QMessageBox::Information) << int(QMessageBox::Ok)
                            << int(QMessageBox::Ok);
        // YesNo has no Escape answer, so its expected escape button is NoButton.
        QTest::newRow("YesNo question")
            << int(MsgButtons::YesNo) << int(MsgIcon::Question) << int(MsgDefault::Button2)
            << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Question)
            << int(QMessageBox::No) << int(QMessageBox::NoButton);
        QTest::newRow("YesNoCancel warning")
            << int(MsgButtons::YesNoCancel) << int(MsgIcon::Exclamation) << int(MsgDefault::Button1)
            << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
            << int(QMessageBox::Warning) << int(QMessageBox::Yes) << int(QMessageBox::Cancel);
        // Button3 on a two-button set falls back to the first button, Retry, as defaultAnswer
        // does.
        QTest::newRow("RetryCancel critical")
            << int(MsgButtons::RetryCancel) << int(MsgIcon::Critical) << int(MsgDefault::Button3)
            << int(QMessageBox::Retry | QMessageBox::Cancel) << int(QMessageBox::Critical)
            << int(QMessageBox::Retry) << int(QMessageBox::Cancel);
    }

    void messageBoxCarriesTheRequest()
    {
        QFETCH(int, buttons);
        QFETCH(int, icon);
        QFETCH(int, defaultButton);
        // The prompt holds both \r\n and tags, to test both conversions.
        const MessageRequest request { u"First line.\r\nSecond <b>line</b> ?"_s,
            MsgButtons(buttons), MsgIcon(icon), MsgDefault(defaultButton), u"Pelapad 1.0"_s };
        std::unique_ptr<QMessageBox> box = WidgetDialogPresenter::buildMessageBox(request, nullptr);
        QCOMPARE(box->windowTitle(), u"Pelapad 1.0"_s);
        // \r\n becomes \n, and with PlainText the <b> tags are shown as written, not as bold.
        QCOMPARE(box->text(), u"First line.\nSecond <b>line</b> ?"_s);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QTEST(int(box->standardButtons()), "expectedButtons");
        QTEST(int(box->icon()), "expectedIcon");
        QTEST(int(box->standardButton(box->defaultButton())), "expectedDefault");
        // escapeButton() is null when no button answers Escape, and it maps to NoButton so that
        // the column can compare.
        QTEST(int(box->escapeButton() ? box->standardButton(box->escapeButton())
                                      : QMessageBox::NoButton),
            "expectedEscape");
    }

    void messageBoxReadsRightToLeftOnRequest()
    {
        MessageRequest request { u"?"_s, MsgButtons::YesNo, MsgIcon::None, MsgDefault::Button1,
            u"t"_s };
        QCOMPARE(WidgetDialogPresenter::buildMessageBox(request, nullptr)->layoutDirection(),
            Qt::LeftToRight);
        request.rightToLeft = true;
        // The request's flag alone switches the box to right to left.
        QCOMPARE(WidgetDialogPresenter::buildMessageBox(request, nullptr)->layoutDirection(),
            Qt::RightToLeft);
    }

    void colorDialogCarriesTheRequest()
    {
        std::unique_ptr<QColorDialog> dialog = WidgetDialogPresenter::buildColorDialog(
            { 0x0080FF, u"Set Color"_s, true }, nullptr); // 0x00BBGGRR: orange
        QCOMPARE(dialog->windowTitle(), u"Set Color"_s);
        QCOMPARE(dialog->currentColor(), QColor(255, 128, 0));
        // Even with the request's flag on, the dialog shows no alpha channel.
        QVERIFY(!dialog->testOption(QColorDialog::ShowAlphaChannel));
        // With no title the dialog keeps the platform's own, which is neither empty nor the other
        // request's title.
        const QString platformTitle
            = WidgetDialogPresenter::buildColorDialog({ 0, {}, false }, nullptr)->windowTitle();
        QVERIFY(!platformTitle.isEmpty());
        QVERIFY(platformTitle != u"Set Color"_s);
    }

    void fontDialogCarriesTheRequest()
    {
        FontSpec preset;
        preset.name = u"dUderuVud"_s; // kept as written, installed or not
        preset.size = 14;
        preset.bold = true;
        preset.underline = true;
        preset.strikeThru = true;
        preset.color = 0x0000FF;
        std::unique_ptr<FontDialog> dialog
            = WidgetDialogPresenter::buildFontDialog({ preset, u"Set Font"_s }, nullptr);
        QCOMPARE(dialog->windowTitle(), u"Set Font"_s);
        // The whole spec comes back through the widgets, including the face that is not installed.
        QCOMPARE(dialog->font(), preset);
        // An empty title gives "Font".
        QCOMPARE(WidgetDialogPresenter::buildFontDialog({ preset, {} }, nullptr)->windowTitle(),
            u"Font"_s);
    }

    void fontDialogReturnsWhatIsChosen()
    {
        FontSpec preset;
        preset.name = u"Tahoma"_s;
        preset.size = 12;
        std::unique_ptr<FontDialog> dialog
            = WidgetDialogPresenter::buildFontDialog({ preset, {} }, nullptr);
        // Widgets are found by the object names the dialog gives them, and edited as a user would.
        dialog->findChild<QComboBox *>(u"cboFace"_s)->setEditText(u"DL-Manel"_s);
        dialog->findChild<QComboBox *>(u"cboSize"_s)->setEditText(u"18"_s);
        dialog->findChild<QCheckBox *>(u"chkItalic"_s)->setChecked(true);
        dialog->findChild<QCheckBox *>(u"chkStrikeThru"_s)->setChecked(true);
        // The picker answers only when called with colour 0, the preset's colour. The first click
        // therefore sets 0xFF0000, and the second click, starting from 0xFF0000, gets nothing.
        dialog->setColorPicker([](int initial) -> std::optional<int> {
            return initial == 0 ? std::optional<int>(0xFF0000) : std::nullopt;
        });
        dialog->findChild<QPushButton *>(u"cmdColor"_s)->click();
        FontSpec expected = preset;
        expected.name = u"DL-Manel"_s;
        expected.size = 18;
        expected.italic = true;
        expected.strikeThru = true;
        expected.color = 0xFF0000;
        QCOMPARE(dialog->font(), expected);
        // A cancelled colour keeps the colour.
        dialog->findChild<QPushButton *>(u"cmdColor"_s)->click();
        QCOMPARE(dialog->font().color, 0xFF0000);
    }

    // A box of a short message is still wide enough for the window manager to show its title.
    void shortMessageKeepsItsTitleWhole()
    {
        std::unique_ptr<QMessageBox> box = WidgetDialogPresenter::buildMessageBox(
            { u"2 items replaced !"_s, MsgButtons::OKOnly, MsgIcon::None, MsgDefault::Button1,
                u"Pelapad 1.0"_s },
            nullptr);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        // The box must be at least as wide as titleBarWidth says its title needs.
        QVERIFY(box->width() >= pelapad::platform::titleBarWidth(box.get()));
    }

    // A message written in lines keeps them: none is wrapped in the middle of a sentence.
    void messageKeepsItsLineBreaks()
    {
        // Three lines, two of them long, with a blank line between the first two.
        const QString prompt
            = u"A first line that is a good deal longer than the box would make it on its "
              u"own,\r\n\r\n"
              u"then a short one.\r\n"
              u"And a last line, also long enough to be wrapped by a box left to itself."_s;
        std::unique_ptr<QMessageBox> box = shownInformation(prompt);
        QVERIFY(box);
        auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
        QVERIFY(label);
        const QString text = label->text();
        const QFontMetrics metrics(label->font());
        const int width = label->contentsRect().width();
        // If the label wrapped any line inside itself, the text word-wrapped at the label's width
        // would be taller than the same text laid out unwrapped, so equal heights mean each line
        // fits whole.
        const QRect wrapped
            = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
        const QRect unwrapped = metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
        QCOMPARE(wrapped.height(), unwrapped.height());
    }

    void answerIsTheClickedButton()
    {
        std::unique_ptr<QMessageBox> box = WidgetDialogPresenter::buildMessageBox(
            { u"?"_s, MsgButtons::YesNoCancel, MsgIcon::Question, MsgDefault::Button1, {} },
            nullptr);
        box->button(QMessageBox::No)->click();
        // answerOf maps the clicked standard button back to a MsgAnswer without exec() being run.
        QCOMPARE(WidgetDialogPresenter::answerOf(*box), MsgAnswer::No);
    }

    // A line wider than the widest box the screen takes (a long list of fonts) is wrapped
    // between words, all of it inside the box: none is cut at its right edge.
    void aLineWiderThanTheBoxIsWrappedWhole()
    {
        QStringList fonts;
        // Sixty names joined by commas make one line wider than any box the screen allows.
        for (int i = 0; i < 60; ++i)
            fonts << u"DL-Font%1"_s.arg(i);
        const QString prompt = u"These fonts are converted : "_s + fonts.join(u", "_s)
            + u"\r\n\r\nClick OK to go on."_s;
        std::unique_ptr<QMessageBox> box = shownInformation(prompt);
        QVERIFY(box);
        auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
        QVERIFY(label);
        // The label must lie fully inside the box rather than run past its right edge.
        QVERIFY2(box->rect().contains(label->geometry()),
            qPrintable(u"label %1 wide at %2 in a box %3 wide"_s.arg(label->width())
                           .arg(label->x())
                           .arg(box->width())));
        QVERIFY(label->minimumWidth() <= label->width());
        const QFontMetrics metrics(label->font());
        // The text wrapped at the label's inner width must fit the label's inner height, so that
        // no wrapped line is cut off.
        const QRect needed = metrics.boundingRect(
            QRect(0, 0, label->contentsRect().width(), 100000), Qt::TextWordWrap, label->text());
        QVERIFY(needed.height() <= label->contentsRect().height());
    }

    // Page Setup opens on the page that prints, a size of no standard paper included, in the
    // unit of the user's country, and gives back that page, to the twip, when it is left as it
    // is; what is changed there comes back.
    void pageSetupOpensOnThePageThatPrints_data()
    {
        QTest::addColumn<QList<int>>("page"); // width, height, orientation, then the margins
        QTest::addColumn<QString>("country"); // its locale
        QTest::addColumn<QString>("paper"); // as the dialog shows it
        QTest::addColumn<bool>("turn"); // the user turns the page to landscape
        QTest::addColumn<QList<int>>("chosen");
        // The first page is expected to show as "Custom" in the dialog and the other two by their
        // QPageSize names.
        const QList<int> noPrinter { 12240, 15240, 1, 420, 480, 600, 543 };
        const QList<int> letter { 15840, 12240, 2, 420, 480, 600, 543 };
        const QList<int> a4 { 11906, 16838, 1, 1440, 1080, 1440, 720 };
        const QString custom = u"Custom"_s;
        const QString letterName = QPageSize(QPageSize::Letter).name();
        const QString a4Name = QPageSize(QPageSize::A4).name();
        // Each page is tried under a German and a US locale, whose measurement systems differ.
        for (const QString &country : { u"de_DE"_s, u"en_US"_s }) {
            QTest::addRow("the page without a printer, %s", qPrintable(country))
                << noPrinter << country << custom << false << noPrinter;
            QTest::addRow("Letter, landscape, %s", qPrintable(country))
                << letter << country << letterName << false << letter;
            QTest::addRow("A4, wide margins, %s", qPrintable(country))
                << a4 << country << a4Name << false << a4;
        }
        // Turning A4 to landscape swaps width and height, 11906 by 16838 becoming 16838 by 11906,
        // and sets orientation 2, while the margins come back unchanged.
        QTest::newRow("A4 turned") << a4 << u"de_DE"_s << a4Name << true
                                   << QList<int> { 16838, 11906, 2, 1440, 1080, 1440, 720 };
    }
    void pageSetupOpensOnThePageThatPrints()
    {
        QFETCH(QList<int>, page);
        QFETCH(QString, country);
        QFETCH(bool, turn);
        QFETCH(QList<int>, chosen);
        // Unpacks one list into the page's width, height and orientation and its four margins, in
        // list order.
        auto layout = [](const QList<int> &v) {
            return PageLayout { { v[0], v[1], v[2] }, { v[3], v[4], v[5], v[6] } };
        };
        const QLocale before;
        // The locale is the process default only for this case; the guard puts the old one back
        // even when a check fails and returns early.
        QLocale::setDefault(QLocale(country));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        QString shown;
        auto *poll = new QTimer(qApp);
        // The same polling as whenABoxIsUp, looking for the page setup dialog instead of a message
        // box.
        QObject::connect(poll, &QTimer::timeout, poll, [poll, &shown, turn] {
            auto *dialog = qobject_cast<QPageSetupDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->deleteLater();
            poll->stop();
            // The dialog's own child widgets are found by their object names.
            const auto *sizes = dialog->findChild<QComboBox *>(u"pageSizeCombo"_s);
            auto *landscape = dialog->findChild<QRadioButton *>(u"landscape"_s);
            // A dialog built without them is rejected: the test then fails on its answer.
            if (!sizes || !landscape) {
                dialog->reject();
                return;
            }
            // The paper name is read before anything is changed, so it is the paper the dialog
            // opened on.
            shown = sizes->currentText();
            if (turn)
                landscape->click();
            dialog->accept();
        });
        poll->start(10);
        WidgetDialogPresenter presenter;
        // Blocks in the dialog's loop until the poll accepts or rejects it; a rejected dialog
        // gives no answer and fails the checks below.
        const std::optional<PageSetupAnswer> answer = presenter.showPageSetup(layout(page));
        QTEST(shown, "paper");
        QVERIFY(answer);
        // Page and margins must come back to the exact twip, so a unit round trip that drifts by
        // one fails here.
        QCOMPARE(answer->page, layout(chosen).page);
        QCOMPARE(answer->margins, layout(chosen).margins);
    }

    void inputDialogCarriesTheRequest()
    {
        // The third field is the text the input starts with.
        std::unique_ptr<QInputDialog> dialog = WidgetDialogPresenter::buildInputDialog(
            { u"Enter a name :"_s, u"Pelapad 1.0"_s, u"Sinhala"_s }, nullptr);
        QCOMPARE(dialog->windowTitle(), u"Pelapad 1.0"_s);
        QCOMPARE(dialog->labelText(), u"Enter a name :"_s);
        QCOMPARE(dialog->textValue(), u"Sinhala"_s);
        QCOMPARE(dialog->inputMode(), QInputDialog::TextInput);
    }
};

// QTEST_MAIN creates the QApplication that these widget cases need.
QTEST_MAIN(TestWidgetDialogs)
#include "tst_widgetdialogs.moc"
