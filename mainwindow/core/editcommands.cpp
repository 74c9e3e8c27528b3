#include "mainwindow/core/editcommands.h"

#include "platform/richtext/richtextmodel.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pelapad::mainwindow {

void EditCommands::cut(richtext::RichTextModel &box)
{
    box.cut();
    box.setSelText(QString());
}

void EditCommands::copy(richtext::RichTextModel &box)
{
    box.copy();
}

void EditCommands::paste(richtext::RichTextModel &box)
{
    box.paste();
}

void EditCommands::copyText(richtext::RichTextModel &box)
{
    QGuiApplication::clipboard()->setText(box.selText());
}

void EditCommands::pasteText(richtext::RichTextModel &box)
{
    box.setSelText(QGuiApplication::clipboard()->text());
}

void EditCommands::selectAll(richtext::RichTextModel &box)
{
    box.select(0, box.textLength());
}

} // namespace pelapad::mainwindow
