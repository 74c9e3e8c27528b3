#pragma once

// The host ends a running plug-in with SIGTERM (its Unload and Done); this turns that signal
// into a Qt signal on the event loop, where the window can still hand its typing back.

#include <QObject>

class QSocketNotifier;

namespace romakan::forms {

class EndRequest : public QObject
{
    Q_OBJECT

public:
    explicit EndRequest(QObject *parent = nullptr);
    ~EndRequest() override;

Q_SIGNALS:
    void requested();

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace romakan::forms
