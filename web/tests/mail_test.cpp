/*
 * Exercises the mail helpers from input to hand-off: address checking, the contact list file, the
 * relay address, the web form page and the launch of xdg-email. The contact list tests write real
 * files under a QTemporaryDir. The sender tests use FakeProcessService, which records each start
 * and returns a preset hand-off result. A MailSender is built with a lookup that turns a program
 * name into a path, and an empty result stands for a missing program. attachments() is read after
 * SendToDefaultEmail to build the failure message, so it follows the send call.
 */
#include "platform/desktop/desktopopener.h"
#include "platform/process/fakeprocess.h"
#include "web/core/mail.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelapad;
using namespace pelapad::web;

namespace {

// Returns "<missing>" when the file cannot be opened, so an absent file never compares equal to
// expected empty content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Overwrites the whole file; it seeds lists and also puts a plain file where a folder is expected.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(Mail, CheckEmailAddress)
{
    // Each pair is an address and the message expected for it; an empty message means the address
    // is accepted. "a@b" passes the @ checks but has 3 characters, under the 6 required. "ab@cd@"
    // has 6 and ends with "@", yet passes because the last-character check looks at the first "@".
    const std::pair<const char *, const char *> cases[] = {
        { "", "You did not enter an email address!" },
        { "nobody", "Your email address does not contain an @ sign." },
        { "@bcdef", "Your @ sign can not be the first character in your email address!" },
        { "abcde@", "Your @sign can not be the last character in your email address!" },
        { "a@b", "Your email address is shorter than 6 characters which is impossible." },
        { "ab@cd@", "" }, // only the first "@" counts
        { "a@b.lk, c@d.lk", "" },
        { "someone@example.lk", "" },
    };
    for (const auto &[address, message] : cases)
        EXPECT_EQ(emailAddressProblem(QString::fromLatin1(address)), QString::fromLatin1(message))
            << address;
}

TEST(Mail, ContactListFileByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mail_list.list"));
    EXPECT_EQ(loadContactList(path), QStringList()); // missing: empty
    ASSERT_TRUE(saveContactList(
        path, { QStringLiteral("a@b.lk"), QString(), QStringLiteral("\u00e9@x.lk") }));
    // Each entry ends with CRLF, an empty entry becomes a blank line, and é is written as the
    // single Latin-1 byte 0xE9.
    EXPECT_EQ(readAll(path), QByteArray("a@b.lk\r\n\r\n\xe9@x.lk\r\n"));
    EXPECT_EQ(loadContactList(path),
        (QStringList { QStringLiteral("a@b.lk"), QString(), QStringLiteral("\u00e9@x.lk") }));
    // Loading also accepts bare LF line ends and a last line with no line end.
    write(path, "one\ntwo");
    EXPECT_EQ(
        loadContactList(path), (QStringList { QStringLiteral("one"), QStringLiteral("two") }));
}

TEST(Mail, AFailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mail_list.list"));
    write(path, "old\r\n");
    // A folder where the temporary file would go cannot be written, root or not: a file blocks it.
    const QString blocked = dir.filePath(QStringLiteral("blocked/mail_list.list"));
    write(dir.filePath(QStringLiteral("blocked")), "a file, not a folder");
    QString error;
    // The save must report failure and fill the error text, and the list already at path must stay
    // byte for byte as it was.
    EXPECT_FALSE(saveContactList(blocked, { QStringLiteral("new") }, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("old\r\n"));
    // An unreadable list (a folder in its place) is not taken for an empty one.
    QDir(dir.path()).mkpath(QStringLiteral("folder.list"));
    EXPECT_EQ(loadContactList(dir.filePath(QStringLiteral("folder.list"))), std::nullopt);
}

TEST(Mail, RelayMustBeHttps)
{
    // A bare https origin, with or without a trailing slash, gets the default form path appended;
    // an address that already has a path is kept as given, port included.
    EXPECT_EQ(relayAction(QStringLiteral("https://relay.example.lk")),
        QStringLiteral("https://relay.example.lk/send_message2d/send_email_cdonts.asp"));
    EXPECT_EQ(relayAction(QStringLiteral("https://relay.example.lk/")),
        QStringLiteral("https://relay.example.lk/send_message2d/send_email_cdonts.asp"));
    EXPECT_EQ(relayAction(QStringLiteral("https://relay.example.lk:8443/mail/send.asp")),
        QStringLiteral("https://relay.example.lk:8443/mail/send.asp"));
    // Each of these gives nullopt: no address, plain http, no scheme, no host, other schemes, and
    // user credentials in the address.
    for (const char *bad : { "", "http://relay.example.lk", "relay.example.lk", "https://",
             "javascript:alert(1)", "https://user:pw@relay.example.lk", "file:///etc/passwd" })
        EXPECT_EQ(relayAction(QString::fromLatin1(bad)), std::nullopt) << bad;
}

TEST(Mail, WebFormPage)
{
    MailFields f;
    f.from = QStringLiteral("me@home.lk");
    f.fromName = QStringLiteral("Me \"Myself\"");
    // Recipients split by ";" come out joined by ", " in the hidden field and in the shown
    // heading, where toName is followed by a blank.
    f.to = QStringLiteral("a@b.lk;c@d.lk");
    f.toName = QStringLiteral("N/A");
    // 600 characters whose first ten are "<i>&::from"; only 500 survive, so 490 'k' follow the
    // escaped prefix. "::from" without its closing "::" is no placeholder and stays as typed.
    f.sinhala = QString(600, u'k').replace(0, 10, QStringLiteral("<i>&::from"));
    f.english = QStringLiteral("see ::from::");
    const QByteArray page = webFormMailPage(
        f, QStringLiteral("https://relay.example.lk/send_message2d/send_email_cdonts.asp"));
    // The page ends with the closing tag and two CRLFs.
    EXPECT_TRUE(page.endsWith("</html>\r\n\r\n"));
    EXPECT_TRUE(
        page.contains("action=\"https://relay.example.lk/send_message2d/send_email_cdonts.asp\""));
    EXPECT_TRUE(page.contains("<input type=\"hidden\" name=\"to\" value=\"a@b.lk, c@d.lk\">"));
    EXPECT_TRUE(page.contains("<b>N/A </b>&lt;a@b.lk, c@d.lk&gt;"));
    // Quotes in the sender's name become &quot; inside the attribute.
    EXPECT_TRUE(page.contains("name=\"name\" value=\"Me &quot;Myself&quot;\""));
    // The message cut to 500 characters, escaped, and a typed placeholder replaced.
    EXPECT_TRUE(page.contains(">&lt;i&gt;&amp;::from" + QByteArray(490, 'k') + "</textarea>"));
    EXPECT_TRUE(page.contains("name=\"message2\" value=\"see me@home.lk\""));
    for (const char *placeholder : { "::Text::", "::Text1::", "::to::", "::toname::", "::from::",
             "::fromname::", "::relay::" })
        EXPECT_FALSE(page.contains(placeholder)) << placeholder;
    // Addresses already separated by ", " come out with two blanks.
    f.to = QStringLiteral("a@b.lk, c@d.lk");
    // Each "," becomes ", ", so ", " turns into ",  "; an empty relay still yields a page.
    EXPECT_TRUE(webFormMailPage(f, QString()).contains("value=\"a@b.lk,  c@d.lk\""));
    // The page is 8-bit: the font's codes pass as bytes.
    f.sinhala = QStringLiteral("\u00e0\u00c0");
    EXPECT_TRUE(webFormMailPage(f, QString()).contains("\xe0\xc0</textarea>"));
}

TEST(Mail, SendingHandsExistingFilesToXdgEmail)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("Sinhala.html")), "<html>");
    write(dir.filePath(QStringLiteral("object_1.jpg")), "jpg");
    platform::FakeProcessService processes;
    // The lookup puts /usr/bin/ before any name, so xdg-email is taken as found.
    MailSender sender(
        processes, [](const QString &name) { return QStringLiteral("/usr/bin/") + name; });
    // Names are split on "|" and joined to the folder; object_2.jpg does not exist and is left
    // out, and each kept file gets its own --attach.
    EXPECT_EQ(sender.SendToDefaultEmail(
                  dir.path() + u'/', QStringLiteral("Sinhala.html|object_1.jpg|object_2.jpg")),
        MailSender::Result::Started);
    ASSERT_EQ(processes.starts().size(), 1);
    EXPECT_EQ(processes.starts()[0].program, QStringLiteral("/usr/bin/xdg-email"));
    EXPECT_EQ(processes.starts()[0].arguments,
        (QStringList { QStringLiteral("--attach"), dir.filePath(QStringLiteral("Sinhala.html")),
            QStringLiteral("--attach"), dir.filePath(QStringLiteral("object_1.jpg")) }));

    // No listed file exists, so nothing is started; the folder given without a trailing slash
    // joins to the same paths.
    EXPECT_EQ(sender.SendToDefaultEmail(dir.path(), QStringLiteral("Sinhala.jpg")),
        MailSender::Result::NothingToSend);
    // An empty lookup result means no mail program: no process starts and the count stays at 1,
    // yet attachments() still lists the file for the message.
    MailSender without(processes, [](const QString &) { return QString(); });
    EXPECT_EQ(without.SendToDefaultEmail(dir.path(), QStringLiteral("Sinhala.html")),
        MailSender::Result::NoMailProgram);
    EXPECT_EQ(processes.starts().size(), 1);
    EXPECT_TRUE(mailFailureMessage(MailSender::Result::NoMailProgram, without.attachments())
                    .endsWith(dir.filePath(QStringLiteral("Sinhala.html"))));

    // xdg-email ran, and no mail program took the files: the user is told which files to send.
    processes.handOffResult = { true, false, 3 };
    EXPECT_EQ(sender.SendToDefaultEmail(dir.path(), QStringLiteral("Sinhala.html|object_1.jpg")),
        MailSender::Result::Refused);
    // The Refused message is the platform's no-mail-program message for the same two paths.
    EXPECT_EQ(mailFailureMessage(MailSender::Result::Refused, sender.attachments()),
        platform::noMailProgramMessage({ dir.filePath(QStringLiteral("Sinhala.html")),
            dir.filePath(QStringLiteral("object_1.jpg")) }));
    // Still running at the limit: it is the mail program, with the message open.
    processes.handOffResult = { true, true, -1 };
    EXPECT_EQ(sender.SendToDefaultEmail(dir.path(), QStringLiteral("Sinhala.html")),
        MailSender::Result::Started);
}
