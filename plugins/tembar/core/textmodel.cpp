#include "plugins/tembar/core/textmodel.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace tembar {

TextModel::TextModel(const QTextDocument &document)
{
    const QString raw = document.toRawText();
    m_text.reserve(raw.size() + raw.size() / 16);
    for (const QChar c : raw) {
        if (c == QChar::ParagraphSeparator) {
            m_breaks.push_back(static_cast<int>(m_text.size()));
            m_text += u"\r\n";
        } else if (c == QChar::LineSeparator) {
            m_text += u'\v';
        } else {
            m_text += c;
        }
    }
}

int TextModel::toDocument(int position) const
{
    const auto before
        = std::lower_bound(m_breaks.begin(), m_breaks.end(), position) - m_breaks.begin();
    return position - static_cast<int>(before);
}

int TextModel::fromDocument(int position) const
{
    // Break i sits at document position m_breaks[i] - i.
    int lo = 0;
    int hi = static_cast<int>(m_breaks.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (m_breaks[mid] - mid < position)
            lo = mid + 1;
        else
            hi = mid;
    }
    return position + lo;
}

QTextCharFormat formatAt(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid())
        return {};
    if (position >= block.position() + block.length() - 1) {
        const QTextBlock next = block.next();
        return next.isValid() ? next.charFormat() : block.charFormat();
    }
    // The cursor reports the character before it; one past our character never lands on a
    // block start here, so that is our character.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

} // namespace tembar
