#pragma once

// The Insert menu's date, time and link commands on a document's rich text.

#include "platform/dialogs/dialogs.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <functional>

namespace pelapad::richtext {
class RichTextModel;
}

namespace pelapad::mainwindow {

class InsertCommands
{
public:
    // The captions of the Date and Time submenus at one moment: dates "dd/mm/yyyy" with the
    // regional date separator, short, long; times short, long, "hh:n:ss".
    struct DateTimeCaptions
    {
        std::array<QString, 3> dates;
        std::array<QString, 3> times;
    };
    static DateTimeCaptions dateTimeCaptions(const QDateTime &now, const QLocale &locale);
    static QChar dateSeparator(const QLocale &locale);

    // Inserts text in "Tahoma" over the selection, then one space in the face the selection had.
    static void insertInTahoma(richtext::RichTextModel &box, const QString &text);

    enum class Link { Email, Web };
    static platform::InputRequest linkRequest(Link link);
    static bool linkAccepted(Link link, const QString &answer);
    static QString linkText(Link link, const QString &answer);
    // Inserts the link text and leaves it selected, without its trailing space, as a link looks:
    // "Tahoma", blue, underlined. suppress(true) holds the document's undo recording for all but
    // the last format change, so that the insert is one step.
    static void insertLink(richtext::RichTextModel &box, Link link, const QString &answer,
        const std::function<void(bool)> &suppress);
};

} // namespace pelapad::mainwindow
