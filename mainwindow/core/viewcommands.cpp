/*
 * Implements the View and Window menu commands on top of an abstract Frame. Toggling a bar shows
 * it through the frame and writes "True" or "False" under that bar's setting key, and storedHidden
 * reads the key back. A floating-toolbar click maps the button key to a menu item and passes it
 * through that toolbar's gate, along with the frame's input state and whether a document is open.
 * The gate's answer decides whether to beep, ignore the click, close the document or run the item.
 * The frame's placement is stored in twips and converted with the given dpi; the tile and icon
 * layouts are pure geometry with no shared state.
 */
#include "mainwindow/core/viewcommands.h"

#include "mainwindow/core/toolwindows.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/settings/settings.h"
#include "platform/units/twips.h"

#include <QHash>

#include <algorithm>

namespace pelapad::mainwindow {

namespace keys = platform::keys;

namespace {

// Maps each bar to its settings key. FloatBar breaks out of the switch to the final return, so any
// value that matches none of the three other cases also gets the float bar's key.
const platform::SettingKey &barKey(ViewCommands::Bar bar)
{
    switch (bar) {
    case ViewCommands::Bar::Toolbar:
        return keys::ViewToolbar;
    case ViewCommands::Bar::StatusBar:
        return keys::ViewStatusbar;
    case ViewCommands::Bar::SideRuler:
        return keys::SideRuler;
    case ViewCommands::Bar::FloatBar:
        break;
    }
    return keys::ViewFloatBar;
}

// Twips as the decimal text of a single-precision number.
QString twipsText(double twips)
{
    // Rounding through float keeps about seven significant digits, and 'g' with precision 7 writes
    // no more than those: 15360.0 becomes "15360" and 1234.5678 becomes "1234.568".
    return QString::number(static_cast<double>(static_cast<float>(twips)), 'g', 7);
}

// The menu item each floating toolbar button runs.
menu::Name floatBarItem(const QString &key)
{
    // Built once, on the first call. A key not in the table, such as "Close", gives a
    // default-constructed menu::Name from QHash::value.
    static const QHash<QString, menu::Name> kItems = {
        { QStringLiteral("New"), menu::mnuFileNew },
        { QStringLiteral("Open"), menu::mnuFileOpen },
        { QStringLiteral("Save"), menu::mnuFileSave },
        { QStringLiteral("Recent"), menu::recent },
        { QStringLiteral("Print"), menu::mnuFilePrint },
        { QStringLiteral("Preview"), menu::mnuFilePageSetup },
        { QStringLiteral("Email"), menu::mnuMail2 },
        { QStringLiteral("Cut"), menu::mnuEditCut },
        { QStringLiteral("Copy"), menu::mnuEditCopy },
        { QStringLiteral("Paste"), menu::mnuEditPaste },
        { QStringLiteral("Redo"), menu::mnuRedo },
        { QStringLiteral("Undo"), menu::mnuEditUndo },
        { QStringLiteral("Find"), menu::find },
        { QStringLiteral("SaveAs"), menu::mnuFileSaveAs },
        { QStringLiteral("MSWORD"), menu::open_msword },
        { QStringLiteral("HTML"), menu::previewhtml },
        { QStringLiteral("SaveAsM"), menu::mnuFileSaveAs },
        { QStringLiteral("SaveHTML"), menu::shtml },
        { QStringLiteral("SaveImage"), menu::save_image },
        { QStringLiteral("SaveText"), menu::mnuFileSaveAll },
    };
    return kItems.value(key);
}

} // namespace

ViewCommands::ViewCommands(Frame &frame, const CommandServices &services)
    : m_frame(frame)
    , m_services(services)
{ }

void ViewCommands::barToggled(Bar bar, bool checked)
{
    m_frame.showBar(bar, checked);
    // The stored strings are exactly what storedHidden compares against.
    platform::writeSetting(barKey(bar), checked ? QStringLiteral("True") : QStringLiteral("False"));
}

bool ViewCommands::storedHidden(Bar bar)
{
    // Only a stored "False" hides a bar, and any other text leaves it shown. For the float bar,
    // "false" or "FALSE" also hide it.
    const QString stored = platform::readSetting(barKey(bar));
    // The float bar's setting has been written in capitals as well.
    return bar == Bar::FloatBar ? stored.compare(u"FALSE", Qt::CaseInsensitive) == 0
                                : stored == u"False";
}

void ViewCommands::floatBarClick(int toolbar, const QString &key)
{
    const DocumentRef doc = m_frame.activeDocument();
    const menu::Name item = floatBarItem(key);
    // The gates take a UTF-16 view that points into key's own buffer, so the view lasts only as
    // long as key is unchanged.
    const std::u16string_view keyView(
        reinterpret_cast<const char16_t *>(key.utf16()), std::size_t(key.size()));
    // Toolbar 1's gate does not ask about menu enablement. Any other toolbar number uses the
    // second gate, which also asks whether the mapped item is enabled.
    const Gate gate = toolbar == 1
        ? floatToolbar1Gate(keyView, m_frame.acceptsInput(), doc != nullptr)
        : floatToolbar2Gate(
            keyView, m_frame.acceptsInput(), doc != nullptr, m_frame.menuItemEnabled(item));
    // A Beep result beeps and then also returns at the next check, because it is not Run.
    if (gate == Gate::Beep)
        m_services.beep();
    if (gate != Gate::Run)
        return;
    // Close has no entry in the item table, so it acts on the active document directly instead of
    // through a menu command.
    if (key == u"Close") {
        doc->close();
        return;
    }
    m_frame.runMenuCommand(item);
    // Running the menu item may close the document, so alive() is checked before focusing its text
    // after Paste, Redo or Undo.
    if ((key == u"Paste" || key == u"Redo" || key == u"Undo") && doc->alive())
        doc->focusText();
}

bool ViewCommands::toggleWrap()
{
    const DocumentRef doc = m_frame.activeDocument();
    // Nothing is armed when there is no active document or its right margin is zero or negative;
    // the false result tells the caller to keep the check mark.
    if (!doc || doc->text().rightMargin() <= 0)
        return false;
    // This only arms the document's ToggleWrap step; the wrap itself changes when that step runs,
    // not during this call.
    doc->arm(DocumentHandle::Step::ToggleWrap);
    return true;
}

QRect ViewCommands::storedPlacement(const QRect &screen, double dpi)
{
    const double left = platform::readSetting(keys::MainLeft).toDouble();
    const double top = platform::readSetting(keys::MainTop).toDouble();
    const double width = platform::readSetting(
        keys::MainWidth, twipsText(platform::pixelsToTwips(screen.width(), dpi)))
                             .toDouble();
    // The default height leaves 400 twips off the screen. At 96 dpi and 1440 twips per inch, a
    // 1080-pixel screen gives 16200 - 400 = 15800 twips, which is about 1053 pixels.
    const double height = platform::readSetting(
        keys::MainHeight, twipsText(platform::pixelsToTwips(screen.height(), dpi) - 400))
                              .toDouble();
    // Width and height are floored at 200 pixels, so a zero stored size still yields a 200-pixel
    // window; left and top are not clamped.
    return QRect(platform::twipsToPixelsRounded(left, dpi),
        platform::twipsToPixelsRounded(top, dpi),
        std::max(200, platform::twipsToPixelsRounded(width, dpi)),
        std::max(200, platform::twipsToPixelsRounded(height, dpi)));
}

// Writes the same four keys that storedPlacement reads, so a round trip loses only float precision
// and pixel rounding.
void ViewCommands::storePlacement(const QRect &geometry, double dpi)
{
    platform::writeSetting(keys::MainLeft, twipsText(platform::pixelsToTwips(geometry.x(), dpi)));
    platform::writeSetting(keys::MainTop, twipsText(platform::pixelsToTwips(geometry.y(), dpi)));
    platform::writeSetting(
        keys::MainWidth, twipsText(platform::pixelsToTwips(geometry.width(), dpi)));
    platform::writeSetting(
        keys::MainHeight, twipsText(platform::pixelsToTwips(geometry.height(), dpi)));
}

QList<QRect> ViewCommands::tiles(int count, const QRect &area, Qt::Orientation stacking)
{
    QList<QRect> rects;
    // A count of zero or less skips the loop and returns an empty list, so the division below
    // never divides by zero.
    for (int i = 0; i < count; ++i) {
        if (stacking == Qt::Vertical) {
            // Integer division: with count 3 and a 100-pixel-high area, each tile is 33 high and
            // the last pixel row stays uncovered. The rects start at (0,0), not at area's
            // top-left.
            const int h = area.height() / count;
            rects << QRect(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / count;
            rects << QRect(i * w, 0, w, area.height());
        }
    }
    return rects;
}

QList<QPoint> ViewCommands::iconPositions(const QList<QSize> &sizes, const QRect &area)
{
    QList<QPoint> positions;
    int x = 0;
    int row = 0;
    for (const QSize &size : sizes) {
        // A new row starts when the next icon would pass the right edge. The first icon of a row
        // always stays, so an icon wider than the area still gets a place.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            ++row;
        }
        // Rows grow upward from the bottom. With a 300x200 area and 160x30 icons, the first icon
        // lands at (0,170); the second would end at 320, so it starts row 1 at (0,140).
        positions << QPoint(x, area.height() - (row + 1) * size.height());
        x += size.width();
    }
    return positions;
}

} // namespace pelapad::mainwindow
