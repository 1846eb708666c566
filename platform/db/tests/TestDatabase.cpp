/*
 * Fills the shared ERP installation once with the rows TestDatabase.h describes, then hands that
 * installation to every caller.
 */
#include "TestDatabase.h"

namespace zorva::db::test {

namespace {

// Inserts through its own login session, apart from the sessions tests open. Numbers go in as real
// values, as NUMBER columns hold them.
void addRows(const zorva::test::ErpInstallation& erp)
{
    using erpdb::Value;
    using zorva::test::insertRows;
    auto session = erp.login();
    insertRows(*session, "ZORVA_VEN.LINHA", {"SEQUENCIAL_LINHA", "DESCRICAO"},
               {{Value::real(10), Value::text("Bovinos")},
                {Value::real(20), Value::text("Suínos")},
                {Value::real(30), Value::text("Aves")},
                {Value::real(40), Value::text("Embutidos")},
                {Value::real(50), Value::text("Miúdos")}});
    insertRows(*session, "ZORVA_FIS.EMPRESA", {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "LOGOTIPO"},
               {{Value::real(1), Value::text("Frigorífico Alfa"), Value::blob({'B', 'M', 0, 255})},
                {Value::real(2), Value::text("Beta Carnes"), Value::null()}});
    insertRows(*session, "ZORVA_VEN.CLIENTE", {"CODIGO_CLIENTE", "RAZAO_SOCIAL"},
               {{Value::real(1), Value::text("Açougue Central")}});
    insertRows(*session, "ZORVA_VEN.PEDIDO",
               {"SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "DATA_EMISSAO", "DATA_ENTREGA", "SITUACAO"},
               {{Value::real(100), Value::real(1), Value::real(1), Value::date({kIssued}), Value::date({kDelivered}),
                 Value::text("A")}});
}

}  // namespace

const zorva::test::ErpInstallation& erpWithRows()
{
    // A function-local static is initialized once, and thread-safely. The comma expression runs
    // addRows, then yields true, so later calls skip the inserts. If addRows throws, the static
    // stays uninitialized and the next call tries again.
    static const bool added = (addRows(zorva::test::ErpInstallation::shared()), true);
    (void)added;
    return zorva::test::ErpInstallation::shared();
}

}  // namespace zorva::db::test
