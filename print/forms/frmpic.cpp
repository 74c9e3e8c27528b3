/*
 * Builds the Insert Image window and turns a loaded picture into rich text in its preview box. The
 * text is either one RTF picture or character art, written as one coloured character per pixel.
 * Browse, or a click on the thumbnail, reads the file into m_picture and at once runs the chosen
 * conversion. The insert buttons then paste the preview's RTF into the active document's
 * selection, or hand it to the main window's box and timer. Character art runs on the GUI thread
 * and pumps events itself, so a close during the run reaches it only through m_stopConversion and
 * a QPointer. Every dialog the window opens is wrapped in OwnDialog, so the deactivation handler
 * leaves the window open while the dialog is up.
 */
#include "print/forms/frmpic.h"

#include "document/forms/frmdocument.h"
#include "platform/color/colorref.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program/program.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/richtextmodel.h"
#include "platform/timer/formtimer.h"
#include "platform/units/twips.h"
#include "platform/windows/deactivation.h"
#include "platform/windows/ownership.h"
#include "print/core/picturertf.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace pelapad::print {
namespace {

// Rounds the model's fractional pixel count for a twip measure to the nearest whole pixel, for
// fixed widget sizes.
int twipsToPixels(int twips)
{
    return static_cast<int>(std::lround(richtext::RichTextModel::twipsToPixels(twips)));
}

QString title()
{
    return QString::fromUtf16(platform::kProgramTitle);
}

// A dialog of the window's own: it takes the activation without closing the window.
class OwnDialog
{
public:
    // Raises the window's own-dialog count for the lifetime of this object. Form_Deactivate closes
    // the window only while that count is zero, so a dialog taking the activation does not close
    // its owner.
    explicit OwnDialog(int &depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    // The count drops again when the scope ends, even if the dialog call throws, so it cannot stay
    // raised.
    ~OwnDialog() { --m_depth; }
    // Copying is not allowed: a copy would lower the shared counter a second time.
    OwnDialog(const OwnDialog &) = delete;
    OwnDialog &operator=(const OwnDialog &) = delete;

private:
    // Refers to the window's counter, which must outlive this object; it is used only as a
    // block-scoped local.
    int &m_depth;
};

} // namespace

FrmPic::FrmPic(platform::DialogPresenter &dialogs, ActiveDocument activeDocument,
    richtext::RichTextModel &richTextBox1, platform::FormTimer &timer9, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs, this)
    , m_activeDocument(std::move(activeDocument))
    , m_richTextBox1(richTextBox1)
    , m_timer9(timer9)
{
    setObjectName(QStringLiteral("FrmPic"));
    setWindowTitle(QStringLiteral("Insert Image"));
    // The object is destroyed after it closes, so nothing may keep using it once closeEvent has
    // run.
    setAttribute(Qt::WA_DeleteOnClose);

    m_picture1 = new QLabel(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_picture1->setLineWidth(2);
    m_picture1->setAutoFillBackground(true);
    QPalette white = m_picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_picture1->setPalette(white);
    // Thumbnail frame fixed in twips and converted: at 15 twips per pixel, 1935 × 1425 twips is
    // 129 × 95 pixels.
    m_picture1->setFixedSize(twipsToPixels(1935), twipsToPixels(1425));
    m_image1 = new QLabel(m_picture1);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setScaledContents(true);
    m_image1->setToolTip(QStringLiteral("Click here to load a picture!"));
    // The image label covers only the inner area inside the sunken border. shownPicture renders at
    // this same size, so the character art has one character per thumbnail pixel.
    m_image1->setGeometry(m_picture1->contentsRect());
    // Clicks on the image are caught in eventFilter and run Browse.
    m_image1->installEventFilter(this);

    m_command1 = new QPushButton(QStringLiteral("&Browse"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));

    // Creates a radio button, adds it to its exclusive group and stores it under its number in
    // m_option. Index 0 of the array is never set.
    const auto option = [this](int index, const QString &caption, QButtonGroup *group) {
        auto *button = new QRadioButton(caption, this);
        button->setObjectName(QStringLiteral("Option%1").arg(index));
        group->addButton(button);
        m_option[index] = button;
        return button;
    };
    // Three groups keep each choice exclusive only among its own row: As, colour channel and
    // multiplier.
    auto *asGroup = new QButtonGroup(this);
    auto *colourGroup = new QButtonGroup(this);
    auto *sizeGroup = new QButtonGroup(this);
    auto *label1 = new QLabel(QStringLiteral("As.."), this);
    label1->setObjectName(QStringLiteral("Label1"));
    option(3, QStringLiteral("Text"), asGroup)->setChecked(true);
    option(4, QStringLiteral("Picture"), asGroup);
    option(5, QStringLiteral("Red"), colourGroup);
    option(6, QStringLiteral("Green"), colourGroup);
    option(7, QStringLiteral("Blue"), colourGroup);
    option(8, QStringLiteral("All"), colourGroup)->setChecked(true);
    // String written in All mode for pixels that are neither pure white nor pure black. It may be
    // several characters, or empty.
    m_text2 = new QLineEdit(QStringLiteral("#"), this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    auto *label2 = new QLabel(QStringLiteral("Multiplier :"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    option(1, QStringLiteral("1x"), sizeGroup)->setChecked(true);
    option(2, QStringLiteral("2x"), sizeGroup);

    m_command4 = new QPushButton(QStringLiteral("Insert Picture >>"), this);
    m_command4->setObjectName(QStringLiteral("Command4"));

    auto *previewFrame = new QGroupBox(QStringLiteral("Preview Window"), this);
    m_text1 = new richtext::RichTextBox(previewFrame);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setFontName(QStringLiteral("Arial"));
    m_text1->setFontSize(0.75);
    (new QVBoxLayout(previewFrame))->addWidget(m_text1);

    auto *progressFrame = new QGroupBox(QStringLiteral("Progress"), this);
    m_progressBar1 = new QProgressBar(progressFrame);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setValue(0);
    (new QVBoxLayout(progressFrame))->addWidget(m_progressBar1);

    m_command3a = new QPushButton(QStringLiteral("&Clear"), this);
    m_command3a->setObjectName(QStringLiteral("Command3a"));
    m_command3b = new QPushButton(QStringLiteral("&Insert Picture(s)"), this);
    m_command3b->setObjectName(QStringLiteral("Command3b"));
    m_command2 = new QPushButton(QStringLiteral("New Document"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));

    auto *left = new QVBoxLayout;
    left->addWidget(m_picture1);
    left->addWidget(m_command1);
    left->addWidget(label1);
    auto *asRow = new QHBoxLayout;
    asRow->addWidget(m_option[3]);
    asRow->addWidget(m_option[4]);
    left->addLayout(asRow);
    auto *colourRow = new QGridLayout;
    colourRow->addWidget(m_option[5], 0, 0);
    colourRow->addWidget(m_option[6], 0, 1);
    colourRow->addWidget(m_option[7], 1, 0);
    colourRow->addWidget(m_option[8], 1, 1);
    colourRow->addWidget(m_text2, 1, 2);
    left->addLayout(colourRow);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(label2);
    sizeRow->addWidget(m_option[1]);
    sizeRow->addWidget(m_option[2]);
    left->addLayout(sizeRow);
    left->addWidget(m_command4);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(previewFrame, 1);
    right->addWidget(progressFrame);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_command3a);
    buttons->addWidget(m_command3b);
    buttons->addWidget(m_command2);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    connect(m_command1, &QPushButton::clicked, this, &FrmPic::Command1_Click);
    connect(m_command4, &QPushButton::clicked, this, &FrmPic::Command4_Click);
    connect(m_command3a, &QPushButton::clicked, this, &FrmPic::Command3a_Click);
    connect(m_command3b, &QPushButton::clicked, this, &FrmPic::Command3b_Click);
    connect(m_command2, &QPushButton::clicked, this, &FrmPic::Command2_Click);
    connect(m_option[1], &QRadioButton::clicked, this, &FrmPic::Option1_Click);
    connect(m_option[2], &QRadioButton::clicked, this, &FrmPic::Option2_Click);
    // Escape closes the window wherever the focus is in it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // WidgetWithChildrenShortcut fires while the focus is anywhere inside this window, but not
    // while it is in other windows.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

FrmPic::~FrmPic() = default;

// Filter for the open dialog, as pairs of description and patterns separated by '|'.
QString FrmPic::openFilter()
{
    return QStringLiteral("Image Files (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif|All files (*.*)|*.*");
}

// Asks for a file and reads it. On success it replaces the picture and at once converts it as
// Command4 does.
void FrmPic::Command1_Click()
{
    platform::FileRequest request;
    request.filter = openFilter();
    std::optional<platform::FileAnswer> answer;
    {
        // The open dialog takes the activation; it is counted here so that losing activation to it
        // does not close the window.
        OwnDialog own(m_ownDialogs);
        answer = m_dialogs.showOpen(request);
    }
    // Cancel (no answer) and an empty file name both leave everything unchanged.
    if (!answer || answer->fileName.isEmpty())
        return;
    // A file that is no picture changes nothing, without a word.
    QImageReader reader(answer->fileName);
    // Qt's allocation limit is in megabytes: an image whose decoded size exceeds 256 MB fails to
    // read and comes back null instead of being allocated.
    reader.setAllocationLimit(256);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    // Kept at full resolution; the label scales it into the thumbnail only for display.
    m_picture = image;
    m_image1->setPixmap(QPixmap::fromImage(m_picture));
    // Converts straight away, so a loaded picture lands in the preview without pressing Insert.
    Command4_Click();
}

// Converts the current picture according to the As choice: Picture gives one RTF image, and Text
// (the default) gives character art.
void FrmPic::Command4_Click()
{
    if (m_picture.isNull()) {
        OwnDialog own(m_ownDialogs);
        m_dialogs.msgBox(QStringLiteral("No picture is chosen. Click Browse to choose one."),
            platform::MsgButtons::OKOnly, platform::MsgIcon::Information, title());
        return;
    }
    if (m_option[4]->isChecked())
        insertPicture();
    else
        characterArt();
}

// Converts the picture to RTF using the screen's twips per pixel on each axis, then inserts it at
// the preview's selection. A failure at either step reports its error text and runs endConversion.
void FrmPic::insertPicture()
{
    const ScreenScale scale { platform::twipsPerPixel(richtext::RichTextModel::dpiX()),
        platform::twipsPerPixel(richtext::RichTextModel::dpiY()) };
    QString error;
    const QByteArray rtf = PictureToRTF(m_picture, scale, &error);
    // An empty result counts as failure; error carries whatever text the converter set.
    if (rtf.isEmpty()) {
        conversionFailed(error);
        return;
    }
    const richtext::LoadResult loaded = m_text1->setSelRTF(rtf);
    if (!loaded.ok)
        conversionFailed(loaded.error);
}

// Draws the picture stretched, without keeping its aspect ratio, onto a white RGB32 canvas the
// size of the thumbnail's inner area; with no picture the canvas stays white. RGB32 makes each
// scan line a QRgb array that characterArt reads directly.
QImage FrmPic::shownPicture() const
{
    QImage shown(m_picture1->contentsRect().size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    if (!m_picture.isNull()) {
        QPainter painter(&shown);
        painter.drawImage(shown.rect(), m_picture);
    }
    return shown;
}

// Appends one character per pixel of the thumbnail-sized image to the end of the preview, coloured
// like the pixel, with a line break after each row. The window is disabled and the tag set to "1"
// so Clear does nothing meanwhile. The loop returns as soon as the window is stopped or destroyed,
// and only a complete run reaches endConversion.
void FrmPic::characterArt()
{
    {
        OwnDialog own(m_ownDialogs);
        m_dialogs.msgBox(QStringLiteral("This could take a while. Please be patient !"),
            platform::MsgButtons::OKOnly, platform::MsgIcon::None, title());
    }
    // self becomes null if the window is destroyed while the loop lets events run.
    QPointer<FrmPic> self(this);
    richtext::RichTextBox *box = m_text1;
    // Puts the caret at the end so the art follows any content already in the preview; Tahoma at
    // size 1 keeps each pixel's character small.
    box->setSelStart(box->textLength());
    box->setSelFontSize(1);
    box->setSelFontName(QStringLiteral("Tahoma"));
    setEnabled(false);
    setCursor(Qt::WaitCursor);
    m_text1Tag = QStringLiteral("1");

    const QImage shown = shownPicture();
    const int width = shown.width();
    const int height = shown.height();
    // y never exceeds height - 1, so the bar ends full on the last row.
    m_progressBar1->setMaximum(height - 1);
    const QString all = m_text2->text();
    // 0 = red, 1 = green, 2 = blue; -1 means All, the only other option in the group.
    const int component = m_option[5]->isChecked() ? 0
        : m_option[6]->isChecked()                 ? 1
        : m_option[7]->isChecked()                 ? 2
                                                   : -1;
    // Events run about every 30 ms: enough to stay responsive and to be stopped within a pixel.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    // Runs pending events when asked, or once 30 ms have passed, then says whether to go on. self
    // is tested first, so m_stopConversion is never read after destruction.
    const auto letEventsRun = [&](bool now) {
        if (now || sinceEvents.elapsed() >= 30) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
        return self && !m_stopConversion;
    };
    for (int y = 1; y < height; ++y) {
        m_progressBar1->setValue(y);
        const auto *line = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        for (int x = 1; x < width; ++x) {
            if (m_stopConversion || !letEventsRun(false))
                return;
            const int red = qRed(line[x]), green = qGreen(line[x]), blue = qBlue(line[x]);
            // While events ran the user may have moved the caret or selected text. The caret goes
            // back to the end before each character, so the art stays in order and overwrites
            // nothing.
            if (box->selLength() != 0 || box->selStart() != box->textLength())
                box->setSelStart(box->textLength());
            box->setSelColor(platform::ColorRef::fromRgb(red, green, blue).value());
            QString character;
            if (component >= 0) {
                const int value = component == 0 ? red : component == 1 ? green : blue;
                // A single-channel mode writes the first digit of that channel's value: 200 gives
                // '2', 45 gives '4' and 7 gives '7'.
                character = QString::number(value).left(1);
            } else if (red == 255 && green == 255 && blue == 255) {
                character = QStringLiteral("_");
            } else if (red == 0 && green == 0 && blue == 0) {
                character = QStringLiteral("#");
            } else {
                character = all;
            }
            // With an empty Text2, such pixels write nothing, and their row comes out shorter.
            if (!character.isEmpty())
                box->setSelText(character);
        }
        if (m_stopConversion)
            return;
        box->setSelText(QStringLiteral("\r\n"));
        // Events run after every row regardless of the 30 ms clock, so the progress bar repaints
        // at least once per row.
        if (!letEventsRun(true))
            return;
    }
    endConversion();
}

// Leaves the busy state: clears the tag so Clear works again, enables the window and restores the
// cursor.
void FrmPic::endConversion()
{
    m_text1Tag.clear();
    setEnabled(true);
    unsetCursor();
}

// Shows the converter's error text with a warning appended, then leaves the busy state.
void FrmPic::conversionFailed(const QString &description)
{
    {
        OwnDialog own(m_ownDialogs);
        m_dialogs.msgBox(
            description + QStringLiteral(". The picture may not be converted correctly !"),
            platform::MsgButtons::OKOnly, platform::MsgIcon::None, title());
    }
    endConversion();
}

// Empties the preview unless the tag is "1", that is, during character art or after the window has
// started closing.
void FrmPic::Command3a_Click()
{
    if (m_text1Tag != u"1")
        m_text1->setText(QString());
}

// Pastes the whole preview, as RTF, into the active document at its selection. Nothing happens
// when there is no callback or it returns no document.
void FrmPic::Command3b_Click()
{
    document::frmDocument *doc = m_activeDocument ? m_activeDocument() : nullptr;
    if (!doc)
        return;
    // selRTF returns only the selection, so everything is selected first; the preview is left with
    // all its text selected.
    m_text1->select(0, m_text1->textLength());
    const QByteArray rtf = m_text1->selRTF();
    // One undo step for the whole insert, recorded after it.
    doc->setSuppressFlag(true);
    doc->rtfText()->setSelRTF(rtf);
    doc->setSuppressFlag(false);
    doc->Timer9()->setEnabled(true);
}

// Copies the preview's RTF into the main window's hand-over box, then enables the timer that opens
// a new document from it.
void FrmPic::Command2_Click()
{
    m_richTextBox1.setTextRTF(m_text1->textRTF());
    m_timer9.setEnabled(true);
}

// 1x multiplier: font size 1 for the preview box.
void FrmPic::Option1_Click()
{
    m_text1->setFontSize(1);
}

void FrmPic::Option2_Click()
{
    m_text1->setFontSize(2);
}

// Closes on losing the activation, unless one of this window's own dialogs took it.
void FrmPic::Form_Deactivate()
{
    if (m_ownDialogs == 0)
        close();
}

void FrmPic::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only activation lost to another window counts; the helper filters out every other change
    // event.
    if (platform::lostActivationToAnotherWindow(this, event))
        Form_Deactivate();
}

// Sets the stop flags before accepting, so a character art loop that is pumping events sees them
// at its next check. Events are processed both before and after the tag becomes "1", so pending
// work runs with the flags already set.
void FrmPic::closeEvent(QCloseEvent *event)
{
    // A running character art ends at its next pixel or row; the preview is busy from now on.
    m_closing = true;
    m_stopConversion = true;
    QCoreApplication::processEvents();
    m_text1Tag = QStringLiteral("1");
    QCoreApplication::processEvents();
    event->accept();
}

// A release on the image, not a press, runs Browse, and the event is consumed.
bool FrmPic::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_image1 && event->type() == QEvent::MouseButtonRelease) {
        Image1_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelapad::print
