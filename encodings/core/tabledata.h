#pragma once

// The raw conversion data as stored, before any load-time preparation. Every converter reaches
// it through ConversionTables; only the table listing reads it directly.

#include <array>
#include <string_view>

namespace pelapad::encodings::data {

struct TableRow
{
    std::string_view from;
    std::string_view to;
};

struct TripleRow
{
    std::string_view kandy;
    std::string_view sls;
    std::string_view dumlor;
};

extern const std::array<TableRow, 224> kKandyApple;
extern const std::array<TableRow, 77> kAppleLigature;
extern const std::array<TableRow, 80> kManelLigature;
extern const std::array<TripleRow, 224> kKandySlsDumlor;

} // namespace pelapad::encodings::data
