/*
 * Provides database, session and data-module setup for the errors tests, with helpers that count
 * rows, insert accounting documents and run a failing posting. SetUp builds an installation in a
 * temporary folder and logs in with the role enabled. It inserts company 11 and two accounts, then
 * starts the data module on that host session. TearDown destroys leftover windows before the
 * module, and the module before the session.
 */
#include "ErrorsFixture.h"

#include <erpdb/Calendar.h>
#include <erpdb/OracleError.h>
#include <erpdb/Statement.h>
#include <ui/Application.h>
#include <ui/Form.h>

#include <QApplication>
#include <QPointer>

namespace zorva::errors {

using namespace zorva::erpdb;

void ErrorsFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_settings = Installation::create(m_dir.path().toStdString());
    Installation::grantCompany(m_dir.path().toStdString(), m_settings.user, kCompany);
    // Points the application at the temporary installation until TearDown unsets the variable.
    qputenv("ZORVA_INSTALLATION", m_dir.path().toUtf8());
    m_host = Session::login(m_dir.path().toStdString(), m_settings.user, m_settings.password);
    m_host->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + m_settings.rolePassword);
    m_host->execute(
        "insert into zorva_fis.empresa (codigo_empresa, razao_social) values (11, 'Frigorífico Vale Verde')");
    m_host->execute("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(11); END;");
    m_host->execute("insert into zorva_fis.plano_conta (conta, descricao) values ('1.1.01', 'Caixa')");
    m_host->execute("insert into zorva_fis.plano_conta (conta, descricao) values ('3.1.01', 'Vendas')");
    // The module adopts the session that is already logged in, so TearDown resets it before
    // m_host.
    m_module = std::make_unique<zorva::data::TDataModule_Library>(m_programDir.path());
    m_module->AdoptHostSession(m_host.get());
    zorva::ui::Application::instance().setOnException({});
}

void ErrorsFixture::TearDown()
{
    QList<QPointer<QWidget>> windows;
    // Windows are collected first and held by QPointer. One deleted along with another becomes
    // null, and its later delete does nothing.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<zorva::ui::Form*>(window))
            windows.append(window);
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    zorva::ui::Application::instance().setOnException({});
    zorva::ui::Application::instance().DestroyReleased();
    m_module.reset();
    m_host.reset();
    qunsetenv("ZORVA_INSTALLATION");
}

long long ErrorsFixture::count(const std::string& sql)
{
    auto statement = m_host->prepare(sql);
    statement->execute();
    // Returns -1 when the statement yields no row.
    return statement->next() ? statement->value(0).asInteger() : -1;
}

double ErrorsFixture::postingDay() const
{
    return toDateTime({2024, 5, 10, 0, 0, 0}).days;
}

void ErrorsFixture::addDocuments(int inconsistent)
{
    auto insert =
        m_host->prepare("insert into zorva_fis.documento_contabil (chave, codigo_empresa, data, especie, documento,"
                        " conta_debito, conta_credito, valor_debito, valor_credito)"
                        " values (:chave, 11, :data, :especie, :documento, '1.1.01', '3.1.01', 100, :credito)");
    // Keys run from 1 to inconsistent + 1. Key 1 has credit 100 against debit 100, and the rest
    // have credit 90, so with inconsistent = 2 keys 2 and 3 are unbalanced.
    for (int key = 1; key <= inconsistent + 1; ++key) {
        insert->bind("chave", Value::integer(key));
        insert->bind("data", Value::date({postingDay()}));
        // Kinds sort against the keys, so that the list's order is visible.
        insert->bind("especie", Value::text(key % 2 ? "NF-e" : "CT-e"));
        insert->bind("documento", Value::text("DOC" + std::to_string(key)));
        insert->bind("credito", Value::integer(key == 1 ? 100 : 90));
        insert->execute();
    }
}

std::string ErrorsFixture::failedPosting()
{
    auto block = m_host->prepare("BEGIN ZORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA_ONLINE(11, :data); END;");
    block->bind("data", Value::date({postingDay()}));
    try {
        block->execute();
    } catch (const OracleError& error) {
        // Returns the error's text exactly as Translate would receive it.
        return error.what();
    }
    // Reaching this line means the block succeeded; the test is marked failed and an empty text is
    // returned.
    ADD_FAILURE() << "the posting did not fail";
    return {};
}

}  // namespace zorva::errors
