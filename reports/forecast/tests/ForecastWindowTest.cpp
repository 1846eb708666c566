/*
 * Drives the shipment-forecast window through its buttons against a small seeded database and
 * checks what reaches the user: message boxes, the preview window, the printed file, the report
 * header captions and which queries are left open. SetUp grants a second company to the session
 * user, answers every message box with OK and opens a fresh window for each test. preview()
 * registers an answer for the preview form before clicking, so a test can inspect that form while
 * it is open and count how often it appeared. Captions and check boxes are read back from the
 * window's layouts after the click returns. TearDown deletes the window and destroys released
 * objects before the base fixture tears down.
 */
#include "ForecastLayoutFixture.h"

#include "forecast/U_RPrevisaoEmbarqueV2.h"

#include <erpdb/Calendar.h>
#include <erpdb/Installation.h>
#include <framework/U_Preview.h>
#include <testing/WindowTest.h>
#include <report/PageViewer.h>
#include <ui/Application.h>
#include <ui/DateEdit.h>
#include <ui/DialogScript.h>
#include <ui/LookupComboBox.h>
#include <ui/RadioGroup.h>
#include <ui/SpeedButton.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <functional>
#include <stdexcept>

namespace zorva::forecast {

namespace {

// Turns a dd/mm/yyyy text into the day count the date edits hold, so setPeriod can feed them the
// same representation the window reads back.
double day(const char* ddmmyyyy)
{
    return erpdb::parseDateTime(ddmmyyyy).value().days;
}

// The VEN121 window over the small hand-built database: orders of company 1 with shipment
// date 04/03/2024 and delivery date 08/03/2024. Every message box is answered with OK and
// recorded; failures that leave a click handler are collected as the error dialog would
// show them.
class ForecastWindowTest : public ForecastLayoutTest {
protected:
    void SetUp() override
    {
        // Hooked up before the base setup and the window are created, so failures raised from then
        // on land in `failures` instead of an error dialog.
        zorva::test::collectFailures(failures);
        ForecastLayoutTest::SetUp();
        setCompanyLogo(true);
        // A second company, granted below together with company 1, gives the session user more
        // than one entry in the company lookup.
        exec("insert into zorva_fis.empresa (codigo_empresa, razao_social) values (2, 'Charqueada Sul')");
        const std::string user = m_session->user();
        for (double company : {1, 2})
            erpdb::Installation::grantCompany(m_erp.folder(), user, company);
        // Returning mrOK closes each box, and the script still records it, so messages() can check
        // text and icon; clearLog empties that record between cases.
        script.answerEveryMessage([](const ui::ScriptRecord&) { return ui::mrOK; });

        // Held in a QPointer, so if the window is destroyed elsewhere the pointer becomes null,
        // and the delete in TearDown then acts on null and does nothing.
        window = new TF_RPrevisaoEmbarqueV2;
        window->show();
    }

    void TearDown() override
    {
        delete window.data();
        // Objects that were only released during the test, such as a preview window, are destroyed
        // here, before the next test builds its own window.
        ui::Application::instance().DestroyReleased();
        // Empties the application's exception handler, so nothing installed during this test is
        // still in place after the fixture is gone.
        ui::Application::instance().setOnException({});
        ForecastLayoutTest::TearDown();
    }

    void setPeriod(const char* from, const char* to)
    {
        window->AdrockDateTimeEdit1->setValue(day(from));
        window->AdrockDateTimeEdit2->setValue(day(to));
    }

    // Clicks "&Visualiza"; `whilePreviewing` runs while the preview window is open.
    void preview(std::function<void(framework::TF_Preview&)> whilePreviewing = {})
    {
        // Registered before the click so the script can answer the preview form when it opens.
        // Returning mrCancel closes it. If no preview opens, this answer stays unused, which is
        // what unusedAnswers() counts.
        script.answerForm(QStringLiteral("TF_Preview"), [this, whilePreviewing](ui::Form& form) {
            ++previews;
            if (whilePreviewing)
                whilePreviewing(static_cast<framework::TF_Preview&>(form));
            return ui::mrCancel;
        });
        window->B_Visualiza->Click();
    }

    // Reads a report label by name from the layouts. This only reflects what the window wrote
    // there after a print or preview has run.
    QString caption(const char* label) const
    {
        return window->layouts().find<report::Label>(QString::fromLatin1(label))->caption;
    }
    bool checked(const char* checkBox) const
    {
        return window->layouts().find<report::CheckBox>(QString::fromLatin1(checkBox))->checked;
    }

    QList<ui::ScriptRecord> messages() const { return script.messages(); }

    ui::DialogScript script;
    QPointer<TF_RPrevisaoEmbarqueV2> window;
    QStringList failures;
    int previews = 0;
};

// Checks the freshly opened window: the session company, "< Todas >" with key 0 for the product
// line, today in both date edits, and type "A".
TEST_F(ForecastWindowTest, OpensOnTheSessionCompanyEveryLineAndToday)
{
    EXPECT_EQ(window->caption(), "VEN121 - Previsão de Embarque");
    EXPECT_EQ(window->DBLookupComboEmpresa->keyValue().toInt(), 1);
    EXPECT_EQ(window->DBLookupComboEmpresa->text(), " 01 - Frigorífico Teste");
    EXPECT_EQ(window->DBLookupComboLinhaProduto->keyValue().toInt(), 0);
    EXPECT_EQ(window->DBLookupComboLinhaProduto->text(), "< Todas >");
    // Today is converted with the date edit's own dayNumber, so the comparison uses the same day
    // count the edits store.
    const double today = ui::DateEdit::dayNumber(QDate::currentDate());
    EXPECT_EQ(window->AdrockDateTimeEdit1->value(), today);
    EXPECT_EQ(window->AdrockDateTimeEdit2->value(), today);
    EXPECT_FALSE(window->cbDataAgendamento->isChecked());
    EXPECT_FALSE(window->cbFaturado->isChecked());
    EXPECT_EQ(window->rdgTipo->value().toString(), "A");

    // Tab goes company, line, dates, date kind, report type, invoiced.
    window->activateWindow();
    // Keyboard focus only moves inside an active window; without this, focusWidget() could be null
    // and Tab would go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QList<QWidget*> tabOrder = {window->DBLookupComboEmpresa,
                                      window->DBLookupComboLinhaProduto,
                                      window->AdrockDateTimeEdit1,
                                      window->AdrockDateTimeEdit2,
                                      window->cbDataAgendamento,
                                      window->rdgTipo,
                                      window->cbFaturado};
    window->DBLookupComboEmpresa->setFocus();
    for (QWidget* expected : tabOrder) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // isAncestorOf also accepts focus on a child of the expected widget, such as a combo's
        // editor or one button inside the radio group.
        EXPECT_TRUE(focused == expected || expected->isAncestorOf(focused))
            << expected->objectName().toStdString() << " expected, focus on " << focused->objectName().toStdString()
            << " (" << focused->metaObject()->className() << ")";
        // Tab is sent to whichever widget holds focus now, so each pass checks the next stop in
        // the chain.
        QTest::keyClick(focused, Qt::Key_Tab);
    }
}

TEST_F(ForecastWindowTest, PeriodIsValidatedBeforeAnyStatementRuns)
{
    addTwoLoadLists();
    window->cbDataAgendamento->setChecked(true);
    // Two invalid periods: a start one day after the end, and an empty start. Each must produce
    // exactly one warning before any query opens.
    const struct {
        const char* from;
        const char* to;
        bool emptyStart;
        QString message;
    } cases[] = {
        {"05/03/2024", "04/03/2024", false, "Data inicial não pode ser maior que a final!"},
        {"04/03/2024", "04/03/2024", true, "Informe a data inicial e a data final!"},
    };
    for (const auto& c : cases) {
        script.clearLog();
        setPeriod(c.from, c.to);
        if (c.emptyStart)
            window->AdrockDateTimeEdit1->setValue(std::nullopt);
        window->B_Imprime->Click();
        ASSERT_EQ(messages().size(), 1) << c.from;
        EXPECT_EQ(messages()[0].text, c.message);
        EXPECT_EQ(messages()[0].icon, ui::DialogType::Warning);
        // Both queries still inactive shows that validation happens before any statement is
        // executed.
        EXPECT_FALSE(window->Q_Relatorio.Active()) << "nothing ran";
        EXPECT_FALSE(window->Q_Resumo.Active());
    }

    // The same day twice is a period of one day.
    script.clearLog();
    // A start equal to the end is accepted: preview opens once, with no message, and the period
    // caption repeats the day.
    setPeriod("04/03/2024", "04/03/2024");
    preview();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(caption("ppLabel_Periodo"), "04/03/2024 a 04/03/2024");
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

// With the shipment date chosen, the orders fall on 04/03, outside 05/03 to 07/03. The analytic
// query returns no rows, so each report type stops at "Não há dados!".
TEST_F(ForecastWindowTest, NoAnalyticRowsMeansNoReportOfAnyType)
{
    addTwoFamilies();
    window->cbDataAgendamento->setChecked(true);
    setPeriod("05/03/2024", "07/03/2024");
    for (const char* type : {"A", "S", "F"}) {
        script.clearLog();
        window->rdgTipo->setValue(QString::fromLatin1(type));
        preview();
        ASSERT_EQ(messages().size(), 1) << type;
        EXPECT_EQ(messages()[0].text, "Não há dados!");
        EXPECT_EQ(messages()[0].icon, ui::DialogType::Information);
        EXPECT_TRUE(window->Q_Resumo.Active()) << "the summary ran before the test";
        EXPECT_TRUE(window->Q_Relatorio.Active()) << "kept open when nothing is shown";
        EXPECT_FALSE(window->Q_RelatorioGrupoFamilia.Active()) << type << ": the family statement never ran";
    }
    EXPECT_EQ(previews, 0);
    // Each of the three preview() calls registered one form answer, and none was consumed because
    // no preview window ever opened.
    EXPECT_EQ(script.unusedAnswers(), 3) << "no preview window was created";
}

// Each report type gets the window's texts in its own header captions, and the date-kind
// box follows the check box, which also decides which date the period filters.
TEST_F(ForecastWindowTest, ChosenReportGetsTheHeaderCaptions)
{
    addTwoFamilies();
    const struct {
        const char* type;
        const char* company;  // empty: set by the report itself
        const char* period;
        const char* line;
        const char* box;
        // Pointer to the ForecastLayouts member that returns this type's report; it is compared
        // with the document the viewer shows.
        report::Report& (ForecastLayouts::*report)();
    } cases[] = {
        {"A", "ppLabel_Empresa", "ppLabel_Periodo", "ppLabelLinhaProduto", "myCBDataAgendada",
         &ForecastLayouts::ppRelatorio},
        {"S", "", "ppLabel_PeriodoSint", "ppLabelLinhaProdutoSint", "myCBAgendadaSint",
         &ForecastLayouts::ppReportSintetico},
        {"F", "ppLabel43", "ppLabel42", "ppLabel47", "myCheckBox1", &ForecastLayouts::ppRelatorioGrupoFamilia},
    };
    const struct {
        bool scheduled;
        const char* on;  // the day the order falls on for that date kind
    } dateKinds[] = {{true, "04/03/2024"}, {false, "08/03/2024"}};

    for (const auto& c : cases) {
        for (const auto& kind : dateKinds) {
            SCOPED_TRACE(std::string(c.type) + (kind.scheduled ? " shipment date" : " delivery date"));
            window->rdgTipo->setValue(QString::fromLatin1(c.type));
            window->cbDataAgendamento->setChecked(kind.scheduled);
            setPeriod(kind.on, kind.on);
            const report::Document* shown = nullptr;
            // The viewer's document can only be read while the preview form is open, so it is
            // captured inside the callback.
            preview([&](framework::TF_Preview& p) { shown = p.ppViewer1->document().get(); });
            EXPECT_EQ(shown, (window->layouts().*c.report)().document().get()) << "the chosen report is shown";
            // The synthetic report has no company label listed here, so an empty name skips this
            // check.
            if (*c.company) {
                EXPECT_EQ(caption(c.company), " 01 - Frigorífico Teste");
            }
            EXPECT_EQ(caption(c.period), QString::fromLatin1(kind.on) + " a " + QString::fromLatin1(kind.on));
            EXPECT_EQ(caption(c.line), "< Todas >");
            EXPECT_EQ(checked(c.box), kind.scheduled);
        }
    }
    // The synthetic report's company label is checked after the loop, once that report has run.
    EXPECT_EQ(caption("ppLabe_lEmpresaSint"), " 01 - Frigorífico Teste") << "set when the synthetic report printed";
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

TEST_F(ForecastWindowTest, PreviewIsReleasedAndTheAnalyticQueryClosedEvenWhenItFails)
{
    addTwoFamilies();
    window->cbDataAgendamento->setChecked(true);
    window->rdgTipo->setValue(QStringLiteral("F"));
    setPeriod("04/03/2024", "04/03/2024");

    const struct {
        const char* name;
        bool fails;
    } cases[] = {{"closed by the user", false}, {"report fails", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        // Replaces the family report's beforePrint. The failing case throws a driver-style error;
        // the passing case forwards to the layouts' normal handler.
        window->layouts().ppRelatorioGrupoFamilia().beforePrint = [&] {
            if (c.fails)
                throw std::runtime_error("ORA-03113: end-of-file on communication channel");
            window->layouts().ppRelatorioBeforePrint();
        };
        QPointer<framework::TF_Preview> previewWindow;
        preview([&](framework::TF_Preview& p) { previewWindow = &p; });
        if (c.fails) {
            EXPECT_EQ(failures, QStringList{"ORA-03113: end-of-file on communication channel"});
            // When the report fails, the callback's capture is not relied on, and the preview is
            // taken from the global framework::F_Preview instead.
            previewWindow = framework::F_Preview;
        }
        ASSERT_FALSE(previewWindow.isNull());
        // Both outcomes must leave the same state: the analytic query closed, the summary and
        // family queries open, and no click marked as in progress.
        EXPECT_FALSE(window->Q_Relatorio.Active());
        EXPECT_TRUE(window->Q_Resumo.Active());
        EXPECT_TRUE(window->Q_RelatorioGrupoFamilia.Active());
        EXPECT_FALSE(window->clickInProgress());
        // The preview window is only released at this point; it is destroyed here, which nulls the
        // QPointer and resets the global.
        ui::Application::instance().DestroyReleased();
        EXPECT_TRUE(previewWindow.isNull()) << "released";
        EXPECT_EQ(framework::F_Preview, nullptr);
    }
}

TEST_F(ForecastWindowTest, PrintsRightAfterOpeningAndKeepsTheQueriesOpen)
{
    addTwoLoadLists();
    window->cbDataAgendamento->setChecked(true);
    setPeriod("04/03/2024", "04/03/2024");
    const QString pdf = m_dir.filePath(QStringLiteral("ven121.pdf"));
    // The print dialog is answered with this path, so printing writes a PDF there and no preview
    // window opens.
    script.answerPrint(pdf);
    window->B_Imprime->Click();

    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(previews, 0);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the print dialog's file was written";
    // A written file starting with the PDF signature shows the report really reached the
    // print-to-file device.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_TRUE(window->layouts().ppRelatorio().allowPrintToFile);
    EXPECT_EQ(window->layouts().ppRelatorio().deviceType, report::DeviceType::Printer);
    // Unlike a failed preview, a successful print leaves both the analytic and the summary query
    // open.
    EXPECT_TRUE(window->Q_Relatorio.Active());
    EXPECT_TRUE(window->Q_Resumo.Active());
}

TEST_F(ForecastWindowTest, SecondClickWhilePreviewingIsRefused)
{
    addTwoLoadLists();
    window->cbDataAgendamento->setChecked(true);
    setPeriod("04/03/2024", "04/03/2024");
    script.answerPrint(m_dir.filePath(QStringLiteral("never.pdf")));
    // While the first preview is still open, both buttons are clicked again. Neither click may
    // open a second preview or start a print.
    preview([&](framework::TF_Preview&) {
        EXPECT_TRUE(window->clickInProgress());
        window->B_Visualiza->Click();
        window->B_Imprime->Click();
    });
    EXPECT_EQ(previews, 1);
    // The print answer registered above was never consumed, and its file does not exist.
    EXPECT_EQ(script.unusedAnswers(), 1) << "nothing printed";
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("never.pdf"))));
    EXPECT_FALSE(window->clickInProgress());
}

// A session on a company the user may not see: the list shows nothing but keeps the key,
// so the report runs for that company with an empty company caption.
TEST_F(ForecastWindowTest, SessionCompanyOutsideTheListStillFiltersTheReport)
{
    addTwoLoadLists();
    // Company 3 is never granted to the user. Order 1003 is moved to it, and the session is
    // switched to it before a new window is built.
    exec("insert into zorva_fis.empresa (codigo_empresa, razao_social) values (3, 'Sem Acesso')");
    exec("update zorva_ven.pedido set codigo_empresa = 3 where sequencial_pedido = 1003");
    exec("begin zorva.pkg_zorva.set_empresa(3); end;");
    // The window reads the session company when it is created, so it is rebuilt after
    // set_empresa(3).
    delete window.data();
    window = new TF_RPrevisaoEmbarqueV2;
    window->show();
    EXPECT_EQ(window->DBLookupComboEmpresa->keyValue().toInt(), 3);
    // The key stays 3, but the text is empty because company 3 is not among the listed companies.
    EXPECT_EQ(window->DBLookupComboEmpresa->text(), "");

    window->cbDataAgendamento->setChecked(true);
    setPeriod("04/03/2024", "04/03/2024");
    preview([&](framework::TF_Preview&) {
        // Only order 1003 was moved to company 3, so the key alone limits the query to one row.
        EXPECT_EQ(window->Q_Relatorio.RecordCount(), 1) << "only the order of company 3";
    });
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(caption("ppLabel_Empresa"), "");
}

}  // namespace

}  // namespace zorva::forecast
