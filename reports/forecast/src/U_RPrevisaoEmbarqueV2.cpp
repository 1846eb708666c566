/*
 * Form for the shipment forecast report. The user picks company, product line, period, date kind,
 * whether invoiced orders are shown and one of three report kinds, then previews or prints. The
 * constructor loads the five statements into their queries, wraps the two lookup queries in models
 * for the combo boxes, builds the reports over the three report queries and then creates the
 * controls. Each preview or print gathers the controls into a ForecastRequest, checks the period,
 * reopens the queries with its parameters and sends the chosen report to the printer or the
 * preview.
 */
#include "forecast/U_RPrevisaoEmbarqueV2.h"

#include "forecast/ForecastStatements.h"

#include <data/Lookups.h>
#include <data/U_Datamodule_Library.h>
#include <db/QueryTableModel.h>
#include <report/ReportPrinter.h>
#include <ui/DateEdit.h>
#include <ui/LookupComboBox.h>
#include <ui/MessageDlg.h>
#include <ui/RadioGroup.h>
#include <ui/SpeedButton.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>

#include <QLabel>
#include <optional>

namespace zorva::forecast {

using namespace zorva::data;

TF_RPrevisaoEmbarqueV2* F_RPrevisaoEmbarqueV2 = nullptr;

namespace {

// The label takes its size from the caption; only its top-left corner is placed.
QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    l->adjustSize();
    return l;
}

// The caller fixes the width, and the height comes from the control's own size hint.
void place(QWidget* control, int left, int top, int width)
{
    control->move(left, top);
    control->resize(width, control->sizeHint().height());
}

// The SQL is stored as text; its parameters are bound later, when the query is reopened.
void setQuery(db::Query& query, const char* name, const std::string& sql)
{
    query.SetName(QString::fromLatin1(name));
    query.SetDatabaseName(DataBaseName());
    query.SQL().SetText(QString::fromStdString(sql));
}

}  // namespace

TF_RPrevisaoEmbarqueV2::TF_RPrevisaoEmbarqueV2(QWidget* owner)
    : TF_Print_Form5(owner, QStringLiteral("F_RPrevisaoEmbarqueV2"))
{
    setCaption(QStringLiteral("VEN121 - Previsão de Embarque"));
    setClientSize(535, 290);
    // Queries are set up before the reports are built, as ForecastLayouts takes the three report
    // queries by reference. The models are created before buildControls, which hands them to the
    // combo boxes.
    setQuery(Q_Empresa, "Q_Empresa", statements::empresa());
    setQuery(QLinhaProduto, "QLinhaProduto", statements::linhaProduto());
    setQuery(Q_Relatorio, "Q_Relatorio", statements::relatorio());
    setQuery(Q_Resumo, "Q_Resumo", statements::resumo());
    setQuery(Q_RelatorioGrupoFamilia, "Q_RelatorioGrupoFamilia", statements::relatorioGrupoFamilia());
    DS_Empresa = new db::QueryTableModel(&Q_Empresa, this);
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    dsLinhaProduto = new db::QueryTableModel(&QLinhaProduto, this);
    dsLinhaProduto->setObjectName(QStringLiteral("dsLinhaProduto"));
    m_layouts = std::make_unique<ForecastLayouts>(Q_Relatorio, Q_Resumo, Q_RelatorioGrupoFamilia);
    buildControls();
    // This is set after buildControls because the callback reads the company combo box. It reads
    // the text at print time, so it follows any later change of selection.
    m_layouts->setCompanyText([this] { return DBLookupComboEmpresa->text(); });
}

TF_RPrevisaoEmbarqueV2::~TF_RPrevisaoEmbarqueV2()
{
    // The reports read the queries: they go first.
    m_layouts.reset();
}

void TF_RPrevisaoEmbarqueV2::buildControls()
{
    Label1 = label(this, "Label1", QStringLiteral("Empresa"), 64, 69);
    DBLookupComboEmpresa = new ui::LookupComboBox(this, QStringLiteral("DBLookupComboEmpresa"));
    DBLookupComboEmpresa->setListSource(DS_Empresa);
    DBLookupComboEmpresa->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboEmpresa->setListField(QStringLiteral("RAZAO_SOCIAL"));
    place(DBLookupComboEmpresa, 110, 65, 319);

    Label3 = label(this, "Label3", QStringLiteral("Linha Produto"), 39, 92);
    DBLookupComboLinhaProduto = new ui::LookupComboBox(this, QStringLiteral("DBLookupComboLinhaProduto"));
    DBLookupComboLinhaProduto->setListSource(dsLinhaProduto);
    DBLookupComboLinhaProduto->setKeyField(QStringLiteral("SEQUENCIAL_LINHA"));
    DBLookupComboLinhaProduto->setListField(QStringLiteral("DESCRICAO"));
    place(DBLookupComboLinhaProduto, 110, 88, 319);

    Label2 = label(this, "Label2", QStringLiteral("Período"), 67, 114);
    AdrockDateTimeEdit1 = new ui::DateEdit(this, QStringLiteral("AdrockDateTimeEdit1"));
    place(AdrockDateTimeEdit1, 110, 111, 108);
    AdrockDateTimeEdit2 = new ui::DateEdit(this, QStringLiteral("AdrockDateTimeEdit2"));
    place(AdrockDateTimeEdit2, 223, 111, 109);

    cbDataAgendamento = new QCheckBox(QStringLiteral("Data da Previsão de Embarque"), this);
    cbDataAgendamento->setObjectName(QStringLiteral("cbDataAgendamento"));
    place(cbDataAgendamento, 111, 143, 178);
    cbFaturado = new QCheckBox(QStringLiteral("Exibe Pedidos Faturados"), this);
    cbFaturado->setObjectName(QStringLiteral("cbFaturado"));
    place(cbFaturado, 111, 168, 178);

    Label4 = label(this, "Label4", QStringLiteral("Opção"), 73, 191);
    rdgTipo = new ui::RadioGroup(this, QStringLiteral("rdgTipo"));
    rdgTipo->setBorderless(true);
    // The item values are the letters ForecastRequest::layout() reads; "F" falls through to the
    // group and family layout.
    rdgTipo->addItem(QStringLiteral("Analítico por Romaneio e Pedido"), QStringLiteral("A"));
    rdgTipo->addItem(QStringLiteral("Sintético por Produto"), QStringLiteral("S"));
    rdgTipo->addItem(QStringLiteral("Sintético por Produto, Família e Grupo"), QStringLiteral("F"));
    rdgTipo->setItemIndex(0);
    rdgTipo->setGeometry(102, 170, 275, 90);

    // Tab order as designed: company, line, dates, date kind, report type, invoiced.
    setTabOrder(DBLookupComboEmpresa, DBLookupComboLinhaProduto);
    setTabOrder(DBLookupComboLinhaProduto, AdrockDateTimeEdit1);
    setTabOrder(AdrockDateTimeEdit1, AdrockDateTimeEdit2);
    setTabOrder(AdrockDateTimeEdit2, cbDataAgendamento);
    setTabOrder(cbDataAgendamento, rdgTipo);
    // The last radio button stands for the group in the tab chain, so tabbing moves from the
    // report type to the invoiced checkbox.
    setTabOrder(rdgTipo->button(rdgTipo->count() - 1), cbFaturado);
}

void TF_RPrevisaoEmbarqueV2::FormShow(QObject* Sender)
{
    TF_Print_Form5::FormShow(Sender);
    // Both lookup queries are closed and reopened on every show, so their lists are fetched again.
    Q_Empresa.Close();
    Q_Empresa.Open();
    QLinhaProduto.Close();
    QLinhaProduto.Open();
    DBLookupComboEmpresa->setKeyValue(GetEmpresaPadrao());
    // Key 0 selects the all-lines row of the product line list.
    DBLookupComboLinhaProduto->setKeyValue(0);
    // Both dates start at today, giving a one-day period.
    const double today = ui::DateEdit::dayNumber(QDate::currentDate());
    AdrockDateTimeEdit1->setValue(today);
    AdrockDateTimeEdit2->setValue(today);
}

void TF_RPrevisaoEmbarqueV2::B_VisualizaClick(QObject* Sender)
{
    TF_Print_Form5::B_VisualizaClick(Sender);
    // Sender is passed on so that runReport can tell preview from print by comparing it with
    // B_Imprime.
    runReport(Sender);
}

void TF_RPrevisaoEmbarqueV2::B_ImprimeClick(QObject* Sender)
{
    TF_Print_Form5::B_ImprimeClick(Sender);
    runReport(Sender);
}

ForecastRequest TF_RPrevisaoEmbarqueV2::request() const
{
    ForecastRequest request;
    request.company = DBLookupComboEmpresa->keyValue().toDouble();
    request.companyText = DBLookupComboEmpresa->text();
    request.productLine = DBLookupComboLinhaProduto->keyValue().toDouble();
    request.productLineText = DBLookupComboLinhaProduto->text();
    request.from = AdrockDateTimeEdit1->value();
    request.to = AdrockDateTimeEdit2->value();
    request.fromText = AdrockDateTimeEdit1->displayedText();
    request.toText = AdrockDateTimeEdit2->displayedText();
    request.scheduled = cbDataAgendamento->isChecked();
    request.invoiced = cbFaturado->isChecked();
    request.type = rdgTipo->value().toString();
    return request;
}

void TF_RPrevisaoEmbarqueV2::reopen(db::Query& query, const ForecastRequest& request)
{
    // The query is closed first so the new parameter values take effect on the next Open.
    query.Close();
    request.bind(query);
    query.Open();
}

report::Report& TF_RPrevisaoEmbarqueV2::prepareReport(const ForecastRequest& request)
{
    const ForecastRequest::Layout layout = request.layout();
    // Only the family report's query is reopened here; runReport has already reopened the report
    // and summary queries for every layout.
    if (layout == ForecastRequest::Layout::GroupFamily)
        reopen(Q_RelatorioGrupoFamilia, request);
    const ForecastRequest::Header header = request.header();
    for (const ForecastRequest::Caption& caption : header.captions)
        m_layouts->find<report::Label>(caption.label)->caption = caption.text;
    m_layouts->find<report::CheckBox>(header.dateKindBox)->checked = header.dateKindChecked;
    switch (layout) {
    case ForecastRequest::Layout::Analytic:
        return m_layouts->ppRelatorio();
    case ForecastRequest::Layout::Synthetic:
        return m_layouts->ppReportSintetico();
    case ForecastRequest::Layout::GroupFamily:
        break;
    }
    return m_layouts->ppRelatorioGrupoFamilia();
}

void TF_RPrevisaoEmbarqueV2::runReport(QObject* Sender)
{
    const ForecastRequest request = this->request();
    if (const std::optional<QString> problem = request.periodProblem()) {
        ui::MessageDlg(*problem, ui::DialogType::Warning, ui::mbOK);
        return;
    }
    // Printed, the report reads its rows once, first to last: the engine need not hold them
    // all. The preview scrolls back through them.
    Q_Relatorio.SetForwardOnly(Sender == static_cast<QObject*>(B_Imprime));
    reopen(Q_Relatorio, request);
    reopen(Q_Resumo, request);
    // The check is on the report query even for the family layout, whose own query is opened later
    // in prepareReport.
    if (Q_Relatorio.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há dados!"), ui::DialogType::Information, ui::mbOK);
        return;
    }
    report::Report& report = prepareReport(request);

    if (Sender == static_cast<QObject*>(B_Imprime)) {
        // Printing goes straight to the printer device, with printing to a file allowed.
        report.allowPrintToFile = true;
        report.deviceType = report::DeviceType::Printer;
        report::ReportPrinter::print(report, this);
        return;
    }
    report.deviceType = report::DeviceType::Screen;
    // The preview receives the report together with the report query, which was opened scrollable
    // above.
    PreviewOwned(report, &Q_Relatorio);
}

}  // namespace zorva::forecast
