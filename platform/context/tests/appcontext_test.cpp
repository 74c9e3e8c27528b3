#include "platform/context/appcontext.h"

#include <gtest/gtest.h>

using namespace pelapad::platform;

TEST(AppContext, StartsWithoutPrinterPageOrMainWindow)
{
    AppContext context;
    EXPECT_EQ(context.pageMetrics, (PageMetrics { 12240, 15240, 1 }));
    EXPECT_EQ(context.htmlExportFlags, (HtmlExportFlags { true, true, false }));
    EXPECT_TRUE(context.HtmlOutputFolder.isEmpty());
    EXPECT_EQ(context.frame, nullptr);
    // Windows that ask for the document before the frame exists get none.
    EXPECT_EQ(context.activeDocument(), nullptr);
    EXPECT_EQ(context.dialogs, nullptr);
}
