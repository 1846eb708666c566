#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zorva::host {

// The figures a forecast PDF prints, read back from its text as pdftotext lays it out.
// Numbers are in the Brazilian form ("1.234,567").
class PrintedForecast {
public:
    struct SummaryRow {
        std::int64_t code = 0;
        QString description;
        std::vector<double> numbers;  // the row's figures, left to right
    };

    // Runs pdftotext -layout; throws std::runtime_error when it fails.
    static PrintedForecast read(const QString& pdfFile);
    explicit PrintedForecast(const QString& text);

    const QString& text() const { return m_text; }
    // Lines of the product summary ("Resumo por Produto") and its TOTAL line.
    const std::vector<SummaryRow>& summary() const { return m_summary; }
    const std::vector<double>& summaryTotal() const { return m_summaryTotal; }
    // The analytic report's group footers before the summary, in printing order:
    // "TOTAL" with pieces and weight per shipment date, "Total Romaneio" with the load
    // list's weight, and the uncaptioned pieces and weight under each order.
    const std::vector<std::vector<double>>& shipmentDateFooters() const { return m_dateFooters; }
    const std::vector<double>& loadListFooters() const { return m_loadListFooters; }
    const std::vector<std::vector<double>>& orderFooters() const { return m_orderFooters; }

    static double parseNumber(const QString& text);

private:
    QString m_text;
    std::vector<SummaryRow> m_summary;
    std::vector<double> m_summaryTotal;
    std::vector<std::vector<double>> m_dateFooters;
    std::vector<double> m_loadListFooters;
    std::vector<std::vector<double>> m_orderFooters;
};

}  // namespace zorva::host
