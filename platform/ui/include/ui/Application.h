#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

class QApplication;
class QWidget;

namespace zorva::ui {

class KeyRouter;

// The module's own application object, separate from the host's.
//
// - The Qt application: when the process has none yet, the first call to instance()
//   creates one (the module is then its owner); a Qt-based host's instance is shared.
// - Handle(): a hidden main window, created on demand, that owns the module's forms.
// - Exceptions: every event handler of the module's windows runs through Dispatch(),
//   which catches what escapes it. EAbort is swallowed silently; anything else goes to the
//   OnException handler, or, before one is installed, to the default handler, which shows
//   the message in an error message box (scriptable through DialogScript).
// User-interface thread only.
class Application : public QObject {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(QObject* sender, const std::exception& error)>;

    static Application& instance();

    // Destroys every form of the module that is still alive (also modeless windows nobody
    // closed), the hidden main window and the objects the application owns, and detaches
    // from the Qt application; a later instance() starts afresh. A Qt application the
    // module created stays. Runs by itself when the module is unloaded from a host that
    // owns the Qt application (nothing whose code lives in the module may outlive it
    // there); at process exit nothing is destroyed, as Qt itself may be gone by then.
    static void Shutdown();
    // Called when the module's code is being unloaded or the process ends.
    static void unloading();

    // The hidden main window; created on the first call.
    QWidget* Handle();
    bool HandleAllocated() const { return !m_handle.isNull(); }

    // Window title of the default handler's message box. Default: "Zorva ERP".
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    void setOnException(ExceptionHandler handler) { m_onException = std::move(handler); }
    const ExceptionHandler& onException() const { return m_onException; }

    // Runs an event handler. Returns true when it completed, false when it raised (the
    // failure has then been handled as described above). Never throws.
    bool Dispatch(QObject* sender, const std::function<void()>& handler) noexcept;
    // Hands a failure to OnException (or the default handler). EAbort is ignored. When the
    // installed handler itself fails, that new failure is shown by the default handler.
    void HandleException(QObject* sender, const std::exception& error) noexcept;
    // The default handler: an error message box with the message.
    void ShowException(const std::exception& error) noexcept;

    // Creates a form owned by the application (child of Handle()) and runs its OnCreate.
    // T must be constructible as T(QWidget* owner, args...).
    template <class T, class... Args>
    T* CreateForm(Args&&... args)
    {
        T* form = new T(Handle(), std::forward<Args>(args)...);
        form->ensureCreated();
        return form;
    }

    // Processes the pending events once. Windows released with Form::Release() are
    // destroyed only once control is back in the loop that released them, never inside
    // the handler that called Release().
    void ProcessMessages();
    // Destroys the windows released so far. For batch hosts and tests that run no event
    // loop; call it from the top level only, never from a handler of a released window.
    void DestroyReleased();

private:
    Application();

    QPointer<QWidget> m_handle;
    QString m_title = QStringLiteral("Zorva ERP");
    ExceptionHandler m_onException;
    KeyRouter* m_router = nullptr;
    bool m_ownsQtApplication = false;
};

}  // namespace zorva::ui
