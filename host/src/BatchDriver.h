#pragma once

#include "HostOptions.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace zorva::host {

// Answers the module's windows in batch mode. The module's toolkit looks for this object
// as the application property "zorvaDialogAnswerer" whenever it would show something
// modally and no script of its own is installed; the calls cross the library boundary
// through Qt's meta-object system, so only Qt types travel.
//
// It fills VEN121's controls (found by their object names, set through their Qt
// properties), presses "&Imprime" and answers the print dialog with the PDF file. Any
// message box the module shows is recorded as a failure, and so are the text of the
// error dialog and the rows of the accounting inconsistency window. With --show it instead
// keeps the filled-in window on the screen for a while, presses "&Visualiza" and keeps the
// preview on the screen for as long, announcing each on stdout so that a screenshot can be taken.
// With --find it presses "&Visualiza", opens the preview's find bar and steps through the
// occurrences with its "Próxima" button until it goes round, printing each one's page.
class BatchDriver : public QObject {
    Q_OBJECT
public:
    explicit BatchDriver(const HostOptions& options, QObject* parent = nullptr);

    // Publishes the driver on the application.
    void install();
    void uninstall();

    const QStringList& failures() const { return m_failures; }
    bool printed() const { return m_printed; }
    bool previewed() const { return m_previewed; }

public slots:
    int answerMessage(const QString& caption, const QString& text, int icon);
    int answerForm(QObject* form);
    QString answerPrint(const QString& caption);
    QString answerFile(int kind, const QString& caption);

private:
    void fillForecast(QObject* form);
    QObject* control(QObject* form, const char* name);
    void showFor(QObject* form, double seconds);
    void answerPreview(QObject* preview);
    void findInPreview(QObject* preview);

    HostOptions m_options;
    QStringList m_failures;
    bool m_printed = false;
    bool m_previewed = false;
};

}  // namespace zorva::host
