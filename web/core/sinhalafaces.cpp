#include "web/core/sinhalafaces.h"

#include "encodings/core/fontfamily.h"

namespace pelapad::web {

bool isSinhalaFace(const QString &face)
{
    auto listed = [&face](auto &names) {
        for (QStringView name : names) {
            if (face.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    namespace f = encodings::faces;
    return listed(f::Kandy) || listed(f::KandySupplement) || listed(f::Wijesekara)
        || face.compare(f::Dumlor, Qt::CaseInsensitive) == 0
        || face.compare(f::SLS, Qt::CaseInsensitive) == 0
        || face.contains(u"dl-", Qt::CaseInsensitive) || encodings::IsKandyFont(face)
        || encodings::IsWijesekaraFont(face);
}

} // namespace pelapad::web
