#include "report/PrintProgress.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>

namespace zorva::report {

namespace {

bool hasRealScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Repainting costs more than a page: the window is brought up to date a few times a second.
constexpr int kRepaintMs = 100;

}  // namespace

PrintProgress::PrintProgress(QWidget* parent) : PrintProgress(parent, Options{}) {}

PrintProgress::PrintProgress(QWidget* parent, Options options)
    : m_parent(parent), m_options(options), m_enabled(!options.onScreenOnly || hasRealScreen())
{
    m_clock.start();
}

PrintProgress::~PrintProgress()
{
    delete m_window.data();
}

QProgressDialog* PrintProgress::window() const
{
    return m_window.data();
}

void PrintProgress::generated(int pages)
{
    report(QStringLiteral("Gerando a página %1...").arg(pages), 0, 0);
}

void PrintProgress::written(int done, int total)
{
    if (total <= 0) {  // a report printed as it is generated: its total comes at the end
        report(QStringLiteral("Imprimindo a página %1...").arg(done), 0, 0);
        return;
    }
    report(QStringLiteral("Imprimindo a página %1 de %2...").arg(done).arg(total), done, total);
}

void PrintProgress::report(const QString& text, int value, int maximum)
{
    if (!m_enabled || m_clock.elapsed() < m_options.delayMs)
        return;
    if (!m_window) {
        m_window = new QProgressDialog(m_parent);
        m_window->setWindowTitle(QStringLiteral("Impressão"));
        m_window->setCancelButton(nullptr);
        m_window->setWindowModality(Qt::WindowModal);
        m_window->setMinimumDuration(0);
        m_window->setAutoReset(false);
        m_window->setAutoClose(false);
        m_window->show();
    } else if (m_lastRepaint.isValid() && m_lastRepaint.elapsed() < kRepaintMs && value != maximum) {
        return;
    }
    m_window->setLabelText(text);
    m_window->setMaximum(maximum);  // 0 and 0: a busy bar while the page count is unknown
    m_window->setValue(value);
    m_lastRepaint.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace zorva::report
