/*
 * Copies a QTextDocument into an emptied output document, paragraph by paragraph and fragment by
 * fragment. Fragments whose face is chosen for conversion get re-coded text and the target face;
 * all other fragments are copied with their formats unchanged. convertDocument prepares the output
 * and runs a Writer, whose walk calls startBlock, settleMark, report and handle in source order
 * through one cursor that moves forward as text goes in. Kandy-bound runs are held in m_pending
 * until the next run's leading signs are known, and Apple-bound Supplement runs leave a Mark that
 * is inserted only once the run has ended. Progress is the fraction of source characters passed,
 * refined from inside long runs.
 */
#include "encodings/document/documentconverter.h"

#include "encodings/core/conversiontable.h"
#include "encodings/core/fontfamily.h"
#include "encodings/core/fonttext.h"
#include "encodings/core/textconverter.h"
#include "platform/rtf/picture.h"
#include "platform/text/codec.h"
#include "platform/text/qtcodec.h"

#include <QDir>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <optional>
#include <string>
#include <vector>

namespace pelapad::encodings {
namespace {

// Comma-terminated like userList's result, so the built-in names can be appended straight after a
// user list.
const QString kBuiltInKandy = QStringLiteral("DuderuVud,MenduvakWeb,Dadode,");
const QString kBuiltInApple = QStringLiteral("MenduvakApple,MenduvakType,DL-Manel,");
const QString kLatin = QStringLiteral(
    "Times New Roman,Tahoma,Verdana,Courier New,"
    "Courier,Century,Century Gothic,Comic Sans MS,Copperplate Gothic Light,"
    "Copperplate Gothic Bold,Arial,Impact,"
    // The desktop faces of Linux, where Latin text is typed, and the generic names.
    "DejaVu Sans,DejaVu Serif,DejaVu Sans Mono,Liberation Sans,Liberation Serif,"
    "Liberation Mono,Noto Sans,Noto Serif,Noto Sans Mono,Cantarell,Ubuntu,"
    "Droid Sans,FreeSans,FreeSerif,FreeMono,Sans Serif,Serif,Monospace,");

// Puts a comma after each name read from folder/file, so {"A","B"} gives "A,B,", and no names give
// an empty string.
QString userList(const QString &folder, QStringView file)
{
    QString list;
    for (const QString &name : encodings::readFontList(QDir(folder).filePath(file.toString())))
        list += name + u',';
    return list;
}

// A run with no family of its own takes the document's default font: the first of its families, or
// its single family when that list is empty.
QString faceOf(const QTextCharFormat &format, const QTextDocument &document)
{
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        return families.first();
    return document.defaultFont().families().value(0, document.defaultFont().family());
}

// A run's text as font codes. Characters the code page cannot hold (a line separator, a
// character typed in another script) stand as the line-break placeholder while converting and
// come back unchanged: every table keeps the placeholder as it is.
struct RunBytes
{
    std::string bytes;
    std::vector<QChar> kept;
};

// Writes one byte per character, so bytes.size() equals text.size(), and kept holds the unmappable
// characters in the order their placeholders appear. A placeholder already in the text also counts
// as unmappable, so toText restores it as itself. Example: "aXb" where X has no code gives a,
// placeholder, b, with kept {X}.
RunBytes toBytes(QStringView text)
{
    RunBytes run;
    run.bytes.reserve(std::size_t(text.size()));
    for (QChar ch : text) {
        const auto code = ch == QChar(char16_t(kLineBreakPlaceholder))
            ? std::nullopt
            : text::unicodeToByte(ch.unicode());
        if (code) {
            run.bytes.push_back(static_cast<char>(*code));
        } else {
            run.bytes.push_back(kLineBreakPlaceholder);
            run.kept.push_back(ch);
        }
    }
    return run;
}

// Fills each placeholder of the decoded text from kept, first with first. This pairing holds only
// because conversion keeps every placeholder in order. Placeholders beyond kept's count stay as
// they are.
QString toText(std::string_view bytes, const std::vector<QChar> &kept)
{
    QString out = text::decodeBytes(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    std::size_t next = 0;
    for (QChar &ch : out) {
        if (ch == QChar(char16_t(kLineBreakPlaceholder)) && next < kept.size())
            ch = kept[next++];
    }
    return out;
}

// A substring test on upper-cased codes, so a face matches wherever its name appears in the list,
// even inside a longer name.
bool containsIgnoringCase(const QString &list, const QString &face)
{
    return text::upperCodes(list).contains(text::upperCodes(face));
}

// Holds the state of one conversion. m_cursor starts in the emptied output and moves forward with
// each inserted paragraph and run, so the output follows the source order.
class Writer
{
public:
    Writer(const QTextDocument &source, QTextDocument &output,
        const DocumentConversionOptions &options, const ConversionProgress &progress)
        : m_source(source)
        , m_options(options)
        , m_progress(progress)
        , m_cursor(&output)
        , m_total(std::max(1, source.characterCount()))
    { }

    ConversionResult run()
    {
        // One edit block: a laid-out output is laid out once, at the end.
        m_cursor.beginEditBlock();
        const ConversionResult result = walk();
        // A mark left by the document's last run is inserted here because no later fragment comes
        // to settle it. This also runs after a cancelled walk.
        placeMark();
        m_cursor.endEditBlock();
        return result;
    }

private:
    ConversionResult walk()
    {
        bool first = true;
        for (QTextBlock block = m_source.begin(); block.isValid(); block = block.next()) {
            startBlock(block, first);
            first = false;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                settleMark(fragment, it == block.begin());
                if (!report(fragment.position()))
                    return ConversionResult::Cancelled;
                if (!handle(fragment))
                    return ConversionResult::Cancelled;
            }
            // Each paragraph ends by writing its held run with no look-ahead, so a run never takes
            // signs from the next paragraph.
            if (!flushPending({}))
                return ConversionResult::Cancelled;
        }
        return report(m_total) ? ConversionResult::Finished : ConversionResult::Cancelled;
    }

    // The "-" that ends a Supplement run, placed once the run is known to have ended.
    struct Mark
    {
        // The output position just after the run's converted text, where the "-" goes.
        int position = 0;
        QTextCharFormat format;
        // The run's source format, compared with the first fragment of the next paragraph to see
        // whether the run goes on.
        QTextCharFormat source;
        // A change in bullet state ends the run even when the formats match.
        bool bullet = false;
    };

    // A run goes on across a paragraph break while its characters keep their format.
    void settleMark(const QTextFragment &fragment, bool firstInBlock)
    {
        // Only a paragraph's first fragment can continue the run. Any other fragment, or a first
        // fragment whose format or bullet state differs, inserts the mark at once.
        if (m_mark && firstInBlock && fragment.charFormat() == m_mark->source
            && m_blockBullet == m_mark->bullet) {
            m_mark.reset(); // the run's own end gets it
            return;
        }
        placeMark();
    }

    void placeMark()
    {
        if (!m_mark)
            return;
        // A separate cursor inserts at the saved position, so m_cursor stays where writing
        // continues.
        QTextCursor at(m_cursor.document());
        at.setPosition(m_mark->position);
        at.insertText(QStringLiteral("-"), m_mark->format);
        m_mark.reset();
    }

    // A Kandy-bound run waiting for the next run's leading signs; position is its source position,
    // used for progress.
    struct Pending
    {
        QTextCharFormat format;
        RunBytes run;
        int position = 0;
    };

    bool report(int position)
    {
        // m_position is the base that runProgress adds the run's own progress to.
        m_position = position;
        return !m_progress || m_progress(double(position) / m_total);
    }

    // Progress inside one long run, from the converter's own reports.
    ProgressFn runProgress(int runLength)
    {
        if (!m_progress)
            return {};
        return [this, runLength](std::size_t done, std::size_t total) {
            // Example: m_total 1000, m_position 200, runLength 100, and the converter at 50 of 100
            // gives (200 + 0.5 * 100) / 1000 = 0.25. A total of zero counts as done.
            const double part = total ? double(done) / double(total) : 1.0;
            return m_progress((m_position + part * runLength) / m_total);
        };
    }

    void startBlock(const QTextBlock &block, bool first)
    {
        QTextBlockFormat format = block.blockFormat();
        // The list a bulleted paragraph belongs to is an object of the source document.
        format.clearProperty(QTextFormat::ObjectIndex);
        // The paragraph's own format is what an empty line types in: it takes the target face
        // like the runs do.
        QTextCharFormat charFormat = block.charFormat();
        if (converts(faceOf(charFormat, m_source)))
            charFormat.setFontFamilies(QStringList { m_options.targetFace });
        // The cleared output already holds one empty block, so the first paragraph takes it over;
        // inserting another would leave an empty paragraph at the top.
        if (first) {
            m_cursor.setBlockFormat(format);
            m_cursor.setBlockCharFormat(charFormat);
        } else {
            m_cursor.insertBlock(format, charFormat);
        }
        m_blockBullet = block.textList() != nullptr;
        // The first paragraph of a source list creates an output list with the same list format,
        // and m_lists lets later paragraphs of that list join it.
        if (QTextList *list = block.textList()) {
            if (QTextList *copy = m_lists.value(list))
                copy->add(m_cursor.block());
            else
                m_lists.insert(list, m_cursor.createList(list->format()));
        }
    }

    bool handle(const QTextFragment &fragment)
    {
        const QTextCharFormat format = fragment.charFormat();
        // Images and other objects are copied as they are. Any held run is written first, so the
        // output keeps the source order.
        if (format.isImageFormat() || format.objectType() != QTextFormat::NoObject) {
            if (!flushPending({}))
                return false;
            m_cursor.insertText(fragment.text(), format);
            return true;
        }
        const QString face = faceOf(format, m_source);
        // Unconverted faces are copied with their format unchanged, again after the held run.
        if (!converts(face)) {
            if (!flushPending({}))
                return false;
            m_cursor.insertText(fragment.text(), format);
            return true;
        }
        QTextCharFormat target = format;
        target.setFontFamilies(QStringList { m_options.targetFace });
        RunBytes run = toBytes(fragment.text());
        // toApple gets the run's length for progress, and toKandy gets its position, because a
        // Kandy-bound run is converted later in flushPending.
        return m_options.toApple ? toApple(std::move(run), target, format, face, fragment.length())
                                 : toKandy(std::move(run), target, face, fragment.position());
    }

    bool converts(const QString &face)
    {
        // Caches the answer per face name, so the list search runs once for each distinct face.
        auto known = m_convertedFaces.constFind(face);
        if (known == m_convertedFaces.cend())
            known = m_convertedFaces.insert(face, isConvertedFace(m_options, face));
        return *known;
    }

    bool toApple(RunBytes run, const QTextCharFormat &target, const QTextCharFormat &source,
        const QString &face, int length)
    {
        auto converted = convertText(Direction::KandyToApple, run.bytes, runProgress(length));
        // An empty result means progress cancelled the run, which cancels the whole walk.
        if (!converted)
            return false;
        const std::string targetFace = text::encodeText(m_options.targetFace).toStdString();
        // When isAppleFont rejects the target face, the codes pass through convertFontText twice:
        // first with false and MenduvakApple, then with true and DL-Manel.
        if (!isAppleFont(targetFace))
            converted = convertFontText(
                true, "DL-Manel", convertFontText(false, "MenduvakApple", *converted));
        m_cursor.insertText(toText(*converted, run.kept), target);
        // A Supplement face's glyphs have no place in the target face: a mark shows where.
        if (face.contains(u"supplement", Qt::CaseInsensitive))
            m_mark = Mark { m_cursor.position(), target, source, m_blockBullet };
        return true;
    }

    bool toKandy(RunBytes run, const QTextCharFormat &target, const QString &face, int position)
    {
        const std::string sourceFace = text::encodeText(face).toStdString();
        // Bytes are re-coded with convertFontText before the Apple-to-Kandy table: once when
        // isAppleFont accepts the face, twice otherwise.
        if (isAppleFont(sourceFace))
            run.bytes = convertFontText(true, "MenduvakApple", run.bytes);
        else
            run.bytes = convertFontText(
                true, "MenduvakApple", convertFontText(false, "DL-Manel", run.bytes));
        // Signs at the start of this run belong to the last character of the run before.
        const CodeSet &signs = conversionTables().appleCombiningSet;
        std::string lookAhead;
        // Collects at most two signs, and only while they stand unbroken at the start. Three signs
        // give two, and a letter followed by a sign gives none. The current run keeps these bytes
        // too.
        for (std::size_t i = 0; i < run.bytes.size() && i < 2 && signs.contains(run.bytes[i]); ++i)
            lookAhead.push_back(run.bytes[i]);
        if (!flushPending(lookAhead))
            return false;
        // This run waits for the next converted run, an unconverted fragment, an object or the
        // paragraph's end.
        m_pending = Pending { target, std::move(run), position };
        return true;
    }

    // Writes the run held back for its look-ahead, converted with the signs that follow it.
    bool flushPending(const std::string &lookAhead)
    {
        if (!m_pending)
            return true;
        // m_pending is emptied first, so a cancelled run is dropped and never reaches output.
        Pending pending = std::move(*m_pending);
        m_pending.reset();
        // The byte count equals the fragment's character count, since toBytes writes one byte per
        // character. It is taken before the look-ahead is added.
        const int length = int(pending.run.bytes.size());
        // For the conversion, m_position is moved back to the held run's source position so its
        // progress reports fall where the run lies, then restored.
        const int resume = m_position;
        m_position = pending.position;
        pending.run.bytes += lookAhead; // signs alone convert to nothing
        const auto converted
            = convertText(Direction::AppleToKandy, pending.run.bytes, runProgress(length));
        m_position = resume;
        if (!converted)
            return false;
        m_cursor.insertText(toText(*converted, pending.run.kept), pending.format);
        return true;
    }

    const QTextDocument &m_source;
    const DocumentConversionOptions &m_options;
    const ConversionProgress &m_progress;
    QTextCursor m_cursor;
    const int m_total;
    int m_position = 0;
    // Holds at most one run, the latest Kandy-bound run not yet written.
    std::optional<Pending> m_pending;
    std::optional<Mark> m_mark;
    bool m_blockBullet = false;
    // Maps each source list to its copy in output.
    QHash<const QTextList *, QTextList *> m_lists;
    QHash<QString, bool> m_convertedFaces;
};

} // namespace

// User names come first, then the built-in ones; the Latin list is built-in only.
ConversionFaceLists loadConversionFaceLists(const QString &folder)
{
    ConversionFaceLists lists;
    lists.kandy = userList(folder, encodings::kKandyListFile) + kBuiltInKandy;
    lists.apple = userList(folder, encodings::kWijesekaraListFile) + kBuiltInApple;
    lists.latin = kLatin;
    return lists;
}

// Drops one trailing comma before splitting, so "a,b," gives a and b. An empty list gives one
// empty name, and a doubled comma gives an empty name between its neighbours.
QStringList faceListItems(const QString &list)
{
    QString names = list;
    if (names.endsWith(u','))
        names.chop(1);
    return names.split(u',');
}

QString faceListForMessage(const QString &list)
{
    return faceListItems(list).join(QStringLiteral(" , "));
}

// With font tables, only faces in the source family's list convert: the Kandy list going to Apple,
// the Apple list going to Kandy. Without them, every face not in the Latin list converts.
bool isConvertedFace(const DocumentConversionOptions &options, const QString &face)
{
    if (options.useFontTables)
        return containsIgnoringCase(
            options.toApple ? options.lists.kandy : options.lists.apple, face);
    return !containsIgnoringCase(options.lists.latin, face);
}

QString conversionStartMessage(const DocumentConversionOptions &options)
{
    const QString family = options.toApple ? QStringLiteral("Apple") : QStringLiteral("Kandy");
    QString message
        = QStringLiteral("This Could Take a While ! Please Wait Until it is Completed !\r\n\r\n");
    // The list shown is the one isConvertedFace matches against for these options.
    if (options.useFontTables) {
        message += QStringLiteral("Only the following font types will be converted to ") + family
            + QStringLiteral(" \r\n")
            + faceListForMessage(options.toApple ? options.lists.kandy : options.lists.apple);
    } else {
        message += QStringLiteral("The following font types will not be converted to ") + family
            + QStringLiteral(" \r\n") + faceListForMessage(options.lists.latin);
    }
    return message;
}

ConversionResult convertDocument(const QTextDocument &source, QTextDocument &output,
    const DocumentConversionOptions &options, const ConversionProgress &progress)
{
    // Undo is off while output is cleared and filled, so none of that becomes undoable; the
    // earlier setting is then restored.
    const bool undo = output.isUndoRedoEnabled();
    output.setUndoRedoEnabled(false);
    output.clear();
    // Output takes the source's default font, so runs with no family of their own look the same in
    // both documents.
    output.setDefaultFont(source.defaultFont());
    const ConversionResult result = Writer(source, output, options, progress).run();
    // Runs whether the walk finished or was cancelled, on whatever output then holds.
    rtf::registerPictureImages(output);
    output.setUndoRedoEnabled(undo);
    return result;
}

} // namespace pelapad::encodings
