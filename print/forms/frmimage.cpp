/*
 * Four size options, a custom-size slider and a JPEG quality bar are laid out. Form_Load restores
 * the last choices from the settings and disables the main window through mainEnabled. A one-shot
 * timer then greys the quality controls unless Tag ends in "jpg" and focuses Save. Command1_Click
 * writes the choices back, gets the picture size from imageOutputSize and runs SaveRTFImages on
 * the active document. During that job a JobProgress updates Label3 and the preview and pumps
 * events, while the window is disabled and refuses to close. releaseMain re-enables the main
 * window once, from closeEvent or the destructor.
 */
#include "print/forms/frmimage.h"

#include "document/forms/frmdocument.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextbox.h"
#include "platform/settings/settingkeys.h"
#include "platform/settings/settings.h"
#include "platform/timer/formtimer.h"
#include "platform/units/twips.h"
#include "print/core/imageoutput.h"
#include "print/core/pagerender.h"
#include "print/forms/frmpreview.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace pelapad::print {
namespace {

// Lets the windows paint between pages and stops when the window has gone.
class JobProgress : public ImageJobProgress
{
public:
    // QPointer members become null when their widget is deleted during processEvents, so every use
    // below checks them first.
    JobProgress(QWidget *window, QLabel *label, frmPreview *preview)
        : m_window(window)
        , m_label(label)
        , m_preview(preview)
    { }
    // Each laid-out page goes to the preview window, if it still exists.
    void pageLaidOut(const QImage &page) override
    {
        if (m_preview)
            m_preview->showImageJobPage(page);
    }
    // The label changes on every page, but events are pumped at most every 30 ms. m_last starts at
    // 0, so the first page always pumps.
    bool pageWritten(int pages, int percent) override
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (m_label)
            m_label->setText(QStringLiteral("Page %1 saved (%2%)").arg(pages).arg(percent));
        if (now - m_last >= 30) {
            m_last = now;
            QCoreApplication::processEvents();
        }
        return !m_window.isNull();
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QLabel> m_label;
    QPointer<frmPreview> m_preview;
    qint64 m_last = 0;
};

} // namespace

frmImage::frmImage(platform::DialogPresenter &dialogs, ActiveDocument activeDocument,
    platform::FrameLocker mainEnabled, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs, this)
    , m_activeDocument(std::move(activeDocument))
    , m_mainEnabled(std::move(mainEnabled))
{
    setObjectName(QStringLiteral("frmImage"));
    setWindowTitle(QStringLiteral("Save Image Output Options"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_frame1 = new QGroupBox(QStringLiteral("Size"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    auto *sizes = new QVBoxLayout(m_frame1);
    const char16_t *captions[] = { u"Normal Page", u"Small Page", u"Half Page", u"Custom Size" };
    for (int i = 0; i < 4; ++i) {
        auto *option = new QRadioButton(QString::fromUtf16(captions[i]), m_frame1);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        sizes->addWidget(option);
        m_option[std::size_t(i)] = option;
        // Options are numbered 1 to 4, the same numbers stored in the ImageSize setting and passed
        // to imageOutputSize.
        connect(option, &QRadioButton::clicked, this, [this, i] { optionChosen(i + 1); });
    }
    m_option[0]->setChecked(true);

    m_frame3 = new QGroupBox(QStringLiteral("Custom Size (N/A)"), this);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    auto *custom = new QVBoxLayout(m_frame3);
    m_slider1 = new QSlider(Qt::Horizontal, m_frame3);
    m_slider1->setObjectName(QStringLiteral("Slider1"));
    // The slider's 1 to 4 is passed as the second argument to imageOutputSize for the Custom Size
    // option; it is enabled only while that option is chosen.
    m_slider1->setRange(1, 4);
    m_slider1->setSingleStep(1);
    m_slider1->setPageStep(1);
    m_slider1->setTickPosition(QSlider::TicksBelow);
    m_slider1->setEnabled(false);
    custom->addWidget(m_slider1);

    m_frame2 = new QGroupBox(QStringLiteral("Output Qality"), this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    auto *quality = new QVBoxLayout(m_frame2);
    m_hscroll1 = new QScrollBar(Qt::Horizontal, m_frame2);
    m_hscroll1->setObjectName(QStringLiteral("HScroll1"));
    // Quality runs from 10 to 99 with 50 as default; it is saved and passed to SaveRTFImages.
    m_hscroll1->setRange(10, 99);
    m_hscroll1->setPageStep(10);
    m_hscroll1->setValue(50);
    m_label1 = new QLabel(QStringLiteral("Quality: 50% (JPEG Only)"), m_frame2);
    m_label1->setObjectName(QStringLiteral("Label1"));
    quality->addWidget(m_hscroll1);
    quality->addWidget(m_label1);

    m_frame4 = new QGroupBox(QStringLiteral("Preview (N/A)"), this);
    m_frame4->setObjectName(QStringLiteral("Frame4"));
    auto *preview = new QVBoxLayout(m_frame4);
    m_label2 = new QLabel(QStringLiteral("Normal Page 800x600"), m_frame4);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setAlignment(Qt::AlignCenter);
    preview->addWidget(m_label2);

    m_label3 = new QLabel(this);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_command1 = new QPushButton(QStringLiteral("&Save"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));

    auto *left = new QVBoxLayout;
    left->addWidget(m_frame1);
    left->addWidget(m_frame3);
    auto *right = new QVBoxLayout;
    right->addWidget(m_frame2);
    right->addWidget(m_frame4, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_label3, 1);
    buttons->addWidget(m_command1);
    buttons->addWidget(m_command2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(m_slider1, &QSlider::valueChanged, this, &frmImage::Slider1_Change);
    connect(m_hscroll1, &QScrollBar::valueChanged, this, &frmImage::HScroll1_Change);
    connect(m_command1, &QPushButton::clicked, this, &frmImage::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &frmImage::Command2_Click);
    // Enabled at the end of the constructor and disabled on its first tick, so Timer1_Timer runs
    // once after loading.
    m_timer1 = new platform::FormTimer(QStringLiteral("Timer1"), 1, false, this);
    connect(m_timer1, &platform::FormTimer::Timer, this, &frmImage::Timer1_Timer);

    // Falls back to 96 dpi when the logical DPI is not positive; the twips-per-pixel values feed
    // the size captions.
    const double dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    m_twipsX = platform::twipsPerPixel(dpiX);
    m_twipsY = platform::twipsPerPixel(dpiY);
    Form_Load();
    m_timer1->setEnabled(true);
}

frmImage::~frmImage()
{
    // Also releases the main window when the window is destroyed without a close event; m_mainHeld
    // keeps this from happening twice.
    releaseMain();
}

void frmImage::Form_Load()
{
    bool ok = false;
    const int size = platform::readSetting(platform::keys::ImageSize).toInt(&ok);
    // Only a stored size from 1 to 4 is used; otherwise Normal Page stays checked.
    if (ok && size >= 1 && size <= 4) {
        m_option[std::size_t(size - 1)]->setChecked(true);
        // setChecked does not emit clicked, so optionChosen is called directly.
        optionChosen(size);
        if (size == 4) {
            const int custom = platform::readSetting(platform::keys::ImageCustomSize).toInt(&ok);
            if (ok)
                m_slider1->setValue(custom);
            // Called even when setValue did not change the value and so emitted no signal, which
            // keeps the custom caption current.
            Slider1_Change();
        }
    }
    const int quality = platform::readSetting(platform::keys::ImageQuality).toInt(&ok);
    if (ok) {
        // Blocked, so HScroll1_Change does not run for the stored value.
        const QSignalBlocker quiet(m_hscroll1);
        m_hscroll1->setValue(quality);
    }
    // Set before disabling, so releaseMain re-enables exactly once.
    m_mainHeld = true;
    if (m_mainEnabled)
        m_mainEnabled(this, false);
    setTwipsPerPixel(m_twipsX, m_twipsY);
}

void frmImage::setTwipsPerPixel(double x, double y)
{
    m_twipsX = x;
    m_twipsY = y;
    m_label2->setText(QStringLiteral("Normal Page \r\n%1x%2")
                          .arg(screenPixels(12000, x))
                          .arg(screenPixels(16000, y)));
    // The custom caption is recomputed only while Custom Size is chosen; otherwise Frame3 keeps
    // its N/A title.
    if (m_slider1->isEnabled())
        Slider1_Change();
}

void frmImage::Timer1_Timer()
{
    m_timer1->setEnabled(false);
    // The last three characters are compared in lower case: ".JPG" counts as jpg, and ".jpeg" does
    // not.
    if (m_tag.right(3).toLower() != u"jpg") {
        m_hscroll1->setEnabled(false);
        m_frame2->setEnabled(false);
    }
    m_command1->setFocus();
}

void frmImage::optionChosen(int number)
{
    if (number == 4) {
        m_slider1->setEnabled(true);
        Slider1_Change();
    } else {
        m_slider1->setEnabled(false);
        m_frame3->setTitle(QStringLiteral("Custom Size (N/A)"));
    }
}

void frmImage::Slider1_Change()
{
    const std::optional<QSize> size = imageOutputSize(4, m_slider1->value());
    // When no size comes back, the title stays as it was.
    if (!size)
        return;
    m_frame3->setTitle(QStringLiteral("Custom Size (Width : %1 Height : %2)")
                           .arg(screenPixels(size->width(), m_twipsX))
                           .arg(screenPixels(size->height(), m_twipsY)));
}

void frmImage::HScroll1_Change()
{
    m_label1->setText(QStringLiteral("Quality %1% JPEG Only").arg(m_hscroll1->value()));
}

int frmImage::chosenOption() const
{
    for (int i = 0; i < 4; ++i)
        if (m_option[std::size_t(i)]->isChecked())
            return i + 1;
    // Falls back to Normal Page when no option is checked.
    return 1;
}

void frmImage::Command1_Click()
{
    QPointer<document::frmDocument> doc = m_activeDocument ? m_activeDocument() : nullptr;
    // m_saving stops a second save from starting while events are pumped during the first.
    if (!doc || m_saving)
        return;
    const int option = chosenOption();
    // The choices are saved before the size is checked, so they are stored even when no size
    // results.
    platform::writeSetting(platform::keys::ImageSize, QString::number(option));
    if (option == 4)
        platform::writeSetting(
            platform::keys::ImageCustomSize, QString::number(m_slider1->value()));
    platform::writeSetting(platform::keys::ImageQuality, QString::number(m_hscroll1->value()));
    const std::optional<QSize> size = imageOutputSize(option, m_slider1->value());
    if (size) {
        m_saving = true;
        const QString caption = windowTitle();
        setWindowTitle(QStringLiteral("Previewing and Saving Images .."));
        // Disabled so that input pumped by JobProgress cannot reach the window's controls during
        // the job.
        setEnabled(false);
        // The window may be deleted while events are pumped; after that, self is null and no
        // member may be touched.
        QPointer<frmImage> self(this);
        QPointer<frmPreview> preview = m_preview ? m_preview() : nullptr;
        // beginImageJob and endImageJob bracket the job, and only run if the preview still exists.
        if (preview)
            preview->beginImageJob(size->width(), size->height());
        JobProgress progress(this, m_label3, preview);
        const ImageJobResult result = SaveRTFImages(*doc->rtfText()->model(), m_tag, size->width(),
            size->height(), m_hscroll1->value(), &progress,
            platform::informer(m_dialogs, QString::fromUtf16(platform::kProgramTitle)));
        if (preview)
            preview->endImageJob();
        if (!self)
            return;
        setEnabled(true);
        setWindowTitle(caption);
        m_saving = false;
        // The failure message comes after the window has been restored.
        if (!result.ok)
            m_dialogs.msgBox(imageJobFailedMessage(result.error), platform::MsgButtons::OKOnly,
                platform::MsgIcon::None, QString::fromUtf16(platform::kProgramTitle));
    }
    // Reached on success, on failure and when no size results.
    close();
}

void frmImage::Command2_Click()
{
    close();
}

void frmImage::releaseMain()
{
    // Guards against re-enabling the main window twice, from closeEvent and again from the
    // destructor.
    if (!m_mainHeld)
        return;
    m_mainHeld = false;
    if (m_mainEnabled)
        m_mainEnabled(this, true);
}

void frmImage::closeEvent(QCloseEvent *event)
{
    // Closing is refused during a save, so the window stays until the job finishes.
    if (m_saving) {
        event->ignore();
        return;
    }
    releaseMain();
    event->accept();
}

} // namespace pelapad::print
