#include "platform/context/appcontext.h"
#include "platform/dialogs/fakedialogs.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace pelapad::platform;

TEST(AppContext, StartsWithoutPrinterPageOrMainWindow)
{
    AppContext context;
    EXPECT_EQ(context.pageMetrics, (PageMetrics { 12240, 15240, 1 }));
    EXPECT_EQ(context.htmlExportFlags, (HtmlExportFlags { true, true, false }));
    EXPECT_TRUE(context.HtmlOutputFolder.isEmpty());
    EXPECT_EQ(context.main<QObject>(), nullptr);
    EXPECT_EQ(context.dialogs, nullptr);
}

TEST(AppContext, MainWindowReferenceIsTypedAndClearedWhenItGoes)
{
    AppContext context;
    FakeDialogPresenter fake;
    context.dialogs = &fake;
    auto *main = new QTimer;
    context.gMain = main;
    EXPECT_EQ(context.main<QTimer>(), main);
    EXPECT_EQ(context.main<QObject>(), main);
    delete main;
    EXPECT_EQ(context.main<QTimer>(), nullptr);
}
