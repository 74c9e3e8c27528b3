#pragma once

// "Float Bar": a small window on top of the desktop with the most used commands of the main
// window, a drop zone for files and a size button that cycles three shapes. It only forwards:
// the main window connects buttonClicked and filesDropped and decides what runs.

#include "mainwindow/core/toolwindows.h"

#include <QMimeData>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QToolBar;

namespace pelapad::platform {
struct AppContext;
}

namespace pelapad::mainwindow {

class frmFloat : public QWidget
{
    Q_OBJECT

public:
    // appClosing: whether the main window is closing (then a close keeps View/"Float Bar").
    frmFloat(platform::AppContext &context, std::function<bool()> appClosing);

    // Place and shape from the settings; the default left needs the main window's and its
    // side panel's widths (twips).
    void Form_Load(int mainWidthTwips, int panelWidthTwips);
    void Picture1_Click();
    void Picture2_Click();
    // Another window hides the bar while it works and shows it again afterwards.
    void suspend(bool hidden);
    // Locked with the frame: greyed, and no longer above other windows.
    void setLocked(bool locked);

    // Shown, it is never left minimised.
    void setVisible(bool visible) override;

    QToolBar *Toolbar1() const { return m_toolbar1; }
    QToolBar *Toolbar2() const { return m_toolbar2; }
    QAction *button(const QString &key) const;
    FloatShape shape() const { return m_shape; }
    int leftTwips() const;
    int topTwips() const;
    std::function<void()> beep = [] {};

Q_SIGNALS:
    void buttonClicked(int toolbar, const QString &key);
    void filesDropped(const QMimeData *data);
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyShape();
    int px(double twips) const;
    double twips(int pixels) const;

    platform::AppContext &m_context;
    std::function<bool()> m_appClosing;
    QToolBar *m_toolbar1 = nullptr;
    QToolBar *m_toolbar2 = nullptr;
    QLabel *m_picture1 = nullptr;
    QLabel *m_picture2 = nullptr;
    FloatShape m_shape;
    bool m_suspended = false;
    bool m_visibleBeforeSuspend = false;
};

} // namespace pelapad::mainwindow
