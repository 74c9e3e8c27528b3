#pragma once

#include "platform/richtext/richtextmodel.h"

#include <QTextDocument>

#include <memory>

namespace pelapad::richtext {

// A copy of the document laid out at one page width, kept while pages are drawn from it.
struct RichTextModel::PageLayout
{
    quint64 revision = 0;
    int width = 0; // twips
    std::unique_ptr<QTextDocument> document;
};

} // namespace pelapad::richtext
