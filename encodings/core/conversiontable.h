#pragma once

// Conversion tables: index-aligned pairs of columns mapping a sequence of one Sinhala font
// encoding to a sequence of another; the first matching row wins. The prepared set that every
// converter uses is built once and shared.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pelapad::encodings {

// Stands for a line break while text is converted; every table maps it to itself.
inline constexpr char kLineBreakPlaceholder = '\x1F';

class ConversionTable
{
public:
    ConversionTable() = default;
    ConversionTable(std::vector<std::string> from, std::vector<std::string> to);

    std::size_t rowCount() const { return m_from.size(); }
    // An index beyond the last row yields the empty string.
    const std::string &from(std::size_t row) const;
    const std::string &to(std::size_t row) const;
    void appendRow(std::string from, std::string to);

    std::vector<std::string> &fromColumn() { return m_from; }
    std::vector<std::string> &toColumn() { return m_to; }
    const std::vector<std::string> &fromColumn() const { return m_from; }
    const std::vector<std::string> &toColumn() const { return m_to; }

private:
    std::vector<std::string> m_from;
    std::vector<std::string> m_to;
};

// Reorders the rows by the length of their column-B entries, 4 characters first, then 3, 2, 1,
// stable within a length. Rows whose B entry is empty or longer than 4 are not carried over
// (the columns keep their size, with empty entries at the end).
void buildConversionLists(std::vector<std::string> &columnA, std::vector<std::string> &columnB);
void buildConversionLists(ConversionTable &table);

// Every character after the first of each multi-character entry, in row order.
std::string combiningTails(const std::vector<std::string> &column);

// Membership test over a set of codes.
class CodeSet
{
public:
    CodeSet() = default;
    explicit CodeSet(std::string_view codes);
    bool contains(char c) const { return m_in[static_cast<unsigned char>(c)]; }
    // The members in ascending code order.
    std::string members() const;

private:
    std::array<bool, 256> m_in {};
};

enum class TableId { KandyApple, AppleLigature, ManelLigature, Sls, Dumlor };

// A table in its stored order, without the placeholder row. For Sls and Dumlor, column A is the
// Kandy code.
ConversionTable storedTable(TableId id);

struct ConversionTables
{
    ConversionTable kandyApple; // 224 code rows, then the placeholder row
    ConversionTable appleLigature; // compound code -> key sequence, longest sequences first
    ConversionTable manelLigature; // the same for DL-Manel-type faces
    ConversionTable kandySls; // Kandy code -> SLS, then the placeholder row
    ConversionTable kandyDumlor; // Kandy code -> Dumlor, then the placeholder row
    // Characters that attach to the one before them in text being turned into Kandy.
    std::string appleCombining; // the tails of the Apple column, taken twice as at load
    std::string slsCombining; // fixed signs + the tails of the SLS column
    std::string dumlorCombining; // fixed signs + the tails of the Dumlor column
    CodeSet appleCombiningSet; // membership of appleCombining
};

// Prepared once, on first use, and read-only afterwards.
const ConversionTables &conversionTables();

} // namespace pelapad::encodings
