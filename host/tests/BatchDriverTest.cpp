// The batch driver loses no failure the module shows: the error dialog's text and the
// rows of the accounting inconsistency window are failures of the run.

#include "BatchDriver.h"

#include <data/U_Datamodule_Library.h>
#include <erpdb/Installation.h>
#include <erpdb/Session.h>
#include <errors/U_Erro.h>
#include <errors/U_ProcessarContabilizacaoInconsistencia.h>
#include <ui/Application.h>

#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zorva::host {

using namespace zorva::errors;

namespace {

HostOptions batchOptions()
{
    HostOptions options;
    options.batch = true;
    options.from = "01/05/2030";
    options.to = "31/05/2030";
    return options;
}

}  // namespace

TEST(BatchDriver, TheErrorDialogsTextAndTheInconsistenciesAreFailures)
{
    QTemporaryDir dir;
    const auto settings = zorva::erpdb::Installation::create(dir.path().toStdString());
    qputenv("ZORVA_INSTALLATION", dir.path().toUtf8());
    auto session = zorva::erpdb::Session::login(dir.path().toStdString(), settings.user, settings.password);
    session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + settings.rolePassword);
    session->execute("insert into zorva_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie,"
                     " documento, descricao_erro) values (1, date '2030-05-10', 7, 'NF-e', 'DOC7',"
                     " 'Conta de débito não informada.')");
    zorva::data::TDataModule_Library dataModule(dir.path());
    dataModule.AdoptHostSession(session.get());

    BatchDriver driver(batchOptions());
    auto* dialog = zorva::ui::Application::instance().CreateForm<TF_Erro>();
    dialog->Memo1->setPlainText(QStringLiteral("Divisão por zero."));
    EXPECT_EQ(driver.answerForm(dialog), zorva::ui::mrOK);
    auto* window = zorva::ui::Application::instance().CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
    driver.answerForm(window);

    EXPECT_EQ(driver.failures(),
              QStringList({QStringLiteral("Divisão por zero."), QStringLiteral("Inconsistências Contábeis:"),
                           QStringLiteral("1\t10/05/2030\t7\tNF-e\tDOC7\tConta de débito não informada.")}));
    window->Free();
    delete dialog;
    qunsetenv("ZORVA_INSTALLATION");
}

}  // namespace zorva::host
