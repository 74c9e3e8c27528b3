/*
 * Builds the font window from plain widgets and keeps them in step with one colour value that no
 * widget holds. Each edit of face, size or an effect, and each colour picked, runs refreshSample.
 * refreshSample reads the whole choice back through font() and paints the sample text and the
 * colour button's swatch with it. setFont fills the widgets from a FontSpec and font() reads them
 * back, so a spec set and read unchanged comes back equal as long as its size prints back to the
 * same number. The colour changes only through setFont or through a picker call that returns a
 * value.
 */
#include "platform/dialogs/fontdialog.h"

#include "platform/color/colorref.h"
#include "platform/richtext/fontfamilies.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelapad::platform {

namespace {

QString sizeText(double size)
{
    return QString::number(size, 'g', 4);
}

} // namespace

FontDialog::FontDialog(const FontRequest &request, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(request.title.isEmpty() ? QStringLiteral("Font") : request.title);
    m_face = new QComboBox(this);
    m_face->setObjectName(QStringLiteral("cboFace"));
    // Editable with NoInsert: the user may type a face that is not in the list, and font() reads
    // the typed text back without it ever being added to the items.
    m_face->setEditable(true);
    m_face->setInsertPolicy(QComboBox::NoInsert);
    // The list holds only installed families, but setFont may still put any other name in the edit
    // text.
    m_face->addItems(richtext::installedFamilies());
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("cboSize"));
    // Editable so that sizes outside the list, fractional ones included, can be typed; font()
    // turns whatever text is there into a number.
    m_size->setEditable(true);
    for (int size : { 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72 })
        m_size->addItem(QString::number(size));
    // Each check box repaints the sample when it is toggled, so the sample follows a click, a key
    // press and setFont alike.
    auto box = [this](const QString &caption, const QString &name) {
        auto *check = new QCheckBox(caption, this);
        check->setObjectName(name);
        connect(check, &QCheckBox::toggled, this, &FontDialog::refreshSample);
        return check;
    };
    m_bold = box(QStringLiteral("&Bold"), QStringLiteral("chkBold"));
    m_italic = box(QStringLiteral("&Italic"), QStringLiteral("chkItalic"));
    m_underline = box(QStringLiteral("&Underline"), QStringLiteral("chkUnderline"));
    m_strike = box(QStringLiteral("S&trikeout"), QStringLiteral("chkStrikeThru"));
    m_color = new QPushButton(QStringLiteral("&Colour..."), this);
    m_color->setObjectName(QStringLiteral("cmdColor"));
    m_sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    m_sample->setObjectName(QStringLiteral("lblSample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(60);
    m_sample->setFrameShape(QFrame::StyledPanel);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Font:"), m_face);
    form->addRow(QStringLiteral("&Size:"), m_size);
    auto *effects = new QGridLayout;
    effects->addWidget(m_bold, 0, 0);
    effects->addWidget(m_italic, 0, 1);
    effects->addWidget(m_underline, 1, 0);
    effects->addWidget(m_strike, 1, 1);
    effects->addWidget(m_color, 2, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(effects);
    layout->addWidget(m_sample);
    layout->addWidget(buttons);

    // The default picker opens Qt's colour dialog on the current colour. An invalid QColor means
    // it was cancelled and gives no value, so chooseColor keeps the old colour. setColorPicker
    // replaces this lambda.
    m_pickColor = [this](int initial) -> std::optional<int> {
        const QColor chosen = QColorDialog::getColor(ColorRef(initial).to<QColor>(), this);
        if (!chosen.isValid())
            return std::nullopt;
        // ColorRef turns the chosen QColor back into the same int form that setFont takes and
        // m_colorValue keeps.
        return ColorRef::of(chosen).value();
    };
    // Text changes of face or size, typed or set, repaint the sample too.
    connect(m_face, &QComboBox::currentTextChanged, this, &FontDialog::refreshSample);
    connect(m_size, &QComboBox::currentTextChanged, this, &FontDialog::refreshSample);
    connect(m_color, &QPushButton::clicked, this, &FontDialog::chooseColor);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Runs last, once every widget and connection exists, because the refreshSample it ends with
    // reads every widget.
    setFont(request.initial);
}

// Face text is trimmed but otherwise kept as typed. A size that does not parse, or is zero or
// negative, becomes 0: "abc", "" and "-3" all give 0, while " 18 " gives 18.
FontSpec FontDialog::font() const
{
    FontSpec spec;
    spec.name = m_face->currentText().trimmed();
    bool ok = false;
    const double size = m_size->currentText().trimmed().toDouble(&ok);
    spec.size = ok && size > 0 ? size : 0;
    spec.bold = m_bold->isChecked();
    spec.italic = m_italic->isChecked();
    spec.underline = m_underline->isChecked();
    spec.strikeThru = m_strike->isChecked();
    spec.color = m_colorValue;
    return spec;
}

void FontDialog::setFont(const FontSpec &spec)
{
    // A face that is not installed is still the face the text asks for.
    m_face->setEditText(spec.name);
    // Size 0 or less leaves the size box empty, which font() reads back as 0.
    m_size->setEditText(spec.size > 0 ? sizeText(spec.size) : QString());
    m_bold->setChecked(spec.bold);
    m_italic->setChecked(spec.italic);
    m_underline->setChecked(spec.underline);
    m_strike->setChecked(spec.strikeThru);
    m_colorValue = spec.color;
    // Called even when no widget changed, since the colour has no widget whose signal would
    // repaint the sample.
    refreshSample();
}

// Asks the picker starting from the current colour; when it gives nothing, colour and sample stay
// as they were.
void FontDialog::chooseColor()
{
    if (const auto chosen = m_pickColor(m_colorValue)) {
        m_colorValue = *chosen;
        refreshSample();
    }
}

// Works from font() rather than from the widgets, so the sample shows the same choice the dialog
// returns.
void FontDialog::refreshSample()
{
    const FontSpec spec = font();
    QFont sample = m_sample->font();
    // An empty face or a size of 0 leaves the label's own family or size in place.
    if (!spec.name.isEmpty())
        sample.setFamilies({ spec.name });
    if (spec.size > 0)
        sample.setPointSizeF(std::min(spec.size, 48.0));
    sample.setBold(spec.bold);
    sample.setItalic(spec.italic);
    sample.setUnderline(spec.underline);
    sample.setStrikeOut(spec.strikeThru);
    m_sample->setFont(sample);
    QPalette palette = m_sample->palette();
    // QLabel draws its text with the palette's WindowText role, so the sample takes the chosen
    // colour there.
    palette.setColor(QPalette::WindowText, ColorRef(spec.color).to<QColor>());
    m_sample->setPalette(palette);
    // A 14 by 14 swatch of the same colour becomes the colour button's icon.
    QPixmap swatch(14, 14);
    swatch.fill(ColorRef(spec.color).to<QColor>());
    m_color->setIcon(QIcon(swatch));
}

} // namespace pelapad::platform
