// The report window base's exports: query rows to a spreadsheet, a report to PDF, and
// opening a written spreadsheet.

#include "framework/C_Print_Form5.h"

#include "framework/ReportExport.h"
#include "framework/SpreadsheetOpener.h"
#include "framework/U_RelatorioExportar.h"

#include <core/ScopeGuard.h>
#include <db/DataSet.h>
#include <report/Report.h>
#include <report/ReportPrinter.h>
#include <ui/Application.h>
#include <ui/Form.h>
#include <ui/HourglassCursor.h>
#include <ui/MessageDlg.h>
#include <xlsx/SpreadsheetApplication.h>
#include <xlsx/XlsxWriter.h>

#include <QFileInfo>
#include <QLoggingCategory>

namespace zorva::framework {

namespace {

// Where a failed spreadsheet export leaves its real cause: the message the user gets is the
// fixed one, which names none.
Q_LOGGING_CATEGORY(lcExport, "zorva.framework.export")

const QString& exportedText()
{
    static const QString text = QStringLiteral("Relatório exportado com sucesso");
    return text;
}

// True when `path` is free, or holds a file the user agrees to replace.
bool mayWrite(const QString& path)
{
    return !QFileInfo::exists(path) ||
           ui::MessageDlg(QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"),
                          ui::DialogType::Warning, ui::mbYesNo) == ui::mrYes;
}

}  // namespace

void TF_Print_Form5::exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas)
{
    showExportDialog(Q_Registro, ppRelatorio, NumeroTotalColunas, 0);
}

void TF_Print_Form5::exportFromPreview(db::Query* rows, report::Report& report, bool pdf)
{
    showExportDialog(rows, &report, 0, pdf ? 1 : 0);
}

void TF_Print_Form5::showExportDialog(db::Query* rows, report::Report* report, int columns, int format)
{
    F_RelatorioExportar = ui::Application::instance().CreateForm<TF_RelatorioExportar>();
    F_RelatorioExportar->Q_Registro = rows;
    F_RelatorioExportar->ppRelatorio = report;
    F_RelatorioExportar->NumeroTotalColunas = columns;
    F_RelatorioExportar->FormatoInicial = format;
    const core::ScopeGuard release([dialog = F_RelatorioExportar] { dialog->Release(); });
    F_RelatorioExportar->ShowModal();
}

void TF_Print_Form5::exportar_excel2(db::DataSet& Q_Registro, const QString& caminho)
{
    try {
        XLS.FileName = caminho;
        ++XLS.appendedSheets;
        xlsx::XlsxWriter writer(caminho);
        writeRowsToWorksheet(Q_Registro, writer.addWorksheet(QStringLiteral("Relatório")));
        for (int sheet = 0; sheet < XLS.appendedSheets; ++sheet)
            writer.addWorksheet();
        writer.close();
        if (ui::MessageBox(QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
                           QStringLiteral(".:: Processo Concluído ::."), ui::DialogType::Confirmation,
                           ui::mbYesNo) == ui::mrYes)
            abrir_planilha(XLS.FileName);
    } catch (const std::exception& failure) {
        qCWarning(lcExport).noquote() << "the spreadsheet export failed:" << QString::fromUtf8(failure.what());
        ui::MessageDlg(spreadsheetExportFailedMessage(), ui::DialogType::Information, ui::mbOK);
    }
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho)
{
    if (!mayWrite(caminho))
        return;
    // The report goes back to where it printed before, so that a later "&Imprime" still
    // reaches the printer.
    const report::DeviceType device = ppRelatorio.deviceType;
    const QString outputFileName = ppRelatorio.outputFileName;
    const bool showPrintDialog = ppRelatorio.showPrintDialog;
    {
        const core::ScopeGuard restore([&] {
            ppRelatorio.deviceType = device;
            ppRelatorio.outputFileName = outputFileName;
            ppRelatorio.showPrintDialog = showPrintDialog;
        });
        ppRelatorio.deviceType = report::DeviceType::PdfFile;
        ppRelatorio.outputFileName = caminho;
        ppRelatorio.showPrintDialog = false;
        report::ReportPrinter::print(ppRelatorio, this);
    }
    ui::MessageDlg(exportedText(), ui::DialogType::Information, ui::mbOK);
}

void TF_Print_Form5::exportar_excel(db::DataSet& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (!mayWrite(caminho))
        return;
    const std::shared_ptr<xlsx::SpreadsheetApplication> app =
        xlsx::createSpreadsheetApplication(QStringLiteral("Excel.Application"));
    {
        const core::ScopeGuard quit([&app] { app->Quit(); });
        // Always a workbook of our own: one the application had open may belong to the user.
        xlsx::SpreadsheetWorkbook& workbook = app->AddWorkbook();
        {
            const ui::HourglassCursor wait;
            fillSheetFromRows(Q_Registro, workbook.Worksheets(1), NumeroTotalColunas);
        }
        workbook.SaveAs(caminho);
    }
    ui::MessageDlg(exportedText(), ui::DialogType::Information, ui::mbOK);
}

void TF_Print_Form5::abrir_planilha(const QString& arquivo)
{
    if (abrir_planilha_excel(arquivo) || abrir_planilha_openoffice(arquivo))
        return;
    ui::MessageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                  "Verifique se algum destes softwares estão instalado!"),
                   QStringLiteral(".:: Advertência ::."), ui::DialogType::Warning, ui::mbOK);
}

bool TF_Print_Form5::abrir_planilha_excel(const QString& arquivo)
{
    return openWithDesktopHandler(arquivo);
}

bool TF_Print_Form5::abrir_planilha_openoffice(const QString& arquivo)
{
    return openWithOfficeSuite(arquivo);
}

}  // namespace zorva::framework
