// Any bytes into the RTF reader: no crash, no hang, and whatever it reads writes back the
// same on a second round.

#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QTextDocument doc;
    // As a file opens: what a cut-off document holds is read too.
    pelapad::rtf::ReadOptions options;
    options.keepTruncated = true;
    const pelapad::rtf::ReadResult r = pelapad::rtf::readDocument(bytes, doc, options);
    if (r.ok) {
        const QByteArray once = pelapad::rtf::writeDocument(doc);
        QTextDocument again;
        if (!pelapad::rtf::readDocument(once, again).ok
            || pelapad::rtf::writeDocument(again) != once)
            std::abort();
        if (doc.characterCount() > 2)
            pelapad::rtf::writeRange(doc, 1, doc.characterCount() - 2);
    }
    QTextDocument target;
    QTextCursor cursor(&target);
    cursor.insertText(QStringLiteral("ab"));
    cursor.setPosition(1);
    pelapad::rtf::insertFragment(bytes, cursor);
    pelapad::rtf::decodeMetafileBitmap(bytes);
    pelapad::rtf::decodeDib(bytes);
    return 0;
}
