#pragma once

// The start chooser: a picture of four ways to begin (new document, recent files, open a file,
// open an Apple-font text file) with an invisible hot spot over each. It closes as soon as it
// loses the activation.

#include <QWidget>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace pelapad::shell {

class frmChoose : public QWidget
{
    Q_OBJECT

public:
    // What the chooser asks of the main window.
    struct Frame
    {
        std::function<bool()> hasActiveDocument;
        std::function<void()> LoadNewDoc;
        std::function<void()> showRecent;
        // Starts the main window's Timer16 (File > Open) or Timer17 (Apple text).
        std::function<void(int)> armTimer;
    };

    explicit frmChoose(Frame frame, QWidget *parent = nullptr);

    // Hot spot tops in twips, by index: new document 1, recent 0, open 2, Apple text 3.
    static int hotspotTop(int index);

    QLabel *Label1(int index) const { return m_label1.at(static_cast<std::size_t>(index)); }
    QFrame *Shape1() const { return m_shape1; }

    void Label1_Click(int index);
    void Label1_MouseMove(int index);
    void Command1_Click();
    void Label2_Click();
    void Form_KeyDown(int &keyCode, int &shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QPixmap choicesPicture() const;
    int twips(int value) const;

    Frame m_frame;
    QLabel *m_image1 = nullptr;
    std::array<QLabel *, 4> m_label1 {};
    QFrame *m_shape1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QLabel *m_label2 = nullptr;
};

} // namespace pelapad::shell
