#pragma once

#include <db/Query.h>
#include <ui/Form.h>

#include <QString>

#include <memory>

class QFrame;

namespace zorva::db {
class DataSource;
class QueryTableModel;
}
namespace zorva::report {
class QueryPipeline;
class Report;
}
namespace zorva::ui {
class DataGrid;
class SpeedButton;
}

// "Inconsistências Contábeis": the inconsistencies of a failed on-line accounting posting,
// listed in a grid and printable. The error dialog creates, refreshes, shows and releases
// it; it neither filters nor edits. The header texts are taken once, at creation: the
// session's company (or "<Todas>") and the server's day as the period.
class TF_ProcessarContabilizacaoInconsistencia : public zorva::ui::Form {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QFrame* ToolButton1 = nullptr;
    zorva::ui::SpeedButton* B_Imprime = nullptr;
    zorva::db::Query Q_Inconsistencia;
    zorva::db::DataSource* DS_Inconsistencia = nullptr;
    zorva::ui::DataGrid* cxGrid1 = nullptr;
    std::unique_ptr<zorva::report::QueryPipeline> Q_Relatorio;
    std::unique_ptr<zorva::report::Report> Relatorio;

    QString sEmpresaContabil;  // printed after "Empresa:"
    QString sPeriodoContabil;  // printed after "Período:"

    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void RelatorioBeforePrint();

private:
    void buildDesign();

    zorva::db::QueryTableModel* m_gridModel = nullptr;
};

// The window while the error dialog shows it; null otherwise.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
