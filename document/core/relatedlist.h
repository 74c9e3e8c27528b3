#pragma once

// The related-character list: the glyphs a writer may want in place of the character before
// the caret, by the keyboard family of the face at the caret. Pure functions over the few
// characters before the caret, so that a list costs the same in any size of document.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace pelapad::document {

enum class RelatedFamily { Wijesekara, Dumlor, Kandy, Unknown };

// The sign string of the Wijesekara layout (the hidden Text3 of the document window).
inline constexpr QStringView kWijesekaraSigns = u"S%zAaqs+=QD_";
inline constexpr QStringView kDumlorSigns = u"~QWYES\\|RO";
inline constexpr QStringView kDumlorSuffixes = u"~QW|ERY\\SO";
inline constexpr QStringView kKandySymbols = u"`~@#$^&";
// How many characters before the caret the sign families may look at.
inline constexpr int kRelatedLookBehind = 16;

// The family of face, first rule first: a Wijesekara face (by name or fonts.db), dumlorwriter,
// a Kandy face (by name or fonts1.db), else Unknown (the user is asked). The two list tests
// are asked only when the names alone do not decide.
RelatedFamily relatedFamilyOf(const QString &face,
    const std::function<bool(const QString &)> &isWijesekara,
    const std::function<bool(const QString &)> &isKandy);

// The base of a sign family: the character before the caret together with the run of signs
// that follows it, as long as that run is itself part of signs. before holds the text before
// the caret (its tail is enough); a line break or another control character counts as the
// start of the text.
QString signBase(QStringView before, QStringView signs);

// The lists of the three families. before: the text before the caret; code: the 8-bit code
// of the character before the caret, 0 at the start of the text. No entry ever holds a
// control character.
QStringList wijesekaraEntries(QStringView before);
QStringList dumlorEntries(QStringView before);
QStringList kandyEntries(int code);

QStringList relatedEntries(RelatedFamily family, QStringView before);

// The selection a pick replaces, for the caret at caret: the base before the caret, which is
// the entry less its last character (one character for a one-character entry).
struct PickRange
{
    int start = 0;
    int length = 0;
};
PickRange pickRange(int caret, QStringView entry);

// Shift+F1..F9, F11, F12 (virtual keys 112-123) pick entries 0-8, 9, 10; F10 and other keys -1.
int pickIndexOfKey(int keyCode);

} // namespace pelapad::document
