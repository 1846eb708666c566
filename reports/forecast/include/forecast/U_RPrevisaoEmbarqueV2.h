#pragma once

#include "forecast/ForecastLayouts.h"
#include "forecast/ForecastRequest.h"

#include <db/Query.h>
#include <framework/C_Print_Form5.h>

#include <memory>

class QCheckBox;
class QLabel;

namespace zorva::db {
class QueryTableModel;
}
namespace zorva::ui {
class DateEdit;
class LookupComboBox;
class RadioGroup;
}  // namespace zorva::ui

namespace zorva::forecast {

// "VEN121 - Previsão de Embarque": the shipment forecast window. The user picks a
// company, a product line, a period (of the forecast shipment date or of the delivery
// date), whether invoiced orders count, and one of three reports.
class TF_RPrevisaoEmbarqueV2 : public zorva::framework::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RPrevisaoEmbarqueV2(QWidget* owner = nullptr);
    ~TF_RPrevisaoEmbarqueV2() override;

    // --- controls ---
    QLabel* Label1 = nullptr;
    zorva::ui::LookupComboBox* DBLookupComboEmpresa = nullptr;
    QLabel* Label3 = nullptr;
    zorva::ui::LookupComboBox* DBLookupComboLinhaProduto = nullptr;
    QLabel* Label2 = nullptr;
    zorva::ui::DateEdit* AdrockDateTimeEdit1 = nullptr;
    zorva::ui::DateEdit* AdrockDateTimeEdit2 = nullptr;
    QCheckBox* cbDataAgendamento = nullptr;
    QCheckBox* cbFaturado = nullptr;
    QLabel* Label4 = nullptr;
    zorva::ui::RadioGroup* rdgTipo = nullptr;

    // --- data ---
    zorva::db::Query Q_Empresa;
    zorva::db::Query QLinhaProduto;
    zorva::db::Query Q_Relatorio;
    zorva::db::Query Q_Resumo;
    zorva::db::Query Q_RelatorioGrupoFamilia;
    ForecastLayouts& layouts() { return *m_layouts; }

    // --- handlers ---
    void FormShow(QObject* Sender) override;
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;

private:
    void buildControls();
    // The controls' values as one request.
    ForecastRequest request() const;
    void runReport(QObject* Sender);
    static void reopen(zorva::db::Query& query, const ForecastRequest& request);
    // Opens what the chosen layout needs beyond the two main statements, fills its header
    // and returns it.
    zorva::report::Report& prepareReport(const ForecastRequest& request);

    zorva::db::QueryTableModel* DS_Empresa = nullptr;
    zorva::db::QueryTableModel* dsLinhaProduto = nullptr;
    std::unique_ptr<ForecastLayouts> m_layouts;
};

// The window the last Ex_F_RPrevisaoEmbarqueV2 call created.
extern TF_RPrevisaoEmbarqueV2* F_RPrevisaoEmbarqueV2;

}  // namespace zorva::forecast
