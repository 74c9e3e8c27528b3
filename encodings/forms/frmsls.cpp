/*
 * Runs one of four plain-text conversions on the text in Text2 with a progress bar, then hands the
 * result to a new document or, for the two exports, to a file. start enables the run's timer.
 * runTimer either converts at once or, on an empty box, records the run and waits until pasted
 * text or Done releases it through convertWaitingText. convert runs the converter on this thread
 * and pumps events from its progress callback, so Cancel and closing only set Tag to "1", which
 * the callback reports back. The main window's lock, taken in the constructor, is given back once
 * by releaseMainLock.
 */
#include "encodings/forms/frmsls.h"

#include "encodings/core/plaintext.h"
#include "encodings/forms/conversionwindows.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/wholefile.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/text/qtcodec.h"
#include "platform/timer/formtimer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace pelapad::encodings {
namespace {

constexpr qint64 kEventInterval = 30;

template <typename W> W *named(W *widget, const char16_t *name)
{
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

struct RunSetup
{
    Direction direction;
    const char16_t *targetFace;
};

// Indexed by SlsRun, so the rows follow its order; targetFace is the font Text2 shows the result
// in.
constexpr RunSetup kRuns[] = {
    { Direction::SlsToKandy, u"dUderuVud" },
    { Direction::KandyToSls, u"LKSinhala_NM" },
    { Direction::KandyToDumlor, u"dumlorwriter" },
    { Direction::DumlorToKandy, u"dUderuVud" },
};

// The Combo1 entry of each run.
constexpr int kComboIndex[] = { 0, 1, 3, 2 };

} // namespace

frmSLS::frmSLS(ConversionWindows &windows, QWidget *parent)
    : QWidget(parent)
    , m_windows(windows)
{
    setObjectName(QStringLiteral("frmSLS"));
    setWindowTitle(QStringLiteral("Convert SinhalaSLS To Kandy"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_frame1 = named(new QGroupBox(QStringLiteral("Converting Text Box"), this), u"Frame1");
    m_text2 = named(new QPlainTextEdit(m_frame1), u"Text2");
    m_text2->setFont(QFont(QStringLiteral("LKSinhala_NM")));
    (new QVBoxLayout(m_frame1))->addWidget(m_text2);
    m_combo1 = named(new QComboBox(this), u"Combo1");
    m_combo1->addItems(
        { QStringLiteral("Convert SLS To Kandy"), QStringLiteral("Convert Kandy To SLS"),
            QStringLiteral("Convert Dumlor To Kandy"), QStringLiteral("Convert Kandy To Dumlor") });
    m_progressBar1 = named(new QProgressBar(this), u"ProgressBar1");
    m_progressBar1->setRange(0, 100);
    m_progressBar1->setValue(0);
    m_command1 = named(new QPushButton(QStringLiteral("&Done"), this), u"Command1");
    m_command1->setEnabled(false);
    m_command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), u"Command2");
    m_richTextBox1 = named(new richtext::RichTextModel(this), u"RichTextBox1");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_combo1, 1);
    buttons->addWidget(m_command1);
    buttons->addWidget(m_command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame1, 1);
    layout->addWidget(m_progressBar1);
    layout->addLayout(buttons);
    resize(520, 360);

    for (int i = 0; i < 4; ++i) {
        // Timer i serves run i, so Timer(run) can index m_timers directly; the captured run tells
        // runTimer which one fired.
        m_timers[i] = new platform::FormTimer(QStringLiteral("Timer%1").arg(i + 1), 1, false, this);
        const auto run = static_cast<SlsRun>(i);
        connect(m_timers[i], &platform::FormTimer::Timer, this, [this, run] { runTimer(run); });
    }
    connect(m_command1, &QPushButton::clicked, this, &frmSLS::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &frmSLS::Command2_Click);
    // A conversion started on an empty box waits for its text here. Text pasted or dropped in
    // is whole and converts at once; typed text is whole when the user says so with Done.
    connect(m_text2->document(), &QTextDocument::contentsChange, this,
        [this](int, int removed, int added) {
            // Only a run waiting on an empty box reacts; edits made by setText2 during or after a
            // conversion are ignored.
            if (!m_waiting || m_converting)
                return;
            m_command1->setEnabled(!m_text2->toPlainText().isEmpty());
            // A net gain of more than one character counts as a paste or drop: typing "a" gives 1
            // and only enables Done, while pasting "abc" gives 3 and converts. The conversion is
            // queued so it does not run inside the document's change signal.
            if (added - removed > 1)
                QTimer::singleShot(0, this, [this] { convertWaitingText(); });
        });

    // Form_Load
    if (m_windows.host().mainLock) {
        m_windows.host().mainLock(this, false);
        m_holdsLock = true;
    }
}

frmSLS::~frmSLS()
{
    releaseMainLock();
}

platform::FormTimer *frmSLS::Timer(SlsRun run) const
{
    return m_timers[static_cast<int>(run)];
}

QString frmSLS::text2() const
{
    QString text = m_text2->toPlainText();
    // QPlainTextEdit keeps \n breaks and text2 gives CR LF, so "a\nb" comes out as "a\r\nb", as
    // written to files and handed to documents.
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void frmSLS::setText2(const QString &text)
{
    QString plain = text;
    // CR LF is folded first so it becomes one break, then any lone CR: "a\r\nb\rc" is shown as
    // "a\nb\nc".
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    m_text2->setPlainText(plain);
}

void frmSLS::start(SlsRun run, const QString &outputPath)
{
    if (run == SlsRun::KandyToSls || run == SlsRun::KandyToDumlor)
        Timer(run)->setTag(outputPath);
    Timer(run)->setEnabled(true);
}

void frmSLS::runTimer(SlsRun run)
{
    // Disabled first so the timer fires this run once; a cancelled window or one already
    // converting ignores the tick.
    Timer(run)->setEnabled(false);
    if (m_converting || m_tag == u"1")
        return;
    if (m_text2->toPlainText().isEmpty()) {
        m_pending = run;
        m_waiting = true;
        m_text2->setFocus();
        return;
    }
    convert(run);
}

void frmSLS::convertWaitingText()
{
    // Rechecked because this runs later, from a queued call or Done, when the window may have been
    // cancelled, be converting or have lost its text.
    if (!m_waiting || m_converting || m_tag == u"1" || m_text2->toPlainText().isEmpty())
        return;
    m_waiting = false;
    m_command1->setEnabled(false);
    convert(m_pending);
}

void frmSLS::convert(SlsRun run)
{
    const RunSetup &setup = kRuns[static_cast<int>(run)];
    // Combo1 lists Dumlor to Kandy before Kandy to Dumlor, so KandyToDumlor (run 2) selects entry
    // 3; the caption follows the combo.
    m_combo1->setCurrentIndex(kComboIndex[static_cast<int>(run)]);
    setWindowTitle(m_combo1->currentText());
    m_converting = true;
    // processEvents inside the callback can delete the window, so self is checked before any
    // member is touched afterwards.
    QPointer<frmSLS> self(this);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const std::u16string text = m_text2->toPlainText().toStdU16String();
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    const ProgressFn progress = [&](std::size_t done, std::size_t total) {
        if (sinceEvents.elapsed() >= kEventInterval) {
            // With no total the bar shows 100; otherwise done 250 of total 1000 gives 25. Events
            // are pumped at most once per 30 ms.
            m_progressBar1->setValue(total ? int(double(done) / double(total) * 100.0) : 100);
            QCoreApplication::processEvents();
            sinceEvents.start();
        }
        // self is tested first so m_tag is not read from a deleted window; false means the window
        // is gone or cancelled.
        return !self.isNull() && m_tag != u"1";
    };
    const PlainTextResult result = convertPlainText(setup.direction, text, progress);
    QGuiApplication::restoreOverrideCursor();
    if (!self)
        return;
    // Cleared before close() so closeEvent accepts the close instead of hiding the window again.
    m_converting = false;
    if (result.cancelled || m_tag == u"1") {
        close();
        return;
    }
    m_progressBar1->setValue(100);
    m_text2->setFont(QFont(QString::fromUtf16(setup.targetFace)));
    setText2(QString::fromStdU16String(result.text));

    const QString output = Timer(run)->Tag();
    if ((run == SlsRun::KandyToSls || run == SlsRun::KandyToDumlor) && !output.isEmpty()) {
        handToFile(output);
        if (self)
            close();
        return;
    }
    m_command1->setEnabled(true);
    Command1_Click();
}

void frmSLS::handToFile(const QString &path)
{
    bool lossless = true;
    QByteArray bytes = text::encodeText(text2(), '?', &lossless);
    if (!lossless) {
        // Characters with no 8-bit code cannot go into a file of codes: they are left out and
        // the user is told, rather than finding question marks in the file.
        bytes.clear();
        const QString text = text2();
        qsizetype left = 0;
        // Each character is encoded alone and kept only if it has a code; left counts the dropped
        // ones for the message.
        for (QChar c : text) {
            bool one = true;
            const QByteArray code = text::encodeText(QStringView(&c, 1), '?', &one);
            if (one)
                bytes += code;
            else
                ++left;
        }
        m_windows.dialogs(this).msgBox(
            QStringLiteral("%1 character(s) have no 8-bit code and were left out of the file.")
                .arg(left),
            platform::MsgButtons::OKOnly, platform::MsgIcon::Exclamation, programTitle());
    }
    bytes += "\r\n";
    platform::WindowDialogs dialogs = m_windows.dialogs(this);
    if (QString error; !platform::writeWholeFile(
            path, bytes, &error, platform::informer(dialogs, programTitle()))) {
        dialogs.msgBox(path + QStringLiteral("\r\nCould not be written: ") + error,
            platform::MsgButtons::OKOnly, platform::MsgIcon::Critical, programTitle());
    }
}

void frmSLS::Command1_Click()
{
    if (m_waiting) {
        // The conversion ends in this hand-off.
        convertWaitingText();
        return;
    }
    QPointer<frmSLS> self(this);
    // The window may be gone once the message box returns, hence the self check before anything
    // else.
    m_windows.dialogs(this).msgBox(convertedTextMessage(), platform::MsgButtons::OKOnly,
        platform::MsgIcon::Information, programTitle());
    if (!self)
        return;
    // The main window takes input again before a document is opened in it.
    releaseMainLock();
    document::frmDocument *doc
        = m_windows.host().ruleDocument ? m_windows.host().ruleDocument() : nullptr;
    if (doc && self) {
        // Text2's font is the run's target face set by convert, so the document opens in that
        // face.
        handTextToDocument(doc, m_text2->font().family(), std::nullopt, text2(),
            QStringLiteral("New Sinhala Document (Converted Text File)"), HandedText::SourceKept);
    }
    if (self)
        close();
}

void frmSLS::Command2_Click()
{
    m_tag = QStringLiteral("1");
    releaseMainLock();
    close();
}

void frmSLS::closeEvent(QCloseEvent *event)
{
    // Any close sets the cancel flag, so a waiting run never starts and a running one stops.
    m_tag = QStringLiteral("1");
    releaseMainLock();
    if (m_converting) {
        // The conversion stops at its next look at the flag; the window goes then.
        hide();
        event->ignore();
        return;
    }
    event->accept();
}

void frmSLS::releaseMainLock()
{
    // m_holdsLock makes the calls from Done, Cancel, closeEvent and the destructor give the lock
    // back only once.
    if (m_holdsLock && m_windows.host().mainLock) {
        m_holdsLock = false;
        m_windows.host().mainLock(this, true);
    }
}

} // namespace pelapad::encodings
