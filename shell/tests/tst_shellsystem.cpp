/*
 * Tests for two shell helpers. ComboAutoComplete completes an editable combo box's text from its
 * items as a key arrives. HasPrinter and SystemPrinter are checked against the system default
 * printer, so the results hold on machines with or without one.
 */
#include "shell/core/comboautocomplete_widget.h"
#include "shell/core/systemprinter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTest>

using namespace pelapad::shell;
using namespace Qt::StringLiterals;

class TestShellSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comboCompletesAndSelectsTheRest()
    {
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({ u"Arial"_s, u"dUderuVud"_s, u"DL-Manel"_s });
        // With no item chosen, the text "d" and the cursor at its end stand for what the user has
        // typed so far.
        combo.setCurrentIndex(-1);
        combo.lineEdit()->setText(u"d"_s);
        combo.lineEdit()->setCursorPosition(1);
        // Typing l after d matches DL-Manel regardless of case. The typed two characters stay
        // unselected and the rest is selected, while a return of 0 means the key was used up.
        QCOMPARE(ComboAutoComplete(&combo, 'l', false), 0);
        QCOMPARE(combo.currentIndex(), 2);
        QCOMPARE(combo.lineEdit()->text(), u"DL-Manel"_s);
        QCOMPARE(combo.lineEdit()->selectionStart(), 2);
        QCOMPARE(combo.lineEdit()->selectedText(), u"-Manel"_s);

        // Key 8 shortens the typed text to "d". dUderuVud is the first item starting with d
        // regardless of case, so it wins over DL-Manel.
        QCOMPARE(ComboAutoComplete(&combo, 8, false), 0); // back to "d": the first match
        QCOMPARE(combo.lineEdit()->text(), u"dUderuVud"_s);
        QCOMPARE(combo.lineEdit()->selectedText(), u"UderuVud"_s);

        combo.lineEdit()->setText(u"zz"_s);
        combo.lineEdit()->setCursorPosition(2);
        // No item starts with "zzq", so the key comes back unchanged and the text is left alone.
        QCOMPARE(ComboAutoComplete(&combo, 'q', false), int('q'));
        QCOMPARE(combo.lineEdit()->text(), u"zz"_s);

        QComboBox fixed; // not editable: nothing to complete
        QCOMPARE(ComboAutoComplete(&fixed, 'a', false), int('a'));
    }

    void printerFollowsTheSystemDefault()
    {
        const bool present = !QPrinterInfo::defaultPrinter().isNull();
        QCOMPARE(HasPrinter(), present);
        SystemPrinter printer;
        QCOMPARE(printer.HasPrinter(), present);
        const std::optional<pelapad::platform::PageMetrics> page = printer.defaultPage();
        if (!present) {
            QVERIFY(!page);
            return;
        }
        QVERIFY(page);
        QVERIFY(page->width > 0 && page->height > 0);
        QCOMPARE(page->orientation == 2, page->width > page->height);
    }
};

QTEST_MAIN(TestShellSystem)
#include "tst_shellsystem.moc"
