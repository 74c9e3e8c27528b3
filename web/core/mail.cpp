/*
 * Checks typed e-mail addresses, loads and saves the contact list, and builds the web-form mail
 * page: `relayAction` gives the form's action, and `webFormMailPage` fills that and each escaped
 * field into the template's "::name::" placeholders, then writes the page as 8-bit bytes.
 * `MailSender` works apart from the page. `SendToDefaultEmail` gathers the files that exist into
 * `m_attachments`, looks up xdg-email and hands the files to it. The `Result` it returns, together
 * with `attachments()`, is what `mailFailureMessage` turns into text for the user.
 */
#include "web/core/mail.h"

#include "encodings/core/fontfamily.h"
#include "platform/desktop/desktopopener.h"
#include "platform/program/wholefile.h"
#include "platform/text/qtcodec.h"
#include "web/core/htmltext.h"
#include "web/core/pagemarkup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace pelapad::web {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// The checks run in order and the first one that fails decides the message. For example, "a@b" has
// its "@" at 1, which is neither first nor last, and its length is 3, so it gets the "shorter than
// 6" message.
QString emailAddressProblem(const QString &address)
{
    QString message;
    const qsizetype at = address.indexOf(u'@');
    if (address.isEmpty())
        message = QStringLiteral("<BR>You did not enter an email address!");
    else if (at < 0)
        message = QStringLiteral("<BR>Your email address does not contain an @ sign.");
    else if (at == 0)
        message = QStringLiteral(
            "<BR>Your @ sign can not be the first character in your email address!");
    else if (at == address.size() - 1)
        message
            = QStringLiteral("<BR>Your @sign can not be the last character in your email address!");
    else if (address.size() < 6)
        message = QStringLiteral(
            "<BR>Your email address is shorter than 6 characters which is impossible.");
    if (message.isEmpty())
        return message;
    // Each message starts with "<BR>", which becomes CR LF here. `mid(2)` then drops that leading
    // line break, so only an inner "<BR>" stays as a line break.
    message.replace(QStringLiteral("<BR>"), kCrLf);
    return message.mid(2);
}

// There are three outcomes: a missing file gives an empty list rather than nullopt, a file that
// cannot be opened gives nullopt, and a read error gives nullopt.
std::optional<QStringList> loadContactList(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return QStringList();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString all = text::decodeBytes(file.readAll());
    // `readAll` returns whatever it managed to read, so the device's error state is checked
    // afterwards to tell a partial read from a complete one.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return encodings::splitListLines(all);
}

// Every entry, the last one included, is followed by CR LF, so an empty list writes an empty file.
// The parent folder is made first; `mkpath`'s result is ignored, and the write's result alone
// decides the return.
bool saveContactList(const QString &path, const QStringList &contacts, QString *error)
{
    QByteArray bytes;
    for (const QString &entry : contacts) {
        bytes += text::encodeText(entry);
        bytes += "\r\n";
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    return platform::writeWholeFile(path, bytes, error);
}

std::optional<QString> relayAction(const QString &relaySetting)
{
    // The setting is trimmed and parsed strictly. Anything other than https with a host, and no
    // query, fragment or user info, is rejected.
    const QUrl url(relaySetting.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty() || url.hasQuery()
        || url.hasFragment() || !url.userInfo().isEmpty())
        return std::nullopt;
    QUrl action = url;
    // A setting that names only the host, with an empty path or "/", gets the relay script's path.
    // Any other path is kept as given.
    if (action.path().isEmpty() || action.path() == u"/")
        action.setPath(QStringLiteral("/send_message2d/send_email_cdonts.asp"));
    return action.toString(QUrl::FullyEncoded);
}

QString htmlEscaped(QStringView text)
{
    // Views the UTF-16 data as `char16_t` without copying it into a new string, lets `valueText`
    // do the escaping, and converts the result back.
    return QString::fromStdU16String(
        valueText({ reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()) }));
}

QString webFormTemplate()
{
    static const char16_t *const lines[] = {
        u"<html>",
        u"",
        u"<head>",
        u"<meta http-equiv=\"Content-Language\" content=\"en-us\">",
        u"<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 4.0\">",
        u"<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">",
        u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=x-user-defined\">",
        u"<title>Pelapad Web Component 1.0</title>",
        u"</head>",
        u"",
        u"<body bgcolor=\"#ECF9FF\">",
        u"",
        u"<form method=\"POST\" action=\"::relay::\">",
        u"  <p align=\"center\"><b><font face=\"Tahoma\">Pelapad 1.0 Web Component</font></b></p>",
        u"  <div align=\"center\">",
        u"    <center>",
        u"    <table border=\"1\" cellspacing=\"0\" style=\"border-style:solid; border-collapse: "
        u"collapse; "
        u"padding-left:4; padding-right:4; padding-top:1; padding-bottom:1\" "
        u"bordercolor=\"#111111\" "
        u"id=\"AutoNumber1\" cellpadding=\"4\" bgcolor=\"#FFFFFF\" width=\"680\">",
        u"      <tr>",
        u"        <td width=\"100%\">",
        u"        <table border=\"0\" width=\"100%\" id=\"AutoNumber2\" cellpadding=\"5\">",
        u"          <tr>",
        u"            <td width=\"100%\" bgcolor=\"#CCCCCC\"><font face=\"Tahoma\" size=\"2\">To : "
        u"<b>::toname:: </b>&lt;::to::&gt;</font></td>",
        u"          </tr>",
        u"          <tr>",
        u"            <td width=\"100%\" bgcolor=\"#CCCCCC\"><font face=\"Tahoma\" size=\"2\">From "
        u": "
        u"<b>::fromname:: </b>&lt;::from::&gt;</font></td>",
        u"          </tr>",
        u"          <tr>",
        u"            <td width=\"100%\">",
        u"            <p align=\"center\">",
        u"            <hr>",
        u"            <font face=\"dUderuVud\"><textarea rows=\"13\" name=\"message\" cols=\"45\" "
        u"style=\"font-family: dUderuVud; color: #000000; font-size: 14pt; border-style: solid; "
        u"border-width: 0; padding-left: 4; padding-right: 4; padding-top: 1; padding-bottom: 1; "
        u"background-color: #FFFFFF\">::Text::</textarea></font><br>",
        u"            <font face=\"Tahoma\" size=\"2\">::Text1::</font>",
        u"            <hr>",
        u"            </td>",
        u"          </tr>",
        u"          <tr>",
        u"            <td width=\"100%\" align=\"left\"><font face=\"Tahoma\"><input "
        u"type=\"submit\" "
        u"value=\"Send\" name=\"B1\" style=\"color: #000000; font-family: Tahoma; font-weight: "
        u"bold; "
        u"padding: 0; background-color: #ECF9FF\"> <input type=\"reset\" value=\"Reset\" "
        u"name=\"B2\" "
        u"style=\"color: #000000; padding: 0; background-color: #ECF9FF\"></font><font "
        u"face=\"Tahoma\" "
        u"size=\"1\">&nbsp;You Should Be Connected To The Internet To Send Emails.</font></td>",
        u"          </tr>",
        u"        </table>",
        u"        </td>",
        u"      </tr>",
        u"    </table>",
        u"    </center>",
        u"  </div>",
        u"  <input type=\"hidden\" name=\"email\" value=\"::from::\">",
        u"  <input type=\"hidden\" name=\"name\" value=\"::fromname::\">",
        u"  <input type=\"hidden\" name=\"sname\" value=\"::toname::\">",
        u"  <input type=\"hidden\" name=\"to\" value=\"::to::\">",
        u"  <input type=\"hidden\" name=\"message2\" value=\"::Text1::\">",
        u"</form>",
        u"",
        u"</body>",
        u"",
        u"</html>",
    };
    // Each template line is followed by CR LF, so the page itself ends with one.
    QString page;
    for (const char16_t *line : lines) {
        page += QStringView(line);
        page += kCrLf;
    }
    return page;
}

QByteArray webFormMailPage(const MailFields &fields, const QString &action)
{
    QString page = webFormTemplate();
    // The action is escaped like the fields because it sits inside a quoted attribute.
    page.replace(QStringLiteral("::relay::"), htmlEscaped(action));
    // Each field is escaped so that the browser shows and posts exactly what was typed.
    page.replace(QStringLiteral("::Text::"), htmlEscaped(fields.sinhala.left(500)));
    page.replace(QStringLiteral("::Text1::"), htmlEscaped(fields.english.left(500)));
    QString to = fields.to;
    // Semicolons become commas, and then each comma gets a following space: "a;b,c" becomes
    // "a,b,c" and then "a, b, c".
    to.replace(u';', u',');
    to.replace(QStringLiteral(","), QStringLiteral(", "));
    page.replace(QStringLiteral("::to::"), htmlEscaped(to));
    page.replace(QStringLiteral("::toname::"), htmlEscaped(fields.toName));
    page.replace(QStringLiteral("::from::"), htmlEscaped(fields.from));
    page.replace(QStringLiteral("::fromname::"), htmlEscaped(fields.fromName));
    // Characters outside the 8-bit page go as character references rather than "?".
    QByteArray bytes;
    // Reserves the best case of one byte per character, plus the final CR LF.
    bytes.reserve(page.size() + 2);
    for (const QChar c : page) {
        bool lossless = true;
        // Each character is encoded on its own with "?" as the substitute, and `lossless` reports
        // whether the substitute was needed. A character the page cannot hold, such as U+0D85, is
        // written as "&#3461;" from its UTF-16 code unit.
        const QByteArray code = text::encodeText(QStringView(&c, 1), '?', &lossless);
        bytes += lossless ? code : QStringLiteral("&#%1;").arg(c.unicode()).toLatin1();
    }
    // This comes after the CR LF that the template's last line already has.
    bytes += "\r\n";
    return bytes;
}

MailSender::MailSender(platform::ProcessService &processes, ExecutableFinder find)
    : m_processes(processes)
    , m_find(std::move(find))
{
    // With no finder given, the executable is searched for on the `PATH` through `QStandardPaths`.
    if (!m_find)
        m_find = [](const QString &name) { return QStandardPaths::findExecutable(name); };
}

QStringList MailSender::arguments(const QStringList &paths)
{
    QStringList args;
    // Writes "--attach" and then the path for each file, keeping their order; two files give four
    // arguments.
    for (const QString &path : paths)
        args << QStringLiteral("--attach") << path;
    return args;
}

MailSender::Result MailSender::SendToDefaultEmail(const QString &folder, const QString &fileNames)
{
    // Cleared first, so `attachments()` describes this call even when it returns early.
    m_attachments.clear();
    // Empty parts between "|" are skipped. Each name is resolved inside `folder`, and only regular
    // files are kept, so missing names and directories drop out.
    for (const QString &name : fileNames.split(u'|', Qt::SkipEmptyParts)) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            m_attachments << path;
    }
    if (m_attachments.isEmpty())
        return Result::NothingToSend;
    const QString program = m_find(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return Result::NoMailProgram;
    // `started` separates a program that never ran (`NotStarted`) from one that ran but did not
    // succeed (`Refused`).
    const auto handed
        = m_processes.handOff(program, arguments(m_attachments), platform::kDesktopWaitMs);
    if (!handed.started)
        return Result::NotStarted;
    return handed.ok() ? Result::Started : Result::Refused;
}

QString mailFailureMessage(MailSender::Result result, const QStringList &attachments)
{
    switch (result) {
    case MailSender::Result::Started:
        return {};
    case MailSender::Result::NoMailProgram:
        // The install hint comes before the list of files to send by hand. `NotStarted` and
        // `Refused` give only that list.
        return QStringLiteral("The Mail Program Could Not Be Found !") + kCrLf
            + QStringLiteral(
                "Install xdg-utils (xdg-email) and a desktop mail program to send files.")
            + kCrLf + kCrLf + platform::noMailProgramMessage(attachments);
    case MailSender::Result::NotStarted:
    case MailSender::Result::Refused:
        return platform::noMailProgramMessage(attachments);
    case MailSender::Result::NothingToSend:
        return QStringLiteral("The File To Send Could Not Be Made !");
    }
    // Reached only for a value outside the enum's named cases.
    return {};
}

} // namespace pelapad::web
