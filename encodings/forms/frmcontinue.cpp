/*
 * Collects a conversion choice and the text the caller put in m_text1, then drives the other
 * conversion windows from ConversionWindows to do the work. Choices 0 and 1 fill a box of the
 * plain-text window and press its convert button; choice 1 first passes the text through fontText
 * twice. Choices 2 to 5 hand the active document's text to the SLS window and start one of four
 * runs. The form takes the host's main lock when it is built. It gives the lock back at most once,
 * through releaseMainLock, on Continue, Cancel, any close or destruction.
 */
#include "encodings/forms/frmcontinue.h"

#include "document/forms/frmdocument.h"
#include "encodings/core/fonttext.h"
#include "encodings/forms/conversionwindows.h"
#include "encodings/forms/frmconsole.h"
#include "encodings/forms/frmconvert.h"
#include "encodings/forms/frmsls.h"
#include "platform/richtext/richtextbox.h"
#include "platform/text/qtcodec.h"
#include "platform/windows/ownership.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelapad::encodings {
namespace {

// Sets the Qt object name and returns the same widget, so a child can be created, named and stored
// in one expression.
template <typename W> W *named(W *widget, const char16_t *name)
{
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

// The compound glyphs of a Wijesekara-family text, through the face's table; every code
// outside the code page stays as it is.
QString fontText(bool compose, const QString &face, const QString &text)
{
    QString out;
    QString run;
    // Each run of encodable characters goes through convertFontText as bytes, with the face name
    // also passed as bytes, and the result is decoded back; an empty run is skipped, and the run
    // is cleared so the next one starts fresh.
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        const QByteArray bytes = text::encodeText(run);
        out += text::decodeBytes(
            QByteArray::fromStdString(convertFontText(compose, text::encodeText(face).toStdString(),
                std::string_view(bytes.constData(), std::size_t(bytes.size())))));
        run.clear();
    };
    for (QChar c : text) {
        bool lossless = true;
        // Each character is test-encoded on its own, and only the lossless flag is used; the
        // replaced output is thrown away. Example: for "ab", X, "c", where X cannot be encoded,
        // the result is converted("ab") + X + converted("c").
        text::encodeText(QStringView(&c, 1), '?', &lossless);
        if (lossless) {
            run += c;
        } else {
            flush();
            out += c;
        }
    }
    // The last run has no unencodable character after it to trigger a flush, so it is flushed
    // here.
    flush();
    return out;
}

} // namespace

frmContinue::frmContinue(ConversionWindows &windows, QWidget *parent)
    : QWidget(parent)
    , m_windows(windows)
{
    setObjectName(QStringLiteral("frmContinue"));
    setWindowTitle(QStringLiteral("Convert Fonts"));
    // Closing deletes the form, which is why Command1_Click watches itself with a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);

    m_frame1 = named(new QGroupBox(QStringLiteral("Convert"), this), u"Frame1");
    m_combo1 = named(new QComboBox(m_frame1), u"Combo1");
    // The item order is the index that Combo1_Click and Command1_Click branch on: 0 and 1 use the
    // plain-text window, and 2 to 5 map in order onto the SLS runs.
    m_combo1->addItems({ QStringLiteral("Convert Kandy to Apple"),
        QStringLiteral("Convert Apple to Kandy"), QStringLiteral("Convert Dumlor to Kandy"),
        QStringLiteral("Convert Kandy to Dumlor"), QStringLiteral("Convert SinhalaSLS to Kandy"),
        QStringLiteral("Convert Kandy to SinhalaSLS") });
    (new QVBoxLayout(m_frame1))->addWidget(m_combo1);

    m_frame2 = named(new QGroupBox(QStringLiteral("Font"), this), u"Frame2");
    m_option1
        = named(new QRadioButton(QStringLiteral("DL-Manel Compatible"), m_frame2), u"Option1");
    m_option2
        = named(new QRadioButton(QStringLiteral("MenduvakApple Compatible"), m_frame2), u"Option2");
    m_option1->setChecked(true);
    auto *fonts = new QVBoxLayout(m_frame2);
    fonts->addWidget(m_option1);
    fonts->addWidget(m_option2);

    m_frame3 = named(new QGroupBox(QStringLiteral("After Converting"), this), u"Frame3");
    m_check1 = named(new QCheckBox(QStringLiteral("Open Document"), m_frame3), u"Check1");
    m_check2 = named(new QCheckBox(QStringLiteral("Open in Console"), m_frame3), u"Check2");
    m_check2->setChecked(true);
    auto *after = new QVBoxLayout(m_frame3);
    after->addWidget(m_check1);
    after->addWidget(m_check2);

    m_command1 = named(new QPushButton(QStringLiteral("&Continue"), this), u"Command1");
    m_command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), u"Command2");
    m_command1->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_command1);
    buttons->addWidget(m_command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame1);
    layout->addWidget(m_frame2);
    layout->addWidget(m_frame3);
    layout->addLayout(buttons);

    connect(m_combo1, &QComboBox::currentIndexChanged, this, &frmContinue::Combo1_Click);
    connect(m_command1, &QPushButton::clicked, this, &frmContinue::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &frmContinue::Command2_Click);

    // Form_Load
    if (m_windows.host().mainLock) {
        // The lock is taken only when the host supplies the callback, and m_holdsLock records it
        // so that releaseMainLock calls back with true just once.
        m_windows.host().mainLock(this, false);
        m_holdsLock = true;
    }
    // The combo already sits at index 0 after addItems, so setCurrentIndex emits no change signal;
    // Combo1_Click is called directly to set the first enabled states.
    m_combo1->setCurrentIndex(0);
    Combo1_Click();
}

frmContinue::~frmContinue()
{
    // Does nothing if closeEvent or a button has already given the lock back.
    releaseMainLock();
}

void frmContinue::Combo1_Click()
{
    const int index = m_combo1->currentIndex();
    // The font choice matters only for choice 1, the one branch of Command1_Click that reads the
    // radio buttons. Open in Console is honoured only by choice 0, and Open Document only by 0 and
    // 1, so for 2 to 5 both boxes are disabled.
    m_option1->setEnabled(index == 1);
    m_option2->setEnabled(index == 1);
    m_check2->setEnabled(index == 0);
    m_check1->setEnabled(index == 0 || index == 1);
}

void frmContinue::Command1_Click()
{
    // Other windows are opened and events run below, and this form may be closed and deleted
    // meanwhile; self turns null when that happens.
    QPointer<frmContinue> self(this);
    const int index = m_combo1->currentIndex();
    if (index == 1) {
        frmConvert *convert = m_windows.convertForm();
        // The window that shows the result takes the keys.
        platform::openWindow(convert, m_windows.host().frame);
        const QString family
            = m_option1->isChecked() ? QStringLiteral("DL_Manel") : QStringLiteral("MenduvakApple");
        // The first pass uses the face picked under Font with compose false, and the second uses
        // the MenduvakApple table with compose true; the result also replaces m_text1.
        QString text = fontText(false, family, m_text1);
        text = fontText(true, QStringLiteral("MenduvakApple"), text);
        m_text1 = text;
        // Text2 is the source box of Command2_Click, so the prepared text is converted into the
        // Kandy box.
        frmConvert::setBoxText(convert->Text2(), text);
        QPointer<frmConvert> guard(convert);
        convert->Command2_Click();
        // Pending events run before the follow-up steps; if this form was deleted meanwhile, none
        // of its members may be touched.
        QCoreApplication::processEvents();
        if (!self)
            return;
        // guard is null when the convert window was closed during the conversion; Command4_Click
        // hands the Kandy box over as a new document.
        if (guard && m_check1->isChecked())
            guard->Command4_Click();
    } else if (index == 0) {
        frmConvert *convert = m_windows.convertForm();
        platform::openWindow(convert, m_windows.host().frame);
        frmConvert::setBoxText(convert->Text1(), m_text1);
        QPointer<frmConvert> guard(convert);
        convert->Command1_Click();
        QCoreApplication::processEvents();
        if (!self)
            return;
        if (guard && m_check2->isChecked()) {
            // The console gets the result box's text with CR LF breaks. The convert window is
            // closed afterwards, unless the Open Document step below still needs it.
            platform::openWindow(
                m_windows.consoleForm(frmConvert::boxText(guard->Text2())), m_windows.host().frame);
            if (!m_check1->isChecked())
                guard->close();
        }
        // Command5_Click hands the box that received the result over as a new document.
        if (guard && m_check1->isChecked())
            guard->Command5_Click();
    } else if (index >= 2 && index <= 5) {
        // Example: index 4, "Convert SinhalaSLS to Kandy", picks kRuns[2], SlsRun::SlsToKandy.
        static constexpr SlsRun kRuns[] = { SlsRun::DumlorToKandy, SlsRun::KandyToDumlor,
            SlsRun::SlsToKandy, SlsRun::KandyToSls };
        frmSLS *sls = m_windows.slsForm();
        platform::openWindow(sls, m_windows.host().frame);
        QString text;
        // With no active-document callback, or no active document, the SLS window starts on empty
        // text.
        if (document::frmDocument *doc
            = m_windows.host().activeDocument ? m_windows.host().activeDocument() : nullptr)
            text = doc->rtfText()->text();
        sls->setText2(text);
        sls->start(kRuns[index - 2]);
    }
    // Any branch can end with this form already deleted.
    if (!self)
        return;
    releaseMainLock();
    close();
}

void frmContinue::Command2_Click()
{
    releaseMainLock();
    close();
}

void frmContinue::closeEvent(QCloseEvent *event)
{
    releaseMainLock();
    event->accept();
}

void frmContinue::releaseMainLock()
{
    // The flag is cleared before the callback, so a re-entrant close or the destructor cannot
    // release the lock a second time.
    if (m_holdsLock && m_windows.host().mainLock) {
        m_holdsLock = false;
        m_windows.host().mainLock(this, true);
    }
}

} // namespace pelapad::encodings
