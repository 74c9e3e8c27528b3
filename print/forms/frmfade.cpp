/*
 * Two groups of three scroll bars (0 to 255) set the From and To colours, each group painting a
 * swatch. A label over each swatch opens a colour dialog when clicked. Both the bars and the
 * dialog end in setFill, which stores the colour in m_fill and paints the swatch. takeSelection
 * copies the active document's selected RTF, start and length into RichText2, which Form_Load does
 * once, or it queues a close when no document is active. Command1_Click colours each character of
 * the copy with fadeColors. Command2_Click retakes the selection if it changed, colours the copy,
 * puts it over the document's selection and selects the result again.
 */
#include "print/forms/frmfade.h"

#include "document/forms/frmdocument.h"
#include "platform/color/colorref.h"
#include "platform/dialogs/dialogs.h"
#include "platform/richtext/richtextbox.h"
#include "print/core/fade.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pelapad::print {

frmFade::frmFade(platform::DialogPresenter &dialogs, ActiveDocument activeDocument, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs, this)
    , m_activeDocument(std::move(activeDocument))
{
    setObjectName(QStringLiteral("frmFade"));
    setWindowTitle(QStringLiteral("Fade Text"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *colours = new QHBoxLayout;
    const char16_t *frames[] = { u"From (R,G,B)", u"To (R,G,B)" };
    for (int group = 0; group < 2; ++group) {
        auto *frame = new QGroupBox(QString::fromUtf16(frames[group]), this);
        frame->setObjectName(QStringLiteral("Frame%1").arg(group + 1));
        auto *grid = new QGridLayout(frame);
        auto *caption = new QLabel(QStringLiteral("Red, Green, Blue"), frame);
        caption->setObjectName(QStringLiteral("Label%1").arg(group + 2));
        grid->addWidget(caption, 0, 0);
        for (int c = 0; c < 3; ++c) {
            auto *bar = new QScrollBar(Qt::Horizontal, frame);
            const int number = group * 3 + c + 1;
            bar->setObjectName(QStringLiteral("HScroll%1").arg(number));
            bar->setRange(0, 255);
            // From starts black and To white, the same colours as m_fill's initial values.
            bar->setValue(group == 0 ? 0 : 255);
            bar->setMinimumWidth(120);
            grid->addWidget(bar, c + 1, 0);
            // Numbers 1 to 6 map to indices 0 to 5: group 0 fills 0-2 and group 1 fills 3-5, the
            // layout that scrolled(group) reads.
            m_hscroll[std::size_t(number - 1)] = bar;
            // Any bar move rebuilds its group's colour from all three bars. A colour picked in the
            // dialog does not move the bars, so the next bar move replaces it.
            connect(bar, &QScrollBar::valueChanged, this, [this, group] { scrolled(group); });
        }
        auto *swatch = new QLabel(frame);
        swatch->setObjectName(QStringLiteral("Shape%1").arg(group + 1));
        swatch->setFixedSize(48, 48);
        swatch->setAutoFillBackground(true);
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        // The label covers the whole swatch and takes its clicks; eventFilter turns a mouse
        // release on it into Label4_Click or Label5_Click.
        auto *over = new QLabel(swatch);
        over->setObjectName(QStringLiteral("Label%1").arg(group + 4));
        over->setToolTip(QStringLiteral("Click Here To Change The Color !"));
        over->setGeometry(0, 0, 48, 48);
        over->setCursor(Qt::PointingHandCursor);
        over->installEventFilter(this);
        // The swatch spans rows 1 to 3 of column 1, beside the three bars.
        grid->addWidget(swatch, 1, 1, 3, 1);
        m_shape[std::size_t(group)] = swatch;
        m_label[std::size_t(group)] = over;
        colours->addWidget(frame);
    }
    auto *previewLabel = new QLabel(QStringLiteral("Preview :"), this);
    previewLabel->setObjectName(QStringLiteral("Label1"));
    m_richText2 = new richtext::RichTextBox(this);
    m_richText2->setObjectName(QStringLiteral("RichText2"));
    m_command1 = new QPushButton(QStringLiteral("&Preview"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2 = new QPushButton(QStringLiteral("&Insert This"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_command1);
    buttons->addWidget(m_command2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(colours);
    layout->addWidget(previewLabel);
    layout->addWidget(m_richText2, 1);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(m_command1, &QPushButton::clicked, this, &frmFade::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &frmFade::Command2_Click);
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    // Runs last, after every widget and connection exists.
    Form_Load();
}

frmFade::~frmFade() = default;

void frmFade::Form_Load()
{
    document::frmDocument *doc = m_activeDocument ? m_activeDocument() : nullptr;
    if (!doc) {
        // Nothing to colour: the window goes at once.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    takeSelection(doc);
    // The bars got their values before they were connected, so no valueChanged has painted the
    // swatches yet; these two calls paint them.
    scrolled(0);
    scrolled(1);
}

void frmFade::takeActiveSelection()
{
    // With no active document the previous copy is kept.
    if (document::frmDocument *doc = m_activeDocument ? m_activeDocument() : nullptr)
        takeSelection(doc);
}

void frmFade::takeSelection(document::frmDocument *doc)
{
    richtext::RichTextBox *text = doc->rtfText();
    // This snapshot of text, start and length lets Command2_Click tell whether the document's
    // selection has changed since.
    m_takenRtf = text->selRTF();
    m_takenStart = text->selStart();
    m_takenLength = text->selLength();
    m_richText2->setTextRTF(m_takenRtf);
}

void frmFade::setFill(int group, int color)
{
    m_fill[std::size_t(group)] = color;
    const Rgb rgb = SplitRGB(color);
    QPalette palette = m_shape[std::size_t(group)]->palette();
    palette.setColor(QPalette::Window, QColor(rgb.red, rgb.green, rgb.blue));
    m_shape[std::size_t(group)]->setPalette(palette);
}

void frmFade::scrolled(int group)
{
    // For example, group 1 reads indices 3, 4 and 5, which are HScroll4 to HScroll6.
    const std::size_t first = std::size_t(group) * 3;
    setFill(group,
        platform::ColorRef::fromRgb(
            m_hscroll[first]->value(), m_hscroll[first + 1]->value(), m_hscroll[first + 2]->value())
            .value());
}

void frmFade::chooseColor(int group)
{
    platform::ColorRequest request;
    request.initialColor = m_fill[std::size_t(group)];
    request.title = QStringLiteral("Select Color");
    const std::optional<int> chosen = m_dialogs.showColor(request);
    // A cancelled dialog leaves the colour unchanged.
    if (chosen)
        setFill(group, *chosen);
}

void frmFade::Command1_Click()
{
    const int n = m_richText2->textLength();
    if (n == 0)
        return;
    // colors is read at indices 0 to n-1, one colour for each character of the preview.
    const std::vector<int> colors = fadeColors(m_fill[0], m_fill[1], n);
    for (int i = 0; i < n; ++i) {
        m_richText2->select(i, 1);
        m_richText2->setSelColor(colors[std::size_t(i)]);
    }
    // Collapsing the selection shows the colours without the selection highlight.
    m_richText2->setSelLength(0);
}

void frmFade::Command2_Click()
{
    QPointer<document::frmDocument> doc = m_activeDocument ? m_activeDocument() : nullptr;
    if (!doc)
        return;
    // The copy stands for the document's selection only while that is unchanged.
    richtext::RichTextBox *text = doc->rtfText();
    if (text->selStart() != m_takenStart || text->selLength() != m_takenLength
        || text->selRTF() != m_takenRtf)
        takeSelection(doc);
    const int n = m_richText2->textLength();
    if (n == 0)
        return;
    // Recolours the copy with the current m_fill, because it may have just been retaken uncoloured
    // or the colours may have changed.
    Command1_Click();
    m_richText2->select(0, n);
    const QByteArray colored = m_richText2->selRTF();
    // The start is read before the insert so the n inserted characters can be selected afterwards.
    const int start = text->selStart();
    // One undo step for the whole insert, recorded after it.
    doc->setSuppressFlag(true);
    text->setSelRTF(colored);
    doc->setSuppressFlag(false);
    doc->Timer9()->setEnabled(true);
    // The coloured text stays selected, so that another insert colours it again.
    text->select(start, n);
    // The snapshot is refreshed, so the next click finds the selection unchanged and colours the
    // current copy again instead of retaking it.
    m_takenRtf = text->selRTF();
    m_takenStart = text->selStart();
    m_takenLength = text->selLength();
}

bool frmFade::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    // Releases on the two overlay labels are consumed after opening the colour dialog.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_label[0]) {
            Label4_Click();
            return true;
        }
        if (watched == m_label[1]) {
            Label5_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelapad::print
