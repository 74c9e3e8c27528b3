/*
 * Tests InitNuvexHelper, which fills PageMetrics from the printer's default page when a printer is
 * present and its page can be read, and otherwise from one fixed portrait default.
 */
#include "shell/core/pagemetrics.h"

#include <gtest/gtest.h>

using namespace pelapad::shell;
using pelapad::platform::PageMetrics;

namespace {

// Stands in for a printer: present and page set what HasPrinter and defaultPage return.
struct FakePrinter : PrinterPage
{
    bool present = false;
    std::optional<PageMetrics> page;
    bool HasPrinter() const override { return present; }
    std::optional<PageMetrics> defaultPage() const override { return page; }
};

} // namespace

TEST(InitNuvexHelper, PrinterPageOrThePortraitDefault)
{
    FakePrinter printer;
    PageMetrics metrics { 1, 2, 2 };
    InitNuvexHelper(metrics, printer);
    EXPECT_EQ(metrics, (PageMetrics { 12240, 15240, 1 }));

    printer.present = true;
    printer.page = PageMetrics { 16838, 11906, 2 }; // A4 landscape
    InitNuvexHelper(metrics, printer);
    EXPECT_EQ(metrics, (PageMetrics { 16838, 11906, 2 }));

    printer.page.reset(); // a printer whose page cannot be read
    InitNuvexHelper(metrics, printer);
    EXPECT_EQ(metrics, (PageMetrics { 12240, 15240, 1 }));
}
