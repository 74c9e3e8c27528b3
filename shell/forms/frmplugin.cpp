#include "shell/forms/frmplugin.h"

#include "document/forms/frmdocument.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/program/wholefile.h"
#include "platform/richtext/richtextbox.h"
#include "platform/settings/settings.h"
#include "platform/text/qtcodec.h"
#include "platform/timer/formtimer.h"
#include "platform/windows/activation.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace pelapad::shell {

using platform::PluginExchange;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString notAppliedText()
{
    return QStringLiteral("The plugin could not be applied !");
}

QString pluginFolder()
{
    return platform::programFile(u"Plugins");
}

// The plug-ins that a manager dropped and that still end, in any manager of this program: each
// holds the exchange until it has gone, and a manager that starts the next one waits for that.
struct DroppedEnds
{
    int count = 0;
    std::vector<std::function<void()>> waiting;
};

DroppedEnds &droppedEnds()
{
    static DroppedEnds ends;
    return ends;
}

void whenDroppedPluginsEnded(std::function<void()> then)
{
    if (droppedEnds().count == 0)
        then();
    else
        droppedEnds().waiting.push_back(std::move(then));
}

void droppedPluginEnded()
{
    if (--droppedEnds().count > 0)
        return;
    for (const std::function<void()> &then : std::exchange(droppedEnds().waiting, {}))
        then();
}

} // namespace

frmPlugin::frmPlugin(Frame frame, platform::DialogPresenter &dialogs,
    platform::ProcessService &processes, QWidget *parent)
    : QWidget(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_frame(std::move(frame))
    , m_dialogs(dialogs, this)
    , m_processes(processes)
{
    setObjectName(QStringLiteral("frmPlugin"));
    setWindowTitle(QStringLiteral("Plugin Manager"));

    auto *frame1 = new QGroupBox(QStringLiteral("Choose Plugin"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    m_file1 = new QListWidget(frame1);
    m_file1->setObjectName(QStringLiteral("File1"));
    auto *frameLayout = new QVBoxLayout(frame1);
    frameLayout->addWidget(m_file1);

    auto *buttons = new QVBoxLayout;
    const std::pair<const char16_t *, void (frmPlugin::*)()> commands[] = {
        { u"&Load Plugin", &frmPlugin::Command1_Click },
        { u"&Unload Plugin", &frmPlugin::Command2_Click },
        { u"&Done", &frmPlugin::Command3_Click },
        { u"&Cancel", &frmPlugin::Command4_Click },
        { u"Plugin Info", &frmPlugin::Command5_Click },
    };
    int number = 1;
    for (const auto &[caption, handler] : commands) {
        auto *button = new QPushButton(QString::fromUtf16(caption), this);
        button->setObjectName(QStringLiteral("Command") + QString::number(number++));
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(frame1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(m_file1, &QListWidget::itemDoubleClicked, this, &frmPlugin::File1_DblClick);
    m_timer1 = new platform::FormTimer(QStringLiteral("Timer1"), 1, false, this);
    connect(m_timer1, &platform::FormTimer::Timer, this, &frmPlugin::Timer1_Timer);

    Form_Load();
}

frmPlugin::~frmPlugin()
{
    dropPlugin(false);
    releaseFrame();
}

void frmPlugin::Form_Load()
{
    m_frame.setEnabled(this, false);
    m_frameDisabled = true;
    // A file that another copy's plug-in is working on stays.
    if (m_exchange->lock()) {
        // What cannot go now is reported when a plug-in is loaded.
        PluginExchange::clear();
        m_exchange->unlock();
    }
    m_appliedDocument = m_frame.activeForm();
    m_appliedCaption = m_appliedDocument ? m_appliedDocument->Caption() : QString();

    QDir folder(pluginFolder());
    folder.setNameFilters({ QStringLiteral("*.sdll") });
    m_file1->addItems(folder.entryList(QDir::Files, QDir::Name));
    if (m_file1->count() > 0)
        m_file1->setCurrentRow(0);
    findChild<QPushButton *>(QStringLiteral("Command1"))->setFocus();
}

void frmPlugin::Command1_Click()
{
    const QListWidgetItem *item = m_file1->currentItem();
    if (!item || m_ending)
        return;
    const QString name = item->text();
    // A plug-in starts only on the document the window was applied to: after a refused
    // read-back the active one is another.
    afterPluginEnded([this, name] {
        if (!readBack(true))
            return;
        // One that a manager closed a moment ago still holds the exchange as it ends: the
        // window takes no command until it has gone.
        m_ending = true;
        whenDroppedPluginsEnded([self = QPointer<frmPlugin>(this), run = m_run, name] {
            if (!self || self->m_run != run)
                return;
            self->m_ending = false;
            self->startPlugin(name);
        });
    });
}

void frmPlugin::startPlugin(const QString &name)
{
    document::frmDocument *doc = m_frame.activeForm();
    if (!doc)
        return;
    m_appliedDocument = doc;
    m_appliedCaption = doc->Caption();

    m_exchangeWritten.reset();
    m_pluginKilled = false;
    QString error;
    if (!m_exchange->lock(&error)) {
        message((error.isEmpty()
                        ? QStringLiteral("A plugin is already running in another Pelapad window !")
                        : error)
                + kCrLf + kCrLf + notAppliedText(),
            platform::MsgIcon::Information);
        return;
    }
    // Left over from an earlier run, or put there by hand: the exchange file needs its place.
    if (!PluginExchange::clear(&error)) {
        m_exchange->unlock();
        message(error + kCrLf + kCrLf + notAppliedText(), platform::MsgIcon::Information);
        return;
    }
    richtext::RichTextBox *box = doc->rtfText();
    m_appliedToSelection = box->selLength() > 0;
    QByteArray rtf;
    if (!m_appliedToSelection) {
        rtf = box->textRTF();
    } else {
        m_richTextBox1.setTextRTF(box->selRTF());
        rtf = m_richTextBox1.textRTF();
    }
    // Its folders are made on the way: one that cannot be is reported as the write is.
    if (!PluginExchange::write(rtf, &error)) {
        // Starting the plug-in on a file we could not write would run it on stale text.
        m_exchange->unlock();
        message(error + kCrLf + kCrLf + notAppliedText(), platform::MsgIcon::Information);
        return;
    }
    m_exchangeWritten = rtf;

    // The plug-in's windows are this one's, which the window it locks owns in turn: the window
    // manager keeps them above both, and a click on either gives them the activation.
    const auto host = platform::pluginlink::WindowId(winId());
    const int run = ++m_run;
    m_pluginActive = false;
    m_process = m_processes.startReadingLines(pluginFolder() + QLatin1Char('/') + name,
        platform::pluginlink::arguments(host), pluginFolder(),
        [self = QPointer<frmPlugin>(this), run](const QByteArray &line) {
            if (self && self->m_run == run)
                self->pluginSaid(line);
        });
    if (m_process == 0)
        message(QStringLiteral("The Plugin ") + name + QStringLiteral(" could not be started !"),
            platform::MsgIcon::None);
    platform::writeSetting(platform::keys::LastPluginToRun, name);
}

void frmPlugin::Command2_Click()
{
    if (!m_ending)
        afterPluginEnded([this] { readBack(true); });
}

void frmPlugin::Command3_Click()
{
    if (m_ending)
        return;
    afterPluginEnded([this] {
        readBack(false);
        releaseFrame();
        close();
    });
}

void frmPlugin::Command4_Click()
{
    // Nothing comes back: the document is free at once.
    dropPlugin(true);
    releaseFrame();
    close();
}

void frmPlugin::Command5_Click()
{
    const QListWidgetItem *item = m_file1->currentItem();
    if (!item)
        return;
    const QString program = pluginFolder() + QLatin1Char('/') + item->text();
    QFile info(program.left(program.size() - 4) + QStringLiteral("txt"));
    if (!info.open(QIODevice::ReadOnly)) {
        message(QStringLiteral("No Information file found !"), platform::MsgIcon::None);
        return;
    }
    QString text = QStringLiteral("Plugin Information for : ") + item->text() + kCrLf;
    QStringList lines
        = text::decodeBytes(info.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A last line break ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (const QString &line : std::as_const(lines))
        text += kCrLf + line;
    message(text, platform::MsgIcon::Exclamation, true);
}

void frmPlugin::File1_DblClick()
{
    Command1_Click();
}

void frmPlugin::Timer1_Timer()
{
    // Off first: the run below may show a message, and the timer must not fire under it.
    m_timer1->setEnabled(false);
    const QString name = platform::readSetting(platform::keys::LastPluginToRun);
    for (int row = 0; row < m_file1->count(); ++row) {
        if (m_file1->item(row)->text() == name) {
            m_file1->setCurrentRow(row);
            Command1_Click();
            return;
        }
    }
    message(QStringLiteral("The Plugin ") + name + QStringLiteral(" was not found !"),
        platform::MsgIcon::None);
}

void frmPlugin::closeEvent(QCloseEvent *event)
{
    // However the window goes, no plug-in outlives it and the main window must not stay disabled.
    dropPlugin(false);
    releaseFrame();
    QWidget::closeEvent(event);
}

bool frmPlugin::readBack(bool selectMerged)
{
    document::frmDocument *doc = m_frame.activeForm();
    if (doc != m_appliedDocument.data() || (doc && doc->Caption() != m_appliedCaption)) {
        message(QStringLiteral("This is not the file you applied the plugin to !") + kCrLf + kCrLf
                + notAppliedText(),
            platform::MsgIcon::Information, true);
        return false;
    }
    // Only a result of this window's own run is taken back, and only when the plug-in changed it.
    if (!doc || !m_exchangeWritten)
        return true;
    if (m_pluginKilled) {
        // Whatever stands in the file is not what it meant to hand over.
        finishExchange();
        message(QStringLiteral("The plugin did not end when asked to, and had to be stopped !")
                + kCrLf + QStringLiteral("Its work did not come back.") + kCrLf + kCrLf
                + notAppliedText(),
            platform::MsgIcon::Exclamation);
        return true;
    }
    const PluginExchange::Result result = PluginExchange::readResult();
    if (result.kind == PluginExchange::Result::Kind::Missing
        || (result.kind == PluginExchange::Result::Kind::File
            && result.bytes == *m_exchangeWritten)) {
        finishExchange();
        return true;
    }
    // Checked aside first: only well-formed RTF that the plug-in wrote as a file of its own
    // (no link) ever reaches the document.
    const richtext::LoadResult loaded = result.kind == PluginExchange::Result::Kind::File
        ? m_richTextBox1.setTextRTF(result.bytes)
        : richtext::LoadResult {};
    if (!loaded.ok || !loaded.wasRtf) {
        QString text = QStringLiteral("The plugin returned no usable text !");
        if (!loaded.error.isEmpty())
            text += kCrLf + loaded.error;
        message(text + kCrLf + kCrLf + notAppliedText(), platform::MsgIcon::Information);
        return true;
    }
    richtext::RichTextBox *box = doc->rtfText();
    // Either way one step that Ctrl+Z takes back.
    if (!m_appliedToSelection)
        box->select(0, box->textLength());
    m_richTextBox1.select(0, m_richTextBox1.textLength());
    const int start = box->selStart();
    box->setSelRTF(m_richTextBox1.selRTF());
    if (m_appliedToSelection && selectMerged) {
        box->setSelStart(start);
        box->setSelLength(m_richTextBox1.textLength());
    }
    // Text that no file holds yet.
    doc->markFilled();
    QFile::remove(exchangePath());
    m_exchangeWritten.reset();
    finishExchange();
    return true;
}

void frmPlugin::finishExchange()
{
    m_exchangeWritten.reset();
    m_exchange->unlock();
}

void frmPlugin::afterPluginEnded(std::function<void()> then)
{
    if (m_process == 0) {
        then();
        return;
    }
    m_ending = true;
    // What it says as it goes is still its own.
    m_processes.end(m_process,
        [self = QPointer<frmPlugin>(this), run = m_run, then = std::move(then)](
            platform::ProcessService::Ending how) {
            if (!self || self->m_run != run)
                return;
            self->m_process = 0;
            self->m_ending = false;
            self->m_pluginKilled = how == platform::ProcessService::Ending::Killed;
            then();
        });
}

void frmPlugin::dropPlugin(bool removeExchange)
{
    ++m_run;
    m_ending = false;
    m_exchangeWritten.reset();
    // A plug-in dropped before and still ending holds the exchange: its end lets it go.
    const bool stillEnding = m_exchange.use_count() > 1;
    const auto drop = [exchange = m_exchange, removeExchange] {
        if (removeExchange && exchange->isLocked())
            QFile::remove(exchangePath());
        exchange->unlock();
    };
    // What it writes as it goes is dropped too: the lock is held until it has gone.
    if (m_process != 0) {
        ++droppedEnds().count;
        m_processes.end(std::exchange(m_process, 0), [drop](platform::ProcessService::Ending) {
            drop();
            droppedPluginEnded();
        });
    } else if (!stillEnding) {
        drop();
    }
}

void frmPlugin::pluginSaid(const QByteArray &line)
{
    if (m_process == 0)
        return;
    const std::optional<bool> active = platform::pluginlink::parseActiveLine(line);
    if (!active)
        return;
    m_pluginActive = *active;
    if (!m_pluginActive)
        platform::Activation::instance().pluginLetGo();
}

void frmPlugin::releaseFrame()
{
    if (!m_frameDisabled)
        return;
    m_frameDisabled = false;
    m_frame.setEnabled(this, true);
}

void frmPlugin::message(const QString &text, platform::MsgIcon icon, bool rightToLeft)
{
    platform::MessageRequest request;
    request.prompt = text;
    request.icon = icon;
    request.title = QString::fromUtf16(platform::kProgramTitle);
    request.rightToLeft = rightToLeft;
    m_dialogs.msgBox(request);
}

} // namespace pelapad::shell
