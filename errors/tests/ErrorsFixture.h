#pragma once

#include <data/U_Datamodule_Library.h>
#include <erpdb/Installation.h>
#include <erpdb/Session.h>

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

// Found by the test framework through argument-dependent lookup: beside QString, in the global namespace.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace zorva::errors {

// An ERP database in a temporary folder with the data module running on a host session
// (company 11), as after DBSync; windows a test leaves behind are destroyed, and the
// application has no exception handler between tests.
class ErrorsFixture : public ::testing::Test {
protected:
    static constexpr double kCompany = 11;

    void SetUp() override;
    void TearDown() override;

    zorva::erpdb::Session& host() { return *m_host; }
    long long count(const std::string& sql);
    // Accounting documents of company 11 on 10/05/2024: one sound one, and `inconsistent`
    // documents whose debit differs from their credit. `errorText` replaces the
    // description of the first inconsistent one when given (through the recorded table).
    void addDocuments(int inconsistent);
    double postingDay() const;
    // Runs the on-line posting of company 11 for that day; returns its failure's message.
    std::string failedPosting();

    QTemporaryDir m_dir;
    QTemporaryDir m_programDir;
    zorva::erpdb::InstallationSettings m_settings;
    std::unique_ptr<zorva::erpdb::Session> m_host;
    std::unique_ptr<zorva::data::TDataModule_Library> m_module;
};

}  // namespace zorva::errors
