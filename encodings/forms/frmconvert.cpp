/*
 * Converts plain text between two side-by-side boxes: Text1 holds the Kandy side, and each convert
 * button empties its source box and writes the convertPlainText result into the other box. During
 * a long conversion a progress callback updates the bar and runs pending events, so the window
 * stays responsive and can even be closed mid-run. The static boxText and setBoxText helpers
 * translate between the CR LF breaks callers use and the LF breaks of the edit boxes. The New
 * Document buttons only tag and enable the host's timer5.
 */
#include "encodings/forms/frmconvert.h"

#include "encodings/core/plaintext.h"
#include "encodings/forms/conversionwindows.h"
#include "platform/dialogs/dialogs.h"
#include "platform/timer/formtimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelapad::encodings {
namespace {

// Milliseconds that must pass between progress-bar updates and event-loop passes in convert.
constexpr qint64 kEventInterval = 30;

template <typename W> W *named(W *widget, const char16_t *name)
{
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

// Each box gets its encoding's face at 12 points, with the vertical scroll bar always shown.
QPlainTextEdit *textBox(const QString &face, QWidget *parent, const char16_t *name)
{
    auto *box = named(new QPlainTextEdit(parent), name);
    QFont font(face);
    font.setPointSizeF(12);
    box->setFont(font);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

} // namespace

frmConvert::frmConvert(ConversionWindows &windows, QWidget *parent)
    : QWidget(parent)
    , m_windows(windows)
{
    setObjectName(QStringLiteral("frmConvert"));
    setWindowTitle(QStringLiteral("Convert Fonts (Plain Text)"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_frame1 = named(new QGroupBox(QStringLiteral("Kandy Text Box"), this), u"Frame1");
    m_frame2 = named(new QGroupBox(QStringLiteral("Apple Text Box"), this), u"Frame2");
    m_label1 = named(new QLabel(QStringLiteral("Kandy Text Box"), m_frame1), u"Label1");
    m_label2 = named(new QLabel(QStringLiteral("Apple Text Box"), m_frame2), u"Label2");
    m_text1 = textBox(QStringLiteral("dUderuVud"), m_frame1, u"Text1");
    m_text2 = textBox(QStringLiteral("MenduvakApple"), m_frame2, u"Text2");
    m_command1 = named(
        new QPushButton(QStringLiteral("Convert Kandy To Apple >>"), m_frame1), u"Command1");
    m_command4 = named(new QPushButton(QStringLiteral("New Document"), m_frame1), u"Command4");
    m_command2 = named(
        new QPushButton(QStringLiteral("<< Convert Apple To Kandy"), m_frame2), u"Command2");
    m_command5 = named(new QPushButton(QStringLiteral("New Document"), m_frame2), u"Command5");
    m_bar1 = named(new QProgressBar(this), u"bar1");
    m_bar1->setRange(0, 100);
    m_bar1->setValue(0);
    m_status = named(new QLabel(this), u"lblStatus");

    // Each side puts the label on row 0 and the box on row 1, both across two columns, then the
    // convert and New Document buttons side by side on row 2.
    const auto side
        = [](QGroupBox *frame, QLabel *label, QPlainTextEdit *box, QPushButton *a, QPushButton *b) {
              auto *grid = new QGridLayout(frame);
              grid->addWidget(label, 0, 0, 1, 2);
              grid->addWidget(box, 1, 0, 1, 2);
              grid->addWidget(a, 2, 0);
              grid->addWidget(b, 2, 1);
          };
    side(m_frame1, m_label1, m_text1, m_command1, m_command4);
    side(m_frame2, m_label2, m_text2, m_command2, m_command5);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_frame1);
    boxes->addWidget(m_frame2);
    auto *layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the two boxes all extra height; the bar and the status line keep
    // their natural size.
    layout->addLayout(boxes, 1);
    layout->addWidget(m_bar1);
    layout->addWidget(m_status);
    resize(760, 420);

    connect(m_command1, &QPushButton::clicked, this, &frmConvert::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &frmConvert::Command2_Click);
    connect(m_command4, &QPushButton::clicked, this, &frmConvert::Command4_Click);
    connect(m_command5, &QPushButton::clicked, this, &frmConvert::Command5_Click);
}

QString frmConvert::boxText(const QPlainTextEdit *box)
{
    QString text = box->toPlainText();
    // Example: "a\nb" becomes "a\r\nb".
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void frmConvert::setBoxText(QPlainTextEdit *box, const QString &text)
{
    QString plain = text;
    // CR LF must be replaced first; replacing a lone CR first would turn each CR LF into two LFs
    // and double every line break. Example: "a\r\nb\rc" becomes "a\nb\nc".
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    box->setPlainText(plain);
}

QString frmConvert::boxFace(const QPlainTextEdit *box)
{
    return box->font().family();
}

QString frmConvert::statusText() const
{
    return m_status->text();
}

void frmConvert::Command1_Click()
{
    convert(true);
}

void frmConvert::Command2_Click()
{
    convert(false);
}

void frmConvert::convert(bool kandyToApple)
{
    QPlainTextEdit *source = kandyToApple ? m_text1 : m_text2;
    QPlainTextEdit *target = kandyToApple ? m_text2 : m_text1;
    // m_converting blocks a second conversion started by a click handled during processEvents. An
    // empty source box does nothing.
    if (m_converting || source->toPlainText().isEmpty())
        return;
    m_converting = true;
    QPointer<frmConvert> self(this);
    // The override cursor is restored right after convertPlainText, before any return, so each set
    // is matched by one restore.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const std::u16string text = source->toPlainText().toStdU16String();
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    // Example: done 250 of total 1000 sets the bar to 25; a total of 0 sets it to 100.
    const ProgressFn progress = [&](std::size_t done, std::size_t total) {
        if (sinceEvents.elapsed() >= kEventInterval) {
            m_bar1->setValue(total ? int(double(done) / double(total) * 100.0) : 100);
            QCoreApplication::processEvents();
            sinceEvents.start();
        }
        // The window closed meanwhile: nothing is left to show the result in.
        return !self.isNull();
    };
    const PlainTextResult result = convertPlainText(
        kandyToApple ? Direction::KandyToApple : Direction::AppleToKandy, text, progress);
    QGuiApplication::restoreOverrideCursor();
    // If the window was deleted, none of its members may be touched; on a cancel the boxes stay as
    // they were.
    if (!self || result.cancelled)
        return;
    m_converting = false;
    // The source box is emptied and the result goes into the other box with its line breaks turned
    // into LF.
    source->clear();
    setBoxText(target, QString::fromStdU16String(result.text));
    m_bar1->setValue(100);
    // Empty when every character was converted; with 3 kept it reads "3 character(s) had no
    // code…".
    m_status->setText(result.kept == 0
            ? QString()
            : QStringLiteral(
                "%1 character(s) had no code in the source fonts and were left as they were.")
                  .arg(result.kept));
    m_windows.dialogs(this).msgBox(convertedTextMessage(), platform::MsgButtons::OKOnly,
        platform::MsgIcon::Information, programTitle());
}

void frmConvert::Command4_Click()
{
    // Tag "1" marks the Kandy box and "0" the other box for the host's timer handler; without a
    // timer5 the click does nothing.
    if (platform::FormTimer *timer = m_windows.host().timer5) {
        timer->setTag(QStringLiteral("1"));
        timer->setEnabled(true);
    }
}

void frmConvert::Command5_Click()
{
    if (platform::FormTimer *timer = m_windows.host().timer5) {
        timer->setTag(QStringLiteral("0"));
        timer->setEnabled(true);
    }
}

} // namespace pelapad::encodings
