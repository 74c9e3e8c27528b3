/*
 * Rewrites the size tokens of RTF text by a fixed step and copies everything else character for
 * character. ScaleFontSizesUp and ScaleFontSizesDown differ only in their range and step. rescale
 * jumps from backslash to backslash and decides for each control word whether it is a size token
 * it may change.
 */
#include "shell/core/fontsizes.h"

namespace pelapad::shell {

namespace {

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// One pass over the RTF, token by token.
QString rescale(const QString &in, int low, int high, int delta)
{
    QString out;
    out.reserve(in.size() + in.size() / 32 + 8);
    const qsizetype n = in.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype backslash = in.indexOf(u'\\', i);
        if (backslash < 0) {
            out += QStringView(in).mid(i);
            break;
        }
        out += QStringView(in).mid(i, backslash - i);
        i = backslash;
        // Skipping two characters stops an escaped backslash from starting a control word: in
        // "\\fs24 " the pair "\\" is copied and "fs24 " stays plain text.
        if (i + 1 >= n || !isLetter(in.at(i + 1))) {
            // A control symbol (\\ \{ \} \' \~ ...) or a lone backslash at the end.
            out += QStringView(in).mid(i, i + 1 < n ? 2 : 1);
            i += 2;
            continue;
        }
        qsizetype wordEnd = i + 1;
        while (wordEnd < n && isLetter(in.at(wordEnd)))
            ++wordEnd;
        qsizetype end = wordEnd;
        const bool negative = end < n && in.at(end) == u'-';
        if (negative)
            ++end;
        const qsizetype digitsStart = end;
        while (end < n && isDigit(in.at(end)))
            ++end;
        const QStringView word = QStringView(in).mid(i + 1, wordEnd - i - 1);
        const QStringView digits = QStringView(in).mid(digitsStart, end - digitsStart);

        // Example with step 4: "\fs24 " is written as "\fs28", and i stops before the blank, which
        // the next pass copies. "\fs024 ", "\fs24}" and "\fs1000 " all fail this test and are
        // copied unchanged.
        if (word == u"fs" && !negative && !digits.isEmpty() && digits.size() <= 3
            && (digits.size() == 1 || digits.front() != u'0') && end < n
            && (in.at(end) == u'\\' || in.at(end) == u' ')) {
            const int size = digits.toInt();
            if (size >= low && size <= high) {
                out += QStringLiteral("\\fs") + QString::number(size + delta);
                i = end;
                continue;
            }
        }
        out += QStringView(in).mid(i, end - i);
        i = end;
        // The N characters after \bin N are raw data that may hold backslashes, so they are copied
        // without scanning; an unparsable or oversized N takes the rest of the text.
        if (word == u"bin" && !negative && !digits.isEmpty()) {
            // Raw data follows the delimiter: copy it untouched.
            if (i < n && in.at(i) == u' ')
                out += in.at(i++);
            bool ok = false;
            const qsizetype length = digits.toLongLong(&ok);
            const qsizetype take = ok ? qMin(length, n - i) : n - i;
            out += QStringView(in).mid(i, take);
            i += take;
        }
    }
    return out;
}

} // namespace

QString ScaleFontSizesUp(QString &rtf)
{
    // Sizes 0-144 become 4-148; ScaleFontSizesDown maps 8-148 back to 4-144.
    rtf = rescale(rtf, 0, 144, 4);
    return rtf;
}

QString ScaleFontSizesDown(QString &rtf)
{
    rtf = rescale(rtf, 8, 148, -4);
    return rtf;
}

} // namespace pelapad::shell
