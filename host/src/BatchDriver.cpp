#include "BatchDriver.h"

#include "ModuleWindowText.h"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <iostream>
#include <stdexcept>
#include <string>

namespace zorva::host {

namespace {

const char* const kProperty = "zorvaDialogAnswerer";

QDate parseDate(const std::string& text)
{
    const QDate date = QDate::fromString(QString::fromStdString(text), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        throw std::invalid_argument("not a date (dd/mm/yyyy): " + text);
    return date;
}

}  // namespace

BatchDriver::BatchDriver(const HostOptions& options, QObject* parent) : QObject(parent), m_options(options)
{
    // Checked before anything is shown, so that a typing error costs no login.
    parseDate(options.from);
    parseDate(options.to);
}

void BatchDriver::install()
{
    qApp->setProperty(kProperty, QVariant::fromValue<QObject*>(this));
}

void BatchDriver::uninstall()
{
    qApp->setProperty(kProperty, QVariant());
}

int BatchDriver::answerMessage(const QString& caption, const QString& text, int)
{
    m_failures << (caption.isEmpty() ? text : caption + ": " + text);
    return 1;  // OK
}

QObject* BatchDriver::control(QObject* form, const char* name)
{
    QObject* found = form->findChild<QObject*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("the window has no control ") + name);
    return found;
}

void BatchDriver::fillForecast(QObject* form)
{
    control(form, "AdrockDateTimeEdit1")->setProperty("date", parseDate(m_options.from));
    control(form, "AdrockDateTimeEdit2")->setProperty("date", parseDate(m_options.to));
    control(form, "DBLookupComboLinhaProduto")->setProperty("keyValue", m_options.line);
    control(form, "cbDataAgendamento")->setProperty("checked", m_options.shipmentDate);
    control(form, "cbFaturado")->setProperty("checked", m_options.invoiced);
    control(form, "rdgTipo")->setProperty("value", QString(QChar(m_options.reportType)));
    if (m_options.showSeconds > 0 || !m_options.find.empty()) {
        if (m_options.showSeconds > 0)
            showFor(form, m_options.showSeconds);
        QMetaObject::invokeMethod(control(form, "B_Visualiza"), "click");
    } else {
        QMetaObject::invokeMethod(control(form, "B_Imprime"), "click");
    }
}

void BatchDriver::showFor(QObject* form, double seconds)
{
    auto wait = [](int milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // Long enough for the window to be laid out and painted before it is announced.
    constexpr int kSettleMilliseconds = 500;
    wait(kSettleMilliseconds);
    const QWidget* window = qobject_cast<QWidget*>(form);
    const QRect shown = window ? window->frameGeometry() : QRect();
    std::cout << "showing " << form->objectName().toStdString() << " " << shown.width() << "x" << shown.height() << "+"
              << shown.x() << "+" << shown.y() << std::endl;
    wait(static_cast<int>(seconds * 1000));
}

int BatchDriver::answerForm(QObject* form)
{
    // A failure the error dialog or the accounting window shows is the run's failure.
    if (form->objectName() == QLatin1String("F_Erro")) {
        m_failures << memoText(form, QStringLiteral("Memo1"));
        return 1;  // OK
    }
    if (form->objectName() == QLatin1String("F_ProcessarContabilizacaoInconsistencia")) {
        m_failures << QStringLiteral("Inconsistências Contábeis:");
        m_failures << gridRows(form, QStringLiteral("cxGrid1"));
        return 2;
    }
    if (form->objectName() == QLatin1String("F_Preview") && (m_options.showSeconds > 0 || !m_options.find.empty())) {
        try {
            answerPreview(form);
        } catch (const std::exception& e) {
            m_failures << QString::fromUtf8(e.what());
        }
    } else if (form->objectName() == QLatin1String("F_RPrevisaoEmbarqueV2")) {
        try {
            fillForecast(form);
        } catch (const std::exception& e) {
            m_failures << QString::fromUtf8(e.what());
        }
    }
    return 2;  // Cancel: the window closes once its work is done
}

void BatchDriver::answerPreview(QObject* preview)
{
    if (!m_options.find.empty())
        findInPreview(preview);
    if (m_options.thumbnails)
        control(preview, "Miniaturas")->setProperty("visible", true);
    if (m_options.showSeconds > 0)
        showFor(preview, m_options.showSeconds);
    m_previewed = true;
}

void BatchDriver::findInPreview(QObject* preview)
{
    QMetaObject::invokeMethod(control(preview, "B_Procura"), "click");
    control(preview, "E_Procura")->setProperty("text", QString::fromStdString(m_options.find));
    QObject* bar = control(preview, "P_Procura");
    QObject* next = control(preview, "B_ProcuraProxima");
    // The bar numbers the occurrences from the report's start; back at 1, it went round.
    for (int printed = 0;; ++printed) {
        QMetaObject::invokeMethod(next, "click");
        const int number = bar->property("hitNumber").toInt();
        if (number == 0 && printed == 0) {
            std::cout << "FOUND: none" << std::endl;
            return;
        }
        if (number == 1 && printed > 0)
            return;
        if (number != printed + 1)  // a failing step leaves the bar where it was
            throw std::runtime_error("the preview's find bar stopped at occurrence " + std::to_string(number));
        std::cout << "FOUND: " << bar->property("hitPage").toInt() << std::endl;
    }
}

QString BatchDriver::answerPrint(const QString&)
{
    m_printed = true;
    return QFileInfo(QString::fromStdString(m_options.pdf)).absoluteFilePath();
}

QString BatchDriver::answerFile(int, const QString& caption)
{
    m_failures << "unexpected file dialog: " + caption;
    return {};
}

}  // namespace zorva::host
