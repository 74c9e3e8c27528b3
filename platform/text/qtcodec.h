#pragma once

// The house codec at the Qt boundary: every QString made from bytes, or bytes made from a
// QString, in data files, RTF and the converters goes through here.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace pelapad::text {

QString decodeBytes(QByteArrayView bytes);
QByteArray encodeText(QStringView text, char replacement = '?', bool *lossless = nullptr,
    qsizetype *replaced = nullptr);
QChar byteToQChar(unsigned char byte);

// Windows-1252 case of a whole string, code by code.
QString upperCodes(QStringView text);
QString lowerCodes(QStringView text);

} // namespace pelapad::text
