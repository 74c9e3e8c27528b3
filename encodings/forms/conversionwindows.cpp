/*
 * Creates the shared conversion windows on demand and deletes them with the registry, and supplies
 * two helpers every conversion uses: the closing message and the hand-over of finished text into a
 * document. Each form accessor builds its window on the first call, passing a reference back to
 * this registry, and keeps it in a QPointer. A window deleted on close therefore leaves a null
 * pointer, and the next call builds a fresh one. The loaded accessors only report what currently
 * exists.
 */
#include "encodings/forms/conversionwindows.h"

#include "document/forms/frmdocument.h"
#include "encodings/forms/frmconsole.h"
#include "encodings/forms/frmcontinue.h"
#include "encodings/forms/frmconvert.h"
#include "encodings/forms/frmfont.h"
#include "encodings/forms/frmsls.h"
#include "encodings/forms/frmtables.h"
#include "platform/program/program.h"
#include "platform/richtext/paintlock.h"
#include "platform/richtext/richtextbox.h"

namespace pelapad::encodings {

QString convertedTextMessage()
{
    return QStringLiteral(
        "The converted text may have slight variations\r\nfrom the original document."
        "\r\n\r\nYou may have to manually change some charcaters.");
}

QString programTitle()
{
    return QString::fromUtf16(platform::kProgramTitle);
}

// A null document makes the call do nothing at all.
void handTextToDocument(document::frmDocument *doc, const QString &face, std::optional<double> size,
    const QString &text, const QString &caption, HandedText handed)
{
    if (!doc)
        return;
    // The paint lock is held for every step below and is released only when the function returns.
    richtext::PaintLock lock(doc);
    richtext::RichTextBox *box = doc->rtfText();
    box->setSelFontName(face);
    if (size)
        box->setSelFontSize(*size);
    // The loading state is set before the text is inserted, so the insertion happens while the
    // document counts as loading.
    doc->setModifiedState(document::ModifiedState::Loading);
    box->setSelText(text);
    doc->setCaption(caption);
    doc->Timer7()->setEnabled(true);
    // Only typed text marks the document filled; SourceKept leaves it settled like any loaded
    // file.
    if (handed == HandedText::OnlyCopy)
        doc->markFilled();
}

ConversionWindows::ConversionWindows(DocumentHost host)
    : m_host(std::move(host))
{ }

// A window already closed and deleted leaves its QPointer null, and deleting null does nothing, so
// every line runs whether or not its window was ever made.
ConversionWindows::~ConversionWindows()
{
    // The windows are top-level and refer to this registry: they go first.
    delete m_font.data();
    delete m_tables.data();
    delete m_console.data();
    delete m_continue.data();
    delete m_sls.data();
    delete m_convert.data();
}

frmConvert *ConversionWindows::convertForm()
{
    if (!m_convert) {
        // Only the conversion window gets an owner; the other windows are made without one.
        m_convert = new frmConvert(*this);
        // Else the frame, raised as a lock ends, hides it with the text just converted.
        platform::setOwner(m_convert, m_host.frame);
    }
    return m_convert;
}

frmContinue *ConversionWindows::continueForm()
{
    if (!m_continue)
        m_continue = new frmContinue(*this);
    return m_continue;
}

frmSLS *ConversionWindows::slsForm()
{
    if (!m_sls)
        m_sls = new frmSLS(*this);
    return m_sls;
}

frmTables *ConversionWindows::tablesForm()
{
    if (!m_tables)
        m_tables = new frmTables(*this);
    return m_tables;
}

frmFont *ConversionWindows::fontForm()
{
    if (!m_font)
        m_font = new frmFont(*this);
    return m_font;
}

// preset only matters when the console is built; once one exists, later calls return it and ignore
// preset.
frmConsole *ConversionWindows::consoleForm(const std::optional<QString> &preset)
{
    if (!m_console)
        m_console = new frmConsole(*this, preset);
    return m_console;
}

frmConvert *ConversionWindows::loadedConvert() const
{
    return m_convert;
}

frmContinue *ConversionWindows::loadedContinue() const
{
    return m_continue;
}

frmSLS *ConversionWindows::loadedSls() const
{
    return m_sls;
}

frmConsole *ConversionWindows::loadedConsole() const
{
    return m_console;
}

frmTables *ConversionWindows::loadedTables() const
{
    return m_tables;
}

frmFont *ConversionWindows::loadedFont() const
{
    return m_font;
}

} // namespace pelapad::encodings
