#pragma once

// The bookmarked characters: the list kept in bookmarked.txt, added to, removed from and
// cleared here; a double click hands an entry to the main window, which inserts it into the
// active document and shows this window again.

#include "platform/dialogs/dialogs.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pelapad::document {

class frmDocument;

class frmBookmark : public QWidget
{
    Q_OBJECT

public:
    struct Frame
    {
        std::function<frmDocument *()> ActiveForm;
        // Puts the entry into the main window's Timer3 Tag and starts it.
        std::function<void(const QString &)> insertLater;
        // Shows the insert-character window.
        std::function<void()> showInsertCharacter;
    };

    frmBookmark(Frame frame, platform::DialogPresenter &dialogs, QWidget *parent = nullptr);

    QListWidget *List1() const { return m_list1; }
    QLineEdit *Text1() const { return m_text1; }

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void List1_DblClick();
    void Form_KeyDown(int &keyCode, int &shift);

private:
    QStringList entries() const;
    // Writes the list; on failure the list goes back to `before` and the user is told.
    void save(const QStringList &before);
    void setListFont(const QString &face);

    Frame m_frame;
    platform::WindowDialogs m_dialogs;
    QListWidget *m_list1 = nullptr;
    QLineEdit *m_text1 = nullptr;
};

} // namespace pelapad::document
