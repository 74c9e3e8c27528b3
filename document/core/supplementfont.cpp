/*
 * Handles Supplement font names: spotting one, stripping its ending to reach the base face, and
 * finding an installed companion; switchedFace combines these for Ctrl+/.
 */
#include "document/core/supplementfont.h"

namespace pelapad::document {

bool isSupplementFace(const QString &face)
{
    return face.contains(u"Supplement", Qt::CaseInsensitive);
}

QString supplementBaseFace(const QString &face)
{
    // Ten is the length of "Supplement", but the ending is not checked: "Foo Supplement" keeps
    // "Foo ", then loses the trailing blank.
    QString base = face.left(std::max<qsizetype>(0, face.size() - 10));
    while (base.endsWith(u' '))
        base.chop(1);
    return base;
}

std::optional<QString> companionFace(const QString &face, const QStringList &installed)
{
    // For face "Foo", both "Foo Supplement" and "FooSupplement" squeeze to "FOOSUPPLEMENT".
    const QString wanted = face.toUpper() + QStringLiteral("SUPPLEMENT");
    for (const QString &name : installed) {
        QString squeezed = name;
        squeezed.remove(u' ');
        if (squeezed.toUpper() == wanted)
            return name;
    }
    return std::nullopt;
}

std::optional<QString> switchedFace(const QString &face, const QStringList &installed)
{
    if (face.isEmpty())
        return std::nullopt;
    if (isSupplementFace(face))
        return supplementBaseFace(face);
    return companionFace(face, installed);
}

QString normalListFace(const QString &caretFace)
{
    return isSupplementFace(caretFace) ? supplementBaseFace(caretFace) : caretFace;
}

QString supplementToolTip(const QString &tip)
{
    // Normalizing first keeps a tip that already reads "Shift + Alt" from turning into "Shift +
    // Alt + Alt".
    QString out = normalToolTip(tip);
    out.replace(QStringLiteral("Shift"), QStringLiteral("Shift + Alt"));
    return out;
}

QString normalToolTip(const QString &tip)
{
    QString out = tip;
    out.replace(QStringLiteral(" + Alt"), QString());
    return out;
}

} // namespace pelapad::document
