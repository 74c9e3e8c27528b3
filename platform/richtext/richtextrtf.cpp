// The members that speak RTF: whole text, selection, files and the clipboard.

#include "platform/richtext/richtextmodel.h"

#include "platform/program/wholefile.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/writtensize.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTextDocument>

namespace pelapad::richtext {

namespace {

// MIME type under which createMimeData() puts the selection's RTF and insertMimeData() looks for
// it first.
const QString rtfMime = QStringLiteral("text/rtf");

LoadResult fromCodec(const rtf::ReadResult &r)
{
    // Copies the codec's result field by field; the aggregate order is ok, wasRtf, truncated,
    // error, as LoadResult declares them.
    return LoadResult { r.ok, r.wasRtf, r.truncated, r.error };
}

// A picture from the clipboard goes in as the RTF of a PNG picture, so that it is kept and
// written back like any picture read from a file.
QByteArray pictureRtf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A PNG that cannot be encoded gives an empty array, and insertMimeData() then inserts
    // nothing.
    if (!image.save(&buffer, "PNG"))
        return {};
    // An image with no resolution is taken as 96 dots per inch; dividing by 0.0254 turns that into
    // dots per metre.
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
    // Pixels over dots per metre give metres, over 0.0254 inches, times 1440 twips: a
    // 96-pixel-wide image at 96 dpi is one inch, so goalW is 1440.
    const int goalW = int(std::lround(image.width() / dpmX / 0.0254 * 1440));
    const int goalH = int(std::lround(image.height() / dpmY / 0.0254 * 1440));
    // picw and pich carry the size in pixels, picwgoal and pichgoal the size in twips, and the PNG
    // bytes follow as hex after the blank that ends the last control word.
    QByteArray out = "{\\rtf1\\ansi{\\pict\\pngblip\\picw" + QByteArray::number(image.width())
        + "\\pich" + QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(goalW)
        + "\\pichgoal" + QByteArray::number(goalH) + ' ' + png.toHex() + "}}";
    return out;
}

} // namespace

QByteArray RichTextModel::textRTF() const
{
    // The change handlers of a document read it more than once per edit.
    if (m_rtfRevision != m_revision || m_rtfFont != m_document->defaultFont() || m_rtf.isNull()) {
        m_rtf = rtf::writeDocument(*m_document);
        // Storing the revision and default font alongside the bytes lets the next call with
        // neither changed return them without writing again.
        m_rtfRevision = m_revision;
        m_rtfFont = m_document->defaultFont();
    }
    return m_rtf;
}

qsizetype RichTextModel::textRTFLength() const
{
    // Only a laid-out document keeps m_written current; otherwise the whole document is written
    // through the cache of textRTF().
    if (m_hasLayout)
        return m_written->size();
    return textRTF().size();
}

LoadResult RichTextModel::setTextRTF(QByteArrayView data)
{
    return setTextRTF(data, Truncated::Refuse);
}

LoadResult RichTextModel::setTextRTF(QByteArrayView data, Truncated truncated)
{
    EditScope scope(*this, EditScope::Step::None); // no undo: the history starts here
    rtf::ReadOptions options;
    // Keep lets RTF that ends before its last group closes load what it held; the one-argument
    // overload always asks for Refuse.
    options.keepTruncated = truncated == Truncated::Keep;
    const rtf::ReadResult r = rtf::readDocument(data, *m_document, options);
    // After a failed read, the undo history and the selection are left as they were.
    if (r.ok)
        afterLoad();
    return fromCodec(r);
}

void RichTextModel::afterLoad()
{
    // Clearing the stacks and m_lastWasUndo means undo() cannot take the load back; a fresh cursor
    // puts the caret at offset 0.
    m_document->clearUndoRedoStacks();
    m_lastWasUndo = false;
    QTextCursor c(m_document);
    setCursor(c);
}

QByteArray RichTextModel::selRTF() const
{
    // A caret has equal start and end, so it writes an empty range.
    const QTextCursor c = cursor();
    return rtf::writeRange(*m_document, c.selectionStart(), c.selectionEnd());
}

LoadResult RichTextModel::setSelRTF(QByteArrayView data)
{
    EditScope scope(*this);
    QTextCursor c = cursor();
    const rtf::ReadResult r = rtf::insertFragment(data, c);
    // On success the cursor the fragment went in through becomes the selection, with its selection
    // cleared.
    if (r.ok) {
        c.clearSelection();
        setCursor(c);
    }
    return fromCodec(r);
}

LoadResult RichTextModel::loadFile(const QString &path, Truncated truncated)
{
    // Taken before the read: a write while it runs leaves the file newer than this version.
    FileMet &met = m_filesMet[QFileInfo(path).absoluteFilePath()];
    // cutOff starts false, so a failed open or read leaves the entry holding the new version and
    // not cut off.
    met = { platform::fileVersion(path), false };
    QFile file;
    if (QString error; !platform::openRegularFile(file, path, &error))
        return LoadResult { false, false, false, error };
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return LoadResult { false, false, false, file.errorString() };
    const LoadResult loaded = setTextRTF(data, truncated);
    // Set only when the read kept a truncated RTF; saveOverLoses() then reports CutOffEnd for this
    // path while the file is unchanged.
    met.cutOff = loaded.truncated;
    return loaded;
}

bool RichTextModel::saveFile(
    const QString &path, QString *error, const platform::InPlaceNotice &inPlace)
{
    // The version is recorded only after a successful write, with cutOff false because the file
    // now holds the whole document.
    if (!platform::writeWholeFile(path, textRTF(), error, inPlace))
        return false;
    m_filesMet.insert(QFileInfo(path).absoluteFilePath(), { platform::fileVersion(path), false });
    return true;
}

RichTextModel::SaveOver RichTextModel::saveOverLoses(const QString &path) const
{
    // Keys are absolute paths, so relative and absolute spellings of one file share an entry.
    const auto met = m_filesMet.constFind(QFileInfo(path).absoluteFilePath());
    if (met == m_filesMet.cend())
        return SaveOver::Nothing;
    // A changed file wins over a cut-off end: OtherChanges is checked first.
    if (platform::fileVersion(path) != met->version)
        return SaveOver::OtherChanges;
    return met->cutOff ? SaveOver::CutOffEnd : SaveOver::Nothing;
}

// --- clipboard -------------------------------------------------------------------------------

QMimeData *RichTextModel::createMimeData() const
{
    // The caller owns the result; copy() hands it to the clipboard, which takes ownership.
    auto *data = new QMimeData;
    data->setData(rtfMime, selRTF());
    data->setText(selText());
    return data;
}

bool RichTextModel::canInsert(const QMimeData *data)
{
    // A null pointer reads as nothing to insert.
    return data && (data->hasFormat(rtfMime) || data->hasText() || data->hasImage());
}

void RichTextModel::insertMimeData(const QMimeData *data)
{
    if (!data)
        return;
    // One scope around every attempt, so falling back from RTF to text still gives one Change and
    // one undo step.
    EditScope scope(*this);
    if (data->hasFormat(rtfMime)) {
        // RTF that fails to read falls through to the text; an image is tried only when there is
        // no text.
        if (setSelRTF(data->data(rtfMime)).ok)
            return;
    }
    if (data->hasText()) {
        setSelText(data->text());
        return;
    }
    if (data->hasImage()) {
        const QByteArray picture = pictureRtf(qvariant_cast<QImage>(data->imageData()));
        if (!picture.isEmpty())
            setSelRTF(picture);
    }
}

void RichTextModel::copy() const
{
    // With nothing selected the clipboard is left as it was.
    if (selLength() > 0)
        QGuiApplication::clipboard()->setMimeData(createMimeData());
}

void RichTextModel::cut()
{
    if (selLength() == 0)
        return;
    // With nothing selected cut() returns early, so no Change is raised.
    copy();
    setSelText(QString());
}

void RichTextModel::paste()
{
    insertMimeData(QGuiApplication::clipboard()->mimeData());
}

bool RichTextModel::canPaste() const
{
    return canInsert(QGuiApplication::clipboard()->mimeData());
}

} // namespace pelapad::richtext
