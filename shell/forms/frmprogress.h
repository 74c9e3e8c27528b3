#pragma once

// The shared progress window: callers set Label1 and ProgressBar1 and close it when done. It
// stays on top, and the floating toolbar is hidden for exactly as long as it is up. Its button
// does nothing: a job cannot be stopped from here.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace pelapad::platform {
struct AppContext;
}

namespace pelapad::shell {

class frmProgress : public QWidget
{
    Q_OBJECT

public:
    explicit frmProgress(platform::AppContext &context, QWidget *parent = nullptr);
    ~frmProgress() override;

    QLabel *Label1() const { return m_label1; }
    QProgressBar *ProgressBar1() const { return m_progressBar1; }
    void setText(const QString &text);
    void setValue(int value);

    void Form_Load();
    void Form_QueryUnload();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    platform::AppContext &m_context;
    QLabel *m_label1 = nullptr;
    QProgressBar *m_progressBar1 = nullptr;
    QPushButton *m_command1 = nullptr;
    bool m_floatHidden = false;
};

} // namespace pelapad::shell
