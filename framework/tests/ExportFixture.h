#pragma once

#include "FrameworkTest.h"

#include <db/Database.h>
#include <db/Query.h>
#include <erpdb/Session.h>
#include <report/MemoryPipeline.h>
#include <report/Report.h>
#include <testing/ErpInstallation.h>
#include <testing/TempFolder.h>

#include <QString>

#include <memory>

namespace zorva::framework {

// Exports of a small ERP database's load lists: a query over them with a number, a date
// with a time, a text code with leading zeros, and nulls of each kind; a one-page report;
// and a temporary folder for the files.
class ExportFixture : public FrameworkTest {
protected:
    void SetUp() override;

    // The load lists (ordered by number) from `first` on.
    void openLoadLists(int first = 1);
    QString path(const char* name) const;
    static QByteArray contentsOf(const QString& file);
    static void writeFile(const QString& file, const QByteArray& bytes);

    zorva::test::ErpInstallation m_erp;
    std::unique_ptr<zorva::erpdb::Session> m_session;
    zorva::db::Database m_database{QStringLiteral("Data_Base")};
    zorva::db::Query query{QStringLiteral("Data_Base")};
    zorva::report::MemoryPipeline reportRows{QStringLiteral("plRows"), {QStringLiteral("N")}};
    zorva::report::Report report;
    zorva::test::TempFolder folder;
};

}  // namespace zorva::framework
