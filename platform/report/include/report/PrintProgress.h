#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace zorva::report {

// How far a long print job has come, shown in a small window over `parent`: "Gerando a
// página N..." while the report is generated, "Imprimindo a página N de M..." while the
// sheets go out. The window appears only once the job has run for a while and only on a
// real screen, so short jobs, tests and runs without a display never see it. It has no
// cancel button: a half-written printout or file would be worse than waiting.
class PrintProgress {
public:
    struct Options {
        int delayMs = 800;         // how long a job runs before the window appears
        bool onScreenOnly = true;  // never on the offscreen or minimal platforms
    };

    explicit PrintProgress(QWidget* parent);
    PrintProgress(QWidget* parent, Options options);
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    void generated(int pages);
    void written(int done, int total);  // total 0: not known yet

    // The window once it has appeared, else null.
    QProgressDialog* window() const;

private:
    void report(const QString& text, int value, int maximum);

    QWidget* m_parent;
    Options m_options;
    bool m_enabled;
    QElapsedTimer m_clock;
    QElapsedTimer m_lastRepaint;
    QPointer<QProgressDialog> m_window;
};

}  // namespace zorva::report
