// Every short-cut of the menu table, pressed on the real keyboard of an X server: it runs its
// command and never edits the text, in an active window (with a window manager) and in a window
// that gets the keys without being active (a bare X server after a window closed).

#include "desktop.h"

#include "../../mainwindow/tests/framefixture.h"
#include "mainwindow/forms/menutable.h"
#include "mainwindow/forms/printservice.h"
#include "platform/process/fakeprocess.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace pelapad;
using document::frmDocument;

namespace {

struct NoPrinter : mainwindow::PrintService
{
    bool HasPrinter() const override { return false; }
    bool print(richtext::RichTextModel &, const platform::PrintAnswer &,
        const platform::PageLayout &) override
    {
        return false;
    }
};

// What shows that a key did its work: its menu command ran; or, where the document or the text
// takes the key itself, the selection or the clipboard; or, where the command has nothing to act
// on (no step to undo or redo: a beep), nothing.
enum class Effect { MenuCommand, SelectAll, Clipboard, Paste, Nothing };

} // namespace

class tst_MenuKeys : public QObject, private testing::FrameFixture<>
{
    Q_OBJECT

    platform::FakeProcessService m_processes;
    NoPrinter m_printer;

    // A window that gets the keys without being active: the user closed the window that had
    // the focus, which went back to the screen, and the pointer rests on the text.
    void makeInactive(QWidget *text)
    {
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        other.hide();
        QTRY_VERIFY(!QApplication::activeWindow());
        const QPoint middle = text->mapToGlobal(text->rect().center());
        QVERIFY(testing::Desktop::pointAt(middle));
        QTRY_COMPARE(QCursor::pos(), middle);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(testing::Desktop::available(), "runs under tests/xcb/run-xcb.sh, with xdotool");
    }
    void init() { setUpFrame(); }
    void cleanup()
    {
        closeOtherWindows();
        tearDownFrame();
    }

    void shortcutRunsItsCommandAndNeverEdits_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("effect");
        QTest::addColumn<bool>("selected"); // "c" selected, for the clipboard items
        QTest::addColumn<QString>("after");
        for (const mainwindow::MenuItem &menuItem : mainwindow::menuItems()) {
            const QString shortcut = QString::fromUtf16(menuItem.shortcut);
            if (shortcut.isEmpty())
                continue;
            const QString item = menuItem.name.str();
            Effect effect = Effect::MenuCommand;
            QString after = QStringLiteral("abc");
            if (item == u"select_all") {
                effect = Effect::SelectAll;
            } else if (item == u"mnuEditPaste") {
                effect = Effect::Paste;
                after = QStringLiteral("abc+");
            } else if (item == u"mnuEditUndo" || item == u"mnuRedo") {
                effect = Effect::Nothing;
                after = QStringLiteral("abcz");
            } else if (item == u"mnuEditCut" || item == u"mnuEditCopy") {
                // Also the text's own keys: where the menu's short-cut misses them, the text cuts
                // and copies as the command does.
                effect = Effect::Clipboard;
                if (item == u"mnuEditCut")
                    after = QStringLiteral("ab");
            }
            const bool selected = item == u"mnuEditCut" || item == u"mnuEditCopy";
            QTest::newRow(qPrintable(item + u' ' + shortcut))
                << item << testing::Desktop::keyName(QKeySequence(shortcut)) << int(effect)
                << selected << after;
        }
    }
    void shortcutRunsItsCommandAndNeverEdits()
    {
        QFETCH(QString, item);
        QFETCH(QString, keys);
        QFETCH(int, effect);
        QFETCH(bool, selected);
        QFETCH(QString, after);
        m_services.processes = &m_processes;
        m_services.printer = &m_printer;
        mainwindow::frmMain &main = start();
        QPointer<frmDocument> doc
            = newDocument(QStringLiteral("abc"), QStringLiteral("Tahoma"), 12);
        richtext::RichTextBox *text = doc->rtfText();
        if (selected)
            text->select(2, 1);
        else
            text->setSelStart(3);
        text->setFocus();
        QTRY_VERIFY(text->hasFocus());
        QGuiApplication::clipboard()->setText(QStringLiteral("+"));
        if (!testing::Desktop::hasWindowManager())
            makeInactive(text);
        QAction *command = main.action(item);
        QVERIFY(command);
        QSignalSpy ran(command, &QAction::triggered);

        QVERIFY(testing::Desktop::key(keys));
        switch (Effect(effect)) {
        case Effect::MenuCommand:
            QTRY_COMPARE(ran.count(), 1);
            break;
        case Effect::SelectAll:
            QTRY_COMPARE(text->selLength(), 3);
            break;
        case Effect::Clipboard:
            QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("c"));
            break;
        case Effect::Paste:
            QTRY_COMPARE(text->text(), after);
            break;
        case Effect::Nothing:
            // A key typed after it shows that it has been handled.
            QVERIFY(testing::Desktop::key(QStringLiteral("z")));
            QTRY_COMPARE(text->text(), after);
            break;
        }
        if (doc) // Exit closes the documents
            QCOMPARE(doc->rtfText()->text(), after);
    }
};

QTEST_MAIN(tst_MenuKeys)
#include "tst_menukeys.moc"
