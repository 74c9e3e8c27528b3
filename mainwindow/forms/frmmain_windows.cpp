// frmMain's commands that open the shell's windows and the document's companion windows, and
// Help > Links.

#include "mainwindow/forms/frmmain.h"

#include "document/forms/frmbookmark.h"
#include "document/forms/frmdocument.h"
#include "document/forms/frmstyle.h"
#include "platform/context/appcontext.h"
#include "platform/desktop/desktopopener.h"
#include "platform/process/process.h"
#include "platform/program/program.h"
#include "shell/core/makeraddresses.h"
#include "shell/core/systeminfo.h"
#include "shell/forms/frmabout.h"
#include "shell/forms/frmchoose.h"
#include "shell/forms/frmoptions.h"
#include "shell/forms/frmprogress.h"
#include "shell/forms/frmrecent.h"

#include <QAction>
#include <QApplication>
#include <QStandardPaths>

namespace pelapad::mainwindow {

namespace {

template <typename Window> void bringUp(Window *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// Stand-ins for the programs of Run Programme: the desktop's text editor and character map.
QString firstInstalled(const QStringList &programs)
{
    for (const QString &name : programs) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

} // namespace

void frmMain::connectShellWindows()
{
    auto on = [this](const char16_t *name, void (frmMain::*handler)()) {
        QAction *item = m_actions.value(QString::fromUtf16(name));
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(u"bookmark", &frmMain::bookmark_Click);
    on(u"advanced", &frmMain::advanced_Click);
    on(u"styles", &frmMain::styles_Click);
    on(u"pref", &frmMain::pref_Click);
    on(u"mnuHelpAbout", &frmMain::mnuHelpAbout_Click);
    on(u"downloadfonts", &frmMain::downloadfonts_Click);
    on(u"check_update", &frmMain::check_update_Click);
    on(u"rbug", &frmMain::rbug_Click);
    for (int index = 0; index < 4; ++index) {
        QAction *item = m_actions.value(QStringLiteral("notepad_%1").arg(index));
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, index] { notepad_Click(index); });
    }
    m_buttons.value(QStringLiteral("options"))->setEnabled(true);
}


document::frmBookmark *frmMain::frmBookmarkForm() const
{
    return m_frmBookmark;
}

document::frmStyle *frmMain::frmStyleForm() const
{
    return m_frmStyle;
}

shell::frmOptions *frmMain::frmOptionsForm() const
{
    return m_frmOptions;
}

shell::frmAbout *frmMain::frmAboutForm() const
{
    return m_frmAbout;
}

shell::frmChoose *frmMain::frmChooseForm() const
{
    return m_frmChoose;
}

shell::frmProgress *frmMain::frmProgressForm() const
{
    return m_frmProgress;
}

document::frmBookmark *frmMain::showBookmarkWindow()
{
    if (!m_frmBookmark) {
        document::frmBookmark::Frame frame{
            [this] { return ActiveForm(); },
            [this](const QString &entry) {
                Timer(3)->setTag(entry);
                Timer(3)->setEnabled(true);
            },
            [this] { Command3_Click(); },
        };
        // Not a child of the frame: it stays usable while the frame is held.
        m_frmBookmark = new document::frmBookmark(std::move(frame), *m_presenter);
    }
    bringUp(m_frmBookmark.data());
    return m_frmBookmark;
}

void frmMain::bookmark_Click()
{
    if (!ActiveForm())
        LoadNewDoc();
    showBookmarkWindow();
}

void frmMain::advanced_Click()
{
    showBookmarkWindow();
}

void frmMain::styles_Click()
{
    if (!m_frmStyle) {
        m_frmStyle = new document::frmStyle([this](const QString &style) {
            Timer(11)->setTag(style);
            Timer(11)->setEnabled(true);
        });
    }
    bringUp(m_frmStyle.data());
}

void frmMain::pref_Click()
{
    if (!m_frmOptions) {
        shell::frmOptions::Frame frame{
            [this](bool enabled) { enabled ? m_enabledLock.release() : m_enabledLock.take(); },
            &processService(),
            {},
        };
        m_frmOptions = new shell::frmOptions(m_context, std::move(frame));
    }
    bringUp(m_frmOptions.data());
}

void frmMain::mnuHelpAbout_Click()
{
    if (!m_frmAbout)
        m_frmAbout = new shell::frmAbout(m_context, processService(), desktopOpener());
    bringUp(m_frmAbout.data());
}

void frmMain::showChooser()
{
    if (!m_frmChoose) {
        shell::frmChoose::Frame frame{
            [this] { return ActiveForm() != nullptr; },
            [this] { LoadNewDoc(); },
            [this] { recent_Click(); },
            [this](int timer) { Timer(timer)->setEnabled(true); },
        };
        m_frmChoose = new shell::frmChoose(std::move(frame));
    }
    bringUp(m_frmChoose.data());
}

void frmMain::notepad_Click(int index)
{
    switch (index) {
    case 0:
    case 3: {
        const QString program = index == 0
            ? firstInstalled({QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"),
                              QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("pluma"),
                              QStringLiteral("xed")})
            : firstInstalled({QStringLiteral("gucharmap"), QStringLiteral("kcharselect"),
                              QStringLiteral("gnome-characters")});
        if (program.isEmpty() || processService().start(program, {}) == 0) {
            m_presenter->msgBox(index == 0 ? QStringLiteral("No text editor is set up on this desktop.")
                                           : QStringLiteral("No character map is set up on this desktop."),
                platform::MsgButtons::OKOnly, platform::MsgIcon::Exclamation, QString::fromUtf16(platform::kProgramTitle));
        }
        break;
    }
    case 1:
        openAddress(shell::pageToOpen(m_context.makerAddresses.HomePageUrl));
        break;
    case 2:
        openAddress(QUrl(QStringLiteral("mailto:")));
        break;
    default:
        break;
    }
}

void frmMain::downloadfonts_Click()
{
    openAddress(shell::pageToOpen(m_context.makerAddresses.FontDownloadUrl));
}

void frmMain::check_update_Click()
{
    openAddress(shell::pageToOpen(m_context.makerAddresses.UpdatePageUrl));
}

void frmMain::rbug_Click()
{
    openAddress(shell::bugReportUrl(m_context.makerAddresses.SupportMail));
}

void frmMain::openAddress(const QUrl &address)
{
    const QString url = address.toString(QUrl::FullyEncoded);
    if (!desktopOpener().openAddress(url)) {
        m_presenter->msgBox(platform::addressNotOpenedMessage(url), platform::MsgButtons::OKOnly,
            platform::MsgIcon::Exclamation, QString::fromUtf16(platform::kProgramTitle));
    }
}

void frmMain::showLoadingProgress()
{
    m_activeBeforeProgress = QApplication::activeWindow();
    if (!m_frmProgress)
        m_frmProgress = new shell::frmProgress(m_context);
    m_frmProgress->setText(QStringLiteral("Loading Please Wait ........"));
    m_frmProgress->setValue(100);
    m_frmProgress->show();
}

void frmMain::closeLoadingProgress()
{
    if (!m_frmProgress)
        return;
    m_frmProgress->close();
    delete m_frmProgress;
    // Where the desktop handed the activation to the progress window, it goes back.
    if (m_activeBeforeProgress && !m_activeBeforeProgress->isActiveWindow())
        m_activeBeforeProgress->activateWindow();
}

// The windows hold callbacks into the frame: they go before it.
void frmMain::closeShellWindows()
{
    delete m_frmProgress;
    delete m_frmBookmark;
    delete m_frmStyle;
    delete m_frmOptions;
    delete m_frmAbout;
    delete m_frmChoose;
}

} // namespace pelapad::mainwindow
