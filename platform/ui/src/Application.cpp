#include "ui/Application.h"

#include "KeyRouter.h"
#include "ui/Abort.h"
#include "ui/Form.h"
#include "ui/MessageDlg.h"

#include "core/ScopeGuard.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QWidget>

#include <stdexcept>
#include <utility>

Q_LOGGING_CATEGORY(lcApplication, "zorva.ui.application")

namespace zorva::ui {

namespace {

Application* g_application = nullptr;

}  // namespace

Application& Application::instance()
{
    // Runs when the module is unloaded, or at process exit.
    static const core::ScopeGuard unloadGuard([] { Application::unloading(); });
    if (!g_application)
        g_application = new Application;
    return *g_application;
}

void Application::Shutdown()
{
    Application* application = std::exchange(g_application, nullptr);
    if (!application)
        return;
    if (QCoreApplication* qt = QCoreApplication::instance())
        qt->removeEventFilter(application->m_router);
    Form::destroyAll();
    delete application->m_handle.data();
    delete application;
}

void Application::unloading()
{
    if (!g_application)
        return;
    // At process exit Qt's own globals may already be gone, and destroying windows then
    // crashes. Windows must go only when the module is unloaded from a host whose Qt
    // application lives on; a Qt application the module created, or none left at all,
    // means the process is ending (or never uses Qt again): leave the objects alone.
    if (g_application->m_ownsQtApplication || !QCoreApplication::instance()) {
        if (QCoreApplication* qt = QCoreApplication::instance())
            qt->removeEventFilter(g_application->m_router);
        return;
    }
    Shutdown();
}

Application::Application()
{
    if (!QCoreApplication::instance()) {
        // Qt keeps argc/argv for the application's lifetime, which may be longer than the
        // module's: they live on the heap, not in the module's own memory.
        auto* argc = new int(1);
        auto** argv = new char* [2] { qstrdup("zorva"), nullptr };
        new QApplication(*argc, argv);
        m_ownsQtApplication = true;
    } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        throw std::runtime_error("the process runs a Qt application without widgets; windows cannot be shown");
    }
    m_router = new KeyRouter(this);
    qApp->installEventFilter(m_router);
}

QWidget* Application::Handle()
{
    if (!m_handle) {
        m_handle = new QWidget;
        m_handle->setObjectName(QStringLiteral("Application"));
    }
    return m_handle;
}

bool Application::Dispatch(QObject* sender, const std::function<void()>& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& error) {
        HandleException(sender, error);
        return false;
    } catch (...) {
        // Not a standard exception: OnException's signature cannot carry it.
        ShowException(std::runtime_error("Unknown failure."));
        return false;
    }
}

void Application::HandleException(QObject* sender, const std::exception& error) noexcept
{
    if (dynamic_cast<const EAbort*>(&error))
        return;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (!m_onException) {
        ShowException(error);
        return;
    }
    // A copy: the handler may install another one while it runs.
    const ExceptionHandler handler = m_onException;
    try {
        handler(sender, error);
    } catch (const EAbort&) {
    } catch (const std::exception& failure) {
        ShowException(failure);
    } catch (...) {
        ShowException(std::runtime_error("Unknown failure."));
    }
}

void Application::ShowException(const std::exception& error) noexcept
{
    try {
        MessageBox(QString::fromUtf8(error.what()), m_title, DialogType::Error, mbOK);
    } catch (const std::exception& failure) {
        qCWarning(lcApplication) << "could not show the failure" << error.what() << ":" << failure.what();
    } catch (...) {
        qCWarning(lcApplication) << "could not show the failure" << error.what();
    }
}

void Application::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void Application::DestroyReleased()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace zorva::ui
