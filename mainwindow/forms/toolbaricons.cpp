/*
 * Turns a toolbar button's key into an icon. Each known key maps to a desktop theme icon name and
 * to a short mark drawn on a tile, used when the theme has no such icon. A lookup for a key not in
 * the table still gives a tile, showing the key's first letter. Results are cached per key, so the
 * theme is asked only once per key.
 */
#include "mainwindow/forms/toolbaricons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace pelapad::mainwindow {

namespace {

// One table row; the key must match exactly, case included, which is why "undo" and "Undo" have
// separate rows.
struct IconEntry
{
    const char16_t *key;
    const char16_t *theme;
    const char16_t *mark; // our own picture: a few letters on a tile
};

// Searched in order and the first matching key wins; several keys share a theme name or a mark.
constexpr IconEntry kIcons[] = {
    { u"New", u"document-new", u"N" },
    { u"Open", u"document-open", u"O" },
    { u"Save", u"document-save", u"S" },
    { u"Print", u"document-print", u"P" },
    { u"Cut", u"edit-cut", u"X" },
    { u"Copy", u"edit-copy", u"C" },
    { u"Paste", u"edit-paste", u"V" },
    { u"undo", u"edit-undo", u"\u21B6" },
    { u"Undo", u"edit-undo", u"\u21B6" },
    { u"Redo", u"edit-redo", u"\u21B7" },
    { u"Bold", u"format-text-bold", u"B" },
    { u"Italic", u"format-text-italic", u"I" },
    { u"Underline", u"format-text-underline", u"U" },
    { u"Align Left", u"format-justify-left", u"\u2261" },
    { u"Center", u"format-justify-center", u"\u2261" },
    { u"Align Right", u"format-justify-right", u"\u2261" },
    { u"mail", u"applications-internet", u"W" },
    { u"font", u"preferences-desktop-font", u"F" },
    { u"color", u"format-text-color", u"A" },
    { u"html", u"text-html", u"<>" },
    { u"text", u"text-x-generic", u"T" },
    { u"image", u"image-x-generic", u"Im" },
    { u"insert", u"insert-text", u"\u03A9" },
    { u"convert", u"view-refresh", u"\u21C4" },
    { u"image1", u"insert-image", u"+I" },
    { u"find", u"edit-find", u"?" },
    { u"Find", u"edit-find", u"?" },
    { u"date", u"x-office-calendar", u"D" },
    { u"time", u"appointment-soon", u"t" },
    { u"options", u"preferences-system", u"\u2699" },
    { u"Recent", u"document-open-recent", u"R" },
    { u"Close", u"window-close", u"\u00D7" },
    { u"Preview", u"document-print-preview", u"Pv" },
    { u"Email", u"mail-send", u"@" },
    { u"Drop", u"go-down", u"\u2193" },
    { u"SaveAs", u"document-save-as", u"SA" },
    { u"MSWORD", u"x-office-document", u"W" },
    { u"HTML", u"text-html", u"<>" },
};

// Linear, case-sensitive search; gives nullptr for a key the table lacks.
const IconEntry *entryOf(const QString &key)
{
    for (const IconEntry &d : kIcons) {
        if (key == QStringView(d.key))
            return &d;
    }
    return nullptr;
}

// Draws the tile at 16, 22 and 24 pixels into one icon, so each toolbar size gets a drawn picture
// rather than a scaled one.
QIcon ownIcon(const QString &mark)
{
    QIcon icon;
    for (int size : { 16, 22, 24 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(0x40, 0x50, 0x70));
        painter.setBrush(QColor(0xE8, 0xEE, 0xF8));
        painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 3, 3);
        QFont font = painter.font();
        // One character fills two thirds of the tile (24 px gives a 16 px font); longer marks get
        // five twelfths (24 px gives 10) so two letters fit.
        font.setPixelSize(mark.size() > 1 ? size * 5 / 12 : size * 2 / 3);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, mark);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

// An empty name means the key is not in the table.
QString themeIconName(const QString &key)
{
    const IconEntry *d = entryOf(key);
    return d ? QString::fromUtf16(d->theme) : QString();
}

QIcon toolbarIcon(const QString &key)
{
    // The first icon made for a key is kept for the life of the program, unknown keys included.
    static QHash<QString, QIcon> cache;
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const IconEntry *d = entryOf(key);
    // An unknown key shows its first letter ("Zoom" gives "Z"); an empty key gives a blank tile.
    const QString mark = d ? QString::fromUtf16(d->mark) : key.left(1);
    const QIcon icon
        = d ? QIcon::fromTheme(QString::fromUtf16(d->theme), ownIcon(mark)) : ownIcon(mark);
    cache.insert(key, icon);
    return icon;
}

} // namespace pelapad::mainwindow
