#include "mainwindow/forms/startup.h"

#include "document/forms/frmdocument.h"
#include "mainwindow/core/filecommands.h"
#include "mainwindow/core/restartservice.h"
#include "mainwindow/core/services.h"
#include "mainwindow/forms/frmmain.h"
#include "platform/context/appcontext.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/keptcopies.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextbox.h"
#include "shell/core/recentfiles.h"
#include "shell/core/startup.h"
#include "shell/forms/frmstart.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace pelapad::mainwindow {

namespace {

QString title()
{
    return QString::fromUtf16(platform::kProgramTitle);
}

} // namespace

SystemFacts SystemFacts::current()
{
    SystemFacts facts;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        facts.screen = screen->size();
    facts.fontFolders = shell::fontFolders();
    return facts;
}

StartUp::StartUp(platform::AppContext &context, const Services &services,
    const QString &commandLine, const SystemFacts &facts, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_services(services)
    , m_commandLine(commandLine)
    , m_facts(facts)
{
    connect(&m_server, &platform::InstanceServer::InstanceMessage, this, &StartUp::WindowProc);
    m_promisedTimer.setInterval(200);
    connect(&m_promisedTimer, &QTimer::timeout, this, &StartUp::openPromised);
}

StartUp::~StartUp()
{
    delete m_start;
    delete m_tip;
}

void StartUp::Main()
{
    shell::createProgramFolders(platform::dataFolder());
    QCoreApplication::processEvents();
    m_start = new shell::frmStart(m_commandLine);
    m_start->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_start, &shell::frmStart::InitApplication, this, &StartUp::InitApplication);
    connect(m_start, &shell::frmStart::ShowTip, this, &StartUp::showTipWindow);
    connect(m_start, &shell::frmStart::ShowTip, this, &StartUp::ShowTip);
    m_start->show();
    // Without a server the program still runs; later starts then run on their own.
    m_server.start();
}

void StartUp::InitApplication()
{
    const QString folder = platform::programFolder();
    if (shell::runsFromRoot(folder)) {
        m_context.dialogs->msgBox(shell::rootRefusalMessage(folder), platform::MsgButtons::OKOnly,
            platform::MsgIcon::None, title());
        end();
        return;
    }
    // A file that cannot be opened is reported as File > Open reports it, and not remembered.
    const QString problem = m_commandLine.isEmpty() ? QString() : openProblem(m_commandLine);
    if (!m_commandLine.isEmpty() && problem.isEmpty())
        shell::appendRecent(m_commandLine);
    if (!m_mainCreated) {
        m_main = std::make_unique<frmMain>(m_context, m_services);
        connect(m_main.get(), &frmMain::unloading, this, &StartUp::stopTakingFiles);
        Q_EMIT mainCreated(m_main.get());
        m_main->show();
        m_mainCreated = true;
        // The first run may already have closed the program (restart chosen).
        if (!m_main->isVisible()) {
            end();
            return;
        }
    }
    if (!m_commandLine.isEmpty()) {
        if (!mainAcceptsFiles()) {
            m_context.dialogs->msgBox(QString::fromUtf16(shell::kCompleteTasksMessage),
                platform::MsgButtons::OKOnly, platform::MsgIcon::Critical, title());
        } else if (!problem.isEmpty()) {
            reportOpenProblem(m_commandLine, problem);
        } else {
            m_ownFilePending = true;
            // Connected after the main window's own handler: it runs once that has opened the file.
            connect(m_main->Timer(1), &platform::FormTimer::Timer, this, &StartUp::ownFileHandled,
                Qt::UniqueConnection);
            m_main->Timer(1)->setTag(m_commandLine);
            m_main->Timer(1)->setEnabled(true);
        }
    }
    if (!m_ownFilePending)
        ownFileHandled();

    const QString requirements = shell::requirementText(m_facts.screen.width(),
        m_facts.screen.height(), shell::requiredFontsInstalled(m_facts.fontFolders));
    if (!requirements.isEmpty()) {
        m_context.dialogs->msgBox(shell::requirementMessage(requirements),
            platform::MsgButtons::OKOnly, platform::MsgIcon::Information, title());
    }
    // A write in place that a crash stopped: the user chooses, once, which contents stay.
    for (const platform::KeptCopy &kept : platform::keptCopies()) {
        const platform::MsgAnswer answer = m_context.dialogs->msgBox(keptCopyQuestion(kept),
            platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, title());
        if (answer != platform::MsgAnswer::Yes) {
            platform::discardKeptCopy(kept);
            continue;
        }
        if (QString error; !platform::restoreKeptCopy(kept, &error)) {
            m_context.dialogs->msgBox(keptCopyMessage(kept, error), platform::MsgButtons::OKOnly,
                platform::MsgIcon::Exclamation, title());
        }
    }
}

// Files handed over while this copy was starting. They were answered already, so they wait until
// the main window takes files rather than being refused for a message of the start's own.
void StartUp::ownFileHandled()
{
    // A tick that came while the handler was still at work (its own messages) changes nothing.
    if (m_ownFilePending && m_main->Timer(1)->Enabled())
        return;
    m_ownFilePending = false;
    const QStringList early = std::exchange(m_earlyHandOffs, {});
    for (const QString &path : early)
        WindowProc(path, true);
}

// The program ends before its main window took any file.
void StartUp::end()
{
    stopTakingFiles();
    Q_EMIT ended();
}

// This copy is ending: later starts wait for the next copy or run as one, and the files it took
// already (each answered, its start gone) are kept.
void StartUp::stopTakingFiles()
{
    if (m_ending)
        return;
    m_ending = true;
    m_promisedTimer.stop();
    QStringList taken = std::exchange(m_earlyHandOffs, {}) + std::exchange(m_promised, {});
    for (const QString &line : m_server.stop()) {
        if (!line.isEmpty())
            taken << line;
    }
    keep(taken);
}

// Files taken while this copy ends. Once a main window was up, its close quits the program, and
// a message shown from then on would close unread: a new start opens each after this copy has
// gone. A start that never made one (it refused to run) names them while the user can read it.
void StartUp::keep(const QStringList &paths)
{
    if (!m_main) {
        refuse(paths);
        return;
    }
    for (const QString &path : paths)
        m_services.restart->openAfterEnd(path);
}

void StartUp::showTipWindow()
{
    // Not a child of the main window: it closes on its own when the user turns to another one.
    m_tip = new shell::frmTip(m_context);
    if (m_main)
        connect(m_tip, &shell::frmTip::ShowChooser, m_main.get(), &frmMain::showChooser);
    m_tip->Show();
}

// A modal dialog or question holds the main window as a disabled one would: a file opened
// under it would land in the middle of that task.
bool StartUp::mainAcceptsFiles() const
{
    return m_main->isEnabled() && !QApplication::activeModalWidget();
}

void StartUp::reportOpenProblem(const QString &path, const QString &problem)
{
    m_context.dialogs->msgBox(openFailedMessage(path, problem), platform::MsgButtons::OKOnly,
        platform::MsgIcon::Critical, title());
}

void StartUp::openPromised()
{
    while (!m_promised.isEmpty() && mainAcceptsFiles())
        WindowProc(m_promised.takeFirst());
    if (m_promised.isEmpty())
        m_promisedTimer.stop();
}

// One message at a time, naming its files: the hand-offs that come while it is open wait for it
// to close and are named together in the next one.
void StartUp::refuse(const QStringList &paths)
{
    m_refused << paths;
    if (m_refusing || m_refused.isEmpty())
        return;
    m_refusing = true;
    while (!m_refused.isEmpty()) {
        m_context.dialogs->msgBox(shell::finishTaskMessage(std::exchange(m_refused, {})),
            platform::MsgButtons::OKOnly, platform::MsgIcon::Information, title());
    }
    m_refusing = false;
}

void StartUp::WindowProc(const QString &path, bool promised)
{
    if (path.isEmpty())
        return;
    if (m_ending) {
        keep({ path });
        return;
    }
    // The main window's showing lets events run (its empty window loads): a file handed over
    // then would open before that window is there to take it.
    if (!m_mainCreated || m_ownFilePending) {
        m_earlyHandOffs.append(path);
        return;
    }
    // In order: a promised file never overtakes one that waits already.
    if (promised && (!mainAcceptsFiles() || !m_promised.isEmpty())) {
        m_promised << path;
        m_promisedTimer.start();
        return;
    }
    if (!mainAcceptsFiles()) {
        refuse({ path });
        return;
    }
    if (const QString problem = openProblem(path); !problem.isEmpty()) {
        reportOpenProblem(path, problem);
        return;
    }
    QPointer<frmMain> main(m_main.get());
    main->OpenDocumentSequence(path, Opener::SecondInstance);
    if (!main)
        return;
    main->setWindowState((main->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    main->activateWindow();
    main->raise();
    if (document::frmDocument *doc = main->ActiveForm()) {
        doc->setFocus();
        doc->rtfText()->setFocus();
    }
    shell::appendRecent(path);
}

} // namespace pelapad::mainwindow
