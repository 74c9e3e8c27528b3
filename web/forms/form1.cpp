/*
 * The e-mail composer window. A single shared instance is built on first use and filled once from
 * the mail settings and the contact file; after that, its buttons drive everything. The web method
 * checks every field and both addresses, then looks up the relay action in the settings and saves
 * the sender's address and name. It then writes a form page to Temp/temp_email.htm and opens it
 * with the desktop's program. The picture method draws the Sinhala message into an image, converts
 * it to JPEG through the print converter, and starts the mail program with it. Contact edits
 * rewrite mail_list.list, and a focus or click in either message box folds the address panel away.
 */
#include "web/forms/form1.h"

#include "platform/program/program.h"
#include "platform/program/wholefile.h"
#include "platform/settings/settings.h"
#include "print/core/pictureconverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelapad::web {

namespace {

// Shared by the typing limit in LimitedTextEdit and the length check of Validate Fields.
constexpr int kMessageLimit = 500;
const QString kCrLf = QStringLiteral("\r\n");

QString title()
{
    return QString::fromUtf16(platform::kProgramTitle);
}

QFont faceFont(const QString &family, int points)
{
    return QFont(family, points);
}

// A multi-line box that takes no more than 500 typed characters; text set by the program may be
// longer (the document window can hand over more).
class LimitedTextEdit : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Only key text that starts with a printable character counts as an insertion. Keys with empty
    // or non-printable text, such as Backspace, arrows and Enter, always reach the base class.
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString typed = event->text();
        const bool inserts = !typed.isEmpty() && typed[0].isPrint();
        if (inserts && room() < typed.size())
            return;
        QPlainTextEdit::keyPressEvent(event);
    }
    // Takes only the plain text of a paste and cuts it to the room left. With room 10, a
    // 30-character paste inserts its first 10. Negative room, from program-set text past 500, is
    // clamped to 0, so nothing is inserted.
    void insertFromMimeData(const QMimeData *source) override
    {
        const QString text = source->text().left(std::max<qsizetype>(0, room()));
        if (!text.isEmpty())
            textCursor().insertText(text);
    }

private:
    // The selection counts as free because typing or pasting replaces it. With 498 characters and
    // 2 selected, the room is 500 - 498 + 2 = 4.
    qsizetype room() const
    {
        return kMessageLimit - toPlainText().size() + textCursor().selectedText().size();
    }
};

// The QPointer goes null once the form deletes itself on close, so shared() then builds a fresh
// form.
QPointer<Form1> &sharedForm()
{
    static QPointer<Form1> form;
    return form;
}

} // namespace

QString Form1::pagePath()
{
    return platform::dataFile(u"Temp/temp_email.htm");
}

QString Form1::contactsPath()
{
    return platform::dataFile(u"mail_list.list");
}

// The services only matter on the call that creates the form; later calls get the existing window
// unchanged. Form_Load runs once per window life.
Form1 *Form1::shared(Services services)
{
    if (!sharedForm()) {
        sharedForm() = new Form1(std::move(services));
        sharedForm()->setAttribute(Qt::WA_DeleteOnClose);
        sharedForm()->Form_Load();
    }
    return sharedForm();
}

// The English box and the address panel with its list and buttons start hidden. Both message boxes
// send their events through eventFilter so they can fold the panel away.
Form1::Form1(Services services, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pelapad Web Component 1.0"));
    setFont(faceFont(QStringLiteral("Tahoma"), 9));

    auto named = [this](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *label3 = new QLabel(QStringLiteral("Pelapad Web Component 1.0"), this);
    named(label3, "Label3");
    QFont banner = label3->font();
    banner.setBold(true);
    banner.setPointSize(12);
    label3->setFont(banner);

    m_text1 = new QLineEdit(this);
    m_text2 = new QLineEdit(QStringLiteral("N/A"), this);
    m_text3 = new QLineEdit(this);
    m_text3->setToolTip(QStringLiteral("Recipient(s) email address(es) separated by commas."));
    m_text4 = new QLineEdit(QStringLiteral("N/A"), this);
    named(m_text1, "Text1");
    named(m_text2, "Text2");
    named(m_text3, "Text3");
    named(m_text4, "Text4");

    m_text5 = new LimitedTextEdit(this);
    named(m_text5, "Text5");
    // The picture attachment draws with this same face and size, so the image matches what was
    // typed.
    m_text5->setFont(faceFont(QStringLiteral("dUderuVud"), 12));
    m_text7 = new LimitedTextEdit(this);
    named(m_text7, "Text7");
    m_text7->setFont(faceFont(QStringLiteral("Tahoma"), 12));
    m_text7->hide();
    m_text5->installEventFilter(this);
    m_text7->installEventFilter(this);

    m_option2 = new QRadioButton(QStringLiteral("Type Sinhala"), this);
    m_option1 = new QRadioButton(QStringLiteral("Type English"), this);
    named(m_option2, "Option2");
    named(m_option1, "Option1");
    // Sinhala typing is the starting mode, matching the Sinhala box shown and the English box
    // hidden.
    m_option2->setChecked(true);

    m_command1 = new QPushButton(QStringLiteral("&Send Using Web Method"), this);
    m_command3 = new QPushButton(QStringLiteral("Send As Picture Attachment"), this);
    m_command4 = new QPushButton(QStringLiteral("&Validate Fields"), this);
    m_command2 = new QPushButton(QStringLiteral("Clear"), this);
    m_command5 = new QPushButton(QStringLiteral("@"), this);
    m_command5->setToolTip(QStringLiteral("Address List"));
    named(m_command1, "Command1");
    named(m_command2, "Command2");
    named(m_command3, "Command3");
    named(m_command4, "Command4");
    named(m_command5, "Command5");

    m_picture2 = new QFrame(this);
    named(m_picture2, "Picture2");
    m_picture2->setFrameShape(QFrame::StyledPanel);
    auto *label9 = new QLabel(QStringLiteral("Address List"), m_picture2);
    named(label9, "Label9");
    m_list1 = new QListWidget(m_picture2);
    named(m_list1, "List1");
    m_list1->setToolTip(QStringLiteral("Doubleclick to insert."));
    m_command6 = new QPushButton(QStringLiteral("Add New Contact."), m_picture2);
    m_command7 = new QPushButton(QStringLiteral("Remove Selected Contact."), m_picture2);
    named(m_command6, "Command6");
    named(m_command7, "Command7");
    auto *panel = new QVBoxLayout(m_picture2);
    panel->addWidget(label9);
    panel->addWidget(m_list1);
    panel->addWidget(m_command6);
    panel->addWidget(m_command7);
    // These four are always shown and hidden together by Command5_Click, which keeps them in step.
    for (QWidget *w :
        std::initializer_list<QWidget *> { m_picture2, m_list1, m_command6, m_command7 })
        w->hide();

    auto *label4 = new QLabel(
        QStringLiteral("Please Note : Pelapad 1.0 Font Indipendent Sinhala Email System only "
                       "supports the Font type Kandy at this time !"),
        this);
    named(label4, "Label4");
    label4->setWordWrap(true);
    m_label1 = new QLabel(QStringLiteral("Status : Click Compose to send a new message !"), this);
    named(m_label1, "Label1");

    auto *fields = new QGridLayout;
    // Each caption is paired with its box in row order, and labelNames follows the same order. "To
    // :" is row 2, where the @ button goes in column 2.
    const std::pair<const char *, QWidget *> rows[] = { { "From :", m_text1 },
        { "Your Name :", m_text2 }, { "To :", m_text3 }, { "Recipent Name :", m_text4 } };
    const char *labelNames[] = { "Label2", "Label5", "Label6", "Label7" };
    int row = 0;
    for (const auto &[caption, box] : rows) {
        auto *label = new QLabel(QString::fromLatin1(caption), this);
        named(label, labelNames[row]);
        fields->addWidget(label, row, 0);
        fields->addWidget(box, row, 1);
        ++row;
    }
    fields->addWidget(m_command5, 2, 2);
    auto *label8 = new QLabel(
        QStringLiteral("Message : (500 Characters Maximum. This System is Font Indipendent.)"),
        this);
    named(label8, "Label8");

    auto *options = new QHBoxLayout;
    options->addWidget(m_option2);
    options->addWidget(m_option1);
    options->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : { m_command1, m_command3, m_command4, m_command2 })
        buttons->addWidget(b);

    auto *left = new QVBoxLayout;
    left->addWidget(label3);
    left->addLayout(fields);
    left->addWidget(label8);
    left->addLayout(options);
    left->addWidget(m_text5, 1);
    left->addWidget(m_text7, 1);
    left->addLayout(buttons);
    left->addWidget(label4);
    left->addWidget(m_label1);
    auto *all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addWidget(m_picture2);
    resize(640, 520);

    connect(m_command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(m_command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    // When the panel was just closed, the list is hidden and focus returns to the To box; when the
    // panel was opened, Command5_Click has already focused the list.
    connect(m_command5, &QPushButton::clicked, this, [this] {
        Command5_Click();
        if (m_list1->isHidden()) // the button's mouse-up
            m_text3->setFocus();
    });
    connect(m_command6, &QPushButton::clicked, this, &Form1::Command6_Click);
    connect(m_command7, &QPushButton::clicked, this, &Form1::Command7_Click);
    connect(m_option1, &QRadioButton::clicked, this, &Form1::Option1_Click);
    connect(m_option2, &QRadioButton::clicked, this, &Form1::Option2_Click);
    // The row is passed instead of the item so List1_DblClick can check its range.
    connect(m_list1, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem *item) { List1_DblClick(m_list1->row(item)); });
}

void Form1::Form_Load()
{
    m_text1->setText(platform::readSetting(platform::keys::MailEmail));
    m_text2->setText(platform::readSetting(platform::keys::MailName));
    m_list1->clear();
    // The saved sender address and name are shown above; they change in the settings only after a
    // web-method send passes all checks.
    const std::optional<QStringList> contacts = loadContactList(contactsPath());
    // A list that could not be read is never written over with an empty one.
    m_contactsLoaded = contacts.has_value();
    if (contacts)
        m_list1->addItems(*contacts);
}

// An OK-only box with the program title, parented to this form.
void Form1::message(const QString &text)
{
    platform::MessageRequest request;
    request.prompt = text;
    request.title = title();
    platform::WindowDialogs(*m_services.dialogs, this).msgBox(request);
}

// An empty problem text means the address is accepted. Otherwise that text is shown in a
// right-to-left box and false is returned.
bool Form1::CheckEmailAddress(const QString &address)
{
    const QString problem = emailAddressProblem(address);
    if (problem.isEmpty())
        return true;
    platform::MessageRequest request;
    request.prompt = problem;
    request.title = title();
    request.rightToLeft = true;
    platform::WindowDialogs(*m_services.dialogs, this).msgBox(request);
    return false;
}

// Checks run in order: the four fields, the Sinhala message, the sender's address, the recipient's
// address, and the relay. Each failure stops with one message box. The English box's text goes
// into the page even while that box is hidden.
void Form1::Command1_Click()
{
    for (const QLineEdit *box : { m_text1, m_text2, m_text3, m_text4 }) {
        if (box->text().isEmpty()) {
            message(QStringLiteral("You Need To Fill All The Fields !"));
            return;
        }
    }
    if (m_text5->toPlainText().isEmpty()) {
        message(QStringLiteral("You Need To Fill All The Fields !"));
        return;
    }
    if (!CheckEmailAddress(m_text1->text()) || !CheckEmailAddress(m_text3->text()))
        return;
    // No value here means the MailRelay setting gives no usable action; the message then names the
    // settings file to edit.
    const std::optional<QString> action
        = relayAction(platform::readSetting(platform::keys::MailRelay));
    if (!action) {
        message(QStringLiteral("The Web Method Needs A Mail Relay !") + kCrLf + kCrLf
            + QStringLiteral(
                "Set the https address of your form-mail relay as Relay in the [sMail] section of ")
            + platform::settingsFilePath(
                platform::settingsAppName(platform::SettingsApp::Executable)));
        return;
    }
    platform::writeSetting(platform::keys::MailEmail, m_text1->text());
    platform::writeSetting(platform::keys::MailName, m_text2->text());
    MailFields fields;
    fields.from = m_text1->text();
    fields.fromName = m_text2->text();
    fields.to = m_text3->text();
    fields.toName = m_text4->text();
    fields.sinhala = m_text5->toPlainText();
    fields.english = m_text7->toPlainText();
    const QString path = pagePath();
    // The Temp folder may not exist yet, so it is created before the write.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray page = webFormMailPage(fields, *action);
    if (QString error; !platform::writeWholeFile(path, page, &error)) {
        message(path + QStringLiteral(" Could Not Be Saved !") + kCrLf + error);
        return;
    }
    // A missing opener is handled like a failed open.
    if (!m_services.opener || !m_services.opener->openFile(path))
        message(platform::noBrowserMessage(path));
}

// Only the Sinhala box is cleared; the English box keeps its text.
void Form1::Command2_Click()
{
    m_text5->clear();
    m_text5->setFocus();
}

// Only the Sinhala box is drawn. The text is measured without wrapping inside a 100000-pixel
// square, so only its own line breaks split it.
void Form1::Command3_Click()
{
    if (m_text5->toPlainText().isEmpty()) {
        message(QStringLiteral("You Need To Fill All The Fields !"));
        return;
    }
    // The message drawn black on white in its own face, 20 twips in, with 120 twips of margin.
    const QString text = m_text5->toPlainText();
    const QFont font = faceFont(QStringLiteral("dUderuVud"), 12);
    const QFontMetrics metrics(font);
    const QRect bounds
        = metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
    const int margin = 8; // 120 twips at 96 dpi
    // The image is the text's bounds plus the margin, with the text placed 1 pixel in. Bounds of
    // 300 by 40 give a 308 by 48 picture.
    QImage picture(bounds.width() + margin, bounds.height() + margin, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(
            QRect(1, 1, bounds.width(), bounds.height()), Qt::AlignLeft | Qt::AlignTop, text);
    }
    const QString bitmap = print::converterBitmapPath();
    QDir().mkpath(QFileInfo(bitmap).absolutePath());
    // If the bitmap cannot be saved, no conversion is tried. The bitmap is removed in both cases,
    // and the JPEG is made at quality 50.
    const bool converted = picture.save(bitmap, "BMP") && print::convertBitmapToJpeg(50);
    QFile::remove(bitmap);
    if (!converted) {
        message(print::converterJpegPath() + QStringLiteral(" Could Not Be Saved !"));
        return;
    }
    // Any result other than Started is explained with the attachment list the sender reports.
    MailSender sender(*m_services.processes, m_services.findExecutable);
    const MailSender::Result result = sender.SendToDefaultEmail(
        QFileInfo(print::converterJpegPath()).absolutePath(), QStringLiteral("Sinhala.jpg"));
    if (result != MailSender::Result::Started)
        message(mailFailureMessage(result, sender.attachments()));
}

// Each failing address moves focus to its box. Both message boxes are measured because text set by
// the program can pass the 500 typed characters; empty fields are not checked here.
void Form1::Command4_Click()
{
    if (!CheckEmailAddress(m_text1->text())) {
        m_text1->setFocus();
        return;
    }
    if (!CheckEmailAddress(m_text3->text())) {
        m_text3->setFocus();
        return;
    }
    if (m_text5->toPlainText().size() > kMessageLimit
        || m_text7->toPlainText().size() > kMessageLimit) {
        message(QStringLiteral("Your message will have to be trimmed.") + kCrLf
            + QStringLiteral("It contains more than 500 characters !"));
        return;
    }
    message(QStringLiteral("There Seems To Be No Error With Your Form Fields !"));
}

// Each widget flips from its own hidden state. Focus goes to the list only when the panel has just
// been shown.
void Form1::Command5_Click()
{
    for (QWidget *w :
        std::initializer_list<QWidget *> { m_list1, m_command6, m_command7, m_picture2 })
        w->setVisible(w->isHidden());
    if (m_picture2->isVisible())
        m_list1->setFocus();
}

// Rewrites the whole file from the list's current rows, in display order. A failed write is
// reported, and the list stays as edited in the window.
void Form1::saveContacts()
{
    if (!m_contactsLoaded)
        return;
    QStringList contacts;
    for (int i = 0; i < m_list1->count(); ++i)
        contacts << m_list1->item(i)->text();
    QString error;
    if (!saveContactList(contactsPath(), contacts, &error))
        message(contactsPath() + QStringLiteral(" Could Not Be Saved !") + kCrLf + error);
}

// A cancelled box gives empty text. Only an answer containing '@' is added, duplicates included,
// and the file is rewritten even when nothing was added.
void Form1::Command6_Click()
{
    platform::InputRequest request;
    request.prompt = QStringLiteral("Enter Email Address Here :");
    request.title = title();
    const QString answer
        = platform::WindowDialogs(*m_services.dialogs, this).inputBox(request).value_or(QString());
    if (answer.contains(u'@'))
        m_list1->addItem(answer);
    saveContacts();
}

// Asks first, then removes only when the current item is also selected. takeItem hands the item
// over, so it is deleted here.
void Form1::Command7_Click()
{
    platform::MessageRequest request;
    request.prompt = QStringLiteral("Are you sure you want to remove this contact ?");
    request.buttons = platform::MsgButtons::YesNo;
    request.title = title();
    request.rightToLeft = true;
    if (platform::WindowDialogs(*m_services.dialogs, this).msgBox(request)
        != platform::MsgAnswer::Yes)
        return;
    const int row = m_list1->currentRow();
    if (row >= 0 && m_list1->currentItem() && m_list1->currentItem()->isSelected())
        delete m_list1->takeItem(row);
    saveContacts();
}

// No comma is added when the last two characters already hold ',' or ';'. "a@b, " becomes "a@b,
// c@d"; "a@b" becomes "a@b,c@d"; an empty box becomes "c@d".
void Form1::List1_DblClick(int row)
{
    if (row < 0 || row >= m_list1->count())
        return;
    const QString address = m_list1->item(row)->text();
    QString to = m_text3->text();
    if (to.right(2).contains(u',') || to.right(2).contains(u';'))
        to += address;
    else if (!to.isEmpty())
        to += u',' + address;
    else
        to = address;
    m_text3->setText(to);
    // Selects backwards from the end over the new address and one separator, capped at the whole
    // text. For "c@d" alone the length is min(4, 3) = 3.
    const int length = static_cast<int>(std::min<qsizetype>(address.size() + 1, to.size()));
    m_text3->setSelection(static_cast<int>(to.size()), -length);
}

// The hidden box keeps its text, and switching back shows it again.
void Form1::Option1_Click()
{
    m_text5->hide();
    m_text7->show();
    m_text7->setFocus();
}

void Form1::Option2_Click()
{
    m_text5->show();
    m_text7->hide();
    m_text5->setFocus();
}

// The list's visibility stands for the whole panel, which is toggled closed through
// Command5_Click.
void Form1::hidePanelIfShown()
{
    if (m_list1->isVisible())
        Command5_Click();
}

// Only the two message boxes are watched. The base result is returned, so the event still reaches
// the box.
bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_text5 || watched == m_text7)
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        hidePanelIfShown();
    return QWidget::eventFilter(watched, event);
}

} // namespace pelapad::web
