/*
 * Shows a random tip from the tips file, with Next for another tip and a check box that writes the
 * start-up setting. Form_Load runs from the constructor and places the window. When tips are
 * switched off it closes the window at once and sets m_unloaded, and Show then does nothing.
 * Otherwise LoadTips reads the file, and ShowRandomTip picks a 1-based tip number that
 * DisplayCurrentTip turns into an index into m_tips. OK closes the window and, when nothing is
 * being edited, emits ShowChooser.
 */
#include "shell/forms/frmtip.h"

#include "document/forms/frmdocument.h"
#include "platform/context/appcontext.h"
#include "platform/richtext/richtextbox.h"
#include "platform/settings/settings.h"
#include "platform/windows/deactivation.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace pelapad::shell {

frmTip::frmTip(platform::AppContext &context, RandomSource random, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_random(std::move(random))
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_picture1 = new QFrame(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFrameShape(QFrame::StyledPanel);
    m_picture1->setAutoFillBackground(true);
    QPalette white = m_picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_picture1->setPalette(white);

    m_label1 = new QLabel(QStringLiteral("Did you know..."), m_picture1);
    m_label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = m_label1->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_label1->setFont(bold);
    // Holds the tip; Text1 shows it.
    m_lblTipText = new QLabel(m_picture1);
    m_lblTipText->setObjectName(QStringLiteral("lblTipText"));
    m_lblTipText->hide();
    m_text1 = new QPlainTextEdit(m_picture1);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true);
    m_text1->setFrameShape(QFrame::NoFrame);
    m_text1->setPalette(white);

    auto *pictureLayout = new QVBoxLayout(m_picture1);
    pictureLayout->addWidget(m_label1);
    pictureLayout->addWidget(m_text1, 1);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdNextTip = new QPushButton(QStringLiteral("&Next"), this);
    m_cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    m_chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    m_chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    // Enter clicks the focused button; anywhere else it is OK (keyPressEvent).
    m_cmdOK->setAutoDefault(true);
    m_cmdNextTip->setAutoDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_picture1, 0, 0, 3, 1);
    layout->addWidget(m_cmdOK, 0, 1);
    layout->addWidget(m_cmdNextTip, 1, 1);
    layout->setRowStretch(2, 1);
    layout->addWidget(m_chkLoadTipsAtStartup, 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    resize(420, 240);

    connect(m_cmdOK, &QPushButton::clicked, this, &frmTip::cmdOK_Click);
    connect(m_cmdNextTip, &QPushButton::clicked, this, &frmTip::cmdNextTip_Click);
    // toggled fires when Form_Load calls setChecked(true) on the unchecked box, so a normal load
    // also writes the setting once.
    connect(m_chkLoadTipsAtStartup, &QCheckBox::toggled, this, &frmTip::chkLoadTipsAtStartup_Click);
    Form_Load();
}

void frmTip::Show()
{
    if (m_unloaded)
        return;
    show();
    activateWindow();
}

void frmTip::Form_Load()
{
    // Centred across, its bottom edge at the middle of the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // For example, a 1920 by 1080 screen and the 420 by 240 window give x = (1920 - 420) / 2 =
        // 750 and y = (1080 - 480) / 2 = 300, so the bottom edge lands at 540.
        move(area.left() + (area.width() - width()) / 2,
            area.top() + (area.height() - 2 * height()) / 2);
    }
    if (!tipsSwitchedOn(platform::readSetting(platform::keys::ShowTipsAtStartup))) {
        // The object outlives this close for its caller; m_unloaded is what makes Show refuse to
        // display it.
        m_unloaded = true;
        close();
        return;
    }
    m_chkLoadTipsAtStartup->setChecked(true);
    // If the file cannot be read, m_tips stays empty and the not-found text stays up:
    // DisplayCurrentTip returns early, so Next changes nothing visible.
    if (!LoadTips(tipsFilePath()))
        setTipCaption(tipsNotFoundText());
}

bool frmTip::LoadTips(const QString &path)
{
    const auto tips = readTips(path);
    if (!tips)
        return false;
    // The list is replaced whole, and the first tip shown is a random one, not the file's first
    // line.
    m_tips = *tips;
    ShowRandomTip();
    return true;
}

void frmTip::DisplayCurrentTip()
{
    if (m_tips.isEmpty())
        return;
    // m_currentTip is 1-based: tip 1 is m_tips.at(0), so it must lie in 1..size.
    setTipCaption(m_tips.at(m_currentTip - 1));
}

void frmTip::ShowRandomTip()
{
    // The raw random value and the tip count go to randomTipNumber, and the result is taken as a
    // 1-based tip number.
    m_currentTip = randomTipNumber(m_random(), m_tips.size());
    DisplayCurrentTip();
}

void frmTip::cmdNextTip_Click()
{
    ShowRandomTip();
}

void frmTip::chkLoadTipsAtStartup_Click()
{
    // The checked state is converted to the stored form by tipsSettingValue.
    platform::writeSetting(
        platform::keys::ShowTipsAtStartup, tipsSettingValue(m_chkLoadTipsAtStartup->isChecked()));
}

void frmTip::cmdOK_Click()
{
    // With WA_DeleteOnClose, close only schedules the deletion, so the members read below are
    // still valid.
    close();
    if (nothingBeingEdited())
        Q_EMIT ShowChooser();
}

void frmTip::setTipCaption(const QString &text)
{
    m_lblTipText->setText(text);
    m_text1->setPlainText(text);
}

bool frmTip::nothingBeingEdited() const
{
    const platform::MainFrame *frame = m_context.frame;
    // No frame, or a main window that takes no input, counts as busy, and no chooser is asked for.
    if (!frame || !frame->acceptsInput())
        return false;
    const document::frmDocument *doc = frame->activeDocument();
    // No active document, or one whose RTF text is empty, counts as nothing being edited.
    return !doc || doc->rtfText()->isEmpty();
}

void frmTip::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Losing the activation to another window closes and deletes the tip window.
    if (platform::lostActivationToAnotherWindow(this, event))
        close();
}

void frmTip::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        cmdOK_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace pelapad::shell
