#include "mainwindow/forms/frmfloat.h"

#include "mainwindow/forms/toolbaricons.h"
#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/settings/settings.h"
#include "platform/units/twips.h"
#include "platform/windows/ownership.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace pelapad::mainwindow {

namespace keys = platform::keys;

namespace {

struct BarButton
{
    const char16_t *key;
    const char16_t *tip;
};

constexpr BarButton kToolbar1[] = {
    { u"New", u"New File" },
    { u"Open", u"Open File" },
    { u"Save", u"Save File" },
    { u"Recent", u"Open Recent File" },
    { u"Close", u"Close File" },
    { u"Print", u"Print File" },
    { u"Preview", u"Print Preview" },
    { u"Email", u"Send as Attachment" },
    { u"Drop", u"Drop Zone" },
};
constexpr BarButton kToolbar2[] = {
    { u"Cut", u"Cut" },
    { u"Copy", u"Copy" },
    { u"Paste", u"Paste" },
    { u"Redo", u"Redo" },
    { u"Undo", u"Undo" },
    { u"Find", u"Find" },
    { u"SaveAs", u"Save As.." },
    { u"MSWORD", u"Open in LibreOffice" },
    { u"HTML", u"Web Preview" },
};
constexpr BarButton kSaveAsMenu[] = {
    { u"SaveAsM", u"Save As.." },
    { u"none", u"-" },
    { u"SaveHTML", u"Save as HTML" },
    { u"SaveImage", u"Save as Image" },
    { u"SaveText", u"Save as Text" },
};

QString trueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A stored number; text that is no number gives the default.
double number(const QString &text, double fallback)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

} // namespace

frmFloat::frmFloat(platform::AppContext &context, std::function<bool()> appClosing)
    // A bar of buttons beside the frame: it takes clicks and drags, never the keys nor the
    // activation, from the window manager (a click, Alt+Tab) or from Qt's press path, so that the
    // keys stay where the caret is.
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_context(context)
    , m_appClosing(std::move(appClosing))
{
    setObjectName(QStringLiteral("frmFloat"));
    setWindowTitle(QStringLiteral("Float Bar"));
    // Coming up with the frame, or from the View menu, it leaves the activation where it is.
    setAttribute(Qt::WA_ShowWithoutActivating);
    const auto makeBar = [this](const char16_t *name, const auto &buttons, int number) {
        auto *bar = new QToolBar(this);
        bar->setObjectName(QString::fromUtf16(name));
        bar->setIconSize(QSize(16, 16));
        for (const BarButton &b : buttons) {
            const QString key = QString::fromUtf16(b.key);
            QAction *action = bar->addAction(toolbarIcon(key), key);
            action->setObjectName(QString::fromUtf16(name) + u'_' + key);
            action->setToolTip(QString::fromUtf16(b.tip));
            action->setData(key);
            connect(action, &QAction::triggered, this,
                [this, number, key] { Q_EMIT buttonClicked(number, key); });
        }
        return bar;
    };
    m_toolbar1 = makeBar(u"Toolbar1", kToolbar1, 1);
    m_toolbar2 = makeBar(u"Toolbar2", kToolbar2, 2);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("Toolbar2_SaveAs_menu"));
    for (const BarButton &item : kSaveAsMenu) {
        const QString key = QString::fromUtf16(item.key);
        QAction *action
            = key == u"none" ? menu->addSeparator() : menu->addAction(QString::fromUtf16(item.tip));
        action->setObjectName(QStringLiteral("Toolbar2_") + key);
        action->setData(key);
        if (key != u"none")
            connect(
                action, &QAction::triggered, this, [this, key] { Q_EMIT buttonClicked(3, key); });
    }
    QAction *saveAs = button(QStringLiteral("SaveAs"));
    saveAs->setMenu(menu);
    if (auto *tool = qobject_cast<QToolButton *>(m_toolbar2->widgetForAction(saveAs)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);

    m_picture1 = new QLabel(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setToolTip(QStringLiteral("Drop Zone (Drag and drop a file here to open it !)"));
    m_picture1->setPixmap(toolbarIcon(QStringLiteral("Drop")).pixmap(16, 16));
    m_picture1->setAcceptDrops(true);
    m_picture1->installEventFilter(this);
    m_picture2 = new QLabel(this);
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    m_picture2->setToolTip(QStringLiteral("Change Float Bar Size."));
    m_picture2->setText(QStringLiteral("\u21F2"));
    m_picture2->setCursor(Qt::PointingHandCursor);
    m_picture2->installEventFilter(this);
}

QAction *frmFloat::button(const QString &key) const
{
    for (QToolBar *bar : { m_toolbar1, m_toolbar2 }) {
        for (QAction *action : bar->actions()) {
            if (action->data().toString() == key)
                return action;
        }
    }
    return nullptr;
}

int frmFloat::px(double twipsValue) const
{
    return platform::twipsToPixelsRounded(twipsValue, logicalDpiX());
}

double frmFloat::twips(int pixels) const
{
    return platform::pixelsToTwips(pixels, logicalDpiX());
}

int frmFloat::leftTwips() const
{
    return static_cast<int>(std::lround(twips(x())));
}

int frmFloat::topTwips() const
{
    return static_cast<int>(std::lround(twips(y())));
}

void frmFloat::Form_Load(int mainWidthTwips, int panelWidthTwips)
{
    const double height = number(platform::readSetting(keys::FloatBar), 1290);
    const bool toolbar1
        = platform::readSetting(keys::FloatBarT1).compare(u"True", Qt::CaseInsensitive) == 0;
    m_shape = floatShapeAt(static_cast<int>(height), toolbar1);
    applyShape();
    // Beside the panel, as wide as the bar came out in the desktop's fonts.
    const int barWidth = std::max(4920, static_cast<int>(std::lround(twips(width()))));
    const int defaultLeft = floatBarDefaultLeft(mainWidthTwips, panelWidthTwips, barWidth);
    double left
        = number(platform::readSetting(keys::FloatBarL, QString::number(defaultLeft)), defaultLeft);
    double top = number(platform::readSetting(keys::FloatBarH), 2100);
    const QScreen *screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const double perPixel = platform::twipsPerPixel(logicalDpiX());
    if (floatBarOffScreen(static_cast<int>(left), static_cast<int>(top),
            static_cast<int>(twips(area.width())), static_cast<int>(twips(area.height())), perPixel,
            perPixel)) {
        left = defaultLeft;
        top = 2100;
    }
    move(px(left), px(top));
}

void frmFloat::applyShape()
{
    // The full shape shows two rows of buttons, the short and the narrow one a row each: the
    // file commands (unless the shape leaves them out) above the editing ones.
    const int rows = m_shape.height >= 1290 ? 2 : 1;
    QList<QToolBar *> shown;
    if (m_shape.toolbar1)
        shown << m_toolbar1;
    shown << m_toolbar2;
    shown = shown.mid(0, rows);
    const int barHeight
        = std::max(m_toolbar1->sizeHint().height(), m_toolbar2->sizeHint().height());
    // The width of the bar's shape where the buttons fit it; wider where the desktop's icons and
    // style need it, so that no button goes behind the bar's extension arrow.
    int barsWidth = px(m_shape.picture2Left);
    for (QToolBar *bar : shown)
        barsWidth = std::max(barsWidth, bar->sizeHint().width());
    for (QToolBar *bar : { m_toolbar1, m_toolbar2 }) {
        const qsizetype row = shown.indexOf(bar);
        bar->setVisible(row >= 0);
        bar->setGeometry(0, int(std::max<qsizetype>(row, 0)) * barHeight, barsWidth, barHeight);
    }
    // The size button and the drop zone: a column beside two rows, side by side beside one.
    const int mark = 18;
    const int inRow = std::max(0, (barHeight - mark) / 2);
    m_picture2->setGeometry(barsWidth, inRow, mark, mark);
    if (rows == 2)
        m_picture1->setGeometry(barsWidth, barHeight + inRow, mark, mark);
    else
        m_picture1->setGeometry(barsWidth + mark + 2, inRow, mark, mark);
    const int needed = m_picture1->geometry().right() + 3;
    // The stored height is the outer one; about 330 twips of it are the caption.
    setFixedSize(
        std::max(px(m_shape.width), needed), std::max(rows * barHeight, px(m_shape.height - 330)));
    setProperty("HeightTwips", m_shape.height);
    setProperty("WidthTwips", m_shape.width);
}

void frmFloat::Picture2_Click()
{
    m_shape = nextFloatShape(m_shape);
    applyShape();
    platform::writeSetting(keys::FloatBar, QString::number(m_shape.height));
    platform::writeSetting(keys::FloatBarT1, trueFalse(m_shape.toolbar1));
}

void frmFloat::Picture1_Click()
{
    if (m_context.dialogs)
        platform::WindowDialogs(*m_context.dialogs, this)
            .msgBox(QStringLiteral("Drag and Drop a File Here To Open It !"),
                platform::MsgButtons::OKOnly, platform::MsgIcon::None,
                QString::fromUtf16(platform::kProgramTitle));
}

void frmFloat::setVisible(bool visible)
{
    // A bar minimised and then hidden would come back as an icon.
    if (visible && isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    QWidget::setVisible(visible);
}

void frmFloat::suspend(bool hidden)
{
    if (hidden == m_suspended)
        return;
    m_suspended = hidden;
    if (hidden) {
        m_visibleBeforeSuspend = isVisible();
        hide();
    } else if (m_visibleBeforeSuspend) {
        show();
    }
}

// The bar's buttons are the frame's, and unusable while a window holds its lock: the bar then
// stays on top no more, so that it covers no part of that window, a plug-in's as well.
void frmFloat::setLocked(bool locked)
{
    setEnabled(!locked);
    platform::setStaysOnTop(this, !locked);
}

void frmFloat::closeEvent(QCloseEvent *event)
{
    hide();
    const bool withMain = m_appClosing && m_appClosing();
    // Closing with the main window, nothing is left to repaint.
    if (!withMain)
        QCoreApplication::processEvents();
    Q_EMIT unloaded();
    platform::writeSetting(keys::FloatBarL, QString::number(leftTwips()));
    platform::writeSetting(keys::FloatBarH, QString::number(topTwips()));
    if (!withMain)
        platform::writeSetting(keys::ViewFloatBar, QStringLiteral("False"));
    event->accept();
}

bool frmFloat::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture2 && event->type() == QEvent::MouseButtonRelease) {
        Picture2_Click();
        return true;
    }
    if (watched == m_picture1) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            Picture1_Click();
            return true;
        case QEvent::DragEnter: {
            auto *enter = static_cast<QDragEnterEvent *>(event);
            if (enter->mimeData()->hasUrls())
                enter->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (m_context.frame && m_context.frame->acceptsInput()) {
                Q_EMIT filesDropped(drop->mimeData());
                // The frame may have closed while the files opened.
                if (m_context.frame) {
                    QWidget *main = m_context.frame->frameWidget();
                    main->setWindowState(main->windowState() | Qt::WindowMaximized);
                }
            } else {
                beep();
            }
            drop->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelapad::mainwindow
