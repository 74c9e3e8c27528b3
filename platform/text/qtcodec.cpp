/*
 * Wraps the byte codec in Qt types. decodeBytes and mapCodes fill a preallocated QString one QChar
 * per unit. encodeText passes the QString's UTF-16 storage to encode as a char16_t view and copies
 * the result into a QByteArray.
 */
#include "platform/text/qtcodec.h"

#include "platform/text/codec.h"

namespace pelapad::text {

QString decodeBytes(QByteArrayView bytes)
{
    // The loop below writes every slot, so the string needs no initial fill.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(byteToUnicode(static_cast<std::uint8_t>(bytes[i])));
    return out;
}

QByteArray encodeText(QStringView text, char replacement, bool *lossless, qsizetype *replaced)
{
    // encode counts into a size_t, which is then narrowed into the caller's qsizetype.
    std::size_t missing = 0;
    const std::string s
        = encode(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), text.size()),
            replacement, lossless, &missing);
    if (replaced)
        *replaced = static_cast<qsizetype>(missing);
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

QChar byteToQChar(unsigned char byte)
{
    return QChar(byteToUnicode(byte));
}

namespace {
template <typename F> QString mapCodes(QStringView text, F f)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A unit outside the code page, such as U+0D85, passes through unchanged. U+F061 becomes
        // byte 0x61; its upper code 0x41 comes back as 'A', not as U+F041.
        const auto b = unicodeToByte(text[i].unicode());
        out[i] = b ? QChar(byteToUnicode(f(*b))) : text[i];
    }
    return out;
}
} // namespace

QString upperCodes(QStringView text)
{
    return mapCodes(text, toUpperCode);
}
QString lowerCodes(QStringView text)
{
    return mapCodes(text, toLowerCode);
}

} // namespace pelapad::text
