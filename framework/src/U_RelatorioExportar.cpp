#include "framework/U_RelatorioExportar.h"

#include "framework/C_Print_Form5.h"
#include "framework/ReportExport.h"

#include <db/Query.h>
#include <ui/Application.h>
#include <ui/FileDialog.h>
#include <ui/MessageDlg.h>
#include <ui/SpeedButton.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <stdexcept>

namespace zorva::framework {

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

namespace {

constexpr int kExcel = 0;

// The spreadsheet a "Excel" export writes for the path the user gave: the writer makes an
// .xlsx workbook whatever the name says, so the name says it too.
QString spreadsheetExportPath(const QString& path)
{
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? path : path + QLatin1String(".xlsx");
}

QLabel* rightAlignedLabel(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->adjustSize();
    label->move(left, top);
    return label;
}

}  // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner)
    : TF_Consult_Form5(owner, QStringLiteral("F_RelatorioExportar"))
{
    setCaption(QStringLiteral("Exportar"));
    setClientSize(489, 168);

    B_Localiza->setCaption(QStringLiteral("&Salvar"));
    B_Localiza->setHint(QStringLiteral("Salvar"));
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);

    Label1 = rightAlignedLabel(this, QStringLiteral("Label1"), QStringLiteral("Formato"), 24, 78);
    cxComboFormaExportar = new QComboBox(this);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->setEditable(true);
    cxComboFormaExportar->setInsertPolicy(QComboBox::NoInsert);
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    cxComboFormaExportar->setGeometry(75, 74, 219, 21);
    Label11 = rightAlignedLabel(this, QStringLiteral("Label11"), QStringLiteral("Caminho"), 23, 108);
    caminho = new QLineEdit(this);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setGeometry(75, 104, 331, 21);
    b_arquivo = new ui::SpeedButton(this, QStringLiteral("b_arquivo"));
    b_arquivo->setGeometry(412, 103, 20, 22);
    b_arquivo->setGlyph(style()->standardIcon(QStyle::SP_DialogOpenButton));
    b_arquivo->setAutoRaise(true);
    SaveDialog1 = new ui::SaveDialog(this, QStringLiteral("SaveDialog1"));
    SaveDialog1->setDefaultExt(QStringLiteral("xlsx"));

    setHandler(QStringLiteral("b_arquivoClick"), ui::NotifyEvent([this](QObject* s) { b_arquivoClick(s); }));
    bind(b_arquivo, ui::Event::OnClick, QStringLiteral("b_arquivoClick"));
}

TF_RelatorioExportar::~TF_RelatorioExportar()
{
    if (F_RelatorioExportar == this)
        F_RelatorioExportar = nullptr;
}

void TF_RelatorioExportar::FormCreate(QObject* Sender)
{
    TF_Consult_Form5::FormCreate(Sender);
    F_Print_Form5 = ui::Application::instance().CreateForm<TF_Print_Form5>();
}

void TF_RelatorioExportar::FormShow(QObject* Sender)
{
    TF_Consult_Form5::FormShow(Sender);
    cxComboFormaExportar->setCurrentIndex(FormatoInicial);
}

void TF_RelatorioExportar::FormDestroy(QObject* Sender)
{
    TF_Consult_Form5::FormDestroy(Sender);
    if (F_Print_Form5)
        F_Print_Form5->Release();
}

int TF_RelatorioExportar::chosenFormat() const
{
    return cxComboFormaExportar->findText(cxComboFormaExportar->currentText(), Qt::MatchFixedString);
}

void TF_RelatorioExportar::b_arquivoClick(QObject*)
{
    SaveDialog1->setDefaultExt(chosenFormat() == kExcel ? QStringLiteral("xlsx") : QStringLiteral("pdf"));
    if (SaveDialog1->Execute())
        caminho->setText(SaveDialog1->fileName());
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    const QString path = caminho->text();
    if (path.trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                       ui::DialogType::Information, ui::mbOK);
        caminho->setFocus();
        return;
    }
    // A caller that gave nothing to export is a fault in that caller, not the user's.
    if (chosenFormat() != kExcel && !ppRelatorio)
        throw std::logic_error("TF_RelatorioExportar: no report to export (ppRelatorio)");
    if (chosenFormat() == kExcel && !Q_Registro)
        throw std::logic_error("TF_RelatorioExportar: no rows to export (Q_Registro)");
    if (chosenFormat() != kExcel)
        F_Print_Form5->exportar_pdf(*ppRelatorio, pdfExportPath(path));
    else
        F_Print_Form5->exportar_excel2(*Q_Registro, spreadsheetExportPath(path));
}

}  // namespace zorva::framework
