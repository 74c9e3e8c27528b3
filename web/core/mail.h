#pragma once

// E-mail: the address check, the contact list, the web-form mail page and handing files to the
// desktop's mail program.

#include "platform/process/process.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace pelapad::web {

// What is wrong with an address field, ready to show (lines joined by CR LF); empty when it
// passes. Only the first "@" is examined, so a list of addresses passes as its first one does.
QString emailAddressProblem(const QString &address);

// mail_list.list: Windows-1252, one entry per line, CR LF. nullopt when the file exists but
// cannot be read; a missing file is an empty list.
std::optional<QStringList> loadContactList(const QString &path);
// Rewrites the whole file through a temporary file; false (old file intact) when it fails.
bool saveContactList(const QString &path, const QStringList &contacts, QString *error = nullptr);

// The composer's fields, as the web-form page takes them.
struct MailFields
{
    QString from; // Text1
    QString fromName; // Text2
    QString to; // Text3
    QString toName; // Text4
    QString sinhala; // Text5
    QString english; // Text7
};

// The form's action for the relay setting: an https address with a host; the relay script's
// path is added when the setting names the host only. nullopt for anything else.
std::optional<QString> relayAction(const QString &relaySetting);

// The page template, CR LF lines, with the placeholders ::Text:: ::Text1:: ::to:: ::toname::
// ::from:: ::fromname:: and ::relay:: (the form's action).
QString webFormTemplate();

// The page as written to Temp/temp_email.htm: 8-bit codes, ending with CR LF.
QByteArray webFormMailPage(const MailFields &fields, const QString &action);

// "&", "<", ">" and '"' as entities.
QString htmlEscaped(QStringView text);

// Hands files to the desktop's mail program (xdg-email) as attachments of a new message.
class MailSender
{
public:
    // Refused: xdg-email ran and reported that no mail program took the files.
    enum class Result { Started, NoMailProgram, NotStarted, Refused, NothingToSend };
    using ExecutableFinder = std::function<QString(const QString &name)>;

    explicit MailSender(platform::ProcessService &processes, ExecutableFinder find = {});

    // folder and "|"-separated file names in it, as the mail commands name their files. Files
    // that do not exist are left out, so nothing missing or stale is ever offered.
    Result SendToDefaultEmail(const QString &folder, const QString &fileNames);

    // The argument list for xdg-email.
    static QStringList arguments(const QStringList &paths);

    // The files of the last send, as they were handed over.
    const QStringList &attachments() const { return m_attachments; }

private:
    platform::ProcessService &m_processes;
    ExecutableFinder m_find;
    QStringList m_attachments;
};

// The message for a failed hand-over, naming the files so that the user can send them by hand;
// empty for Started.
QString mailFailureMessage(MailSender::Result result, const QStringList &attachments);

} // namespace pelapad::web
