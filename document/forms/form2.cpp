/*
 * Runs the always-on-top Insert Character window: a wrapping grid of a face's characters, a zoom
 * box floating over the grid, and the Text1 box that collects picks. An event filter turns hover
 * over the grid into twips; hover makes the cell under the pointer current and moves the zoom box.
 * A mouse release appends that character to Text1 and to the active document's history, and Insert
 * Text copies Text1's RTF over the document's selection. The document is fetched through the
 * activeDocument callback each time, so the window follows whichever one is active.
 */
#include "document/forms/form2.h"

#include "document/core/charmap.h"
#include "document/forms/frmdocument.h"
#include "platform/dialogs/dialogs.h"
#include "platform/richtext/keypreview.h"
#include "platform/richtext/richtextbox.h"
#include "platform/settings/settings.h"
#include "platform/units/twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace pelapad::document {

namespace {

// The size of the grid's characters, then the size of the zoom label's.
constexpr double kListPoints = 14;
constexpr double kZoomPoints = 27.75;

// A legacy face has its own glyph at each 8-bit code it uses, so the codes show as the document
// shows them.
QFont faceFont(const QString &face, double points)
{
    QFont font(face);
    font.setPointSizeF(points);
    return font;
}

// Shift, Ctrl and Alt become bits 1, 2 and 4, so Shift+Alt gives 5.
int shiftMask(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

// Left, right and middle become bits 1, 2 and 4.
int buttonMask(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

} // namespace

Form2::Form2(std::function<frmDocument *()> activeDocument, platform::DialogPresenter &dialogs,
    QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_activeDocument(std::move(activeDocument))
    , m_dialogs(dialogs, this)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Insert Character"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_frame1 = new QGroupBox(QStringLiteral("Character Map"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_list1 = new QListWidget(m_frame1);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setFlow(QListView::LeftToRight);
    m_list1->setWrapping(true);
    m_list1->setResizeMode(QListView::Adjust);
    m_list1->setUniformItemSizes(true);
    // Every cell is 32 by 32 pixels; Form_Load gives each item that size too.
    m_list1->setGridSize(QSize(32, 32));
    // Mouse tracking delivers moves with no button held, and these drive the hover selection and
    // the zoom box.
    m_list1->viewport()->setMouseTracking(true);
    // The viewport filter sees mouse moves and releases; the list filter below sees focus changes.
    m_list1->viewport()->installEventFilter(this);
    m_list1->installEventFilter(this);
    auto *frameLayout = new QVBoxLayout(m_frame1);
    frameLayout->addWidget(m_list1);

    m_label2 = new QLabel(QStringLiteral("Keycode :"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_text1 = new richtext::RichTextBox(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // The box is 900 twips high, scaled by the vertical logical DPI.
    m_text1->setFixedHeight(platform::twipsToPixelsRounded(900, logicalDpiY()));
    m_command1 = new QPushButton(QStringLiteral("&Insert Text"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2 = new QPushButton(QStringLiteral("Select Font"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_check1 = new QCheckBox(QStringLiteral("Enable Zoom Box"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_label1 = new QLabel(
        QStringLiteral("Click on a character to insert it. Then click Copy to copy the "
                       "string. Click Select Font to change the font type."),
        this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_command1);
    buttons->addWidget(m_command2);
    buttons->addWidget(m_check1);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame1);
    layout->addWidget(m_label2);
    layout->addWidget(m_text1);
    layout->addLayout(buttons);
    layout->addWidget(m_label1);

    // The zoom box floats over the list, outside the layout.
    auto *picture1 = new QFrame(this);
    picture1->setFrameShape(QFrame::Box);
    m_picture1 = picture1;
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setAutoFillBackground(true);
    // The pointer over the box is over the list: the hover goes on beneath it.
    m_picture1->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The box is square, with its side taken from the horizontal DPI.
    const int zoomSide = platform::twipsToPixelsRounded(kZoomBoxTwips, logicalDpiX());
    m_picture1->resize(zoomSide, zoomSide);
    m_label3 = new QLabel(QStringLiteral("A"), m_picture1);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->setFont(faceFont(QStringLiteral("Tahoma"), kZoomPoints));
    m_label3->setAlignment(Qt::AlignCenter);
    m_label3->setGeometry(0, 0, zoomSide, zoomSide);
    // It stays hidden until a hover with the zoom box checked.
    m_picture1->hide();

    // The default face stands until Form_Load finds a face in the document's selection.
    setList1FontName(charMapDefaultFace());
    setList1Height();

    // Hover makes a cell current, so this runs on hover as well as on a click.
    connect(m_list1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(m_check1, &QCheckBox::clicked, this, &Form2::Check1_Click);
    connect(m_command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    // Key codes arrive by reference, so Form_KeyDown can consume a key.
    auto *preview = new richtext::KeyPreview(this);
    connect(preview, &richtext::KeyPreview::KeyDown, this,
        [this](int &keyCode, int &shift) { Form_KeyDown(keyCode, shift); });
}

Form2::~Form2() = default;

QString Form2::List1FontName() const
{
    return m_listFace;
}

frmDocument *Form2::activeDocument() const
{
    // Null without a callback; otherwise whatever the callback returns.
    return m_activeDocument ? m_activeDocument() : nullptr;
}

void Form2::setList1FontName(const QString &face)
{
    // The stored name, not the font's resolved family, is what the other methods read.
    m_listFace = face;
    m_list1->setFont(faceFont(face, kListPoints));
}

void Form2::setList1Height()
{
    m_list1->setFixedHeight(platform::twipsToPixelsRounded(kCharMapListHeight, logicalDpiY()));
}

void Form2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // This runs on every show; the guard in Form_Load keeps the list from filling twice.
    Form_Load();
}

void Form2::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // Without a document, or over a mixed selection, the list and Text1 keep their own faces.
    if (frmDocument *doc = activeDocument()) {
        if (const auto face = doc->rtfText()->selFontName(); face && !face->isEmpty())
            setList1FontName(*face);
    }
    // Text1 starts in the face the list ended up with.
    m_text1->setFontName(m_listFace);
    if (frmDocument *doc = activeDocument()) {
        if (const auto size = doc->rtfText()->selFontSize())
            m_text1->setFontSize(*size);
    }
    m_list1->addItems(charMapEntries());
    // Each character has the whole cell of the grid: a narrow first one (the space) would give
    // every cell its width and cut the wide glyphs.
    for (int row = 0; row < m_list1->count(); ++row) {
        m_list1->item(row)->setSizeHint(m_list1->gridSize());
        m_list1->item(row)->setTextAlignment(Qt::AlignCenter);
    }
    // Restores the saved zoom choice; Check1_Click then writes it back and hides the box if it is
    // off.
    m_check1->setChecked(zoomBoxOn(platform::readSetting(platform::keys::ZoomBox)));
    Check1_Click();
}

void Form2::Form_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift);
    // 27 is the Escape key; setting keyCode to 0 tells the caller the key was used.
    if (keyCode == 27) {
        keyCode = 0;
        close();
    }
}

void Form2::Check1_Click()
{
    // The box shows the character under the pointer: turned on, it waits for the next hover.
    const bool on = m_check1->isChecked();
    if (!on)
        m_picture1->hide();
    platform::writeSetting(platform::keys::ZoomBox, zoomBoxSetting(on));
}

void Form2::List1_Click()
{
    const int row = m_list1->currentRow();
    if (row < 0)
        return;
    // Label2 gets the row's key code with its character, and the zoom label gets the character
    // itself.
    m_label2->setText(keyCodeWithCharacter(row));
    m_label3->setText(m_list1->item(row)->text());
}

void Form2::List1_MouseMove(int button, int shift, double x, double y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    // Taking focus runs List1_GotFocus, which gives the zoom label the list's face.
    m_list1->setFocus();
    // x and y arrive in twips from eventFilter and go back to pixels for the hit test.
    const QPoint pixel(platform::twipsToPixelsRounded(x, m_list1->logicalDpiX()),
        platform::twipsToPixelsRounded(y, m_list1->logicalDpiY()));
    if (QListWidgetItem *item = m_list1->itemAt(pixel))
        m_list1->setCurrentItem(item);
    // The hover selects a cell even with the zoom box off; only the box is hidden.
    if (!m_check1->isChecked()) {
        m_picture1->hide();
        return;
    }
    // The viewport's size in twips, so that zoomBoxPosition works in the same units as x, y and
    // the box's place.
    const QSize area(static_cast<int>(platform::pixelsToTwips(
                         m_list1->viewport()->width(), m_list1->logicalDpiX())),
        static_cast<int>(
            platform::pixelsToTwips(m_list1->viewport()->height(), m_list1->logicalDpiY())));
    movePicture1(zoomBoxPosition(picture1Place(), x, y, area));
    m_picture1->show();
    m_picture1->raise();
}

QPoint Form2::picture1Place() const
{
    // The box is a child of the window, so its position is mapped into the viewport before it
    // turns into whole twips.
    const QPoint inList = m_list1->viewport()->mapFrom(this, m_picture1->pos());
    return QPoint(
        static_cast<int>(std::lround(platform::pixelsToTwips(inList.x(), m_list1->logicalDpiX()))),
        static_cast<int>(std::lround(platform::pixelsToTwips(inList.y(), m_list1->logicalDpiY()))));
}

void Form2::movePicture1(QPoint twipsInList)
{
    const QPoint inList(platform::twipsToPixelsRounded(twipsInList.x(), m_list1->logicalDpiX()),
        platform::twipsToPixelsRounded(twipsInList.y(), m_list1->logicalDpiY()));
    // The reverse of picture1Place: twips in the viewport become pixels, then window coordinates.
    m_picture1->move(m_list1->viewport()->mapTo(this, inList));
}

void Form2::List1_MouseUp()
{
    const int row = m_list1->currentRow();
    if (row < 0)
        return;
    // A release picks the current row, which the last hover set.
    const QString character = m_list1->item(row)->text();
    if (frmDocument *doc = activeDocument())
        doc->AddToCharHistory(character);
    m_text1->setSelText(character);
    // The next character collected takes the list's face.
    m_text1->setSelFontName(m_listFace);
    // After a pick, Label2 shows the key code alone.
    m_label2->setText(keyCodeText(row));
}

void Form2::List1_GotFocus()
{
    // The box comes up with a hover, which shows what it is to hold; the focus alone would show
    // it empty over the first characters.
    m_label3->setFont(faceFont(m_listFace, kZoomPoints));
}

void Form2::List1_LostFocus()
{
    m_label3->setFont(faceFont(m_listFace, kZoomPoints));
    // Losing focus also hides the box, which would otherwise stay over the list.
    m_picture1->hide();
}

void Form2::Command1_Click()
{
    frmDocument *doc = activeDocument();
    if (!doc)
        return;
    // Selecting all of Text1 lets its whole contents, faces included, replace the document's
    // selection.
    m_text1->select(0, m_text1->textLength());
    doc->rtfText()->setSelRTF(m_text1->selRTF());
}

void Form2::Command2_Click()
{
    platform::FontSpec preset;
    preset.name = m_listFace;
    // A mixed size in Text1's selection presets 0; a chosen size of 0 or less leaves Text1's size
    // as it is.
    preset.size = m_text1->selFontSize().value_or(0);
    const std::optional<platform::FontSpec> chosen = m_dialogs.showFont(preset);
    if (!chosen)
        return;
    setList1FontName(chosen->name);
    m_text1->setSelFontName(chosen->name);
    if (chosen->size > 0)
        m_text1->setSelFontSize(chosen->size);
    // The fixed height is set again after the font change.
    setList1Height();
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list1->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Positions are passed on in twips, as List1_MouseMove expects.
            const QPointF at = mouse->position();
            List1_MouseMove(buttonMask(mouse->buttons()), shiftMask(mouse->modifiers()),
                platform::pixelsToTwips(at.x(), m_list1->logicalDpiX()),
                platform::pixelsToTwips(at.y(), m_list1->logicalDpiY()));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            List1_MouseUp();
        }
    } else if (watched == m_list1) {
        if (event->type() == QEvent::FocusIn)
            List1_GotFocus();
        else if (event->type() == QEvent::FocusOut)
            List1_LostFocus();
    }
    // The base filter passes every event on, so the list still handles its own mouse and focus
    // events.
    return QWidget::eventFilter(watched, event);
}

} // namespace pelapad::document
