#include "sample/SampleWriter.h"

#include "sample/SqliteStatement.h"

#include <stdexcept>

namespace zorva::erpdb::sample {
namespace {

std::int64_t flag(bool value)
{
    return value ? 1 : 0;
}

}  // namespace

SampleWriter::SampleWriter(sqlite3* db) : m_db(db) {}

void SampleWriter::write(const SampleModel& model)
{
    SqliteTransaction transaction(m_db);
    SqliteStatement existing(
        m_db, "SELECT (SELECT COUNT(*) FROM ZORVA_FIS.EMPRESA) + (SELECT COUNT(*) FROM ZORVA_VEN.PEDIDO)");
    if (existing.next() && existing.integer(0) > 0)
        throw std::runtime_error(
            "the database already holds companies or orders; sample data goes only into a new one");
    writeMasterData(model);
    writeOrders(model);
    writeStock(model);
    writeAccounting(model);
    transaction.commit();
}

void SampleWriter::writeMasterData(const SampleModel& model)
{
    SqliteStatement company(m_db, "INSERT INTO ZORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ,"
                                  " CIDADE, UF, LOGOTIPO) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    for (const CompanyRow& c : model.companies)
        company.run(c.code, c.corporateName, c.tradeName, c.cnpj, c.city, c.state, c.logo);

    SqliteStatement line(m_db, "INSERT INTO ZORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (?1, ?2)");
    for (const LineRow& l : model.lines)
        line.run(l.id, l.description);
    SqliteStatement family(m_db, "INSERT INTO ZORVA_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (?1, ?2)");
    for (const FamilyRow& f : model.families)
        family.run(f.code, f.name);
    SqliteStatement group(m_db, "INSERT INTO ZORVA_MAT.GRUPO (CODIGO_GRUPO, CODIGO_FAMILIA, NOME) VALUES (?1, ?2, ?3)");
    for (const GroupRow& g : model.groups)
        group.run(g.code, g.family, g.name);

    SqliteStatement product(m_db, "INSERT INTO ZORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO,"
                                  " SEQUENCIAL_LINHA, PESO_LIQUIDO, CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA,"
                                  " CODIGO_GRUPO, CODIGO_FAMILIA) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (const ProductRow& p : model.products)
        product.run(p.id, p.code, p.description, p.line, p.netWeight, p.weightUnit, p.unit, p.group, p.family);

    SqliteStatement customer(m_db,
                             "INSERT INTO ZORVA_VEN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTASIA, CIDADE, UF)"
                             " VALUES (?1, ?2, ?3, ?4, ?5)");
    for (const CustomerRow& c : model.customers)
        customer.run(c.code, c.corporateName, c.tradeName, c.city, c.state);

    SqliteStatement warehouse(m_db,
                              "INSERT INTO ZORVA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO)"
                              " VALUES (?1, ?2, ?3)");
    for (const WarehouseRow& w : model.warehouses)
        warehouse.run(w.code, w.company, w.description);
    SqliteStatement chamber(
        m_db, "INSERT INTO ZORVA_MAT.CAMARA (ID_CAMARA, CODIGO_ALMOXARIFADO, DESCRICAO, NAO_DISPONIVEL_VENDA)"
              " VALUES (?1, ?2, ?3, ?4)");
    for (const ChamberRow& c : model.chambers)
        chamber.run(c.id, c.warehouse, c.description, c.notForSale);

    SqliteStatement permission(m_db,
                               "INSERT OR IGNORE INTO ZORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (?1, ?2)");
    for (const PermissionRow& p : model.permissions)
        permission.run(p.user, p.company);
}

void SampleWriter::writeOrders(const SampleModel& model)
{
    SqliteStatement loadList(m_db, "INSERT INTO ZORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_CRIACAO,"
                                   " PLACA_VEICULO) VALUES (?1, ?2, ?3, ?4)");
    for (const LoadListRow& l : model.loadLists)
        loadList.run(l.id, l.company, l.created, l.plate);

    SqliteStatement order(m_db, "INSERT INTO ZORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,"
                                " SEQUENCIAL_ROMANEIO, DATA_EMISSAO, DATA_ENTREGA, DATA_EMBARQUE, SITUACAO)"
                                " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    for (const OrderRow& o : model.orders)
        order.run(o.id, o.company, o.customer, o.loadList, o.issued, o.delivery, o.shipment, o.status);

    SqliteStatement item(m_db,
                         "INSERT INTO ZORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM, SEQUENCIAL_PRODUTO,"
                         " QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, EXPEDIDO, TIPO_UNIDADE_MEDIDA,"
                         " PESO_MEDIO_ESTOQUE, VALOR_UNITARIO) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    for (const ItemRow& i : model.items)
        item.run(i.order, i.seq, i.product, i.quantity, i.weighed, i.dispatchedQuantity, flag(i.dispatched), i.unitType,
                 i.averageWeight, i.unitPrice);
}

void SampleWriter::writeStock(const SampleModel& model)
{
    SqliteStatement label(m_db, "INSERT INTO ZORVA.ETIQUETA (ID_ETIQUETA, SEQUENCIAL_PRODUTO, SEQUENCIAL_LINHA,"
                                " CODIGO_ALMOXARIFADO, ID_CAMARA, QUANTIDADE, PESO, DATA_PRODUCAO, TIPO, CANCELADO,"
                                " EXPEDIDO) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    for (const LabelRow& l : model.labels)
        label.run(l.id, l.product, l.line, l.warehouse, l.chamber, l.quantity, l.weight, l.produced, l.type,
                  flag(l.cancelled), flag(l.dispatched));
}

void SampleWriter::writeAccounting(const SampleModel& model)
{
    SqliteStatement account(m_db, "INSERT INTO ZORVA_FIS.PLANO_CONTA (CONTA, DESCRICAO) VALUES (?1, ?2)");
    for (const AccountRow& a : model.accounts)
        account.run(a.code, a.description);
    SqliteStatement document(m_db,
                             "INSERT INTO ZORVA_FIS.DOCUMENTO_CONTABIL (CHAVE, CODIGO_EMPRESA, DATA, ESPECIE,"
                             " DOCUMENTO, CONTA_DEBITO, CONTA_CREDITO, VALOR_DEBITO, VALOR_CREDITO, CONTABILIZADO)"
                             " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    for (const AccountingRow& a : model.accounting)
        document.run(a.key, a.company, a.date, a.kind, a.document, a.debitAccount, a.creditAccount, a.debit, a.credit,
                     flag(a.posted));
}

}  // namespace zorva::erpdb::sample
