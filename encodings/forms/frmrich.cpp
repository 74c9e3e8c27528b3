/*
 * Converts the rich text in Rtf1 into Rtf2 towards the face chosen in Combo1 or Combo2, then
 * copies Rtf2 back into Rtf1. Rtf1, Rtf2 and RichTextBox1 are models the form owns and are not
 * laid out. During a conversion, onProgress updates the bar and the Command5 caption and runs
 * pending events. Cancel, closing and the Timer2 watchdog therefore act only by setting flags,
 * which convert checks once the converter returns. Timer1 runs a conversion and a hand-over
 * unattended. The host's main lock and the wait cursor are held only during a conversion, and
 * flags make sure each is undone once.
 */
#include "encodings/forms/frmrich.h"

#include "encodings/core/formatrun.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/timer/formtimer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace pelapad::encodings {
namespace {

// Pending events run about this often during a conversion.
constexpr qint64 kEventInterval = 30;

// The title used for every message box of this form.
QString programTitle()
{
    return QString::fromUtf16(platform::kProgramTitle);
}

// " 12.5% Completed": two decimals at most, no trailing zeros.
QString percentCaption(double percent)
{
    // Example: 12.5 gives "12.50", then "12.5". 100 gives "100.00", then "100." and finally "100",
    // because the zero loop stops at the dot; the caption is " 100% Completed".
    QString number = QString::number(percent, 'f', 2);
    while (number.endsWith(u'0'))
        number.chop(1);
    if (number.endsWith(u'.'))
        number.chop(1);
    return u' ' + number + QStringLiteral("% Completed");
}

// The run test over a rich-text box: each question selects in the box and reads the answer.
class ModelRunSource : public FormatRunSource
{
public:
    // Only a reference is kept, so the model must outlive the source.
    explicit ModelRunSource(richtext::RichTextModel &box)
        : m_box(box)
    { }

    std::size_t textLength() const override { return std::size_t(m_box.textLength()); }

    FormatValues formatOf(std::size_t start, std::size_t length) const override
    {
        // Selecting changes the model's selection, which is why Command6_Click runs the test on
        // the copy in RichTextBox1 and not on Rtf1.
        m_box.select(int(start), int(length));
        // An empty value from the model becomes nullopt; any other value is turned into text
        // through QVariant.
        const auto text = [](const auto &value) -> std::optional<std::string> {
            if (!value)
                return std::nullopt;
            return QVariant(*value).toString().toStdString();
        };
        FormatValues v;
        v.fontName = text(m_box.selFontName());
        v.fontSize = text(m_box.selFontSize());
        v.color = text(m_box.selColor());
        // The right margin comes from the box, not from the selection, so it is the same for every
        // range.
        v.rightMargin = std::to_string(m_box.rightMargin());
        v.bullet = m_box.selBullet();
        v.bold = m_box.selBold();
        v.italic = m_box.selItalic();
        v.underline = m_box.selUnderline();
        v.protectedText = false;
        v.strikeThru = m_box.selStrikeThru();
        return v;
    }

private:
    richtext::RichTextModel &m_box;
};

frmRich::Converter &converter()
{
    // One converter shared by every frmRich. It starts empty, and convert then uses
    // convertDocument.
    static frmRich::Converter c;
    return c;
}

template <typename W> W *named(W *widget, const char16_t *name)
{
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

} // namespace

frmRich::frmRich(platform::DialogPresenter &dialogs, platform::FrameLocker mainLock,
    platform::FormTimer &timer14, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(dialogs, this)
    , m_mainLock(std::move(mainLock))
    , m_timer14(timer14)
{
    setObjectName(QStringLiteral("frmRich"));
    setWindowTitle(QStringLiteral("Convert Fonts (Rich Text)"));
    setAttribute(Qt::WA_DeleteOnClose);

    // These three models are children of the form only for ownership; none is added to a layout.
    m_rtf1 = named(new richtext::RichTextModel(this), u"Rtf1");
    m_rtf2 = named(new richtext::RichTextModel(this), u"Rtf2");
    m_richTextBox1 = named(new richtext::RichTextModel(this), u"RichTextBox1");

    m_frame1 = named(new QGroupBox(QStringLiteral("Text Box"), this), u"Frame1");
    m_label1 = named(new QLabel(QStringLiteral("Use :"), m_frame1), u"Label1");
    m_label2 = named(new QLabel(QStringLiteral("Use :"), m_frame1), u"Label2");
    m_combo1 = named(new QComboBox(m_frame1), u"Combo1");
    m_combo2 = named(new QComboBox(m_frame1), u"Combo2");
    m_command1
        = named(new QPushButton(QStringLiteral("Convert To Apple >>"), m_frame1), u"Command1");
    m_command2
        = named(new QPushButton(QStringLiteral("Convert To Kandy >>"), m_frame1), u"Command2");
    m_check1
        = named(new QCheckBox(QStringLiteral("Use Font Tables (AI Convert)"), m_frame1), u"Check1");
    m_label3 = named(
        new QLabel(QStringLiteral("Select The Font You Want To Convert To And Click The Button On "
                                  "Top. The Programme Will Use The Fonts You Have Specified In "
                                  "The Font Tables. So First Make Sure You Have Specified The "
                                  "Fonts In The Font Tables."),
            m_frame1),
        u"Label3");
    m_label3->setWordWrap(true);
    auto *grid = new QGridLayout(m_frame1);
    grid->addWidget(m_command1, 0, 0);
    grid->addWidget(m_label1, 0, 1);
    grid->addWidget(m_combo1, 0, 2);
    grid->addWidget(m_command2, 1, 0);
    grid->addWidget(m_label2, 1, 1);
    grid->addWidget(m_combo2, 1, 2);
    grid->addWidget(m_check1, 2, 0, 1, 3);
    grid->addWidget(m_label3, 3, 0, 1, 3);

    m_progressBar1 = named(new QProgressBar(this), u"ProgressBar1");
    m_progressBar1->setRange(0, 100);
    m_progressBar1->setValue(0);
    // Command5 serves as the progress caption and is shown only while a conversion runs.
    m_command5 = named(new QPushButton(QStringLiteral(" 100% Completed"), this), u"Command5");
    m_command5->setVisible(false);
    m_command3 = named(new QPushButton(QStringLiteral("&Cancel"), this), u"Command3");
    m_command4 = named(new QPushButton(QStringLiteral("New Document"), this), u"Command4");
    // Command6 stays hidden; its handler runs only when its clicked signal is emitted.
    m_command6 = named(new QPushButton(QStringLiteral("Command6"), this), u"Command6");
    m_command6->setVisible(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_command5);
    buttons->addStretch();
    buttons->addWidget(m_command4);
    buttons->addWidget(m_command3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame1);
    layout->addWidget(m_progressBar1);
    layout->addLayout(buttons);

    // Timer1 drives the unattended conversion in Timer1_Timer; Timer2 is the watchdog that convert
    // enables.
    m_timer1 = new platform::FormTimer(QStringLiteral("Timer1"), 1, false, this);
    m_timer2 = new platform::FormTimer(QStringLiteral("Timer2"), 1000, false, this);
    connect(m_timer1, &platform::FormTimer::Timer, this, &frmRich::Timer1_Timer);
    connect(m_timer2, &platform::FormTimer::Timer, this, &frmRich::Timer2_Timer);
    connect(m_command1, &QPushButton::clicked, this, &frmRich::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &frmRich::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &frmRich::Command3_Click);
    connect(m_command4, &QPushButton::clicked, this, &frmRich::Command4_Click);
    connect(m_command6, &QPushButton::clicked, this, &frmRich::Command6_Click);

    Form_Load();
}

frmRich::~frmRich()
{
    // Gives back the lock and the wait cursor if the form is destroyed while holding them; both
    // calls do nothing otherwise.
    releaseMainLock();
    setBusyCursor(false);
}

void frmRich::setConverterForTesting(Converter c)
{
    converter() = std::move(c);
}

void frmRich::Form_Load()
{
    // Seeds the user's lists from the shipped ones when they are missing.
    platform::dataFile(u"fonts.db");
    platform::dataFile(u"fonts1.db");
    // m_lists is kept and passed to every conversion; its Kandy list fills Combo2 and its other
    // list fills Combo1.
    m_lists = loadConversionFaceLists(platform::dataFolder());
    m_combo2->clear();
    m_combo2->addItems(faceListItems(m_lists.kandy));
    m_combo2->setCurrentIndex(0);
    m_combo1->clear();
    m_combo1->addItems(faceListItems(m_lists.apple));
    m_combo1->setCurrentIndex(0);
}

void frmRich::Command1_Click()
{
    convert(true);
}

void frmRich::Command2_Click()
{
    convert(false);
}

void frmRich::Command3_Click()
{
    if (!m_converting) {
        close();
        return;
    }
    // The conversion stops at its next look at the request and then hands over the part done.
    m_cancelRequest = true;
}

void frmRich::Command4_Click()
{
    // The host's timer14 does the hand-over as a new document on its tick.
    m_timer14.setEnabled(true);
}

void frmRich::Command6_Click()
{
    // The run test selects ranges as it goes, so it works on a copy and Rtf1's selection stays put
    // until the end.
    m_richTextBox1->setTextRTF(m_rtf1->textRTF());
    const int start = m_rtf1->selStart();
    // Example: with the selection starting at 10, a run of 7 selects characters 10 to 16 of Rtf1;
    // a run of 0 or less leaves the selection as it was.
    const std::int64_t run = getFormatRun(
        ModelRunSource(*m_richTextBox1), std::size_t(start), std::size_t(m_rtf1->selLength()));
    if (run > 0)
        m_rtf1->select(start, int(run));
}

void frmRich::convert(bool toApple)
{
    // onProgress runs events, so a second click can arrive here during a conversion.
    if (m_converting)
        return;
    DocumentConversionOptions options;
    options.toApple = toApple;
    options.targetFace = toApple ? m_combo1->currentText() : m_combo2->currentText();
    options.useFontTables = m_check1->isChecked();
    options.lists = m_lists;

    m_command5->setText(QStringLiteral("Initializing...."));
    // The start message is modal and comes before any state changes, so nothing is locked while it
    // shows.
    m_dialogs.msgBox(conversionStartMessage(options), platform::MsgButtons::OKOnly,
        platform::MsgIcon::Information, programTitle());

    // m_converting must be set before any events run, so that closeEvent and Cancel only request a
    // stop.
    m_converting = true;
    m_cancelRequest = false;
    m_progress = 0;
    m_progressBar1->setValue(0);
    // Timer2 disables itself on its first tick and checks whether any progress was reported.
    m_timer2->setEnabled(true);
    setBusyCursor(true);
    setControlsEnabled(false);
    m_command5->setVisible(true);
    takeMainLock();
    // Rtf2 starts empty, so a stopped run holds only the converted part.
    m_rtf2->setText(QString());
    m_sinceEvents.start();

    ConversionResult result = ConversionResult::Cancelled;
    std::optional<QString> error;
    try {
        const ConversionProgress progress
            = [this](double fraction) { return onProgress(fraction); };
        QTextDocument &output = *m_rtf2->document();
        // Reads Rtf1's document and writes into Rtf2's; with no test converter set,
        // convertDocument does the work.
        result = converter() ? converter()(*m_rtf1->document(), output, options, progress)
                             : convertDocument(*m_rtf1->document(), output, options, progress);
    } catch (const std::exception &e) {
        // result stays Cancelled, but the error branch below is taken instead, and Rtf1 is not
        // replaced.
        error = QString::fromLocal8Bit(e.what());
    }

    // All run state is undone before any message or close, so closeEvent now sees m_converting
    // false and accepts.
    m_converting = false;
    m_timer2->setEnabled(false);
    m_command5->setVisible(false);
    setControlsEnabled(true);
    releaseMainLock();
    setBusyCursor(false);
    // A close requested during the run, by the window or by the Timer2 watchdog, happens now,
    // without showing any result.
    if (m_closeWhenStopped) {
        close();
        return;
    }
    if (error) {
        m_progress = 0;
        m_progressBar1->setValue(0);
        m_dialogs.msgBox(
            QStringLiteral("An error has occured and the document may not be converted correctly "
                           "!\r\nError: ")
                + *error,
            platform::MsgButtons::OKOnly, platform::MsgIcon::Critical, programTitle());
    } else if (result == ConversionResult::Cancelled) {
        m_cancelRequest = false;
        m_progress = 0;
        m_progressBar1->setValue(0);
        // A cancelled run still replaces Rtf1 with the part in Rtf2.
        showResult();
    } else {
        m_progress = 100;
        m_progressBar1->setValue(100);
        showResult();
        m_dialogs.msgBox(
            QStringLiteral("The converted text may have slight variations\r\nfrom the original "
                           "document.\r\n\r\nYou may have to manually change some charcaters."),
            platform::MsgButtons::OKOnly, platform::MsgIcon::Information, programTitle());
    }
}

bool frmRich::onProgress(double fraction)
{
    // m_progress is stored on every call, so Timer2 sees progress even between screen updates.
    // Example: 0.375 gives 37.5, a bar value of 37 and the caption " 37.5% Completed".
    m_progress = fraction * 100.0;
    if (m_sinceEvents.elapsed() >= kEventInterval) {
        m_progressBar1->setValue(static_cast<int>(m_progress));
        m_command5->setText(percentCaption(m_progress));
        QCoreApplication::processEvents();
        m_sinceEvents.start();
    }
    // false tells the converter to stop.
    return !m_cancelRequest;
}

void frmRich::showResult()
{
    // Copying through RTF text gives Rtf1 both the content and the formatting of Rtf2.
    m_rtf1->setTextRTF(m_rtf2->textRTF());
}

void frmRich::setControlsEnabled(bool enabled)
{
    // Cancel (Command3) is left out of the list, so it stays usable to request a stop during a
    // conversion.
    for (QWidget *w : { static_cast<QWidget *>(m_frame1), static_cast<QWidget *>(m_command1),
             static_cast<QWidget *>(m_command2), static_cast<QWidget *>(m_combo1),
             static_cast<QWidget *>(m_combo2), static_cast<QWidget *>(m_command4),
             static_cast<QWidget *>(m_check1) })
        w->setEnabled(enabled);
}

void frmRich::takeMainLock()
{
    // The flag is set even without a callback, so releaseMainLock pairs with this call either way.
    if (!m_holdsMainLock) {
        m_holdsMainLock = true;
        if (m_mainLock)
            m_mainLock(this, false);
    }
}

void frmRich::releaseMainLock()
{
    if (m_holdsMainLock) {
        m_holdsMainLock = false;
        if (m_mainLock)
            m_mainLock(this, true);
    }
}

void frmRich::setBusyCursor(bool busy)
{
    // Only a change of state touches the application's cursor stack, so each set is matched by one
    // restore.
    if (busy == m_busyCursor)
        return;
    m_busyCursor = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void frmRich::Timer1_Timer()
{
    // Off first: the conversion lets events run, and this timer must not start it again.
    m_timer1->setEnabled(false);
    // Each combo is replaced by one built-in face, so the conversion uses that face whatever the
    // lists held.
    m_combo1->clear();
    m_combo2->clear();
    m_combo1->addItem(QStringLiteral("MenduvakApple"));
    m_combo2->addItem(QStringLiteral("dUderuVud"));
    m_combo1->setCurrentIndex(0);
    m_combo2->setCurrentIndex(0);
    // Tag "1" converts towards Combo1's face; any other tag converts the other way.
    if (m_timer1->Tag() == u"1")
        Command1_Click();
    else
        Command2_Click();
    // Skipped when the conversion ended with a close request, since the form is closing then.
    if (!m_closeWhenStopped)
        Command4_Click();
}

void frmRich::Timer2_Timer()
{
    m_timer2->setEnabled(false);
    // Nothing is done once the conversion has finished or has reported any positive fraction.
    if (!m_converting || m_progress > 0)
        return;
    m_dialogs.msgBox(
        QStringLiteral(
            "Available memory not enough to complete the job !\r\nRestart Pelapad and try "
            "again !"),
        platform::MsgButtons::OKOnly, platform::MsgIcon::None, programTitle());
    // Together these make convert close the window once the converter returns.
    m_cancelRequest = true;
    m_closeWhenStopped = true;
}

void frmRich::closeEvent(QCloseEvent *event)
{
    if (m_converting) {
        // The conversion is still reading Rtf1: stop it; the window closes when it has.
        m_cancelRequest = true;
        m_closeWhenStopped = true;
        // The window disappears at once and the close is refused; convert calls close again after
        // the run.
        hide();
        event->ignore();
        return;
    }
    m_cancelRequest = true;
    releaseMainLock();
    // The models are emptied and the lists reset before the close is accepted and the form is
    // deleted.
    m_richTextBox1->setText(QString());
    m_rtf1->setText(QString());
    m_rtf2->setText(QString());
    m_lists = {};
    event->accept();
}

} // namespace pelapad::encodings
