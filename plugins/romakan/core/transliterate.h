#pragma once

// Romanised Sinhala -> codes of the 8-bit font dumlorwriter.
//
// Works on bytes (Windows-1252): every rule names ASCII characters only, so any other byte is
// simply passed through.

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace romakan {

// Codes of the font that the rules emit besides the letters they copy.
namespace code {
inline constexpr char NumberSign = 0x23;
inline constexpr char Dollar = 0x24;
inline constexpr char At = 0x40;
inline constexpr char ReverseSolidus = 0x5C;
inline constexpr char Circumflex = 0x5E;
inline constexpr char LowLine = 0x5F;
inline constexpr char Grave = 0x60;
inline constexpr char VerticalLine = 0x7C;
inline constexpr char Tilde = 0x7E;
inline constexpr char CapitalA = 0x41;
inline constexpr char CapitalE = 0x45;
inline constexpr char CapitalI = 0x49;
inline constexpr char CapitalO = 0x4F;
inline constexpr char CapitalQ = 0x51;
inline constexpr char CapitalR = 0x52;
inline constexpr char CapitalS = 0x53;
inline constexpr char CapitalW = 0x57;
inline constexpr char CapitalY = 0x59;
inline constexpr char SmallY = 0x79;
} // namespace code

struct Replacement
{
    std::string_view find;
    std::string_view replace;
};

// Folds multi-letter spellings into single marker consonants. Order matters: later rows see
// the markers that earlier rows made.
inline constexpr std::size_t FoldStepCount = 52;
extern const std::array<Replacement, FoldStepCount> foldTable;

// Percent done (0-100), reported whenever it changes. Returning false stops the conversion;
// the partial result is then of no use to anyone.
using Progress = std::function<bool(int percent)>;

std::string transliterate(std::string_view romanised, const Progress &progress = {});

// The same with another fold table; lets tests show that the table's order is load-bearing.
std::string transliterate(
    std::string_view romanised, std::span<const Replacement> table, const Progress &progress = {});

} // namespace romakan
