#pragma once

// Pictures of an RTF document: the original bytes and control words travel on the picture's
// character format; the image shown for them is made here.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QTextFormat>

class QTextDocument;

namespace pelapad::rtf {

struct PictureInfo
{
    QByteArray type; // "wmetafile8", "png", "jpeg", "dib", "emf", "wbitmap"
    int width = 0; // \picw, \pich (pixels, or HIMETRIC for metafiles)
    int height = 0;
    int goalWidth = 0; // twips: \picwgoal, \pichgoal, else derived from the picture
    int goalHeight = 0;
    int scaleX = 100; // percent
    int scaleY = 100;
    QByteArray header; // the control words, e.g. "\wmetafile8\picw2117\pich1058"
    QByteArray data; // the picture's bytes, exactly as read
};

// True when the format is a picture written back from its own bytes.
bool isPicture(const QTextFormat &format);
PictureInfo pictureInfo(const QTextFormat &format);
PictureInfo pictureInfo(const QByteArray &header, const QByteArray &data);

// The picture at its natural resolution (at most a screenful); a framed box when it cannot be
// drawn.
QImage renderPicture(const PictureInfo &picture);
// The same at no more than `size` pixels.
QImage renderPicture(const PictureInfo &picture, QSize size);

// The size it takes in the document, in pixels (15 twips each).
QSize displaySize(const PictureInfo &picture);

// The character format of a picture; registers the picture with the document. The document
// shows it through its resource provider, which makes the image at the size the picture is
// shown when it is drawn, and keeps a bounded number of such images for all documents. A
// clone() shares its document's pictures.
QTextImageFormat pictureFormat(
    const QByteArray &header, const QByteArray &data, QTextDocument &document);

// Registers every picture of the document (after a paste from elsewhere, whose pictures carry
// their bytes but are not known to this document).
void registerPictureImages(QTextDocument &document);

// The document is read anew: the pictures it had are no longer needed.
void forgetPictures(QTextDocument &document);

// Images of the document's pictures get `scale` pixels for each pixel shown (printing draws
// the screen's layout on a finer device).
void setPictureScale(QTextDocument &document, double scale);

// The bitmap that a Windows metafile carries (DIB records), or a null image.
QImage decodeMetafileBitmap(QByteArrayView wmf);

// A device-independent bitmap (BITMAPINFOHEADER and bits, no file header).
QImage decodeDib(QByteArrayView dib);

} // namespace pelapad::rtf
