#pragma once

// The font conversions: Tools > Convert Fonts (plain text, F8, and rich text), the Apple, SLS
// and Dumlor imports and exports of File > Export/Import, and the documents their windows
// hand back through the frame's Timer5, Timer14 and Timer17.

#include "mainwindow/core/commandframe.h"
#include "mainwindow/core/documentopener.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace pelapad::mainwindow {

class FileCommands;

// The one text the user is told before an SLS or Dumlor import.
QString slsInformation();

class ConversionCommands
{
public:
    // The runs of the SLS window.
    enum class Sls { SlsToKandy, KandyToSls, KandyToDumlor, DumlorToKandy };
    // A converted text as the converter's result box holds it.
    struct Converted
    {
        QString face;
        QString text;
    };

    class Frame : public CommandFrame
    {
    public:
        // The whole-document converter, shown; it takes rtf unless a conversion is running.
        virtual void showRichConverter(const QByteArray &rtf) = 0;
        // Starts its conversion (its Timer1).
        virtual void startRichConversion() = 0;
        // What it converted; empty when it is not open.
        virtual QByteArray richConversion() = 0;
        virtual void closeRichConverter() = 0;
        // The plain-text converter's options window, shown with the text.
        virtual void showTextConverter(const QString &text) = 0;
        // Its options set for Apple text: the Apple conversion, converted at once.
        virtual void presetAppleText() = 0;
        // The result box of the plain-text converter (the first or the second); nothing when the
        // converter is not open.
        virtual std::optional<Converted> convertedText(bool firstBox) = 0;
        virtual void closeTextConverter() = 0;
        // The SLS window, shown with the text it converts; then its run, writing to file for an
        // export.
        virtual void showSls(const QString &text) = 0;
        virtual void startSls(Sls run, const QString &file = QString()) = 0;
    };

    ConversionCommands(Frame &frame, FileCommands &files);

    // F8: the selection, or all the text, into the converter; a document is made when none is open.
    void convertText();
    // The active document's rich text (none: empty) into the whole-document converter.
    void convertRichText();
    // Import "Plain" Apple Text: a text file in MenduvakApple, then converted.
    void appleText();
    // Import "Rich" Apple Text: a Word, RTF, Pelapad or text file, then the whole document
    // converted.
    void richAppleText();
    // mnu_import_SLS 1 and 2 import SLS1134 and Dumlor text, 3 and 4 export the document to them.
    void sls(int index);
    // Timer5: the plain-text converter's result (Tag "1": its first box) as a new document.
    void textConverted();
    // Timer14: the whole-document converter's result as a new document.
    void richTextConverted();
    // Timer17: the plain Apple import again, deferred.
    void appleTextDeferred();

private:
    void importSls(int index);
    void exportSls(int index);

    Frame &m_frame;
    FileCommands &m_files;
    DocumentOpener m_opener;
};

} // namespace pelapad::mainwindow
