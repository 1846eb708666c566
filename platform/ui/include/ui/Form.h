#pragma once

#include "ui/Events.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QEventLoop;
class QKeyEvent;

namespace zorva::ui {

// A top-level window with a stored design.
//
// Design: the object names of the form's components are the design's names;
// FindComponent() / component<T>() find them.
//
// Handlers: each form has a handler table, name -> callable. The design wires events to
// handler NAMES with bind(control, Event::OnClick, "B_VisualizaClick"); the name is looked
// up each time the event fires, so the most derived registration counts. Two ways to
// override a handler in a derived form, both calling the base version first:
//   1. virtual methods: the base registers
//        setHandler("FormShow", [this](QObject* s) { FormShow(s); });
//      for its virtual FormShow, and the derived form overrides FormShow() and calls
//      Base::FormShow(sender) first;
//   2. re-registration: the derived constructor (which runs after the base's) does
//        NotifyEvent base = notifyHandler("FormShow");
//        setHandler("FormShow", [this, base](QObject* s) { base(s); ... });
// A control's binding can also be replaced at run time: boundNotify() returns what the
// control currently runs, and bind(control, event, callable) installs a wrapper.
//
// Every handler runs through Application::Dispatch(): a failure that escapes it goes to
// the application's exception handler and EAbort stops it silently. A handler name that
// has no handler when the event fires is such a failure (std::logic_error). Each event is
// dispatched on its own: when a handler clicks a button from code, a failure in the
// button's handler is reported there and the calling handler goes on. To let a failure
// reach the caller, call the handler itself (boundNotify(button, Event::OnClick)(sender)).
//
// Keys: with keyPreview on, the form's OnKeyDown / OnKeyPress see every key before the
// focused control and may swallow or change it. Order for one key: context-menu shortcuts
// (PopupMenu), form OnKeyDown, control OnKeyDown, form OnKeyPress, control OnKeyPress,
// then the control itself. Qt's own dialog keys (Esc closes, Enter presses the default
// button) are switched off: a form reacts to keys only as its design says.
//
// Life: OnCreate runs once, from Application::CreateForm() or at the latest before the
// first show; OnShow runs on each show. OnDestroy runs once, before any destructor of the
// window, so a derived window's handler still finds its own members: when a released
// window is deleted (Release()), on Free() and on destroyAll() (the application's
// shutdown). A window deleted with plain `delete` gets no OnDestroy, as C++ offers no
// moment before the derived destructors run: end windows with Free() or Release(). ShowModal() returns the modal
// result; setting ModalResult while modal closes the form (OnClose may refuse with CloseAction::None). With a
// DialogScript installed, ShowModal() does not block: the script answers.
class Form : public QDialog {
    Q_OBJECT
public:
    enum class BorderStyle { Sizeable, Single, Dialog, None };
    enum class Position { Designed, ScreenCenter };
    enum BorderIcon { biSystemMenu = 0x1, biMinimize = 0x2, biMaximize = 0x4 };
    Q_DECLARE_FLAGS(BorderIcons, BorderIcon)

    explicit Form(QWidget* owner = nullptr, const QString& name = {});
    ~Form() override;

    // --- design ---
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    // Client area size in pixels (the frame is not included).
    void setClientSize(int width, int height);
    // Default Sizeable. Single, Dialog and None are fixed-size; None has no title bar.
    // Takes effect at the next show.
    void setBorderStyle(BorderStyle style);
    BorderStyle borderStyle() const { return m_borderStyle; }
    // The title bar's buttons (the system menu brings the close button). Until set, the
    // border style decides: all three for Sizeable, the system menu only for the fixed
    // styles. Takes effect at the next show.
    void setBorderIcons(BorderIcons icons);
    BorderIcons borderIcons() const;
    // Default Designed. ScreenCenter centres the window on its screen at the first show.
    void setPosition(Position position) { m_position = position; }
    Position position() const { return m_position; }
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    QObject* FindComponent(const QString& name) const;
    template <class T>
    T* component(const QString& name) const
    {
        return dynamic_cast<T*>(FindComponent(name));
    }

    // --- handlers ---
    void setHandler(const QString& name, EventHandler handler);
    bool hasHandler(const QString& name) const;
    // The callable registered under `name` now (empty when none): what an override calls
    // as the base version.
    NotifyEvent notifyHandler(const QString& name) const;

    // Wires `event` of `control` (this form for window events) to a handler name or to a
    // callable, replacing any earlier binding. Throws std::invalid_argument when the
    // control has no such event.
    void bind(QObject* control, Event event, const QString& handlerName);
    void bind(QObject* control, Event event, EventHandler handler);
    void unbind(QObject* control, Event event);
    // What the control runs for a notify event now, as a callable: a name binding is
    // resolved when the callable runs. Empty when nothing is bound. Failures propagate
    // to the caller (it is meant to be called from inside a handler).
    NotifyEvent boundNotify(QObject* control, Event event) const;
    QString boundHandlerName(QObject* control, Event event) const;

    // Fires a notify event as the design wired it, through Application::Dispatch().
    // Returns false when the handler raised (or aborted). Nothing bound: true.
    bool fire(QObject* control, Event event);

    // --- life ---
    void ensureCreated();
    int ShowModal();
    void Show();
    // Modal: sets ModalResult to mrCancel. Modeless: runs OnClose and acts on its answer
    // (Hide by default).
    void Close();
    // Deferred destruction: the form is deleted once the current event has been handled
    // (see Application::ProcessMessages). Inside ShowModal() it is deleted after the
    // modal loop has ended.
    void Release();
    // Runs OnDestroy and deletes the window at once; not from the window's own handlers.
    void Free();
    int modalResult() const { return m_modalResult; }
    void setModalResult(int result);
    bool isShowingModal() const { return m_inModal; }

    // --- focus ---
    // The control with the input focus in this window (nullptr when none).
    QWidget* activeControl() const;
    // nullptr drops the focus: the focused control loses it, so a pending edit is committed
    // (its editingFinished and OnExit run) and no control keeps the focus.
    void setActiveControl(QWidget* control);
    // Moves the focus to the next (or previous) control in tab order, as Tab would.
    void SelectNext(bool forward = true);

    // Deletes every form still alive (Application::Shutdown).
    static void destroyAll();

    // Called by the application's key router; true when the key was consumed.
    bool routeKey(QWidget* receiver, QKeyEvent* event);
    // Called by the application's focus tracking.
    void focusMovedTo(QWidget* widget);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QPointer<QObject> control;
        QString name;
        EventHandler handler;
        QMetaObject::Connection connection;
    };
    using BindingKey = std::pair<const QObject*, Event>;

    // The handler registered under `name`; throws std::logic_error when there is none.
    const EventHandler& handlerNamed(const QString& name) const;
    const Binding* findBinding(const QObject* control, Event event) const;
    void connectEvent(QObject* control, Event event);
    void forgetControl(const QObject* control);
    // Runs the handler bound to (control, event) through Application::Dispatch(); false
    // when it raised. `call` receives the resolved handler.
    bool run(QObject* control, Event event, const std::function<void(const EventHandler&)>& call);
    bool fireClose(CloseAction& action);
    QWidget* boundWidget(QWidget* receiver, Event event) const;
    void closeModal();
    // Hides the window as its close has been decided already: Close() and OnClose do not run.
    void hideWithoutClosing();
    // Fires a window event that runs once (OnCreate, OnDestroy) unless `fired` says it ran.
    void fireOnce(bool& fired, Event event);
    void runScripted();
    void runModalLoop();
    void applyBorderStyle();
    bool fireKeyDown(QObject* control, int& key, Qt::KeyboardModifiers modifiers);
    bool fireKeyPress(QObject* control, QChar& key);
    bool fireTitleClick(QObject* control, GridColumn& column);

    std::map<QString, EventHandler> m_handlers;
    std::map<BindingKey, Binding> m_bindings;
    std::vector<QMetaObject::Connection> m_watches;  // controls' destroyed signals
    QPointer<QWidget> m_focus;                       // for OnEnter / OnExit
    QEventLoop* m_loop = nullptr;                    // the modal loop while one runs
    BorderStyle m_borderStyle = BorderStyle::Sizeable;
    std::optional<BorderIcons> m_borderIcons;  // empty: as the border style says
    Position m_position = Position::Designed;
    bool m_keyPreview = false;
    bool m_created = false;
    bool m_positioned = false;
    bool m_inModal = false;
    bool m_releasePending = false;
    bool m_closing = false;
    bool m_destroyFired = false;
    int m_modalResult = mrNone;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Form::BorderIcons)

}  // namespace zorva::ui
