/*
 * Implements the window that lists recorded accounting inconsistencies in a grid with a row-count
 * footer and can print them. One query, Q_Inconsistencia, feeds the grid and the footer. Through
 * the Q_Relatorio pipeline it also feeds the report that inconsistencyReport builds. FormCreate
 * opens the query and works out the company name and the period text. Each time Imprime prints,
 * the report's beforePrint hook copies those two texts into its header labels.
 */
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "errors/InconsistencyListing.h"

#include <data/Lookups.h>
#include <data/U_Datamodule_Library.h>
#include <db/DataSource.h>
#include <framework/ToolBarBand.h>
#include <report/Elements.h>
#include <report/QueryPipeline.h>
#include <report/Report.h>
#include <report/ReportPrinter.h>
#include <ui/DataTableView.h>
#include <ui/GridFooter.h>
#include <ui/SpeedButton.h>

#include <QFrame>
#include <QHeaderView>
#include <QResizeEvent>

namespace zorva::errors {

using namespace zorva::data;

// Global set by the error dialog while it shows this window; it is reset to null when the window
// is freed.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// Height in pixels of the count row under the grid, used by resizeEvent.
constexpr int kFooterHeight = 20;

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"))
{
    setCaption(QStringLiteral("Inconsistências Contábeis"));
    setBorderIcons(biSystemMenu | biMinimize | biMaximize);
    setClientSize(885, 560);
    buildDesign();
    setHandler(QStringLiteral("B_ImprimeClick"), zorva::ui::NotifyEvent([this](QObject* s) { B_ImprimeClick(s); }));
    bind(B_Imprime, zorva::ui::Event::OnClick, QStringLiteral("B_ImprimeClick"));
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::buildDesign()
{
    ToolButton1 = toolBar().addDivider(QStringLiteral("ToolButton1"), 8);
    B_Imprime = toolBar().addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"));

    Q_Inconsistencia.SetDatabaseName(DataBaseName());
    // The statement comes from InconsistencyListing, so the grid and the report read the same
    // columns.
    Q_Inconsistencia.SQL().SetLines(zorva::errors::inconsistencyStatement());
    DS_Inconsistencia = new zorva::db::DataSource(&Q_Inconsistencia, this);

    cxGrid1 = new zorva::ui::DataTableView(this, QStringLiteral("cxGrid1"));
    cxGrid1->setDataSet(&Q_Inconsistencia);
    const Qt::Alignment centred = Qt::AlignCenter;
    cxGrid1->addColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 76, centred);
    cxGrid1->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 74, centred);
    cxGrid1->addColumn(QStringLiteral("CHAVE"), QStringLiteral("Chave"), 69, centred);
    cxGrid1->addColumn(QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 126, centred);
    cxGrid1->addColumn(QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 146, centred);
    // The grid shows the truncated DESCRICAO column, not the full error text that the report
    // prints.
    cxGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 370, centred);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);

    cxGrid1DBTableView1Footer = new zorva::ui::GridFooter(this, QStringLiteral("cxGrid1DBTableView1Footer"));
    cxGrid1DBTableView1Footer->setDataSet(&Q_Inconsistencia);
    cxGrid1DBTableView1Footer->setCountFormat(QStringLiteral("Total:,0"));

    // The pipeline wraps the same query object, so the report prints the rows the grid shows.
    Q_Relatorio = std::make_unique<zorva::report::QueryPipeline>(QStringLiteral("Q_Relatorio"), Q_Inconsistencia);
    Relatorio = zorva::errors::inconsistencyReport(Q_Relatorio.get());
    // The hook reads sEmpresaContabil and sPeriodoContabil, so FormCreate must have run before
    // anything is printed.
    Relatorio->beforePrint = [this] { RelatorioBeforePrint(); };
}

void TF_ProcessarContabilizacaoInconsistencia::resizeEvent(QResizeEvent* event)
{
    TF_Single_Form5::resizeEvent(event);
    // The grid fills the window below the tool bar, with its footer row at the bottom.
    const int gridHeight = height() - kToolBarHeight - kFooterHeight;
    cxGrid1->setGeometry(0, kToolBarHeight, width(), gridHeight);
    cxGrid1DBTableView1Footer->setGeometry(0, kToolBarHeight + gridHeight, cxGrid1->columnWidth(0), kFooterHeight);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    Q_Inconsistencia.Open();
    // The default company code arrives as text and is converted to a number for the name look-up.
    sEmpresaContabil = GetNomeEmpresa(GetEmpresaPadrao().toDouble());
    const double first = GetDataHoraServidor();
    const double second = GetDataHoraServidor();
    sPeriodoContabil = zorva::errors::periodText(first, second);
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    // Output goes to the printer on every print, whatever device the report used before.
    Relatorio->deviceType = zorva::report::DeviceType::Printer;
    zorva::report::ReportPrinter::print(*Relatorio, this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    // find returns the label that pageHeader created under this name; the caption replaces its
    // placeholder dash.
    Relatorio->find<zorva::report::Label>(QStringLiteral("pplbEmpresa"))->caption = sEmpresaContabil;
    Relatorio->find<zorva::report::Label>(QStringLiteral("pplbPeriodo"))->caption = sPeriodoContabil;
}

}  // namespace zorva::errors
