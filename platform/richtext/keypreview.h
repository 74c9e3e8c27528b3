#pragma once

// The key preview of a form: the form's KeyDown sees every key pressed in any of its controls
// before the control does, and swallows it by setting the key code to 0.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace pelapad::richtext {

class KeyPreview : public QObject
{
    Q_OBJECT

public:
    explicit KeyPreview(QWidget *form);
    ~KeyPreview() override;

    // The control the key being previewed was sent to (during KeyDown).
    QWidget *receiver() const { return m_lastReceiver; }

Q_SIGNALS:
    void KeyDown(int &keyCode, int &shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_form;
    const QEvent *m_last = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

} // namespace pelapad::richtext
