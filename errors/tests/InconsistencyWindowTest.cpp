#include "ErrorsFixture.h"

#include <errors/U_ProcessarContabilizacaoInconsistencia.h>

#include <erpdb/Statement.h>
#include <report/PageModel.h>
#include <report/Report.h>
#include <ui/Application.h>
#include <ui/DataTableView.h>
#include <ui/DialogScript.h>
#include <ui/GridFooter.h>
#include <ui/SpeedButton.h>

#include <QFileInfo>

#include <QTemporaryDir>

namespace zorva::errors {

using zorva::ui::Application;

class InconsistencyWindowTest : public ErrorsFixture {
protected:
    // Two recorded rows of company 11; the first with an error text of 300 characters.
    void recordRows()
    {
        auto insert = host().prepare("insert into zorva_fis.inconsistencia_contabilizacao"
                                     " (codigo_empresa, data, chave, especie, documento, descricao_erro)"
                                     " values (11, :data, :chave, 'NF-e', :documento, :erro)");
        for (int key : {1, 2}) {
            insert->bind("data", zorva::erpdb::Value::date({postingDay()}));
            insert->bind("chave", zorva::erpdb::Value::integer(key));
            insert->bind("documento", zorva::erpdb::Value::text("DOC" + std::to_string(key)));
            insert->bind("erro",
                         zorva::erpdb::Value::text(key == 1 ? m_longText.toStdString() : "Conta não informada."));
            insert->execute();
        }
    }

    // 300 characters; the grid shows the first 250, which end with "<250".
    const QString m_longText = QString(246, QLatin1Char('x')) + QStringLiteral("<250") + QString(46, QLatin1Char('y')) +
                               QStringLiteral("FIM.");
};

TEST_F(InconsistencyWindowTest, TheGridCutsALongErrorTextAndThePrintedListShowsItWhole)
{
    recordRows();
    auto* window = Application::instance().CreateForm<TF_ProcessarContabilizacaoInconsistencia>();

    const QAbstractItemModel* grid = window->cxGrid1->model();
    ASSERT_EQ(grid->rowCount(), 2);
    const int description = window->cxGrid1->columnByField(QStringLiteral("DESCRICAO"))->index;
    const QString shown = grid->index(0, description).data().toString();
    EXPECT_EQ(shown.size(), 250);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("<250")));
    EXPECT_EQ(window->cxGrid1DBTableView1Footer->text(), QStringLiteral("Total:2"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    zorva::ui::DialogScript script;
    script.answerPrint(pdf);
    window->B_Imprime->click();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("; ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf));

    QString printed;
    const auto document = window->Relatorio->document();
    for (int p = 0; p < document->availablePageCount(); ++p)
        for (const zorva::report::DrawItem& item : document->page(p).items())
            if (const auto* text = std::get_if<zorva::report::TextItem>(&item))
                printed += document->page(p).text(*text).remove(QLatin1Char('\n'));
    EXPECT_TRUE(printed.contains(m_longText)) << "the whole text, over several lines";
    // The company's name as the lookup upper-cases it (a to z only).
    EXPECT_TRUE(printed.contains(QStringLiteral("FRIGORíFICO VALE VERDE"))) << printed.left(300).toStdString();
    window->Free();
}

TEST_F(InconsistencyWindowTest, WithoutACurrentCompanyTheHeaderNamesEveryCompany)
{
    host().execute("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(0); END;");
    auto* window = Application::instance().CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
    EXPECT_EQ(window->sEmpresaContabil, QStringLiteral("<Todas>"));
    const QString today = window->sPeriodoContabil.left(10);
    EXPECT_EQ(window->sPeriodoContabil, today + QStringLiteral(" a ") + today);
    window->Free();
}

}  // namespace zorva::errors
