#pragma once

#include "data/U_Datamodule_Library.h"

#include <testing/ErpInstallation.h>
#include <testing/QtPrinters.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace zorva::data {

// A new ERP installation for every test, named as the installation, a host session logged
// in to it, and the data module created beside a (fake) host program folder.
class DataModuleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the host's session.
    void hostExec(const std::string& sql);
    long long hostCount(const std::string& sql);
    void createDataModule();

    zorva::test::ErpInstallation m_erp;
    const zorva::erpdb::InstallationSettings& m_settings = m_erp.settings();
    QTemporaryDir m_programDir;
    std::unique_ptr<zorva::erpdb::Session> m_host;
    std::unique_ptr<TDataModule_Library> m_module;
};

}  // namespace zorva::data
