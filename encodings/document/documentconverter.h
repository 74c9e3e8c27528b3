#pragma once

// Whole-document conversion between the Kandy and Apple families: the source document's runs
// are walked once and written, run by run, into a new document. Sinhala runs get the target
// face and converted codes; every other format (size, colour, styles, paragraphs, bullets,
// pictures) is kept.

#include <QString>
#include <QStringList>

#include <functional>

class QTextDocument;

namespace pelapad::encodings {

// Comma-terminated face names ("a,b,c,"), as the window shows them and as runs are matched.
struct ConversionFaceLists
{
    QString kandy; // fonts1.db, then the built-in Kandy faces
    QString apple; // fonts.db, then the built-in Apple faces
    QString latin; // faces never converted while the font tables are not used
};

// Reads fonts1.db and fonts.db of folder; a missing file gives only the built-in names.
ConversionFaceLists loadConversionFaceLists(const QString &folder);

// The names of a list, in order.
QStringList faceListItems(const QString &list);
// The names of a list joined by " , ", for the start message.
QString faceListForMessage(const QString &list);

struct DocumentConversionOptions
{
    bool toApple = true;
    QString targetFace;
    bool useFontTables = false; // only runs in the source family's list are converted
    ConversionFaceLists lists;
};

// A face is listed when its name, case ignored, is part of the list (a face "Aria" counts as
// listed through "Arial").
bool isConvertedFace(const DocumentConversionOptions &options, const QString &face);

// The information shown before a conversion starts.
QString conversionStartMessage(const DocumentConversionOptions &options);

// Told the fraction of the source handled so far (0..1); false stops the conversion.
using ConversionProgress = std::function<bool(double fraction)>;

enum class ConversionResult { Finished, Cancelled };

// Replaces output with the converted copy of source; source is not changed. When cancelled,
// output holds the runs converted so far.
ConversionResult convertDocument(const QTextDocument &source, QTextDocument &output,
    const DocumentConversionOptions &options, const ConversionProgress &progress = {});

} // namespace pelapad::encodings
