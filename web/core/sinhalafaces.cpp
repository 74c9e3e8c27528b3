/*
 * Tells whether a face name is a Sinhala face: a sameFace match of a built-in Kandy, Kandy
 * supplement or Wijesekara name, or of Dumlor or SLS; a name containing "dl-"; or one that
 * IsKandyFont or IsWijesekaraFont accepts.
 */
#include "web/core/sinhalafaces.h"

#include "encodings/core/fontfamily.h"

namespace pelapad::web {

bool isSinhalaFace(const QString &face)
{
    auto listed = [&face](auto &names) {
        for (QStringView name : names) {
            if (encodings::sameFace(face, name))
                return true;
        }
        return false;
    };
    namespace f = encodings::faces;
    return listed(f::Kandy) || listed(f::KandySupplement) || listed(f::Wijesekara)
        || encodings::sameFace(face, f::Dumlor) || encodings::sameFace(face, f::SLS)
        || encodings::faceContains(face, u"dl-") || encodings::IsKandyFont(face)
        || encodings::IsWijesekaraFont(face);
}

} // namespace pelapad::web
