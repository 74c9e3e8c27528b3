#pragma once

// The tip of the day apart from its window: the tips file, the random pick and the setting that
// switches the window on.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace pelapad::shell {

inline constexpr char16_t kTipsFileName[] = u"Tips.TXT";

// Tips.TXT in the program folder.
QString tipsFilePath();

// Shown in place of a tip when there is no tips file.
QString tipsNotFoundText();

// Every line is a tip, empty ones included; the line end of the last line does not start another.
// Windows-1252; lines end in CR LF (a lone CR or LF also ends one).
QStringList tipLines(QByteArrayView bytes);

// The tips of the file; nothing when the path is empty, names no file or cannot be read.
std::optional<QStringList> readTips(const QString &path);

// Numbers in [0, 1).
using RandomSource = std::function<double()>;
RandomSource clockSeededRandom();

// 1-based tip number for a random number in [0, 1); 1 when there are no tips.
int randomTipNumber(double random, qsizetype count);

// The window shows unless the setting reads as the number 0.
bool tipsSwitchedOn(const QString &setting);

// The check box's value as the setting stores it.
QString tipsSettingValue(bool ticked);

} // namespace pelapad::shell
