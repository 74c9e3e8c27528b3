#pragma once

// "Fade Text": colours the selection of the active document with a gradient from a From colour
// to a To colour. A copy of the selection is previewed in the window and inserted over the
// document's selection. The window stays open after an insertion; Escape closes it.

#include "platform/dialogs/dialogs.h"

#include <QByteArray>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QScrollBar;

namespace pelapad::document {
class frmDocument;
}
namespace pelapad::richtext {
class RichTextBox;
}

namespace pelapad::print {

class frmFade : public QWidget
{
    Q_OBJECT

public:
    using ActiveDocument = std::function<document::frmDocument *()>;
    frmFade(platform::DialogPresenter &dialogs, ActiveDocument activeDocument,
        QWidget *parent = nullptr);
    ~frmFade() override;

    // HScroll1-3: From red, green, blue; HScroll4-6: To red, green, blue.
    QScrollBar *HScroll(int number) const { return m_hscroll.at(std::size_t(number - 1)); }
    richtext::RichTextBox *RichText2() const { return m_richText2; }
    int Shape1FillColor() const { return m_fill[0]; }
    int Shape2FillColor() const { return m_fill[1]; }

    // Shown again by the menu: the window works on the active document's selection of now.
    void takeActiveSelection();

    void Label4_Click() { chooseColor(0); }
    void Label5_Click() { chooseColor(1); }
    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void scrolled(int group);
    void chooseColor(int group);
    void setFill(int group, int color);
    // The document's selection, taken into RichText2.
    void takeSelection(document::frmDocument *doc);

    platform::WindowDialogs m_dialogs;
    ActiveDocument m_activeDocument;
    std::array<QScrollBar *, 6> m_hscroll {};
    std::array<QLabel *, 2> m_shape {};
    std::array<QLabel *, 2> m_label {}; // Label4, Label5
    std::array<int, 2> m_fill { 0, 0xFFFFFF };
    richtext::RichTextBox *m_richText2 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    // The selection as the window took it.
    QByteArray m_takenRtf;
    int m_takenStart = 0;
    int m_takenLength = 0;
};

} // namespace pelapad::print
