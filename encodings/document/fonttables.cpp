/*
 * Reads, sorts, writes and searches the face-name lists that the font tables edit. Names are
 * compared through their upper-cased codes, so case is ignored throughout.
 */
#include "encodings/document/fonttables.h"

#include "encodings/core/fontfamily.h"
#include "platform/program/wholefile.h"
#include "platform/text/qtcodec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pelapad::encodings {

bool readFontListLines(const QString &path, QStringList *lines)
{
    // Cleared first, so a missing file returns true with no lines.
    lines->clear();
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *lines = encodings::splitListLines(text::decodeBytes(file.readAll()));
    return true;
}

void sortFaceNames(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return text::upperCodes(a) < text::upperCodes(b);
    });
}

FontListWrite writeFontList(const QString &path, const QStringList &names, QString *error)
{
    QByteArray bytes;
    // Every name is encoded before anything is written. The first name that cannot be held
    // losslessly is returned in error, and the file is left untouched. Otherwise every name, the
    // last included, ends in CR LF.
    for (const QString &name : names) {
        bool lossless = true;
        bytes += text::encodeText(name, '?', &lossless);
        if (!lossless) {
            if (error)
                *error = name;
            return FontListWrite::Unencodable;
        }
        bytes += "\r\n";
    }
    return platform::writeWholeFile(path, bytes, error) ? FontListWrite::Written
                                                        : FontListWrite::Failed;
}

QStringList searchFaces(const QStringList &installed, const QString &text)
{
    QStringList found;
    const QString wanted = text::upperCodes(text);
    for (const QString &face : installed) {
        if (text::upperCodes(face).contains(wanted))
            found.append(face);
    }
    return found;
}

QStringList facesNotListed(const QStringList &chosen, const QStringList &listed)
{
    // seen starts with the listed keys and grows with each face taken, so a name repeated in
    // chosen, in any case, is added once.
    QStringList seen;
    for (const QString &face : listed)
        seen.append(text::upperCodes(face));
    QStringList added;
    for (const QString &face : chosen) {
        const QString key = text::upperCodes(face);
        if (seen.contains(key))
            continue;
        seen.append(key);
        added.append(face);
    }
    return added;
}

} // namespace pelapad::encodings
