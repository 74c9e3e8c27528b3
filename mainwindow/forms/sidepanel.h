#pragma once

// The side panel "Navigation Bar" at the right of the main window (Picture3) with its splitter
// bar (Picture7): the navigation control, the command list, the "Virtual Clipboard" box, the
// typing-lesson link and the two character pickers of the current face and its Supplement face.

#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;
class QTabBar;

namespace pelapad::platform {
struct AppContext;
}
namespace pelapad::richtext {
class RichTextBox;
}

namespace pelapad::mainwindow {

class Navigation;
class SidePanel;

// The splitter bar: a drag shows where the panel's edge would go; the release sets the width.
class SplitterBar : public QWidget
{
    Q_OBJECT

public:
    SplitterBar(SidePanel &panel, QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    SidePanel &m_panel;
};

class SidePanel : public QWidget
{
    Q_OBJECT

public:
    explicit SidePanel(platform::AppContext &context, QWidget *parent = nullptr);

    // The panel and its bar as one widget, to dock at the right of the main window.
    QWidget *host() const { return m_host; }
    // Shows or hides the panel with its bar (and the dock that holds them).
    void setPanelVisible(bool visible);
    bool panelVisible() const;
    SplitterBar *Picture7() const { return m_picture7; }
    Navigation *Navigation1() const { return m_navigation; }
    QListWidget *List1() const { return m_list1; }
    QListWidget *List2() const { return m_list2; }
    QListWidget *List3() const { return m_list3; }
    QTabBar *TabStrip1() const { return m_tabStrip; }
    richtext::RichTextBox *RichTextBox2() const { return m_richTextBox2; }

    // Twips, as the stored placements count.
    int widthTwips() const;
    void setWidthTwips(int twips);
    int mainWidthTwips() const;
    // The width a release of the splitter at the global x proposes, in twips.
    int splitterCandidate(int globalX) const;

    // The load's filling of the pickers with codes 32 to 255, List2 shown.
    void fillPickers();
    // Tab strip and pickers to the panel's free height (after a bar of the main window toggles).
    void relayoutHeights();
    void layoutPanel();
    // The face of List2, from the document's selection refresh (capitals compared, Supplement
    // ignored).
    void showPickerFace(const QString &face);

    void Label6_Click();
    void Label5_Click();
    void TabStrip1_Click();
    void List2_MouseUp();
    void List3_MouseUp();
    void Timer15_Tidy();
    void Picture7_MouseUp(int globalX);

Q_SIGNALS:
    void commandRequested(int row); // a row of List1 (or of the navigation's command page)
    void typingLessonRequested();
    void hidden(); // the close label hid the panel

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void insertPicked(QListWidget *list, bool supplement);
    void hover(QListWidget *list);
    int px(int twips) const;
    int twips(int pixels) const;
    // The narrowest panel that shows every text of it whole, in pixels.
    int minimumPanelWidth() const;
    int pickerCellWidth() const;

    platform::AppContext &m_context;
    QWidget *m_host = nullptr;
    SplitterBar *m_picture7 = nullptr;
    QLabel *m_label6 = nullptr;
    QLabel *m_label5 = nullptr;
    QFrame *m_line1 = nullptr;
    Navigation *m_navigation = nullptr;
    QWidget *m_picture4 = nullptr;
    QListWidget *m_list1 = nullptr;
    QLabel *m_label8 = nullptr;
    richtext::RichTextBox *m_richTextBox2 = nullptr;
    QLabel *m_label7 = nullptr;
    QLabel *m_image1 = nullptr;
    QTabBar *m_tabStrip = nullptr;
    QListWidget *m_list2 = nullptr;
    QListWidget *m_list3 = nullptr;
    int m_tabTop = 0; // pixels
    int m_pickerTop = 0; // pixels
};

} // namespace pelapad::mainwindow
