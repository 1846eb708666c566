/*
 * Writes a SampleModel into the ERP tables through one session, refusing to write if companies or
 * orders already exist. write makes that check, then writes master data, orders, stock labels and
 * accounting in that order. Each table is filled through a TableInserter over a fixed column list,
 * and the insert arguments must follow that list position by position.
 */
#include "sample/SampleWriter.h"

#include "sample/TableInserter.h"

#include "erpdb/Session.h"

#include <stdexcept>

namespace zorva::erpdb::sample {

SampleWriter::SampleWriter(Session& session) : m_session(session) {}

void SampleWriter::write(const SampleModel& model)
{
    // One query sums both counts. For example, 0 companies and 3 orders give 3, which stops the
    // write before any row goes in.
    const auto existing = m_session.prepare(
        "SELECT (SELECT COUNT(*) FROM ZORVA_FIS.EMPRESA) + (SELECT COUNT(*) FROM ZORVA_VEN.PEDIDO) FROM DUAL");
    existing->execute();
    if (existing->next() && existing->value(0).asInteger() > 0)
        throw std::runtime_error(
            "the database already holds companies or orders; sample data goes only into a new one");
    // Products name lines, groups and families, orders name load lists, items name orders, and
    // labels name warehouses and chambers. This order inserts each named row before the rows that
    // name it.
    writeMasterData(model);
    writeOrders(model);
    writeStock(model);
    writeAccounting(model);
}

void SampleWriter::writeMasterData(const SampleModel& model)
{
    TableInserter company(m_session, "ZORVA_FIS.EMPRESA",
                          {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "CNPJ", "CIDADE", "UF", "LOGOTIPO"});
    for (const CompanyRow& c : model.companies)
        company.insert(c.code, c.corporateName, c.tradeName, c.cnpj, c.city, c.state, c.logo);

    TableInserter line(m_session, "ZORVA_VEN.LINHA", {"SEQUENCIAL_LINHA", "DESCRICAO"});
    for (const LineRow& l : model.lines)
        line.insert(l.id, l.description);
    TableInserter family(m_session, "ZORVA_MAT.FAMILIA", {"CODIGO_FAMILIA", "NOME"});
    for (const FamilyRow& f : model.families)
        family.insert(f.code, f.name);
    // Families go in before groups because each group carries a family code.
    TableInserter group(m_session, "ZORVA_MAT.GRUPO", {"CODIGO_GRUPO", "CODIGO_FAMILIA", "NOME"});
    for (const GroupRow& g : model.groups)
        group.insert(g.code, g.family, g.name);

    TableInserter product(m_session, "ZORVA_VEN.PRODUTO",
                          {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "SEQUENCIAL_LINHA", "PESO_LIQUIDO",
                           "CODIGO_UNIDADE_PESO", "CODIGO_UNIDADE_MEDIDA", "CODIGO_GRUPO", "CODIGO_FAMILIA"});
    // An empty optional, such as a product with no netWeight, becomes a NULL column, as
    // SampleModel states.
    for (const ProductRow& p : model.products)
        product.insert(p.id, p.code, p.description, p.line, p.netWeight, p.weightUnit, p.unit, p.group, p.family);

    TableInserter customer(m_session, "ZORVA_VEN.CLIENTE",
                           {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "NOME_FANTASIA", "CIDADE", "UF"});
    for (const CustomerRow& c : model.customers)
        customer.insert(c.code, c.corporateName, c.tradeName, c.city, c.state);

    TableInserter warehouse(m_session, "ZORVA_MAT.ALMOXARIFADO",
                            {"CODIGO_ALMOXARIFADO", "CODIGO_EMPRESA", "DESCRICAO"});
    for (const WarehouseRow& w : model.warehouses)
        warehouse.insert(w.code, w.company, w.description);
    TableInserter chamber(m_session, "ZORVA_MAT.CAMARA",
                          {"ID_CAMARA", "CODIGO_ALMOXARIFADO", "DESCRICAO", "NAO_DISPONIVEL_VENDA"});
    for (const ChamberRow& c : model.chambers)
        chamber.insert(c.id, c.warehouse, c.description, c.notForSale);

    // A right the user has already (given by the installation's tools) is left as it is.
    const auto permission = m_session.prepare(
        "INSERT INTO ZORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) SELECT :USUARIO, :EMPRESA FROM DUAL WHERE NOT"
        " EXISTS (SELECT 1 FROM ZORVA.USUARIO_EMPRESA WHERE USUARIO = :USUARIO AND CODIGO_EMPRESA = :EMPRESA)");
    // The one prepared statement is rebound and run once per permission. A user and company pair
    // that is already stored inserts nothing.
    for (const PermissionRow& p : model.permissions) {
        permission->bind("USUARIO", Value::text(p.user));
        permission->bind("EMPRESA", Value::integer(p.company));
        permission->execute();
    }
}

void SampleWriter::writeOrders(const SampleModel& model)
{
    TableInserter loadList(m_session, "ZORVA_VEN.ROMANEIO",
                           {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA_CRIACAO", "PLACA_VEICULO"});
    for (const LoadListRow& l : model.loadLists)
        loadList.insert(l.id, l.company, day(l.created), l.plate);

    TableInserter order(m_session, "ZORVA_VEN.PEDIDO",
                        {"SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "SEQUENCIAL_ROMANEIO", "DATA_EMISSAO",
                         "DATA_ENTREGA", "DATA_EMBARQUE", "SITUACAO"});
    // The optional delivery and shipment days go through day() just as the plain issued day does.
    for (const OrderRow& o : model.orders)
        order.insert(o.id, o.company, o.customer, o.loadList, day(o.issued), day(o.delivery), day(o.shipment),
                     o.status);

    TableInserter item(m_session, "ZORVA_VEN.ITEM_PEDIDO",
                       {"SEQUENCIAL_PEDIDO", "SEQUENCIAL_ITEM", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "QUANTIDADE_PESO",
                        "QUANTIDADE_EXPEDIDO", "EXPEDIDO", "TIPO_UNIDADE_MEDIDA", "PESO_MEDIO_ESTOQUE",
                        "VALOR_UNITARIO"});
    // The arguments match the column list above one for one. Swapping two arguments of the same
    // type, such as quantity and weighed, would store wrong values without any error.
    for (const ItemRow& i : model.items)
        item.insert(i.order, i.seq, i.product, i.quantity, i.weighed, i.dispatchedQuantity, i.dispatched, i.unitType,
                    i.averageWeight, i.unitPrice);
}

void SampleWriter::writeStock(const SampleModel& model)
{
    TableInserter label(m_session, "ZORVA.ETIQUETA",
                        {"ID_ETIQUETA", "SEQUENCIAL_PRODUTO", "SEQUENCIAL_LINHA", "CODIGO_ALMOXARIFADO", "ID_CAMARA",
                         "QUANTIDADE", "PESO", "DATA_PRODUCAO", "TIPO", "CANCELADO", "EXPEDIDO"});
    // Labels are written after master data, since they name products, lines, warehouses and
    // chambers written there.
    for (const LabelRow& l : model.labels)
        label.insert(l.id, l.product, l.line, l.warehouse, l.chamber, l.quantity, l.weight, day(l.produced), l.type,
                     l.cancelled, l.dispatched);
}

void SampleWriter::writeAccounting(const SampleModel& model)
{
    TableInserter account(m_session, "ZORVA_FIS.PLANO_CONTA", {"CONTA", "DESCRICAO"});
    // Accounts go in before the documents whose debit and credit account fields name them.
    for (const AccountRow& a : model.accounts)
        account.insert(a.code, a.description);
    TableInserter document(m_session, "ZORVA_FIS.DOCUMENTO_CONTABIL",
                           {"CHAVE", "CODIGO_EMPRESA", "DATA", "ESPECIE", "DOCUMENTO", "CONTA_DEBITO", "CONTA_CREDITO",
                            "VALOR_DEBITO", "VALOR_CREDITO", "CONTABILIZADO"});
    for (const AccountingRow& a : model.accounting)
        document.insert(a.key, a.company, day(a.date), a.kind, a.document, a.debitAccount, a.creditAccount, a.debit,
                        a.credit, a.posted);
}

}  // namespace zorva::erpdb::sample
