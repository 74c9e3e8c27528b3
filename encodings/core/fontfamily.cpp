/*
 * Decides whether a font face belongs to the Wijesekara or Kandy family by looking it up in name
 * lists kept in data files. It can first ask the user and append the face to a list. It also maps
 * font character codes to key letters. Names are compared through faceKey, and readFontList splits
 * a list's text into lines with ListLines, then on commas. The overloads that take a dialog
 * presenter ask first and fall back to the list lookup when the user is not asked or says no.
 */
#include "encodings/core/fontfamily.h"

#include "platform/program/program.h"
#include "platform/program/wholefile.h"
#include "platform/text/codec.h"
#include "platform/text/qtcodec.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <limits>

namespace pelapad::encodings {

namespace {

using platform::DialogPresenter;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

QString listPath(QStringView file)
{
    return platform::dataFile(file);
}

bool listExists(const QString &path)
{
    // Only a regular file counts; a directory or a missing path gives false.
    return QFileInfo(path).isFile();
}

// The name in upper case, letter by letter of the code page; any other character as it is (a
// symbol font's private-use code is no letter of a name).
QString faceKey(QStringView face)
{
    QString key(face.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < face.size(); ++i) {
        // A character is uppercased only when it round-trips through a code page byte; the key
        // keeps the input's length, one unit per unit.
        const char16_t c = face[i].unicode();
        const auto byte = text::unicodeToByte(c);
        key[i] = byte && text::byteToUnicode(*byte) == c
            ? QChar(text::byteToUnicode(text::toUpperCode(*byte)))
            : QChar(c);
    }
    return key;
}

bool askToAdd(DialogPresenter &dialogs, const QString &familyList, const QString &familyFonts)
{
    const QString prompt = QStringLiteral("If this is a Sinhala Font you can add it to the ")
        + familyList + QStringLiteral(" list.\r\n")
        + QStringLiteral("So when you use it in the future, the programme will not ask you what "
                         "kind of font this is !\r\n")
        + QStringLiteral("Do you want to save this font to the list of ") + familyFonts
        + QStringLiteral(" ?");
    // True only for Yes; any other answer counts as no.
    return dialogs.msgBox(prompt, MsgButtons::YesNo, MsgIcon::Question,
               QString::fromUtf16(platform::kProgramTitle))
        == MsgAnswer::Yes;
}

// A face that cannot go into its list is asked about again at its next use: the user is told why.
void addAnsweredFace(DialogPresenter &dialogs, const QString &path, const QString &name)
{
    bool lossless = true;
    // Checked before appending, so a name that would be stored with '?' in it gets its own message
    // instead of the general write failure.
    text::encodeText(name, '?', &lossless);
    QString problem;
    if (!lossless)
        problem = QStringLiteral("The font name ") + name
            + QStringLiteral(" has characters that the font list cannot hold.");
    else if (!appendFontToList(path, name))
        problem = QStringLiteral("The font name ") + name
            + QStringLiteral(" could not be added to ") + path + QStringLiteral(".");
    if (!problem.isEmpty())
        dialogs.msgBox(problem, MsgButtons::OKOnly, MsgIcon::Exclamation,
            QString::fromUtf16(platform::kProgramTitle));
}

constexpr std::array<std::uint8_t, 256> makeKeyTable()
{
    struct Row
    {
        char key;
        std::initializer_list<int> codes;
    };
    // In test order; an earlier row keeps a code.
    const Row rows[] = {
        { 'k', { 154, 191, 192, 193, 194, 195, 225, 230 } },
        { 'c', { 166, 167, 168 } },
        { 'j', { 186, 187, 188, 189, 190 } },
        { 't', { 129, 231, 232, 233, 234 } },
        { 'd', { 171, 172, 173 } },
        { 'w', { 125, 158, 240, 241, 242, 243, 244, 245, 255 } },
        { 'q', { 91, 142, 216, 217, 218, 219, 220 } },
        { 'n', { 206, 207, 208, 209 } },
        { 'p', { 70, 102, 153, 174, 211, 212, 213, 214, 215 } },
        { 'b', { 161, 162, 163, 164, 165 } },
        { 'x', { 130, 131, 132, 246, 247, 248, 249, 250 } },
        { 'm', { 201, 202, 203, 204 } },
        { 'y', { 251, 252, 253, 254 } },
        { 'r', { 221, 222, 223, 224 } },
        { 'l', { 85, 93, 151, 152, 196, 197, 198, 199 } },
        { 'v', { 236, 237, 238, 239 } },
        { 's', { 226, 227, 228, 229 } },
        { 'h', { 181, 182, 183, 184 } },
        { 'g', { 60, 123, 145, 147, 176, 177, 178, 179, 180 } },
        { '>', { 136, 137, 138, 139, 140 } },
        { 'z', { 144, 155, 170, 185, 200, 205, 235 } },
        { '\'', { 133, 134, 135, 146 } },
        { '\\', { 47, 124, 143, 156, 157, 169, 175 } },
        { ';', { 58, 141, 149 } },
    };
    // Zero marks a code with no key; a filled entry is skipped, so a code listed in two rows keeps
    // the first row's key.
    std::array<std::uint8_t, 256> table {};
    for (const Row &row : rows) {
        for (int code : row.codes) {
            if (table[static_cast<std::size_t>(code)] == 0)
                table[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(row.key);
        }
    }
    return table;
}

// Built at compile time, since makeKeyTable is constexpr and kKeyTable is a constexpr variable.
constexpr std::array<std::uint8_t, 256> kKeyTable = makeKeyTable();

// Lines of a list's text as they come in pieces: CR LF, CR or LF ends one, a last line without
// its end counts when it holds something. At most maxLines lines, each cut to maxLength.
class ListLines
{
public:
    ListLines(qsizetype maxLines, qsizetype maxLength)
        : m_maxLines(maxLines)
        , m_maxLength(maxLength)
    { }

    bool full() const { return m_lines.size() >= m_maxLines; }

    // A piece of text, or of bytes with the codec that makes them text.
    template <typename View, typename Decode> void add(View piece, const Decode &decode)
    {
        const auto lineEnd = [](auto c) { return c == u'\r' || c == u'\n'; };
        qsizetype i = 0;
        while (i < piece.size() && !full()) {
            if (lineEnd(piece[i])) {
                // m_afterCr survives between pieces, so a CR LF split across two pieces still ends
                // one line. "a\r\nb" gives "a" here and "b" at take(), and "a\n\nb" keeps the
                // empty middle line.
                const bool secondOfCrLf = m_afterCr && piece[i] == u'\n';
                m_afterCr = piece[i] == u'\r';
                ++i;
                if (!secondOfCrLf) {
                    m_lines << m_line;
                    m_line.clear();
                }
                continue;
            }
            m_afterCr = false;
            qsizetype end = i;
            while (end < piece.size() && !lineEnd(piece[end]))
                ++end;
            // Beyond its kept part, a line is only looked through for its end.
            const qsizetype room = m_maxLength - m_line.size();
            if (room > 0)
                m_line += decode(piece.sliced(i, std::min(room, end - i)));
            i = end;
        }
    }

    QStringList take()
    {
        // A last line is dropped when it is empty or when the line limit is already reached.
        if (!m_line.isEmpty() && !full())
            m_lines << m_line;
        return std::move(m_lines);
    }

private:
    const qsizetype m_maxLines;
    const qsizetype m_maxLength;
    QStringList m_lines;
    QString m_line;
    bool m_afterCr = false;
};

} // namespace

bool sameFace(QStringView a, QStringView b)
{
    return a.size() == b.size() && faceKey(a) == faceKey(b);
}

bool faceContains(QStringView face, QStringView part)
{
    return faceKey(face).contains(faceKey(part));
}

QStringList splitListLines(const QString &content)
{
    ListLines lines(std::numeric_limits<qsizetype>::max(), std::numeric_limits<qsizetype>::max());
    lines.add(QStringView(content), [](QStringView text) { return text; });
    return lines.take();
}

QStringList readListLines(const QString &path, qsizetype maxLines, qsizetype maxLength)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    ListLines lines(maxLines, maxLength);
    // A piece at a time: a line of any length costs no more memory than its kept part. One byte
    // is one character of the code page, so each piece decodes on its own.
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    while (!lines.full()) {
        const qint64 read = file.read(piece.data(), piece.size());
        // Zero at end of file and negative on a read error: both end the loop with the lines read
        // so far.
        if (read <= 0)
            break;
        lines.add(QByteArrayView(piece).first(read),
            [](QByteArrayView bytes) { return text::decodeBytes(bytes); });
    }
    return lines.take();
}

QStringList readFontList(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Lines are joined with commas and split again, so names may be separated by line breaks,
    // commas or both: "A,B\r\nC" gives A, B and C. Empty content gives an empty list instead of
    // one empty name.
    const QStringList lines = splitListLines(text::decodeBytes(file.readAll()));
    const QString joined = lines.join(u',');
    if (joined.isEmpty())
        return {};
    return joined.split(u',');
}

bool appendFontToList(const QString &path, const QString &name)
{
    bool lossless = false;
    const QByteArray line = text::encodeText(name, '?', &lossless);
    // Nothing is written when any character needs '?', so this function never stores a name that
    // differs from the face.
    if (!lossless)
        return false;
    QByteArray content;
    if (QFileInfo::exists(path)) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly))
            return false; // rewriting would lose the names we cannot read
        content = old.readAll();
        if (old.error() != QFileDevice::NoError)
            return false;
    }
    // Without this separator, the new name would join the last line of a file that ends without a
    // line break: "A" becomes "A\r\nB\r\n".
    if (!content.isEmpty() && !content.endsWith('\n') && !content.endsWith('\r'))
        content += "\r\n";
    content += line;
    content += "\r\n";
    // The whole file is rewritten with the old content plus the new line.
    return platform::writeWholeFile(path, content);
}

bool IsWijesekaraFont(const QString &name)
{
    const QString path = listPath(kWijesekaraListFile);
    // A missing list makes every name non-Wijesekara, even one containing "dl-".
    if (!listExists(path))
        return false;
    // Matched case-insensitively anywhere in the name, before the list is read.
    if (faceContains(name, u"dl-"))
        return true;
    const QStringList names = readFontList(path);
    for (const QString &entry : names) {
        if (sameFace(entry, name))
            return true;
    }
    return false;
}

bool IsWijesekaraFont(const QString &name, bool ask, DialogPresenter &dialogs)
{
    // Asks only when ask is set; a No, or no question, falls through to the list lookup below.
    if (ask
        && askToAdd(
            dialogs, QStringLiteral("Wijesekara Fonts"), QStringLiteral("Wijesekara fonts"))) {
        // The user's answer decides the family even when the list could not be written.
        addAnsweredFace(dialogs, listPath(kWijesekaraListFile), name);
        return true;
    }
    return IsWijesekaraFont(name);
}

bool IsKandyFont(const QString &name)
{
    const QString path = listPath(kKandyListFile);
    if (!listExists(path))
        return false;
    // Each face in faces::KandySupplement matches by sameFace without reading the list, but still
    // only when the list file exists.
    for (QStringView face : faces::KandySupplement) {
        if (sameFace(name, face))
            return true;
    }
    const QStringList names = readFontList(path);
    if (names.isEmpty())
        return false;
    QString face = name;
    // The replace is case-sensitive. After it, an entry also matches a name that ends in
    // Supplement: "Foo Supplement" gives the key "FOOSUPPLEMENT", which the entry "foo" matches as
    // "FOO" plus "SUPPLEMENT".
    face.replace(QStringLiteral(" Supplement"), QStringLiteral("Supplement"));
    const QString upperFace = faceKey(face);
    for (const QString &entry : names) {
        const QString upperEntry = faceKey(entry);
        if (upperEntry == upperFace || upperEntry + QStringLiteral("SUPPLEMENT") == upperFace)
            return true;
    }
    return false;
}

bool IsKandyFont(const QString &name, bool ask, DialogPresenter &dialogs)
{
    if (ask && askToAdd(dialogs, QStringLiteral("Kandy Fonts"), QStringLiteral("Kandy fonts"))) {
        addAnsweredFace(dialogs, listPath(kKandyListFile), name);
        return true;
    }
    return IsKandyFont(name);
}

int CharToKeyCode(int code, const ListAppender &addToList)
{
    int result = code;
    // Codes outside 0 to 255, or with no key in the table, come back unchanged.
    if (code >= 0 && code < 256 && kKeyTable[static_cast<std::size_t>(code)] != 0)
        result = kKeyTable[static_cast<std::size_t>(code)];
    // The callback, when set, gets the result as a code page character if the code was mapped or
    // the result lies in 89 to 121. So 166 maps to 'c' (99) and is reported, 100 is unchanged but
    // reported, and 65 is neither.
    if ((result != code || (result >= 89 && result <= 121)) && addToList)
        addToList(QString(text::byteToQChar(static_cast<unsigned char>(result))));
    return result;
}

} // namespace pelapad::encodings
