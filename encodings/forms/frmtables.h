#pragma once

// "Font Tables": the user's lists of Kandy-style (fonts1.db) and Apple-style (fonts.db) faces,
// with faces added from the installed ones, removed, or found by part of their name through
// "Search Font". Every change is written through to the list's file at once.

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace pelapad::encodings {

class ConversionWindows;
class frmSearch;

class frmTables : public QWidget
{
    Q_OBJECT

public:
    explicit frmTables(ConversionWindows &windows, QWidget *parent = nullptr);
    ~frmTables() override;

    QListWidget *List1() const { return m_list1; } // Apple
    QListWidget *List2() const { return m_list2; } // Kandy
    QComboBox *Combo1() const { return m_combo1; }
    QComboBox *Combo2() const { return m_combo2; }
    QStringList faces(bool apple) const { return apple ? m_apple : m_kandy; }
    // Adds faces to a list, in their sorted places, and rewrites its file; false (the list as it
    // was, the user told) when the file could not be written.
    bool addFaces(bool apple, const QStringList &faces);
    frmSearch *searchWindow() const;

    void Command1_Click(); // Add This, Kandy
    void Command2_Click(); // Add This, Apple
    void Command3_Click(); // Remove Selected, Kandy
    void Command4_Click(); // Remove Selected, Apple
    void Command5_Click(); // Search Fonts, Kandy
    void Command6_Click(); // Search Fonts, Apple

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void addThis(bool apple);
    void removeSelected(bool apple);
    void search(bool apple);
    bool store(bool apple, const QStringList &faces);
    void showList(bool apple);
    void showError();

    ConversionWindows &m_windows;
    QStringList m_kandy;
    QStringList m_apple;
    QGroupBox *m_frame1;
    QGroupBox *m_frame2;
    QListWidget *m_list1;
    QListWidget *m_list2;
    QComboBox *m_combo1;
    QComboBox *m_combo2;
    QPushButton *m_command[6];
    QLabel *m_label1;
    QPointer<frmSearch> m_search;
};

} // namespace pelapad::encodings
