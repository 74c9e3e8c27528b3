#pragma once

// "Search Font": finds installed faces by part of their name and adds the chosen ones to one
// list of the font tables. While it is open the font tables and the main window take no input.

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace pelapad::encodings {

class ConversionWindows;
class frmTables;

class frmSearch : public QWidget
{
    Q_OBJECT

public:
    frmSearch(ConversionWindows &windows, frmTables &tables, QWidget *parent = nullptr);
    ~frmSearch() override;

    QLineEdit *Text1() const { return m_text1; }
    QListWidget *List1() const { return m_list1; }
    // List2's Tag: "1" adds to the Apple list, anything else to the Kandy list.
    QString targetTag() const { return m_tag; }
    void setTargetTag(const QString &tag) { m_tag = tag; }

    void Command1_Click(); // Go
    void Command2_Click(); // Add Selected Fonts
    void Command3_Click(); // Cancel

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void releaseOwners();

    ConversionWindows &m_windows;
    frmTables &m_tables;
    QLineEdit *m_text1;
    QListWidget *m_list1;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command3;
    QStringList m_installed; // List2
    QString m_tag = QStringLiteral("0");
    bool m_holding = false;
};

} // namespace pelapad::encodings
