#pragma once

// Pictures of a web-page export: each becomes object_N.jpg beside the page (N its position in
// the exported text) through the program's one picture converter, and an img element.

#include "platform/rtf/picture.h"

#include <QString>

namespace pelapad::web {

struct PictureSize
{
    int width = 0;
    int height = 0;
};

// The size a page gives a picture, in pixels of 15 twips: its goal size (\picwgoal, \pichgoal,
// else the picture's own size) times its scale; an exact half goes to the even neighbour.
PictureSize pagePictureSize(const rtf::PictureInfo &picture);

// The picture file's name for position n: "object_" n ".jpg".
QString pictureFileName(int number);

// <img alt="Name: object_N.jpg and Size: B bytes." width=W height=H src=object_N.jpg>
QString pictureElement(int number, qint64 bytes, PictureSize size);

// Writes the picture as a JPEG to path through Temp/Sinhala.bmp and Temp/Sinhala.jpg, which
// are gone afterwards. False when anything could not be written; no old file stands in then.
bool writePictureJpeg(const rtf::PictureInfo &picture, const QString &path, int quality);

// The quality the setting web_pic gives: the number its first two characters start with.
int webPicQuality(const QString &setting);

} // namespace pelapad::web
