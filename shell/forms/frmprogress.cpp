/*
 * Builds a stay-on-top progress window with a label over a bar that runs from 0 to 100, and hides
 * the main frame's floating bar for as long as the window is up. Form_Load runs from the
 * constructor and hides the bar only if it was shown, recording this in m_floatHidden.
 * Form_QueryUnload runs from both closeEvent and the destructor, and shows the bar again only when
 * that flag is set. It then clears the flag, so the second of the two calls does nothing. Callers
 * drive the window through setText and setValue.
 */
#include "shell/forms/frmprogress.h"

#include "platform/context/appcontext.h"
#include "platform/program/program.h"
#include "platform/units/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace pelapad::shell {

frmProgress::frmProgress(platform::AppContext &context, QWidget *parent)
    : QWidget(parent,
        Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowDoesNotAcceptFocus)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmProgress"));
    // It reports; the window the user works in keeps the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QString::fromUtf16(platform::kProgramTitle));
    // A placeholder caption; callers replace it through setText.
    m_label1 = new QLabel(QStringLiteral("Coverting To HTML ....."), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setRange(0, 100);
    m_progressBar1->setValue(0);
    m_command1 = new QPushButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    // Command1 is created hidden and nothing is connected to it, so the window offers no way to
    // stop the job it reports on.
    m_command1->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addWidget(m_progressBar1);
    const double dpi = logicalDpiX();
    resize(platform::twipsToPixelsRounded(4665, dpi), platform::twipsToPixelsRounded(960, dpi));
    // The window is centred on the primary screen; with no screen it stays where Qt places it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    Form_Load();
}

frmProgress::~frmProgress()
{
    // This covers a window destroyed without being closed; after a close, m_floatHidden is already
    // false and nothing happens here.
    Form_QueryUnload();
}

void frmProgress::setText(const QString &text)
{
    m_label1->setText(text);
}

void frmProgress::setValue(int value)
{
    m_progressBar1->setValue(value);
}

void frmProgress::Form_Load()
{
    // m_context.frame may be null; then nothing is hidden and nothing will be restored later.
    if (m_context.frame && m_context.frame->floatBarShown()) {
        m_context.frame->showFloatBar(false);
        m_floatHidden = true;
    }
}

void frmProgress::Form_QueryUnload()
{
    if (!m_floatHidden)
        return;
    m_floatHidden = false;
    // The bar comes back only when floatBarWanted says so, not merely because it was shown before.
    if (m_context.frame && m_context.frame->floatBarWanted())
        m_context.frame->showFloatBar(true);
}

void frmProgress::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload();
    QWidget::closeEvent(event);
}

} // namespace pelapad::shell
