#pragma once

// The Insert menu's date, time, link and file commands on a document's rich text.

#include "mainwindow/core/commandframe.h"
#include "platform/dialogs/dialogs.h"
#include "platform/richtext/richtextmodel.h"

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
    class Frame : public CommandFrame
    {
    public:
        // The shared open/save dialog keeps the filter last set on it.
        virtual void setCommonDialogFilter(const QString &filter) = 0;
    };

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

    explicit InsertCommands(Frame &frame)
        : m_frame(frame)
    { }

    // On the active document; nothing without one.
    // A date or time item's caption, in Tahoma.
    void insertText(const QString &text);
    // Insert URL and Insert Email Link: asked for, then inserted as one undo step.
    void insertLink(Link link);
    // Insert > File: a text file's text in the format at the caret, or an RTF file's rich
    // text. The Formatted Text dialog's filter stays on the shared dialog.
    void insertFile(bool rtf);

private:
    Frame &m_frame;
    // Rtf1: the work box the inserted file is read into.
    richtext::RichTextModel m_rtf1;
};

} // namespace pelapad::mainwindow
