/*
 * Reads the tips file and splits it into lines, each decoded on its own. It also turns a number in
 * [0, 1) into a 1-based tip number and reads and writes the on/off setting as text. readTips
 * relies on tipLines, and clockSeededRandom supplies the numbers that randomTipNumber maps to
 * tips.
 */
#include "shell/core/tips.h"

#include "platform/program/program.h"
#include "platform/text/qtcodec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

namespace pelapad::shell {

QString tipsFilePath()
{
    return platform::programFile(kTipsFileName);
}

QString tipsNotFoundText()
{
    return QStringLiteral("That the ") + QString::fromUtf16(kTipsFileName)
        + QStringLiteral(" file was not found? ");
}

QStringList tipLines(QByteArrayView bytes)
{
    QStringList lines;
    qsizetype start = 0;
    // A CR LF pair ends a single line, so a\r\n\r\nb gives a, an empty line and b; empty input
    // gives no lines.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines << text::decodeBytes(bytes.sliced(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text after the last line end is a line of its own.
    if (start < bytes.size())
        lines << text::decodeBytes(bytes.sliced(start));
    return lines;
}

std::optional<QStringList> readTips(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return tipLines(file.readAll());
}

RandomSource clockSeededRandom()
{
    // The engine is shared, so every copy of the returned function draws from one sequence.
    auto engine = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

int randomTipNumber(double random, qsizetype count)
{
    if (count <= 0)
        return 1;
    // E.g. 0.999 with 5 tips gives 4.995, which is truncated to 4, plus 1 is 5.
    const auto number = static_cast<qsizetype>(random * static_cast<double>(count)) + 1;
    // Rounding must never step past either end.
    return static_cast<int>(std::clamp<qsizetype>(number, 1, count));
}

bool tipsSwitchedOn(const QString &setting)
{
    // The leading number of the text, as the setting was always read; no number reads as 0.
    const QString s = setting.trimmed();
    // E.g. " 2.5abc" reads as 2.5 and switches on; "abc" leaves an empty number, which fails to
    // read and counts as off, as does -0.
    qsizetype end = 0;
    if (end < s.size() && (s[end] == u'+' || s[end] == u'-'))
        ++end;
    bool point = false;
    for (; end < s.size(); ++end) {
        if (s[end] == u'.' && !point)
            point = true;
        else if (s[end] < u'0' || s[end] > u'9')
            break;
    }
    bool ok = false;
    const double value = s.left(end).toDouble(&ok);
    return ok && value != 0;
}

QString tipsSettingValue(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace pelapad::shell
