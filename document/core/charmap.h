#pragma once

// The character map of the insert-character window: the 8-bit codes 32 to 255 of a face, one
// list entry each, the key-code line shown for an entry and where the zoom box follows the
// pointer.

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

namespace pelapad::document {

inline constexpr int kCharMapFirstCode = 32;
inline constexpr int kCharMapEntries = 224; // codes 32 to 255
// The list's height in twips when the window opens; "Select Font" sets it back to this.
inline constexpr int kCharMapListHeight = 5100;

// The face the list shows until a document gives it one.
QString charMapDefaultFace();

// The code of the entry at index (0-based); -1 outside the map.
int charMapCode(int index);
// The single character that the entry's code stands for through the house codec; empty
// outside the map.
QString charMapEntry(int index);
QStringList charMapEntries();

// "Keycode : Alt + 0" and the entry's code in decimal; empty outside the map.
QString keyCodeText(int index);
// The same, then " And Character: " and the character, as a hover or a keyboard selection
// shows it.
QString keyCodeWithCharacter(int index);

// The zoom box's side, in twips.
inline constexpr int kZoomBoxTwips = 900;

// The zoom box's top-left corner, in twips of the list, for the pointer at (x, y) in twips of a
// list that shows `area` twips: to the lower left of the pointer, its left kept where it was near
// the left edge; above the pointer where there is no room below it. It stays inside the list,
// clear of the key code under it, and off the character pointed at.
QPoint zoomBoxPosition(QPoint current, double x, double y, QSize area);

// The "Zoom Box" setting's text and its reading: only "True" turns the zoom box on.
bool zoomBoxOn(const QString &setting);
QString zoomBoxSetting(bool on);

} // namespace pelapad::document
