/*
 * Drives ComboAutoComplete through a table of keystrokes and checks both its return value and the
 * ComboState it leaves behind. Each row starts from a state of text, selection start, selection
 * length and list index. It sends one key, with or without the limit-to-list flag, and names
 * itself in any failure message. The face list mixes upper and lower case, so the rows show that
 * matching ignores case while the completed text takes the list's own spelling.
 */
#include "shell/core/comboautocomplete.h"

#include <gtest/gtest.h>

using namespace pelapad::shell;
using namespace Qt::StringLiterals;

namespace {
const QStringList kFaces
    = { u"Arial"_s, u"dUderuVud"_s, u"DL-Manel"_s, u"DL-Paras"_s, u"MenduvakApple"_s };
}

TEST(ComboAutoComplete, CompletesFromTheListIgnoringCase)
{
    struct Row
    {
        const char *what;
        ComboState before;
        int key;
        bool limit;
        int result;
        ComboState after;
    };
    // In the first row 'd' plus 'u' gives 'du', which first matches dUderuVud at index 1. The text
    // becomes that entry, the caret stays after the two typed letters, and the seven remaining
    // letters are selected.
    const Row rows[] = {
        { "typed letter completes", { u"d"_s, 1, 0, -1 }, 'u', false, 0,
            { u"dUderuVud"_s, 2, 7, 1 } },
        { "typed over a selection", { u"DL-Manel"_s, 3, 5, 2 }, 'p', false, 0,
            { u"DL-Paras"_s, 4, 4, 3 } },
        { "no match passes the key", { u"x"_s, 1, 0, -1 }, 'y', false, 'y', { u"x"_s, 1, 0, -1 } },
        { "no match limited to list", { u"x"_s, 1, 0, -1 }, 'y', true, 0, { u"x"_s, 1, 0, -1 } },
        { "backspace at 1 empties", { u"Arial"_s, 1, 4, 0 }, 8, false, 0, {} },
        { "backspace at 0 empties", { u"Arial"_s, 0, 0, 0 }, 8, false, 0, {} },
        { "backspace in a selection", { u"DL-Paras"_s, 4, 4, 3 }, 8, false, 0,
            { u"DL-Manel"_s, 3, 5, 2 } },
        { "backspace drops the last", { u"menduv"_s, 6, 0, -1 }, 8, false, 0,
            { u"MenduvakApple"_s, 5, 8, 4 } },
        { "enter is swallowed", { u"Ar"_s, 2, 0, -1 }, 13, false, 0, { u"Ar"_s, 2, 0, -1 } },
        { "escape is swallowed", { u"Ar"_s, 2, 0, -1 }, 27, false, 0, { u"Ar"_s, 2, 0, -1 } },
        { "ctrl+v is swallowed", { u"Ar"_s, 2, 0, -1 }, 22, false, 0, { u"Ar"_s, 2, 0, -1 } },
        { "above 127 is swallowed", { u"Ar"_s, 2, 0, -1 }, 200, false, 0, { u"Ar"_s, 2, 0, -1 } },
    };
    for (const Row &r : rows) {
        ComboState state = r.before;
        EXPECT_EQ(ComboAutoComplete(state, kFaces, r.key, r.limit), r.result) << r.what;
        EXPECT_EQ(state, r.after) << r.what << ": " << state.text.toStdString() << " "
                                  << state.selStart << " " << state.selLength << " "
                                  << state.listIndex;
    }
}
