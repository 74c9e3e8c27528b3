/*
 * Builds the About dialog in code: an icon, then the bracketed title, version and description,
 * then a column of three buttons, and wires each button and a key preview to handlers. OK and
 * Escape both close the dialog, which then deletes itself. System Info and Update hand off to
 * StartSysInfo and the desktop opener, with any message going through a WindowDialogs made from
 * the context's presenter and this dialog. A key handler opens a splash window and reuses it while
 * it still exists.
 */
#include "shell/forms/frmabout.h"

#include "platform/context/appcontext.h"
#include "platform/desktop/desktopopener.h"
#include "platform/program/program.h"
#include "platform/richtext/keypreview.h"
#include "platform/windows/ownership.h"
#include "shell/core/makeraddresses.h"
#include "shell/core/systeminfo.h"
#include "shell/forms/frmsplash.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelapad::shell {

frmAbout::frmAbout(platform::AppContext &context, platform::ProcessService &processes,
    platform::DesktopOpener &opener, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_processes(processes)
    , m_opener(opener)
{
    setObjectName(QStringLiteral("frmAbout"));
    // The dialog is deleted once closed, so no pointer to it stays valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(QIcon(platform::programFile(u"pelapad.png")).pixmap(48, 48));
    m_lblTitle = new QLabel(this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = m_lblTitle->font();
    // The title font is one and a half times the label's default, e.g. 9 points becomes 13.5, and
    // bold.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_lblTitle->setFont(big);
    m_lblVersion = new QLabel(QStringLiteral("Version 1.0.2004"), this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblDescription
        = new QLabel(QStringLiteral("Pelapad is a programme specifically developed for use with "
                                    "sinhala web publishing and emailing. "),
            this);
    m_lblDescription->setObjectName(QStringLiteral("lblDescription"));
    m_lblDescription->setWordWrap(true);
    auto *open = new QLabel(QStringLiteral("["), this);
    open->setObjectName(QStringLiteral("Label1"));
    auto *close = new QLabel(QStringLiteral("]"), this);
    close->setObjectName(QStringLiteral("Label2"));
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // OK is the default button, so Enter presses it; the other two have autoDefault off, so
    // focusing them does not take Enter.
    m_cmdOK->setDefault(true);
    m_cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    m_cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    m_cmdSysInfo->setAutoDefault(false);
    m_command2 = new QPushButton(QStringLiteral("Update"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setAutoDefault(false);

    auto *text = new QVBoxLayout;
    auto *title = new QHBoxLayout;
    title->addWidget(open);
    title->addWidget(m_lblTitle);
    title->addWidget(close);
    title->addStretch();
    text->addLayout(title);
    text->addWidget(m_lblVersion);
    text->addWidget(m_lblDescription);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdSysInfo);
    buttons->addWidget(m_command2);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    // The icon keeps to the top, the text column takes any extra width (stretch 1), and the
    // buttons keep their size hint.
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(text, 1);
    layout->addLayout(buttons);
    resize(480, 200);

    connect(m_cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    connect(m_command2, &QPushButton::clicked, this, &frmAbout::Command2_Click);
    // Escape presses OK, as the window's cancel button.
    connect(this, &QDialog::rejected, this, &frmAbout::cmdOK_Click);
    auto *preview = new richtext::KeyPreview(this);
    connect(preview, &richtext::KeyPreview::KeyDown, this, &frmAbout::Form_KeyDown);
    // Form_Load runs last, once m_lblTitle exists, because it sets that label's text.
    Form_Load();
}

frmSplash *frmAbout::splash() const
{
    return m_splash;
}

void frmAbout::Form_Load()
{
    const QString title = QString::fromUtf16(platform::kProgramTitle);
    setWindowTitle(QStringLiteral("About ") + title);
    m_lblTitle->setText(title);
}

void frmAbout::cmdOK_Click()
{
    close();
}

void frmAbout::cmdSysInfo_Click()
{
    platform::WindowDialogs dialogs(*m_context.dialogs, this);
    StartSysInfo(m_processes, dialogs);
}

void frmAbout::Command2_Click()
{
    // The URL comes from the context's update page address through pageToOpen and is passed as
    // fully percent-encoded text.
    const QString url
        = pageToOpen(m_context.makerAddresses.UpdatePageUrl).toString(QUrl::FullyEncoded);
    if (!m_opener.openAddress(url)) {
        platform::WindowDialogs(*m_context.dialogs, this)
            .msgBox(platform::addressNotOpenedMessage(url), platform::MsgButtons::OKOnly,
                platform::MsgIcon::Exclamation, QString::fromUtf16(platform::kProgramTitle));
    }
}

void frmAbout::Form_KeyDown(int &keyCode, int &shift)
{
    // Only key code 83 with a zero shift state goes on; every other key is left untouched.
    if (keyCode != 83 || shift != 0)
        return;
    // m_splash is a QPointer, so it turns null once the splash window is destroyed and a new one
    // is made here; otherwise the same window is shown again and activated.
    if (!m_splash)
        m_splash = new frmSplash;
    m_splash->show();
    m_splash->activateWindow();
    keyCode = 0;
}

} // namespace pelapad::shell
