#pragma once

// The program's one record of the activation and the one routine that hands it back. The record
// is kept from the application's own signal of the window that has the focus; nothing here looks
// at events to guess where the user is. On X, where the activation is (a locked window of ours,
// another program) is read from the server when it is asked (the input focus and the root
// window's _NET_ACTIVE_WINDOW): the toolkit takes the program's own requests for the activation
// as granted, and hears of the user's going elsewhere only once it is no longer blocked.

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class QWindow;

namespace pelapad::platform {

namespace wm {
class ActiveWindowWatch;
}

class Activation : public QObject
{
public:
    // Made with the first call, it lives with the application.
    static Activation &instance();

    // The window of ours that had the activation last (the frame too, never a pop-up, a tool tip
    // or a disabled window), while it is up; nullptr once it has gone.
    QWidget *lastActive() const;
    // Whether the activation is the program's to give: a window of ours has it, or none has it
    // only because ours that had it has just gone (a question answered, a locking window closed),
    // or because a plug-in the frame started took it, or another program has it only because the
    // window manager chose it as the plug-in's window the user was in went. False once the user
    // went to another program.
    bool isOurs() const;
    // Asked when the activation leaves the program: whether a plug-in the frame started runs,
    // whose window is then taken to be where it went.
    void setPluginRunning(std::function<bool()> running) { m_pluginRunning = std::move(running); }
    // Whether that plug-in says it is the active program: an activation that left for a plug-in
    // stays ours only while the plug-in has it.
    void setPluginHasActivation(std::function<bool()> has)
    {
        m_pluginHasActivation = std::move(has);
    }

    // Gives the activation back, raised, to `to` where it takes input, else to the window of
    // ours that had it last and takes input (the window a lock ended for, the window a question
    // was asked from); asked for none, it leaves a window of ours that takes input active.
    // Nothing when the user has gone to another program.
    void handBack(QWidget *to = nullptr);
    // From a locked window the window manager activated (a click on it): to the window of ours
    // that had the activation last and takes input, else to a window it owns. Not while a
    // plug-in's window has it: that window is modal to the Plugin Manager, which the frame owns,
    // and the window manager gives it the click.
    void handBackFrom(const QWidget *locked);
    // A plug-in the frame started says it has let the activation go (its window went): where the
    // window manager handed it to a locked window of ours, it goes on as from a click there; where
    // it handed it to another program as the plug-in's window the user was in went, it comes
    // back to the window of ours that had it last (the Plugin Manager).
    void pluginLetGo();

    // A window whose lock is taken (true) or given back, the lock of `by` (the window itself when
    // none is named; a window locked with the frame names the frame). While a window of ours that
    // `by` owns and that takes input holds the lock, and while the window is disabled and one it
    // owns does, it neither takes nor asks for the focus (its native window accepts none), so the
    // window manager gives a click on it to that window. Only busy, with no such window up, it
    // keeps the focus; when that ends, a window that had the activation last gets it back, unless
    // the user went to another program meanwhile.
    void setLocked(QWidget *window, bool locked, QWidget *by = nullptr);
    // The window named where a lock of `locked` is taken (true) or given back. Only a holder so
    // named that is up and takes input locks the window; one it merely owns (a tool window) does
    // not. A holder owned by another window locks that one too, where it is disabled (Search Fonts
    // over Font Tables).
    void setHolder(QWidget *locked, QWidget *holder, bool holds);

    // Shows a window again that the program minimised, in `state`. Where the user went to
    // another program meanwhile, it comes back behind that program, without the activation.
    void restore(QWidget *window, Qt::WindowStates state);

    // A window was given its owner (platform/windows/ownership.h): as it comes up or goes, the
    // owner is locked or free again.
    void ownerGiven(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Activation();
    ~Activation() override;
    struct Lock
    {
        QPointer<QWidget> window;
        // Whose named holders hold it.
        QPointer<QWidget> by;
    };
    struct Holder
    {
        QPointer<QWidget> locked;
        QPointer<QWidget> holder;
    };

    // Watched for being disabled, which locks it as well.
    void watch(QWidget *window);
    void applyFocusRule(QWidget *window);
    // On X: takes a window out of the task bar, the pager and the window cycle (Alt+Tab), or puts
    // it back.
    void standAside(QWidget *window, bool aside);
    // On X: a window named to hold a lock says so to the window manager while it holds one: it
    // is modal for the window that owns it, the one it locks (_NET_WM_STATE_MODAL), so that the
    // window cycle (Alt+Tab) goes past the locked window to the holder, as for the toolkit's own
    // modal dialogs. Told again each time it comes up: a window withdrawn loses its states.
    void sayModal(QWidget *holder);
    // Whether the window is named as the holder of a lock.
    bool holdsAny(const QObject *window) const;
    // To every window watched, as a window that holds a lock comes or goes.
    void reapplyFocusRule();
    const Lock *lockOf(const QWidget *window) const;
    bool isLocked(const QWidget *window) const;
    // A lock or a busy spell of `window` ended; the activation goes back to it once the code that
    // ended it is done, where it had it last.
    void spellEnded(QWidget *window);
    // On X: where the window manager put the activation, which may be another program.
    void noteWhereTheServerPutIt();
    void activationLeft();
    // The locked window of ours that the window manager has made active; on X only.
    QWidget *lockedActiveOnServer() const;
    // On X: from the locked window the window manager activated to the window that holds its
    // lock, a plug-in's window (another program's, owned by ours) included while one runs.
    void handBackOnServer(const QWidget *locked, bool pluginRuns);
    // On X: the uppermost plug-in's window (or its question) that the window manager keeps above
    // `window`; 0 for none.
    static quint32 pluginWindowOver(const QWidget *window);
    // On X: the window manager named `active`, another program's window, only because the
    // plug-in's window the user was in went: its fallback's choice, not the user's.
    bool fellBackFromPlugin(quint32 active) const;
    // Gives the activation that fallback gave another program back to the window of ours that had
    // it last, or the plug-in's window still up over that.
    void takeBackFromFallback();
    void serverActivationChanged();
    void focusWindowChanged(QWindow *window);
    void note(QWidget *window);
    // The window that has the activation, watched for its going: as it hides, before the window
    // manager knows, the window of ours that had the activation before it gets it back.
    void watchGoing(QWidget *window);
    void goes(QWidget *window);
    QWidget *lastTakingInput(const QWidget *except) const;
    // askAnyway: also where the activation seems to be there already.
    void give(QWidget *target, bool askAnyway = false);
    void applicationStateChanged(Qt::ApplicationState state);
    static bool takesInput(const QWidget *window);
    // Whether a holder named for `locked` (or, for a window disabled, one it owns) is up and
    // takes input.
    bool holdsLock(const QWidget *locked) const;
    // That holder; nullptr when none holds the lock.
    QWidget *holderOf(const QWidget *locked) const;
    // Where the activation is: on X the window manager's word, read now, so that what it did
    // while the program was blocked counts; elsewhere the toolkit's.
    QWidget *activeWindow() const;
    bool pluginRuns() const;
    bool pluginHasIt() const;

    // Most recent last; each window once.
    QList<QPointer<QWidget>> m_history;
    bool m_activationLeft = false;
    // The activation went from a window of ours to a plug-in the frame started.
    bool m_activationLeftForPlugin = false;
    std::function<bool()> m_pluginRunning;
    std::function<bool()> m_pluginHasActivation;
    QMetaObject::Connection m_going;
    QList<Lock> m_locked;
    QList<Holder> m_holders;
    QList<QPointer<QWidget>> m_watched;
    QList<QPointer<QWidget>> m_spellsEnded;
    bool m_spellEndQueued = false;
    // The windows whose refusal of the focus is the lock's, to be taken off with it.
    QList<QPointer<QWidget>> m_refusing;
    QList<QPointer<QWidget>> m_standingAside;
    // On X only.
    wm::ActiveWindowWatch *m_server = nullptr;
    bool m_serverCheckQueued = false;
    // On X: the window the window manager named active at the last look that found it up, and
    // whether it was a plug-in's window (or its question): where the user was, still known once
    // that window has gone.
    struct Named
    {
        quint32 window = 0;
        bool plugins = false;
    };
    Named m_lastNamed;
};

} // namespace pelapad::platform
