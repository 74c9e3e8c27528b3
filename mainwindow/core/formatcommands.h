#pragma once

// The Edit and Insert menus' format commands and the toolbar's format buttons on the selection
// of a document's rich text: the static ones on a model alone, the others on the active
// document with its focus, painting and format refresh.

#include "mainwindow/core/commandframe.h"
#include "mainwindow/core/commandservices.h"
#include "platform/dialogs/dialogs.h"

#include <QString>

#include <functional>
#include <optional>

namespace pelapad::richtext {
class RichTextModel;
}

namespace pelapad::mainwindow {

class FormatCommands
{
public:
    // Indent steps of "More Right" and "More Left", twips.
    static constexpr int IndentStep = 400;
    // "More Right" still steps from here, so the deepest indent it reaches is 5200.
    static constexpr int IndentStepLimit = 4800;

    enum class StepResult { Changed, Beep, Nothing };
    static StepResult moreRight(richtext::RichTextModel &box);
    // Never below the left edge.
    static StepResult moreLeft(richtext::RichTextModel &box);

    static void superscript(richtext::RichTextModel &box);
    static void subscript(richtext::RichTextModel &box);
    static void normal(richtext::RichTextModel &box);

    // On unless it is on over the whole selection; returns the new state for the check mark.
    static bool toggleBullet(richtext::RichTextModel &box);
    static bool toggleStrikeThru(richtext::RichTextModel &box);
    // The toolbar's style buttons: a mixed selection turns the style on. Returns the state read
    // back from the text, for the button.
    enum class Style { Bold, Italic, Underline };
    static bool toggleStyle(richtext::RichTextModel &box, Style style);

    // "Make Larger" and "Make Smaller": every size of the selection one step, the selection kept.
    static void bigger(richtext::RichTextModel &box);
    static void smaller(richtext::RichTextModel &box);

    // The faces of the "Font Type" items (menu 1: mnu_kandynew, 2: mnu_kandynew2,
    // 3: mnu_kandynew3), by item index; empty for a separator or an unknown item.
    static QString fontTypeFace(int menu, int index);
    // The "Font Type" item the Edit menu's pop-up checks for the selection's face, found item by
    // item in the order menu 1, 3, 2; empty when no item names it.
    static QString checkedFontTypeItem(const std::optional<QString> &face);
    static bool setFace(richtext::RichTextModel &box, const QString &face);

    // The font dialog: preset from the selection, applied back in a fixed order.
    static platform::FontSpec fontDialogPreset(const richtext::RichTextModel &box);
    static void applyFontDialog(richtext::RichTextModel &box, const platform::FontSpec &font);

    // Gives every character of the selection its own random colour, except the first
    // character after each line break, in one edit of the text. The selection stays.
    // Returns false (and changes nothing) when nothing is selected.
    static bool rainbow(richtext::RichTextModel &box, const std::function<double()> &random);
    // One colour 0x00BBGGRR from three draws in [0, 1).
    static int randomColor(const std::function<double()> &random);

    static QString selectFirstMessage()
    {
        return QStringLiteral("First select some text to insert the effect !");
    }

    FormatCommands(CommandFrame &frame, const CommandServices &services);

    // On the active document; nothing without one.
    // More Right and More Left; a beep at the limit.
    void indentRight();
    void indentLeft();
    void superscript();
    void subscript();
    void normal();
    // The item's new check mark; nothing without a document.
    std::optional<bool> toggleBullet();
    std::optional<bool> toggleStrikeThru();
    // A Font Type item: its face on the selection.
    void fontType(int menu, int index);
    // Command2: the font dialog while Command2Tag is "", the colour dialog while it is "1". A
    // cancelled colour dialog leaves the request standing.
    void Command2();
    QString Command2Tag;
    void fontDialog();
    void colorDialog();
    // Make Larger and Make Smaller.
    void bigger();
    void smaller();
    // The rainbow effect as one undo step; without a selection the user is told.
    void rainbow();
    // The toolbar's pressed look, read back from the text; false without a document.
    bool toggleStyle(Style style);
    // The alignment the toolbar shows after aligning (0 left, 1 right, 2 centre), -1 for none.
    int align(int alignment);
    // Timer11: a predefined style on the selection as one undo step.
    void applyStyle(const QString &tag);
    // Timer13: a face on the selection.
    void applyFace(const QString &face);

private:
    void step(StepResult (*command)(richtext::RichTextModel &));

    CommandFrame &m_frame;
    const CommandServices &m_services;
};

} // namespace pelapad::mainwindow
