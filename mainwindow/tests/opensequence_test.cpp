/*
 * Drives opensInNewWindow through a table of opener, active-document state and saved window
 * option. Each row checks whether opening a file gets a window of its own or reuses the active
 * document.
 */
#include "mainwindow/core/opensequence.h"

#include <gtest/gtest.h>

using namespace pelapad::mainwindow;

TEST(OpenSequence, WindowChoiceTable)
{
    struct Row
    {
        Opener opener;
        bool hasActive;
        bool activeEmpty;
        std::optional<QString> setting;
        bool newWindow;
    };
    const std::optional<QString> absent;
    const auto one = std::optional<QString>(QStringLiteral("1"));
    const auto zero = std::optional<QString>(QStringLiteral("0"));
    const auto other = std::optional<QString>(QStringLiteral("yes"));
    // The option "1" always means a new window. Any other saved text, such as "0" or "yes", reuses
    // the active document, but only while that document is empty. With no option saved, only the
    // deferred open reuses an empty document, and every other opener takes a new window.
    const Row rows[] = {
        // no active document: always a new window
        { Opener::DeferredOpen, false, true, absent, true },
        { Opener::DeferredOpen, false, true, zero, true },
        // the deferred open reuses an empty active document while the option was never saved
        { Opener::DeferredOpen, true, true, absent, false },
        { Opener::DeferredOpen, true, false, absent, true },
        { Opener::DeferredOpen, true, true, zero, false },
        { Opener::DeferredOpen, true, true, one, true },
        { Opener::DeferredOpen, true, true, other, false },
        // the other openers default to a separate window
        { Opener::FileOpen, true, true, absent, true },
        { Opener::WordOpen, true, true, absent, true },
        { Opener::MenuOpener, true, true, absent, true },
        { Opener::SecondInstance, true, true, absent, true },
        { Opener::SlsConversion, true, true, absent, true },
        { Opener::FileOpen, true, true, zero, false },
        { Opener::FileOpen, true, false, zero, true },
        { Opener::FileOpen, true, true, other, false },
        { Opener::FileOpen, true, true, one, true },
    };
    for (const Row &r : rows) {
        // The setting is passed as an optional so that an option that was never written stays
        // different from one saved as "0".
        const OpenTarget target { r.hasActive, r.activeEmpty, r.setting };
        EXPECT_EQ(opensInNewWindow(target, r.opener), r.newWindow)
            << static_cast<int>(r.opener) << ' ' << r.hasActive << r.activeEmpty << ' '
            << r.setting.value_or(QStringLiteral("<absent>")).toStdString();
    }
}
