/*
 * The HTML output settings window shown before a save as web page. It lists the templates in the
 * program's web_templates folder, presets its boxes from tags in the active document's text and
 * from the web settings, and disables the frame while it is open. Apply and Use Default write the
 * template setting at once. Continue writes the quality and font-embedding settings, adjusts the
 * shared export flags, releases the frame, hides, and hands the choices to Frame::shtml2 before
 * closing. m_holdsFrame makes sure the frame is enabled again only once, by whichever of Continue,
 * close or destruction comes first.
 */
#include "web/forms/frmhtml.h"

#include "platform/program/program.h"
#include "platform/settings/settings.h"
#include "web/core/htmlpictures.h"
#include "web/core/htmltemplate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace pelapad::web {

namespace {

namespace keys = platform::keys;

QString templatesFolder()
{
    return platform::programFile(u"web_templates");
}

// Form_Load reads these back through webPicQuality compared with 1.
QString oneOrZero(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// m_check[0..5] are Check1 to Check6, and m_command[0..4] are Command1 to Command5.
frmHTML::frmHTML(
    Frame frame, platform::AppContext &context, platform::DialogPresenter &dialogs, QWidget *parent)
    : QWidget(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_frame(std::move(frame))
    , m_context(context)
    , m_dialogs(dialogs, this)
{
    setObjectName(QStringLiteral("frmHTML"));
    setWindowTitle(QStringLiteral("HTML Output Settings"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto named = [](QWidget *w, const char16_t *name) {
        w->setObjectName(QString::fromUtf16(name));
        return w;
    };
    auto *frame1 = static_cast<QGroupBox *>(
        named(new QGroupBox(QStringLiteral("Web Template"), this), u"Frame1"));
    m_file1 = static_cast<QListWidget *>(named(new QListWidget(frame1), u"File1"));
    m_label1 = static_cast<QLabel *>(
        named(new QLabel(QStringLiteral("Current: Default"), frame1), u"Label1"));
    const char16_t *commandNames[]
        = { u"Command1", u"Command2", u"Command3", u"Command4", u"Command5" };
    const char16_t *commandCaptions[]
        = { u"More..", u"&Apply", u"Use &Default", u"&Continue", u"Cancel" };
    for (int i = 0; i < 5; ++i)
        m_command[i] = static_cast<QPushButton *>(
            named(new QPushButton(QString::fromUtf16(commandCaptions[i]), this), commandNames[i]));
    auto *templateButtons = new QHBoxLayout;
    templateButtons->addWidget(m_command[1]);
    templateButtons->addWidget(m_command[2]);
    auto *frame1Layout = new QVBoxLayout(frame1);
    frame1Layout->addWidget(m_file1);
    frame1Layout->addWidget(m_label1);
    frame1Layout->addLayout(templateButtons);

    const char16_t *checkCaptions[] = { u"Convert Images", u"Convert Links", u"Use Keywords",
        u"Apply Style", u"View Converted HTML File.", u"Ask User" };
    // Form_Load overwrites every one of these except View Converted HTML File.
    const bool checkedAtStart[] = { true, true, false, true, true, true };
    for (int i = 0; i < 6; ++i) {
        m_check[i] = new QCheckBox(QString::fromUtf16(checkCaptions[i]), this);
        m_check[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        m_check[i]->setChecked(checkedAtStart[i]);
    }

    auto *frame2 = static_cast<QGroupBox *>(
        named(new QGroupBox(QStringLiteral("Font Embedding (WEFT 3.2)"), this), u"Frame2"));
    auto *frame2Layout = new QVBoxLayout(frame2);
    frame2Layout->addWidget(m_check[3]);
    frame2Layout->addWidget(m_check[5]);
    frame2Layout->addWidget(m_command[0]);

    m_frame3 = static_cast<QGroupBox *>(
        named(new QGroupBox(QStringLiteral("Image Quality (50%)"), this), u"Frame3"));
    m_slider1 = static_cast<QSlider *>(named(new QSlider(Qt::Horizontal, m_frame3), u"Slider1"));
    // Form_Load replaces the start value of 50 with the saved quality.
    m_slider1->setRange(10, 99);
    m_slider1->setSingleStep(1);
    m_slider1->setPageStep(5);
    m_slider1->setTickInterval(10);
    m_slider1->setTickPosition(QSlider::TicksBelow);
    m_slider1->setValue(50);
    (new QVBoxLayout(m_frame3))->addWidget(m_slider1);

    auto *frame4 = static_cast<QGroupBox *>(
        named(new QGroupBox(QStringLiteral("Special Options"), this), u"Frame4"));
    auto *frame4Layout = new QVBoxLayout(frame4);
    for (int i : { 0, 1, 2 })
        frame4Layout->addWidget(m_check[i]);

    auto *frame5 = static_cast<QGroupBox *>(named(new QGroupBox(this), u"Frame5"));
    auto *frame5Layout = new QHBoxLayout(frame5);
    frame5Layout->addWidget(m_check[4]);
    frame5Layout->addStretch();
    frame5Layout->addWidget(m_command[3]);
    frame5Layout->addWidget(m_command[4]);

    auto *grid = new QGridLayout(this);
    grid->addWidget(frame1, 0, 0, 2, 1);
    grid->addWidget(frame2, 0, 1);
    grid->addWidget(m_frame3, 1, 1);
    grid->addWidget(frame4, 2, 0);
    grid->addWidget(frame5, 2, 1);

    // toggled fires only on a real change, so setting the box to its current state shows no
    // message.
    connect(m_check[3], &QCheckBox::toggled, this, &frmHTML::Check4_Click);
    connect(m_slider1, &QSlider::valueChanged, this, &frmHTML::Slider1_Change);
    connect(m_command[0], &QPushButton::clicked, this, &frmHTML::Command1_Click);
    connect(m_command[1], &QPushButton::clicked, this, &frmHTML::Command2_Click);
    connect(m_command[2], &QPushButton::clicked, this, &frmHTML::Command3_Click);
    connect(m_command[3], &QPushButton::clicked, this, &frmHTML::Command4_Click);
    connect(m_command[4], &QPushButton::clicked, this, &frmHTML::Command5_Click);

    Form_Load();
}

frmHTML::~frmHTML()
{
    releaseFrame();
}

// The frame is disabled first, so everything below runs with the main window locked.
void frmHTML::Form_Load()
{
    if (m_frame.setEnabled) {
        m_frame.setEnabled(this, false);
        m_holdsFrame = true;
    }
    // The presets are the window's starting state, not choices: they show no message.
    const QSignalBlocker blockCheck4(m_check[3]);
    const QString text = m_frame.activeText ? m_frame.activeText() : QString();
    // A tag in the document fixes its box and greys it out; without the tag, the box shows the
    // opposite and stays editable. With "<noimg>", Convert Images is unchecked and greyed; with
    // "<keywords_on>", Use Keywords is checked and greyed.
    auto preset = [](QCheckBox *box, bool tagged, bool checkedWhenTagged) {
        box->setChecked(tagged ? checkedWhenTagged : !checkedWhenTagged);
        box->setEnabled(!tagged);
    };
    preset(m_check[0], text.contains(u"<noimg>", Qt::CaseInsensitive), false);
    preset(m_check[1], text.contains(u"<nourl>", Qt::CaseInsensitive), false);
    preset(m_check[2], text.contains(u"<keywords_on>", Qt::CaseInsensitive), true);

    m_check[3]->setChecked(webPicQuality(platform::readSetting(keys::WebWeft)) == 1);
    // Ask User is editable only while embedding is on, the same rule Check4_Click keeps.
    m_check[5]->setEnabled(m_check[3]->isChecked());
    m_check[5]->setChecked(webPicQuality(platform::readSetting(keys::WebUser)) == 1);

    const QDir folder(templatesFolder());
    if (folder.exists()) {
        const QStringList names
            = folder.entryList({ QStringLiteral("*.html"), QStringLiteral("*.htm") }, QDir::Files,
                QDir::Name | QDir::IgnoreCase);
        m_file1->addItems(names);
    } else {
        m_file1->setEnabled(false);
        m_command[1]->setEnabled(false);
        Command3_Click();
    }
    const QString current = platform::readSetting(keys::WebTemplate);
    // The saved name is selected only when a listed file matches it exactly and with the same
    // case. Otherwise nothing is selected, and Apply asks for a choice.
    const auto found = m_file1->findItems(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_file1->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    if (found.isEmpty())
        m_file1->clearSelection();
    setLabel1(QStringLiteral("Current: ") + current);

    // setValue emits valueChanged only on a change, so a saved 50 would leave the title unset
    // without the direct call.
    m_slider1->setValue(webPicQuality(platform::readSetting(keys::WebPic)));
    Slider1_Change();
    m_command[3]->setDefault(true);
    m_command[3]->setFocus();
}

// The 24 characters include "Current: " (9), leaving 15 for the name.
void frmHTML::setLabel1(const QString &caption)
{
    m_label1->setText(caption.left(24));
}

void frmHTML::Slider1_Change()
{
    m_frame3->setTitle(QStringLiteral("Image Quality ( %1% )").arg(m_slider1->value()));
}

// Runs on every change of the box, including one made by Command1_Click's question.
void frmHTML::Check4_Click()
{
    const bool on = m_check[3]->isChecked();
    m_dialogs.msgBox(on
            ? QStringLiteral("Font Embedding for dUderuVud,MenduvakWeb and Dadode is turned On.")
            : QStringLiteral("Font Embedding for dUderuVud,MenduvakWeb and Dadode is turned Off."),
        platform::MsgButtons::OKOnly, platform::MsgIcon::Information,
        QString::fromUtf16(platform::kProgramTitle));
    m_check[5]->setEnabled(on);
}

// Yes turns embedding on and No turns it off. The on/off message follows only when that changes
// the box.
void frmHTML::Command1_Click()
{
    const auto answer
        = m_dialogs.msgBox(QString::fromStdU16String(WeftQuestion()), platform::MsgButtons::YesNo,
            platform::MsgIcon::Information, QString::fromUtf16(platform::kProgramTitle));
    m_check[3]->setChecked(answer == platform::MsgAnswer::Yes);
}

// Needs a current item that is also selected and named. The setting is read back so the label
// shows what was stored.
void frmHTML::Command2_Click()
{
    const QListWidgetItem *item = m_file1->currentItem();
    if (!item || !item->isSelected() || item->text().isEmpty()) {
        m_dialogs.msgBox(
            QStringLiteral("First select a web template from the list and then click Select !"),
            platform::MsgButtons::OKOnly, platform::MsgIcon::None,
            QString::fromUtf16(platform::kProgramTitle));
        return;
    }
    platform::writeSetting(keys::WebTemplate, item->text());
    setLabel1(QStringLiteral("Current: ") + platform::readSetting(keys::WebTemplate));
}

void frmHTML::Command3_Click()
{
    platform::writeSetting(
        keys::WebTemplate, QString::fromStdU16String(std::u16string(kTemplateName)));
    setLabel1(QStringLiteral("Current: ") + platform::readSetting(keys::WebTemplate));
}

// Images and links are only turned off here, and keywords only on; none is put back. Their other
// values are whatever they were before this window opened.
void frmHTML::Command4_Click()
{
    platform::writeSetting(keys::WebPic, QString::number(m_slider1->value()));
    platform::writeSetting(keys::WebWeft, oneOrZero(m_check[3]->isChecked()));
    platform::writeSetting(keys::WebUser, oneOrZero(m_check[5]->isChecked()));
    platform::HtmlExportFlags &flags = m_context.htmlExportFlags;
    if (!m_check[0]->isChecked())
        flags.ImagesOn = false;
    if (!m_check[1]->isChecked())
        flags.LinksOn = false;
    if (m_check[2]->isChecked())
        flags.KeywordsOn = true;
    // The frame is released and this window hidden before events run, so the main window is usable
    // during the export. Running events can close and delete this window, hence the QPointer
    // check.
    releaseFrame();
    hide();
    QPointer<frmHTML> self(this);
    QCoreApplication::processEvents();
    if (!self)
        return;
    // The third argument is true when Ask User is off; view mode is 1 when View Converted HTML
    // File is checked.
    if (m_frame.shtml2)
        m_frame.shtml2(
            m_check[3]->isChecked(), m_check[4]->isChecked() ? 1 : 0, !m_check[5]->isChecked());
    // Checked again because the export can run events that close this window.
    if (self)
        close();
}

void frmHTML::Command5_Click()
{
    close();
}

// Cancel, the title-bar close button and Continue all end here, and each releases the frame.
void frmHTML::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmHTML::Form_Unload()
{
    releaseFrame();
}

// The flag makes repeat calls harmless, so the frame is enabled again only once.
void frmHTML::releaseFrame()
{
    if (!m_holdsFrame)
        return;
    m_holdsFrame = false;
    if (m_frame.setEnabled)
        m_frame.setEnabled(this, true);
}

} // namespace pelapad::web
