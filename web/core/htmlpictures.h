#pragma once

// Pictures of a web-page export: each becomes PAGE_object_N.jpg beside the page (PAGE the page's
// file name without its extension, N the picture's position in the exported text) through the
// program's one picture converter, and an img element.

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

// The file name of the picture at position n of the page pageName: pageName "_object_" n ".jpg".
// Named after its page, a picture never takes the place of another page's in a shared folder,
// and a page exported again replaces its own.
QString pictureFileName(const QString &pageName, int number);

// <img alt="Name: NAME and Size: B bytes." width=W height=H src=NAME>, the source the file name
// as an address relative to the page.
QString pictureElement(const QString &fileName, qint64 bytes, PictureSize size);

// Writes the picture as a JPEG to path through Temp/Sinhala.bmp and Temp/Sinhala.jpg, which
// are gone afterwards. False when anything could not be written; no old file stands in then.
bool writePictureJpeg(const rtf::PictureInfo &picture, const QString &path, int quality);

// The quality the setting web_pic gives: the number its first two characters start with.
int webPicQuality(const QString &setting);

} // namespace pelapad::web
