/*
 * Tests the lookups on a session adopted from the host, over three companies inserted before the
 * module is created. The first has a 6 x 3 red bitmap logo, the second has no logo, and the third
 * has logo bytes that are not a bitmap. The last test checks that each table, view and role listed
 * by erpObjectsUsed exists.
 */
#include "DataModuleFixture.h"

#include "data/ErpObjects.h"
#include "data/Lookups.h"

#include <erpdb/Calendar.h>
#include <erpdb/Statement.h>
#include <testing/Logo.h>

#include <cmath>

namespace zorva::data {

using namespace zorva::erpdb;

namespace {

// A 6 x 3 bitmap, copied into the Blob that the insert statement binds.
Blob bitmapBytes()
{
    const QByteArray bytes = zorva::test::logoBmp(6, 3, Qt::red);
    return Blob(bytes.begin(), bytes.end());
}

}  // namespace

class LookupsTest : public DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        auto insert = m_host->prepare(
            "insert into zorva_fis.empresa (codigo_empresa, razao_social, logotipo) values (:c, :n, :l)");
        const struct {
            double code;
            const char* name;
            Value logo;
        } companies[] = {
            {1, "Frigorífico Ação Ltda", Value::blob(bitmapBytes())},
            {2, "Sem Logo S.A.", Value::null()},
            {3, "Logo Quebrado", Value::blob({'n', 'o', 't', ' ', 'b', 'm', 'p'})},
        };
        for (const auto& c : companies) {
            insert->bind("c", Value::real(c.code));
            insert->bind("n", Value::text(c.name));
            insert->bind("l", c.logo);
            insert->execute();
        }
        // The module is created only after the rows are inserted, and it adopts the host session
        // that inserted them.
        createDataModule();
        m_module->AdoptHostSession(m_host.get());
    }

    void setCompany(double code) { m_module->SetEmpresa(code); }
};

TEST_F(LookupsTest, CurrentCompanyIsAnIntegerVariant)
{
    setCompany(2);
    const QVariant v = GetEmpresaPadrao();
    EXPECT_EQ(v.toLongLong(), 2);
    // Either integer type is accepted, since the width of AsInteger's result decides which type
    // the variant holds.
    EXPECT_TRUE(v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int);
}

TEST_F(LookupsTest, CompanyNameIsUpperCasedOnlyInAsciiLetters)
{
    // Only a to z are raised: 'í', 'ç' and 'ã' stay lower case.
    EXPECT_EQ(GetNomeEmpresa(1), QString("FRIGORíFICO AçãO LTDA"));
    // Code 99 has no row, so the name is empty, not "<Todas>".
    EXPECT_EQ(GetNomeEmpresa(99), QString());
}

TEST_F(LookupsTest, AllCompaniesNeedNoStatement)
{
    // Without any session a statement would fail: the answer comes without one.
    m_module->Database1.SetHandle(nullptr);
    m_module->Database1.SetParams({});
    EXPECT_EQ(GetNomeEmpresa(0), "<Todas>");
    // Negative codes also count as all companies.
    EXPECT_EQ(GetNomeEmpresa(-5), "<Todas>");
}

TEST_F(LookupsTest, LogoIsABitmapOrNullWithoutAMessage)
{
    setCompany(1);
    const auto logo = GetLogoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(6, 3));

    // Each case reaches a different null path: a null LOGOTIPO, bytes that fail to load as BMP,
    // and no row for the company.
    for (double company : {2.0, 3.0, 42.0}) {  // no logo, broken bytes, no such company
        setCompany(company);
        EXPECT_EQ(GetLogoEmpresa(), nullptr) << company;
    }

    m_module->Database1.SetHandle(nullptr);  // a database error is swallowed too
    // With no handle and no parameters the query throws, and GetLogoEmpresa turns that exception
    // into null.
    m_module->Database1.SetParams({});
    EXPECT_EQ(GetLogoEmpresa(), nullptr);
}

TEST_F(LookupsTest, ServerClockFollowsTheServerNotTheLocalComputer)
{
    // Puts the server clock three hours ahead of the local one.
    Installation::setClockOffset(m_erp.folder(), 3 * 3600);
    const double server = GetDataHoraServidor();
    // Three hours is 3/24 = 0.125 of a day, added to today's local day number.
    const double expected = localNow().days + 0.125;
    // The tolerance is five seconds, written in days.
    EXPECT_NEAR(server, expected, 5.0 / 86400);
    // Multiplying by 86400 turns days into seconds; a whole number means the value carries no
    // fraction of a second.
    EXPECT_NEAR(std::round(server * 86400), server * 86400, 1e-3) << "whole seconds";
}

TEST_F(LookupsTest, EveryErpObjectTheModuleNamesExists)
{
    for (const ErpObject& o : erpObjectsUsed()) {
        switch (o.kind) {
        case ErpObject::Kind::Table:
        case ErpObject::Kind::View:
            EXPECT_NO_THROW(m_host->execute("select count(*) from " + o.name)) << o.name;
            break;
        case ErpObject::Kind::Role:
            EXPECT_NO_THROW(m_host->execute("SET ROLE " + o.name + " IDENTIFIED BY " + m_settings.rolePassword));
            break;
        case ErpObject::Kind::Routine:
            break;  // exercised by the tests of the windows that call them
        }
    }
}

}  // namespace zorva::data
