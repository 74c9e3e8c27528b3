#include "document/core/closequestion.h"

namespace pelapad::document {

QString closeQuestionText()
{
    return QStringLiteral("Do you want to save changes made to this document ?");
}

QString closeQuestionTitle(const QString &caption)
{
    // Captions hold native paths; accept both separators so that files named on any system work.
    const qsizetype cut = std::max(caption.lastIndexOf(u'\\'), caption.lastIndexOf(u'/'));
    const QString name = caption.mid(cut + 1);
    return QStringLiteral("..") + name.right(19);
}

} // namespace pelapad::document
