#pragma once

// The navigation control of the side panel: a page of file commands, a page of eight favourite
// faces and a page of colour swatches with a palette. The commands run on the main window (it
// connects commandRequested); faces and colours go to the active document's selection.

#include <QImage>
#include <QWidget>

#include <array>

class QLabel;
class QListWidget;
class QTabBar;

namespace pelapad::platform {
struct AppContext;
class FormTimer;
}

namespace pelapad::mainwindow {

// The rows of the command lists: a blank, the bullet (code 0x95), two blanks, the text; rows
// 3 and 6 are empty separators.
QStringList commandRows(const char16_t *const (&texts)[10]);
QStringList navigationCommandRows();
// A click on a separator row selects the row above it.
int rowAfterClick(int row);

class Navigation : public QWidget
{
    Q_OBJECT

public:
    explicit Navigation(platform::AppContext &context, QWidget *parent = nullptr);

    static int swatchColor(int index); // RGB
    QListWidget *List1() const { return m_list1; }
    QListWidget *List2() const { return m_list2; }
    QWidget *List3() const { return m_list3; }
    QLabel *Label1(int index) const { return m_swatches[static_cast<std::size_t>(index)]; }
    platform::FormTimer *Timer1() const { return m_timer1; }
    QColor shape2Color() const;
    QLabel *Label2() const { return m_label2; }
    QLabel *Picture2() const { return m_picture2; }
    // What the shown page needs to show its texts and pictures whole.
    QSize sizeHint() const override;

    void TabStrip1_Click();
    void List2_MouseDown();
    void Label1_Click(int index);
    void Label1_MouseMove(int index);
    void Label2_Click();
    void Picture2_MouseMove(QPoint at);
    void Picture2_MouseDown(QPoint at);
    void Image1_MouseUp();
    void Timer1_Timer();

Q_SIGNALS:
    // A row of the command page was pressed (the row selected then).
    void commandRequested(int row);
    // The shown page needs another size (another page, the palette shown or hidden).
    void pageResized();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hover(QListWidget *list, QPoint globalPos);
    void setBorder(int index, bool on);

    platform::AppContext &m_context;
    QTabBar *m_tabStrip = nullptr;
    QWidget *m_picture1 = nullptr;
    QListWidget *m_list1 = nullptr;
    QListWidget *m_list2 = nullptr;
    QWidget *m_list3 = nullptr;
    std::array<QLabel *, 25> m_swatches {};
    QLabel *m_label2 = nullptr;
    QLabel *m_picture2 = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_shape1 = nullptr;
    QLabel *m_shape2 = nullptr;
    QImage m_palette;
    platform::FormTimer *m_timer1 = nullptr;
};

} // namespace pelapad::mainwindow
