/*
 * Builds the insert-character palette as a tool window owned by Form1, with one button per
 * paletteButtons entry, captioned in the Sinhala face. Clicking a button hands its index to
 * Form1::pressPaletteButton. Each button is filtered so that hovering over it gives it focus, and
 * Escape closes the window whether a button or the window itself has focus. Showing the palette
 * first moves Form1's carets to the end.
 */
#include "plugins/romakan/forms/form3.h"

#include "platform/text/qtcodec.h"
#include "plugins/romakan/core/documents.h"
#include "plugins/romakan/core/palette.h"
#include "plugins/romakan/forms/form1.h"
#include "plugins/romakan/forms/form2.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace romakan::forms {

Form3::Form3(Form1 *form1)
    : QWidget(form1, Qt::Tool)
    , m_form1(form1)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Insert Special Character"));
    QFont glyphs(QString::fromUtf16(SinhalaFace));
    glyphs.setPointSize(16);
    // Without font merging, Qt cannot take missing glyphs from other fonts, so captions show only
    // in this face.
    glyphs.setStyleStrategy(QFont::NoFontMerging);
    auto *layout = new QGridLayout(this);
    for (std::size_t i = 0; i < paletteButtons.size(); ++i) {
        const std::string_view caption = paletteButtons[i].caption;
        QString text
            = pelapad::text::decodeBytes(QByteArrayView(caption.data(), qsizetype(caption.size())));
        text.replace(QLatin1Char('&'), QStringLiteral("&&")); // shown, not a mnemonic
        auto *button = new QPushButton(text, this);
        button->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        button->setFont(glyphs);
        button->installEventFilter(this);
        // The index is captured by value, so each button reports its own position.
        connect(button, &QPushButton::clicked, this,
            [this, i] { m_form1->pressPaletteButton(int(i)); });
        // The grid has four columns; for example, index 5 lands in row 1, column 1.
        layout->addWidget(button, int(i / 4), int(i % 4));
        m_buttons << button;
    }
}

bool Form3::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        if (auto *button = qobject_cast<QPushButton *>(watched))
            button->setFocus();
    } else if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form3::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form3::showEvent(QShowEvent *event)
{
    m_form1->moveCaretsToEnd();
    QWidget::showEvent(event);
}

} // namespace romakan::forms
