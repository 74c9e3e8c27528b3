/*
 * Builds the related-character list for the character before the caret. relatedFamilyOf picks a
 * keyboard family from the caret's face. relatedEntries then sends it either to a sign family,
 * which extends the base from signBase with each sign or suffix, or to kandyEntries, which works
 * from the 8-bit code of the last character. pickRange and pickIndexOfKey turn a chosen entry or a
 * Shift+F-key into the text it replaces.
 */
#include "document/core/relatedlist.h"

#include "encodings/core/fontfamily.h"
#include "platform/text/codec.h"
#include "platform/text/qtcodec.h"

#include <array>
#include <initializer_list>

namespace pelapad::document {

namespace {

// Codes outside 0-255 give an empty string.
QString charOf(int code)
{
    if (code < 0 || code > 255)
        return {};
    return QString(text::byteToQChar(static_cast<unsigned char>(code)));
}

// Codes outside 0-255 come back unchanged, here and in lowerOf, so callers may step past the byte
// range without a check.
int upperOf(int code)
{
    return code < 0 || code > 255 ? code : text::toUpperCode(static_cast<std::uint8_t>(code));
}

int lowerOf(int code)
{
    return code < 0 || code > 255 ? code : text::toLowerCode(static_cast<std::uint8_t>(code));
}

bool isControl(QChar c)
{
    return c.unicode() < 32;
}

// One key's extra Kandy entries: the key it belongs to, whether entries built before it are
// dropped, and the codes appended in order.
struct KandyGroup
{
    int key;
    bool clearFirst;
    std::initializer_list<int> codes;
};

const std::array<KandyGroup, 25> &kandyGroups()
{
    static const std::array<KandyGroup, 25> groups = { {
        { 'k', false, { 191, 192, 193, 194, 195, 225, 230, 154 } },
        { 'g', false, { 176, 177, 178, 179, 180, 60, 145, 147, 123 } },
        { 'c', false, { 166, 167, 168 } },
        { 'j', false, { 186, 187, 188, 189, 190 } },
        { 't', false, { 231, 232, 233, 234, 129 } },
        { 'd', false, { 171, 172, 173 } },
        { 'w', false, { 240, 241, 242, 243, 244, 245, 255, 125, 158 } },
        { 'q', false, { 216, 217, 218, 219, 220, 91, 142 } },
        { 'n', false, { 206, 207, 208, 209 } },
        { 'p', false, { 211, 212, 213, 214, 215, 153, 174, 102, 70 } },
        { 'b', false, { 161, 162, 163, 164, 165 } },
        { 'x', false, { 130, 131, 132, 246, 247, 248, 249, 250 } },
        { 'm', false, { 201, 202, 203, 204 } },
        { 'y', false, { 251, 252, 253, 254 } },
        { 'r', false, { 221, 222, 223, 224 } },
        { 'l', false, { 196, 197, 198, 199, 93, 151, 152, 85 } },
        { 'v', false, { 236, 237, 238, 239 } },
        { 's', false, { 226, 227, 228, 229 } },
        { 'h', false, { 184, 181, 182 } },
        { ']', false, { 151, 152 } },
        { '>', true, { 62, 136, 137, 138, 139, 140 } },
        { 'z', true, { 122, 170, 185, 200, 205, 155, 235, 144 } },
        { ';', true, { 59, 141, 58, 149 } },
        { '\\', true, { 92, 124, 143, 156, 157, 169, 175, 47 } },
        { '\'', true, { 39, 133, 134, 135, 146 } },
    } };
    return groups;
}

// Keeps the first of equal entries and drops any that a control character would spoil.
QStringList cleaned(const QStringList &entries, bool dedupe)
{
    QStringList out;
    out.reserve(entries.size());
    for (const QString &entry : entries) {
        bool control = false;
        // One character below 32 anywhere in an entry drops the whole entry.
        for (QChar c : entry)
            control = control || isControl(c);
        // Dedupe compares with what is already kept, so the first of equal entries keeps its
        // place.
        if (control || (dedupe && out.contains(entry)))
            continue;
        out.append(entry);
    }
    return out;
}

} // namespace

RelatedFamily relatedFamilyOf(const QString &face,
    const std::function<bool(const QString &)> &isWijesekara,
    const std::function<bool(const QString &)> &isKandy)
{
    // The tests run in order and the first that holds wins; an empty callback is skipped, so the
    // names alone then decide.
    auto is = [&face](QStringView name) { return encodings::sameFace(face, name); };
    if (is(u"MenduvakApple") || encodings::faceContains(face, u"MANEL") || is(u"MenduvakType")
        || (isWijesekara && isWijesekara(face)))
        return RelatedFamily::Wijesekara;
    if (is(encodings::faces::Dumlor))
        return RelatedFamily::Dumlor;
    if (is(u"dUderuVud") || is(u"MenduvakWeb") || (isKandy && isKandy(face)))
        return RelatedFamily::Kandy;
    return RelatedFamily::Unknown;
}

QString signBase(QStringView before, QStringView signs)
{
    // Only the text after the last control character counts: a line break starts anew.
    qsizetype from = before.size();
    // Walk back to just after the last character below 32; from stays 0 when there is none.
    while (from > 0 && !isControl(before.at(from - 1)))
        --from;
    const QStringView text = before.mid(from);
    if (text.isEmpty())
        return {};
    qsizetype n = 0;
    QStringView base = text.right(1);
    // The tail grows while it is still a substring of signs, up to the whole text. For before
    // "k\nxa%" with the Wijesekara signs, text is "xa%"; "%" is in signs but "a%" is not, so the
    // base is "a%".
    while (!base.isEmpty() && signs.contains(base) && n + 1 < text.size()) {
        ++n;
        base = text.right(n + 1);
    }
    return base.toString();
}

QStringList wijesekaraEntries(QStringView before)
{
    // One entry per sign, in the order of the sign string.
    const QString base = signBase(before, kWijesekaraSigns);
    QStringList entries;
    for (QChar sign : kWijesekaraSigns)
        entries.append(base + sign);
    return entries;
}

QStringList dumlorEntries(QStringView before)
{
    // The bare base comes first, then the base with each suffix; relatedEntries keeps that first
    // entry out of cleaning.
    const QString base = signBase(before, kDumlorSigns);
    QStringList entries { base };
    for (QChar suffix : kDumlorSuffixes)
        entries.append(base + suffix);
    return entries;
}

QStringList kandyEntries(int code)
{
    QStringList entries;
    auto add = [&entries](int c) {
        if (c >= 0 && c <= 255)
            entries.append(charOf(c));
    };
    // CharToKeyCode may append entries of its own through the callback before its returned key is
    // used.
    int key = encodings::CharToKeyCode(
        code, [&entries](const QString &entry) { entries.append(entry); });
    // A key on one of the symbol characters replaces everything with the fixed symbol list, which
    // is returned without cleaning.
    if (key >= 0 && key <= 255
        && kKandySymbols.contains(text::byteToQChar(static_cast<unsigned char>(key)))) {
        entries.clear();
        for (QChar symbol : kKandySymbols)
            entries.append(QString(symbol));
        return entries;
    }
    // A key k that upperOf keeps as it is (other than 62, 59, 92, 39 and 60) becomes k + 32, and
    // both forms are added: 75 becomes 107, adding 107 then 75. Any other key adds only key - 32.
    const bool notLower = upperOf(key) == key;
    if (notLower && key != 62 && key != 59 && key != 92 && key != 39 && key != 60) {
        key += 32;
        add(key);
        add(key - 32);
    } else {
        add(key - 32);
    }
    // The lookup uses key after that shift, so both forms of a key reach the same group; each key
    // appears once in the table.
    const KandyGroup *group = nullptr;
    for (const KandyGroup &g : kandyGroups()) {
        if (g.key == key)
            group = &g;
    }
    if (group) {
        // A clearing group drops the entries from CharToKeyCode and the case step, leaving only
        // its own codes.
        if (group->clearFirst)
            entries.clear();
        for (int c : group->codes)
            add(c);
    } else {
        // With no group, the key and its other case are followed by the codes up to three either
        // side of it, in both cases; add skips any outside 0-255.
        static constexpr int steps[] = { -3, -2, -1, 1, 2, 3 };
        if (upperOf(key) == key) {
            add(lowerOf(key + 32));
            add(key);
            for (int d : steps)
                add(lowerOf(key + d));
            for (int d : steps)
                add(key + 32 + d);
        } else {
            add(key);
            add(upperOf(key));
            for (int d : steps)
                add(key + d);
            for (int d : steps)
                add(upperOf(key + d));
        }
    }
    return cleaned(entries, true);
}

QStringList relatedEntries(RelatedFamily family, QStringView before)
{
    switch (family) {
    case RelatedFamily::Wijesekara:
        return cleaned(wijesekaraEntries(before), false);
    case RelatedFamily::Dumlor: {
        // The bare base may be empty at the start of the text; it keeps its place so that the
        // F-keys pick the same positions.
        QStringList entries = dumlorEntries(before);
        const QString first = entries.takeFirst();
        entries = cleaned(entries, false);
        entries.prepend(first);
        return entries;
    }
    case RelatedFamily::Kandy:
    case RelatedFamily::Unknown:
        break;
    }
    int code = 0;
    // An empty before or a trailing control character gives code 0, as at the start of the text;
    // so does a character with no 8-bit code.
    if (!before.isEmpty() && !isControl(before.back())) {
        const auto byte = text::unicodeToByte(before.back().unicode());
        code = byte ? *byte : 0;
    }
    return kandyEntries(code);
}

PickRange pickRange(int caret, QStringView entry)
{
    // Caret 10 with entry "a%" gives {9, 1}; with a one-character entry the whole character
    // counts. Caret 0 with any non-empty entry gives {0, 0}, a plain insertion.
    const int baseLength
        = entry.size() <= 1 ? static_cast<int>(entry.size()) : static_cast<int>(entry.size() - 1);
    if (baseLength == 0 || caret - baseLength < 0)
        return { caret, 0 };
    return { caret - baseLength, baseLength };
}

int pickIndexOfKey(int keyCode)
{
    // 112 maps to 0 and 120 to 8; 121 falls through to -1.
    if (keyCode >= 112 && keyCode <= 120)
        return keyCode - 112;
    if (keyCode == 122)
        return 9;
    if (keyCode == 123)
        return 10;
    return -1;
}

} // namespace pelapad::document
