/*
 * Per-test setup for the data module. It names the test installation through $ZORVA_INSTALLATION
 * before logging the host session in, and undoes both at the end in reverse order. The module is
 * destroyed before the host session it may have adopted.
 */
#include "DataModuleFixture.h"

#include <erpdb/Statement.h>

namespace zorva::data {

using namespace zorva::erpdb;

void DataModuleFixture::SetUp()
{
    qputenv("ZORVA_INSTALLATION", m_erp.qtFolder().toUtf8());
    m_host = m_erp.login();
}

void DataModuleFixture::TearDown()
{
    m_module.reset();
    m_host.reset();
    qunsetenv("ZORVA_INSTALLATION");
}

void DataModuleFixture::hostExec(const std::string& sql)
{
    m_host->execute(sql);
}

long long DataModuleFixture::hostCount(const std::string& sql)
{
    auto s = m_host->prepare(sql);
    s->execute();
    // Returns -1 when the statement gives no row.
    return s->next() ? s->value(0).asInteger() : -1;
}

void DataModuleFixture::createDataModule()
{
    m_module = std::make_unique<TDataModule_Library>(m_programDir.path());
}

}  // namespace zorva::data
