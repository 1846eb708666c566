#pragma once

#include <db/Query.h>
#include <framework/C_Form5.h>

#include <QString>

#include <memory>

class QFrame;

namespace zorva::db {
class DataSource;
}
namespace zorva::report {
class QueryPipeline;
class Report;
}  // namespace zorva::report
namespace zorva::ui {
class DataTableView;
class GridFooter;
class SpeedButton;
}  // namespace zorva::ui

namespace zorva::errors {

// "Inconsistências Contábeis": the inconsistencies of a failed on-line accounting posting,
// listed in a grid and printable. The error dialog creates, refreshes, shows and releases
// it; it neither filters nor edits. The header texts are taken once, at creation: the
// session's company (or "<Todas>") and the server's day as the period. The grid shows the
// first 250 characters of each error text; the printed list shows all of it.
class TF_ProcessarContabilizacaoInconsistencia : public zorva::framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QFrame* ToolButton1 = nullptr;
    zorva::ui::SpeedButton* B_Imprime = nullptr;
    zorva::db::Query Q_Inconsistencia;
    zorva::db::DataSource* DS_Inconsistencia = nullptr;
    // The grid and its table view are one control here; the view's name is kept for the
    // footer, which counts the rows under the "Empresa" column.
    zorva::ui::DataTableView* cxGrid1 = nullptr;
    zorva::ui::GridFooter* cxGrid1DBTableView1Footer = nullptr;
    std::unique_ptr<zorva::report::QueryPipeline> Q_Relatorio;
    std::unique_ptr<zorva::report::Report> Relatorio;

    QString sEmpresaContabil;  // printed after "Empresa:"
    QString sPeriodoContabil;  // printed after "Período:"

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender);
    void RelatorioBeforePrint();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildDesign();
};

// The window while the error dialog shows it; null otherwise.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace zorva::errors
