#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "errors/InconsistencyListing.h"

#include <data/Lookups.h>
#include <data/U_Datamodule_Library.h>
#include <db/DataSource.h>
#include <db/Query.h>
#include <db/QueryTableModel.h>
#include <report/Elements.h>
#include <report/QueryPipeline.h>
#include <report/Report.h>
#include <report/ReportPrinter.h>
#include <ui/DataGrid.h>
#include <ui/DesignFont.h>
#include <ui/SpeedButton.h>

#include <QFrame>

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

using zorva::ui::Event;
using zorva::ui::NotifyEvent;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : Form(owner, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"))
{
    setCaption(QStringLiteral("Inconsistências Contábeis"));
    setClientSize(885, 560);
    buildDesign();
    setHandler(QStringLiteral("FormCreate"), NotifyEvent([this](QObject* s) { FormCreate(s); }));
    setHandler(QStringLiteral("FormShow"), NotifyEvent([this](QObject* s) { FormShow(s); }));
    setHandler(QStringLiteral("B_ImprimeClick"), NotifyEvent([this](QObject* s) { B_ImprimeClick(s); }));
    bind(this, Event::OnCreate, QStringLiteral("FormCreate"));
    bind(this, Event::OnShow, QStringLiteral("FormShow"));
    bind(B_Imprime, Event::OnClick, QStringLiteral("B_ImprimeClick"));
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::buildDesign()
{
    ToolButton1 = new QFrame(this);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setGeometry(0, 5, 8, 26);
    B_Imprime = new zorva::ui::SpeedButton(this, QStringLiteral("B_Imprime"));
    B_Imprime->setCaption(QStringLiteral("&Imprime"));
    B_Imprime->setHint(QStringLiteral("Imprimir o relatório"));
    B_Imprime->setFont(zorva::ui::designFont(8, true));
    B_Imprime->setGeometry(8, 5, 65, 26);
    QPalette palette = B_Imprime->palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    B_Imprime->setPalette(palette);

    Q_Inconsistencia.setDatabaseName(DataBaseName());
    Q_Inconsistencia.SQL().setLines(zorva::errors::inconsistencyStatement());
    DS_Inconsistencia = new zorva::db::DataSource(&Q_Inconsistencia, this);
    cxGrid1 = new zorva::ui::DataGrid(this, QStringLiteral("cxGrid1"));
    cxGrid1->setGeometry(0, 37, 885, 523);
    m_gridModel = new zorva::db::QueryTableModel(&Q_Inconsistencia, cxGrid1);
    cxGrid1->setModel(m_gridModel);

    Q_Relatorio = std::make_unique<zorva::report::QueryPipeline>(QStringLiteral("Q_Relatorio"), Q_Inconsistencia);
    Relatorio = zorva::errors::inconsistencyReport(Q_Relatorio.get());
    Relatorio->beforePrint = [this] { RelatorioBeforePrint(); };
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject*)
{
    Q_Inconsistencia.Open();
    sEmpresaContabil = GetNomeEmpresa(GetEmpresaPadrao().toDouble());
    const double first = GetDataHoraServidor();
    const double second = GetDataHoraServidor();
    sPeriodoContabil = zorva::errors::periodText(first, second);
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject*)
{
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    Relatorio->deviceType = zorva::report::DeviceType::Printer;
    zorva::report::ReportPrinter::print(*Relatorio, this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    Relatorio->find<zorva::report::Label>(QStringLiteral("pplbEmpresa"))->caption = sEmpresaContabil;
    Relatorio->find<zorva::report::Label>(QStringLiteral("pplbPeriodo"))->caption = sPeriodoContabil;
}
