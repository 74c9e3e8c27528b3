#pragma once

// "Insert Clipart": lists the files of the Clipart folder, shows the one clicked and inserts
// it into the active document as a picture. Closes after an insertion, on Escape and when it
// loses activation.

#include "platform/dialogs/dialogs.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace pelapad::document {
class frmDocument;
}

namespace pelapad::print {

class frmClipart : public QWidget
{
    Q_OBJECT

public:
    using ActiveDocument = std::function<document::frmDocument *()>;
    frmClipart(platform::DialogPresenter &dialogs, ActiveDocument activeDocument,
        QWidget *parent = nullptr);
    ~frmClipart() override;

    QListWidget *File1() const { return m_file1; }
    // The file shown in the viewer; empty when none.
    QString shownFile() const { return m_shownFile; }

    void File1_Click();
    void Command1_Click();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();

    platform::WindowDialogs m_dialogs;
    ActiveDocument m_activeDocument;
    QString m_folder;
    QString m_shownFile;
    QListWidget *m_file1 = nullptr;
    QLabel *m_picture1 = nullptr;
    QPushButton *m_command1 = nullptr;
};

} // namespace pelapad::print
