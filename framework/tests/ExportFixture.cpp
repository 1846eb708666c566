/*
 * Builds a small ERP database and the objects the export tests share. Two load lists, one customer
 * and two orders are inserted through a logged-in session. The query joins load lists to their
 * orders from a bound first number, and a one-row memory pipeline feeds a one-line report set to
 * print. openLoadLists depends on the database handle set here; path, contentsOf and writeFile
 * work on files under the temporary folder.
 */
#include "ExportFixture.h"

#include <erpdb/Calendar.h>
#include <report/Elements.h>

#include <QFile>

namespace zorva::framework {

void ExportFixture::SetUp()
{
    FrameworkTest::SetUp();
    m_session = m_erp.login();
    using erpdb::Value;
    // Builds a date-time in the rows' fixed month from a day, hour, minute and second.
    const auto day = [](int d, int h, int m, int s) { return Value::date(erpdb::toDateTime({2024, 3, d, h, m, s})); };
    // The second load list has a null company and a null plate, giving a null number and a null
    // text. The text "007" keeps its leading zeros.
    test::insertRows(*m_session, "ZORVA_VEN.ROMANEIO",
                     {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA_CRIACAO", "PLACA_VEICULO"},
                     {{Value::real(1), Value::real(2.5), day(15, 13, 45, 30), Value::text("007")},
                      {Value::real(2), Value::null(), day(16, 0, 0, 0), Value::null()}});
    test::insertRows(*m_session, "ZORVA_VEN.CLIENTE", {"CODIGO_CLIENTE", "RAZAO_SOCIAL"},
                     {{Value::real(1), Value::text("Açougue Central")}});
    // Order 10 has no delivery date, giving a null date. Each load list has exactly one order, so
    // the join gives one row per load list.
    test::insertRows(
        *m_session, "ZORVA_VEN.PEDIDO",
        {"SEQUENCIAL_PEDIDO", "CODIGO_CLIENTE", "SEQUENCIAL_ROMANEIO", "DATA_EMISSAO", "DATA_ENTREGA", "SITUACAO"},
        {{Value::real(10), Value::real(1), Value::real(1), day(1, 0, 0, 0), Value::null(), Value::text("A")},
         {Value::real(20), Value::real(1), Value::real(2), day(1, 0, 0, 0), day(20, 0, 0, 0), Value::text("A")}});
    // The handle must be set before the query is opened, since the query reaches the session
    // through "Data_Base".
    m_database.SetHandle(m_session.get());
    query.SQL().SetText(QStringLiteral(
        "select r.sequencial_romaneio, r.codigo_empresa, r.data_criacao, r.placa_veiculo, p.data_entrega"
        " from zorva_ven.romaneio r join zorva_ven.pedido p on p.sequencial_romaneio = r.sequencial_romaneio"
        " where r.sequencial_romaneio >= :primeiro order by r.sequencial_romaneio"));

    reportRows.addRow({report::FieldValue::integer(1)});
    report.pipeline = &reportRows;
    report.detail().height = 10;
    report.detail().add<report::DBText>(QStringLiteral("ppDBText1"), 10, 0, 40, 0).column = QStringLiteral("N");
    // A known device and file name let the tests check that an export puts them back.
    report.deviceType = report::DeviceType::Printer;
    report.outputFileName = QStringLiteral("before.pdf");
}

void ExportFixture::openLoadLists(int first)
{
    // The query is closed first so that the newly bound first number takes effect when it is
    // reopened.
    query.Close();
    query.ParamByName(QStringLiteral("primeiro")).SetAsFloat(first);
    query.Open();
    // The label is set after each Open, so the exported title of this column reads "Placa".
    query.FieldByName(QStringLiteral("PLACA_VEICULO")).SetDisplayLabel(QStringLiteral("Placa"));
}

QString ExportFixture::path(const char* name) const
{
    return QString::fromStdString((folder.path() / name).string());
}

QByteArray ExportFixture::contentsOf(const QString& file)
{
    QFile in(file);
    // A file that cannot be opened gives an empty array instead of an error.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void ExportFixture::writeFile(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    // A short write counts as a failure, as does a failed open.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.toStdString());
}

}  // namespace zorva::framework
