// The export-destination dialog, shown modally under a dialog script.

#include "ExportFixture.h"

#include "framework/C_Print_Form5.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"

#include <testing/Pdf.h>
#include <testing/Xlsx.h>
#include <ui/DialogScript.h>
#include <ui/FileDialog.h>
#include <ui/SpeedButton.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace zorva::framework {
using framework::TF_Print_Form5;
using framework::TF_RelatorioExportar;

namespace {

class ExportDialogTest : public ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        collectFailures();
        openLoadLists();
        window = ui::Application::instance().CreateForm<TF_Print_Form5>();
    }

    // Opens the dialog as exportar_relatorio does and runs `whileShown` on it.
    void showDialog(const std::function<void(TF_RelatorioExportar&)>& whileShown,
                    const std::function<void(ui::DialogScript&)>& prepare = {})
    {
        // runModal is handed the dialog's class name, an action that opens it the way the report
        // window does (with the fixture's query and report), and a body that gets the shown form.
        // The cast in that body relies on the shown form being a TF_RelatorioExportar. `prepare`
        // queues script answers before the dialog appears.
        test::runModal(
            QStringLiteral("TF_RelatorioExportar"), [this] { window->exportar_relatorio(&query, &report, 0); },
            [&](ui::Form& form) { whileShown(static_cast<TF_RelatorioExportar&>(form)); }, prepare);
    }

    // Index 0 is Excel and 1 is PDF: the first test checks two items, PDF at index 1, and Excel
    // chosen at show. Setting the format and path and then clicking B_Localiza makes each call one
    // complete save through the dialog.
    static void save(TF_RelatorioExportar& dialog, int format, const QString& path)
    {
        dialog.cxComboFormaExportar->setCurrentIndex(format);
        dialog.caminho->setText(path);
        dialog.B_Localiza->Click();
    }

    // The report window that opens the dialog. It is created afresh in each SetUp.
    TF_Print_Form5* window = nullptr;
};

TEST_F(ExportDialogTest, ShowsItsControlsAndLivesWithItsHiddenReportWindow)
{
    // A QPointer turns null when its object is destroyed. That lets the test check, after the
    // dialog is gone, that its hidden report window was released too.
    QPointer<TF_Print_Form5> exporter;
    showDialog([&](TF_RelatorioExportar& dialog) {
        EXPECT_EQ(dialog.caption(), QStringLiteral("Exportar"));
        EXPECT_EQ(dialog.B_Localiza->text(), QStringLiteral("&Salvar"));
        EXPECT_FALSE(dialog.b_detalhe->isVisible());
        EXPECT_FALSE(dialog.b_imprime->isVisible());
        EXPECT_TRUE(dialog.B_Sair->isVisible());
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Formato"));
        EXPECT_EQ(dialog.Label11->text(), QStringLiteral("Caminho"));
        ASSERT_EQ(dialog.cxComboFormaExportar->count(), 2);
        EXPECT_EQ(dialog.cxComboFormaExportar->itemText(1), QStringLiteral("PDF"));
        EXPECT_EQ(dialog.cxComboFormaExportar->currentText(), QStringLiteral("Excel")) << "chosen at show";
        EXPECT_EQ(dialog.Q_Registro, &query);
        EXPECT_EQ(dialog.ppRelatorio, &report);
        // While the dialog is shown, it must hold its own TF_Print_Form5, and that window must
        // exist and stay hidden.
        exporter = dialog.F_Print_Form5;
        ASSERT_TRUE(exporter);
        EXPECT_FALSE(exporter->isVisible());
    });
    // Destroying the leftover windows must also destroy the dialog's report window, which the
    // QPointer then shows as null.
    test::destroyLeftoverWindows();
    EXPECT_FALSE(exporter) << "released with the dialog";
}

// The message texts shown so far under the running script.
QStringList shownTexts()
{
    // Dereferences DialogScript::current() without a check, so it may only be called while a
    // script runs, for example inside a dialog body.
    QStringList texts;
    for (const ui::ScriptRecord& message : ui::DialogScript::current()->messages())
        texts << message.text;
    return texts;
}

TEST_F(ExportDialogTest, AnEmptyPathIsRefusedAndTheFocusGoesToIt)
{
    showDialog(
        [&](TF_RelatorioExportar& dialog) {
            // Both a null string and one of only spaces must be refused, so blank text counts as
            // empty. Focus is put on the combo first, so finding it on `caminho` afterwards proves
            // the refusal moved it.
            for (const QString& empty : {QString(), QStringLiteral("   ")}) {
                dialog.cxComboFormaExportar->setFocus();
                save(dialog, 0, empty);
                EXPECT_EQ(dialog.activeControl(), dialog.caminho);
            }
            const QString refused =
                QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
            // Each refusal shows one message, closed by the blanket OK answer, so two refusals
            // give two identical texts.
            EXPECT_EQ(shownTexts(), QStringList({refused, refused}));
            EXPECT_EQ(ui::DialogScript::current()->messages()[0].icon, ui::DialogType::Information);
        },
        [](ui::DialogScript& script) { script.answerAllMessages(ui::mrOK); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ExportDialogTest, ExportsTheRowsOrTheReportAndStaysOpen)
{
    const QString first = path("primeira.xlsx");
    const QString second = path("segunda.xlsx");
    showDialog(
        [&](TF_RelatorioExportar& dialog) {
            // From number 1 the join yields one row per load list, 2 in all, so the first file has
            // a title row plus 2 data rows (3 rows).
            save(dialog, 0, first);
            // Reopening from number 2 leaves one load list, so the second spreadsheet holds a
            // title row plus one row whose first cell is 2.
            openLoadLists(2);
            save(dialog, 0, second);
            // No extension is typed here; ".pdf" is appended, as the existence check at the end
            // shows.
            save(dialog, 1, path("relatorio"));
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(shownTexts().size(), 3);
            EXPECT_EQ(shownTexts().value(2), QStringLiteral("Relatório exportado com sucesso"));
        },
        [](ui::DialogScript& script) {
            // Answers are taken in order: No to viewing each of the two spreadsheets, then OK to
            // the PDF's success message, three messages in all.
            script.answerMessage(ui::mrNo).answerMessage(ui::mrNo).answerMessage(ui::mrOK);
        });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(test::readXlsx(first)[0].rowCount(), 3);
    const auto sheets = test::readXlsx(second);
    // Three sheets: the window's writer appends one sheet per export, and this is its second
    // export.
    EXPECT_EQ(sheets.size(), 3u);
    ASSERT_EQ(sheets[0].rowCount(), 2) << "sheet 1 holds only the second export's rows";
    EXPECT_EQ(sheets[0].cell(2, 1).value.toDouble(), 2.0);
    EXPECT_TRUE(QFileInfo::exists(path("relatorio.pdf")));
    // The PDF export must put the report back on the printer device.
    EXPECT_EQ(report.deviceType, report::DeviceType::Printer);
}

TEST_F(ExportDialogTest, ThePathButtonProposesTheChosenFormatsExtension)
{
    showDialog([&](TF_RelatorioExportar& dialog) {
        const struct {
            int format;
            const char* chosen;
            const char* path;
        } cases[] = {
            {0, "/tmp/planilha", "/tmp/planilha.xlsx"},
            {1, "/tmp/relatorio", "/tmp/relatorio.pdf"},
            {1, "/tmp/relatorio.pdf", "/tmp/relatorio.pdf"},
        };
        for (const auto& c : cases) {
            dialog.cxComboFormaExportar->setCurrentIndex(c.format);
            // Queues the name the next save-file dialog returns; it must be queued before
            // b_arquivo is clicked, because the click opens that dialog.
            ui::DialogScript::current()->answerSaveFile(QString::fromUtf8(c.chosen));
            dialog.b_arquivo->Click();
            // The format's extension is appended when missing and not doubled when already
            // present, as in the third case.
            EXPECT_EQ(dialog.caminho->text(), QString::fromUtf8(c.path)) << c.chosen;
        }
        // A text that names no format counts as PDF, as in the save.
        dialog.cxComboFormaExportar->setEditText(QStringLiteral("Planilha"));
        EXPECT_EQ(dialog.chosenFormat(), -1);
        dialog.cxComboFormaExportar->setEditText(QStringLiteral("excel"));
        // The match ignores case: "excel" gives 0, while a text that is neither item gives -1.
        EXPECT_EQ(dialog.chosenFormat(), 0);
    });
}

TEST_F(ExportDialogTest, AFailedPdfReachesTheExceptionHandlerAndTheDialogGoesOn)
{
    showDialog([&](TF_RelatorioExportar& dialog) {
        // The folder "nao-existe" does not exist, so writing the PDF fails. The failure lands in
        // `failures` exactly once, no success message appears, and the dialog stays open.
        save(dialog, 1, path("nao-existe/relatorio"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(shownTexts().isEmpty()) << "no success reported";
    });
    ASSERT_EQ(failures.size(), 1);
    // The failed export must not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(path("nao-existe")));
}

TEST_F(ExportDialogTest, EachFormatGetsItsExtensionWhenTheNameHasNone)
{
    // The second case already ends in a capitalised ".XLSX" and keeps its name, so the extension
    // check ignores case.
    const struct {
        int format;
        const char* typed;
        const char* written;
    } cases[] = {
        {0, "planilha", "planilha.xlsx"},
        {0, "Outra.XLSX", "Outra.XLSX"},
        {1, "relatorio", "relatorio.pdf"},
    };
    showDialog(
        [&](TF_RelatorioExportar& dialog) {
            for (const auto& c : cases)
                save(dialog, c.format, path(c.typed));
        },
        // Open the spreadsheets? No, twice; the PDF's "exported" is acknowledged.
        [](ui::DialogScript& script) {
            // The two spreadsheets each ask whether to open them and get No; the PDF's success
            // message gets OK.
            script.answerMessage(ui::mrNo).answerMessage(ui::mrNo).answerMessage(ui::mrOK);
        });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    for (const auto& c : cases)
        EXPECT_TRUE(QFileInfo::exists(path(c.written))) << c.written;
    // The extension is added before writing, so no file with the bare name appears.
    EXPECT_FALSE(QFileInfo::exists(path("planilha"))) << "no file without the extension";
}

TEST_F(ExportDialogTest, ThePreviewExportsWhatItShowsThroughTheDialog)
{
    QStringList chosenFormats;
    // Builds the answer for one showing of the dialog. It records the format the dialog chose by
    // itself, saves under `name` in the temporary folder, and returns mrCancel to close the
    // dialog. `name` is captured by value and chosenFormats by reference.
    auto exportAs = [&](const char* name) {
        return [&chosenFormats, this, name](ui::Form& form) {
            auto& dialog = static_cast<TF_RelatorioExportar&>(form);
            chosenFormats << dialog.cxComboFormaExportar->currentText();
            dialog.caminho->setText(path(name));
            dialog.B_Localiza->Click();
            return ui::mrCancel;
        };
    };
    test::runModal(
        QStringLiteral("TF_Preview"), [this] { window->PreviewOwned(report, &query); },
        [](ui::Form& form) {
            auto& preview = static_cast<framework::TF_Preview&>(form);
            ASSERT_TRUE(preview.B_ExportaPdf->isEnabled());
            // The Excel button is enabled here because PreviewOwned received the query along with
            // the report.
            ASSERT_TRUE(preview.B_ExportaExcel->isEnabled()) << "the window gave its rows";
            // PDF is clicked before Excel, so the two queued answerForm entries are taken in that
            // order. The dialog is then expected to come up with PDF and then Excel already
            // chosen.
            preview.B_ExportaPdf->Click();
            preview.B_ExportaExcel->Click();
        },
        [&](ui::DialogScript& script) {
            script.answerForm(QStringLiteral("TF_RelatorioExportar"), exportAs("da-visualizacao"));
            script.answerForm(QStringLiteral("TF_RelatorioExportar"), exportAs("linhas"));
            // OK closes the PDF's success message, and No declines viewing the spreadsheet.
            script.answerMessage(ui::mrOK).answerMessage(ui::mrNo);
        });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(chosenFormats, QStringList({QStringLiteral("PDF"), QStringLiteral("Excel")}));
    // The report's only row holds 1 in field N, so the PDF text must contain "1".
    EXPECT_TRUE(test::pdfText(path("da-visualizacao.pdf")).contains(QStringLiteral("1")));
    // A title row plus the query's 2 load lists gives 3 rows.
    EXPECT_EQ(test::readXlsx(path("linhas.xlsx"))[0].rowCount(), 3);
}

}  // namespace

}  // namespace zorva::framework
