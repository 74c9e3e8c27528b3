#pragma once

// The pages of a PDF file that the program printed (Qt's PDF writer): each page's size and the
// first area its drawing is clipped to, which for a printed page is the text of its lines. Enough
// of the objects Qt writes for the tests, no PDF reader.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QTest>
#include <QtEndian>

#include "platform/units/page.h"

namespace pelapad::testing {

struct PdfPage
{
    QSizeF size; // points
    // From the page's top left corner, in points; null when nothing is clipped.
    QRectF clip;
};

inline QList<PdfPage> pdfPages(const QByteArray &pdf)
{
    using RE = QRegularExpression;
    static const RE objectRe(
        QStringLiteral("(\\d+) 0 obj\\b(.*?)\\bendobj"), RE::DotMatchesEverythingOption);
    static const RE pageRe(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    static const RE mediaRe(QStringLiteral(
        "/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    static const RE contentsRe(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R"));
    static const RE streamRe(
        QStringLiteral("stream\\r?\\n(.*)endstream"), RE::DotMatchesEverythingOption);
    const QString n = QStringLiteral("([-\\d.]+)");
    // The page's own transformation, then a rectangle drawn as a path and made the clip.
    static const RE matrixRe(QStringList(6, n).join(u' ') + QStringLiteral(" cm"));
    static const RE clipRe(n + u' ' + n + QStringLiteral(" m\\s+") + n + u' ' + n
        + QStringLiteral(" l\\s+") + n + u' ' + n + QStringLiteral(" l\\s+") + n + u' ' + n
        + QStringLiteral(" l\\s+[^h]*h\\s+W\\*? n"));

    const QString text = QString::fromLatin1(pdf);
    QList<QString> pages;
    QHash<int, QString> objects;
    for (auto it = objectRe.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        objects.insert(m.captured(1).toInt(), m.captured(2));
        const QString head = m.captured(2).section(QStringLiteral("stream"), 0, 0);
        if (head.contains(pageRe))
            pages << head;
    }
    QList<PdfPage> result;
    for (const QString &head : pages) {
        PdfPage page;
        if (const auto box = mediaRe.match(head); box.hasMatch())
            page.size = QSizeF(box.captured(3).toDouble() - box.captured(1).toDouble(),
                box.captured(4).toDouble() - box.captured(2).toDouble());
        const auto contents = contentsRe.match(head);
        const auto stream = streamRe.match(objects.value(contents.captured(1).toInt()));
        if (contents.hasMatch() && stream.hasMatch()) {
            // Deflated; qUncompress takes a size hint in front and grows past it.
            QByteArray packed = stream.captured(1).toLatin1();
            QByteArray hint(4, '\0');
            qToBigEndian(quint32(packed.size() * 8), hint.data());
            const QString drawn = QString::fromLatin1(qUncompress(hint + packed));
            const auto matrix = matrixRe.match(drawn);
            const auto clip = clipRe.match(drawn, matrix.capturedEnd());
            if (matrix.hasMatch() && clip.hasMatch()) {
                auto value = [](const QRegularExpressionMatch &m, int i) {
                    return m.captured(i).toDouble();
                };
                const double a = value(matrix, 1), d = value(matrix, 4);
                const double e = value(matrix, 5), f = value(matrix, 6);
                // PDF counts up from the bottom of the page.
                const QPointF first(
                    a * value(clip, 1) + e, page.size.height() - (d * value(clip, 2) + f));
                const QPointF third(
                    a * value(clip, 5) + e, page.size.height() - (d * value(clip, 6) + f));
                page.clip = QRectF(first, third).normalized();
            }
        }
        result << page;
    }
    return result;
}

// Each sheet is the layout's page, and its lines begin and end where the layout's margins put them.
inline void sheetsFollowTheLayout(const QList<PdfPage> &sheets, const platform::PageLayout &layout)
{
    for (const PdfPage &sheet : sheets) {
        // PDF holds a page in whole points.
        QCOMPARE(qRound(sheet.size.width()), qRound(layout.page.width / 20.0));
        QCOMPARE(qRound(sheet.size.height()), qRound(layout.page.height / 20.0));
        QCOMPARE(qRound(sheet.clip.left() * 20), layout.margins.left);
        QCOMPARE(qRound(sheet.clip.top() * 20), layout.margins.top);
        QCOMPARE(qRound(sheet.clip.right() * 20), layout.page.width - layout.margins.right);
    }
}

} // namespace pelapad::testing
