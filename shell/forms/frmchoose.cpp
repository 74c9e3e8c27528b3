/*
 * A frameless choice window, sized in twips converted at the widget's logical DPI. Four rows are
 * drawn into one background picture, and each row is covered by a transparent label. An event
 * filter on those labels moves a highlight box to the row under the mouse and, on release, runs
 * the matching Frame callback and closes the window. Cancel, the close label, the key handler and
 * losing activation to another window also close it, and it deletes itself on close.
 */
#include "shell/forms/frmchoose.h"

#include "platform/richtext/keypreview.h"
#include "platform/units/twips.h"
#include "platform/windows/deactivation.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace pelapad::shell {

namespace {

constexpr int kWidth = 5970;
constexpr int kHeight = 3000;
constexpr int kSpotLeft = 600;
constexpr int kSpotWidth = 5295;
constexpr int kSpotHeight = 495;

} // namespace

// Row tops in twips for each choice index. The indices are not in screen order: index 1 is the top
// row, then come 0, 2 and 3. Any other index gives 0.
int frmChoose::hotspotTop(int index)
{
    switch (index) {
    case 0:
        return 1470;
    case 1:
        return 1080;
    case 2:
        return 1880;
    case 3:
        return 2280;
    default:
        return 0;
    }
}

frmChoose::frmChoose(Frame frame, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_frame(std::move(frame))
{
    setObjectName(QStringLiteral("frmChoose"));
    setWindowTitle(QStringLiteral("Pelapad 1.0"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(kWidth), twips(kHeight));

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    // The picture label fills the whole window and is made first, so every later child lies above
    // it.
    m_image1->setGeometry(rect());
    m_image1->setPixmap(choicesPicture());

    m_shape1 = new QFrame(this);
    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setFrameShape(QFrame::Box);
    m_shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 2px solid #f0c040; }"));
    // The highlight box lets the mouse through to the labels under it; it starts over index 1, the
    // top row.
    m_shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_shape1->setGeometry(
        twips(kSpotLeft), twips(hotspotTop(1)), twips(kSpotWidth), twips(kSpotHeight));

    for (int i = 0; i < 4; ++i) {
        auto *spot = new QLabel(this);
        spot->setObjectName(QStringLiteral("Label1_%1").arg(i));
        spot->setGeometry(
            twips(kSpotLeft), twips(hotspotTop(i)), twips(kSpotWidth), twips(kSpotHeight));
        spot->setCursor(Qt::PointingHandCursor);
        spot->setMouseTracking(true);
        // Each label gets mouse tracking, so moves reach the filter without a button held.
        spot->installEventFilter(this);
        m_label1[static_cast<std::size_t>(i)] = spot;
    }

    m_command1 = new QPushButton(QStringLiteral("&Cancel"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->adjustSize();
    // Cancel keeps its own size and sits at the top right, 120 twips in from the right and the top
    // edges.
    m_command1->move(width() - m_command1->width() - twips(120), twips(120));
    m_label2 = new QLabel(QStringLiteral("Close This Window !"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setStyleSheet(QStringLiteral("color: white; text-decoration: underline;"));
    m_label2->setCursor(Qt::PointingHandCursor);
    m_label2->adjustSize();
    m_label2->move(twips(240), height() - m_label2->height() - twips(60));
    m_label2->installEventFilter(this);
    // It is raised last so the highlight box is drawn above the row labels made after it.
    m_shape1->raise();

    connect(m_command1, &QPushButton::clicked, this, &frmChoose::Command1_Click);
    auto *preview = new richtext::KeyPreview(this);
    connect(preview, &richtext::KeyPreview::KeyDown, this, &frmChoose::Form_KeyDown);
    // The window is centred on the primary screen when there is one; otherwise it stays where the
    // system places it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

int frmChoose::twips(int value) const
{
    return platform::twipsToPixelsRounded(value, logicalDpiX());
}

QPixmap frmChoose::choicesPicture() const
{
    QPixmap picture(size());
    picture.fill(QColor(0x1f, 0x3a, 0x5f));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont title = painter.font();
    // The minimum pixel sizes keep the text readable when the twip conversion gives small values
    // at a low DPI.
    title.setPixelSize(std::max(12, twips(260)));
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(twips(kSpotLeft), twips(420), twips(kSpotWidth), twips(540)),
        Qt::AlignVCenter, QStringLiteral("How would you like to begin ?"));
    QFont entry = title;
    entry.setBold(false);
    entry.setPixelSize(std::max(10, twips(220)));
    painter.setFont(entry);
    // Top to bottom: new document, recent files, open a file, Apple-font text.
    const std::pair<int, const char16_t *> rows[] = {
        { 1, u"Start a new document" },
        { 0, u"Open a recent file" },
        { 2, u"Open a file" },
        { 3, u"Open a text file typed in an Apple font" },
    };
    for (const auto &[index, text] : rows) {
        const QRect row(
            twips(kSpotLeft), twips(hotspotTop(index)), twips(kSpotWidth), twips(kSpotHeight));
        painter.drawText(
            row.adjusted(twips(120), 0, 0, 0), Qt::AlignVCenter, QString::fromUtf16(text));
    }
    return picture;
}

void frmChoose::Label1_Click(int index)
{
    switch (index) {
    case 0:
        // Each case closes the window afterwards, even when its callback is unset. Index 1 loads a
        // new document only when hasActiveDocument is set and reports no document open.
        if (m_frame.showRecent)
            m_frame.showRecent();
        break;
    case 1:
        if (m_frame.hasActiveDocument && !m_frame.hasActiveDocument() && m_frame.LoadNewDoc)
            m_frame.LoadNewDoc();
        break;
    case 2:
        if (m_frame.armTimer)
            m_frame.armTimer(16);
        break;
    case 3:
        if (m_frame.armTimer)
            m_frame.armTimer(17);
        break;
    default:
        return;
    }
    close();
}

void frmChoose::Label1_MouseMove(int index)
{
    const int top = twips(hotspotTop(index));
    // Moving only when the top changes avoids repeated moves while the mouse stays in one row.
    if (m_shape1->y() != top)
        m_shape1->move(m_shape1->x(), top);
}

void frmChoose::Command1_Click()
{
    close();
}

void frmChoose::Label2_Click()
{
    close();
}

void frmChoose::Form_KeyDown(int &keyCode, int &shift)
{
    Q_UNUSED(shift);
    if (keyCode == 27) {
        keyCode = 0;
        close();
    }
}

bool frmChoose::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (watched == m_label2) {
        if (type == QEvent::MouseButtonRelease)
            Label2_Click();
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (watched != m_label1[static_cast<std::size_t>(i)])
            continue;
        if (type == QEvent::MouseMove || type == QEvent::Enter)
            Label1_MouseMove(i);
        else if (type == QEvent::MouseButtonRelease)
            Label1_Click(i);
        break;
    }
    // Returning false in both branches lets every watched event reach the label too, so the filter
    // only observes.
    return false;
}

void frmChoose::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The base handler runs first, and the window closes whenever activation passes to another
    // window.
    if (platform::lostActivationToAnotherWindow(this, event))
        close();
}

} // namespace pelapad::shell
