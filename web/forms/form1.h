#pragma once

// The e-mail composer: a short Sinhala message (and an English line) sent as a web form that a
// browser posts to a form-mail relay, or as a picture attached to a message of the desktop's mail
// program; with a contact list (mail_list.list).

#include "platform/desktop/desktopopener.h"
#include "platform/dialogs/dialogs.h"
#include "platform/process/process.h"
#include "web/core/mail.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QLineEdit;
class QFrame;

namespace pelapad::web {

class Form1 : public QWidget
{
    Q_OBJECT

public:
    struct Services
    {
        platform::DialogPresenter *dialogs = nullptr;
        platform::ProcessService *processes = nullptr;
        // The desktop's own program for the page: the browser.
        platform::DesktopOpener *opener = nullptr;
        MailSender::ExecutableFinder findExecutable; // empty: the PATH
    };

    explicit Form1(Services services, QWidget *parent = nullptr);

    // The one composer: made on first use, shown modeless.
    static Form1 *shared(Services services);

    bool CheckEmailAddress(const QString &address);

    void Form_Load();
    void Command1_Click(); // web method
    void Command2_Click(); // Clear
    void Command3_Click(); // picture attachment
    void Command4_Click(); // validate fields
    void Command5_Click(); // contact panel
    void Command6_Click(); // add contact
    void Command7_Click(); // remove contact
    void List1_DblClick(int row);
    void Option1_Click();
    void Option2_Click();

    QPlainTextEdit *Text5() const { return m_text5; }

    // Temp/temp_email.htm and mail_list.list in the user's data folder.
    static QString pagePath();
    static QString contactsPath();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void message(const QString &text);
    void hidePanelIfShown();
    void saveContacts();

    Services m_services;
    QLineEdit *m_text1;
    QLineEdit *m_text2;
    QLineEdit *m_text3;
    QLineEdit *m_text4;
    QPlainTextEdit *m_text5;
    QPlainTextEdit *m_text7;
    QRadioButton *m_option1;
    QRadioButton *m_option2;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command3;
    QPushButton *m_command4;
    QPushButton *m_command5;
    QPushButton *m_command6;
    QPushButton *m_command7;
    QListWidget *m_list1;
    QFrame *m_picture2;
    QLabel *m_label1;
    bool m_contactsLoaded = false;
};

} // namespace pelapad::web
