/*
 * Assembles the Oracle SQL of the form: two lookup queries and three report queries. The report
 * queries share one order filter, the weight, piece and value expressions, and the grouping keys.
 * Each report statement aggregates order items per order and product in an inner query. The two
 * summary statements then roll those rows up per product and outer-join current stock. Every
 * statement is built on the first call of its accessor and kept in a function-local static, so
 * later calls return the same string.
 */
#include "forecast/ForecastStatements.h"

namespace zorva::forecast::statements {
namespace {

// The order filter shared by the three report statements (p, i, r as inner joins).
const char* const kOrderFilter = R"(
   where p.sequencial_pedido = i.sequencial_pedido
     and i.sequencial_produto = r.sequencial_produto
     and p.situacao in (case when :p_faturado = 1 then 'A' else 'A' end, case when :p_faturado = 1 then 'F' else 'A' end)
     and decode(:p_data_agendada, 1, p.data_embarque , p.data_entrega ) between :data_inicial and :data_final
     and p.codigo_empresa = decode(:CODIGO_EMPRESA,0,p.CODIGO_EMPRESA,:CODIGO_EMPRESA)
     and r.sequencial_linha = decode(:p_linha_produto,0,r.sequencial_linha,:p_linha_produto))";

// Weight of the items: the weighed quantity once dispatched, else the quantity times the
// unit weight for items sold by unit, else the quantity itself.
const char* const kPeso =
    "sum(case when (i.expedido = 1) and (nvl(i.quantidade_peso,0) > 0) then i.quantidade_peso "
    "else decode(i.tipo_unidade_medida, 'U', (i.quantidade * nvl(i.peso_medio_estoque,nvl(r.peso_liquido,0))) , "
    "nvl(i.quantidade,0)) end)";

// Piece count of the items.
const char* const kQuantidade =
    "sum(case when i.expedido = 1 then decode(nvl(i.quantidade_expedido,0),0,i.quantidade, "
    "nvl(i.quantidade_expedido,0)) else decode(i.tipo_unidade_medida, 'U', nvl(i.quantidade,1), "
    "case when (i.quantidade / nvl(i.peso_medio_estoque,nvl(r.peso_liquido, 0))) >= 1 then "
    "(i.quantidade / nvl(i.peso_medio_estoque,nvl(r.peso_liquido, 0))) else 1 end ) end)";

// Value of the items, each rounded to cents before summing.
const char* const kValorTotal =
    "sum(ROUND(nvl(decode(i.expedido,1,decode(i.tipo_unidade_medida, 'U', "
    "decode(nvl(r.codigo_unidade_peso, r.codigo_unidade_medida),'KG',"
    "(decode(nvl(round(i.quantidade_peso,3),0),0,(i.quantidade * r.peso_liquido), i.quantidade_peso) * "
    "i.valor_unitario) ,"
    "(decode(nvl(i.quantidade_expedido,0),0,i.quantidade, nvl(i.quantidade_expedido,0)) * i.valor_unitario)) , "
    "(decode(nvl(round(i.quantidade_peso,3),0),0,i.quantidade, nvl(round(i.quantidade_peso,3),0)) * i.valor_unitario)) "
    ","
    "decode(i.tipo_unidade_medida, 'U', decode(nvl(r.codigo_unidade_peso, r.codigo_unidade_medida),'KG',"
    "(i.quantidade * nvl(i.peso_medio_estoque,r.peso_liquido) * i.valor_unitario) ,"
    "(i.quantidade * i.valor_unitario)) , (nvl(i.quantidade,0) * i.valor_unitario)) ),0),2))";

// Grouping keys of one order-level row: load list, order, customer, product and unit.
const char* const kOrderGrouping = R"(
   group by p.sequencial_romaneio, p.sequencial_pedido, p.data_emissao, p.data_entrega,
            p.data_embarque, p.codigo_cliente, p.razao_social_cliente, p.nome_fantasia_Cliente,)";

// Closes the grouping list. It has no leading comma, so the text placed before it must end with
// one. The unit columns are grouping keys because the weight, piece and value expressions read
// them per row.
const char* const kUnitGrouping =
    " r.codigo_unidade_peso, r.codigo_unidade_medida, i.tipo_unidade_medida, r.peso_liquido";

// Current stock per product, whatever the period.
std::string stock(const char* quantidade, const char* peso)
{
    // The caller passes the aggregate expressions for the two stock columns. Stock counts only
    // labels that are not cancelled, not dispatched, of type 'E' and produced no later than today,
    // in an available chamber or in none. The outer join keeps labels without a chamber, whose nvl
    // gives 0. The subquery reuses the company and product line parameters, where 0 selects all.
    return std::string(R"(
       (select v.sequencial_produto, )") +
           quantidade + " quantidade_estoque, " + peso + R"( peso_estoque
          from zorva.v_posicao_etiqueta v, zorva_mat.almoxarifado a, zorva_mat.camara c
         where nvl(c.nao_disponivel_venda, 0) = 0
           and v.id_camara = c.id_camara(+)
           and a.codigo_empresa = decode(:codigo_empresa,0,a.codigo_empresa,:codigo_empresa)
           and v.codigo_almoxarifado = a.codigo_almoxarifado
           and v.cancelado = 0
           and v.expedido = 0
           and (trunc(sysdate) - trunc(v.data_producao)) between 0 and 9999
           and v.tipo = 'E'
           and v.sequencial_linha = decode(:p_linha_produto,0,v.sequencial_linha,:p_linha_produto)
         group by v.sequencial_produto) eq)";
}

// Gives a price weighted by weight: rows with values 100 and 50 over weights 20 and 5 give 150 /
// 25 = 6. When the summed weight is not positive, the plain average of the unit prices is used
// instead.
const char* const kValorUnitario = "case when sum(x.peso_item) > 0 then sum(x.valor_total) / sum(x.peso_item) "
                                   "else avg(x.valor_unitario) end valor_unitario";

std::string buildRelatorio()
{
    // Each order-and-product row carries weight totals per load list, order and shipment date, and
    // piece totals per order and shipment date. These come from window sums over all rows, without
    // collapsing them. USER is the session's Oracle user; it is grouped so it can be selected and
    // printed in the footer.
    return std::string(R"(select x.*,
       sum(x.peso) over (partition by x.sequencial_romaneio) peso_total_romaneio,
       sum(x.peso) over (partition by x.sequencial_pedido) peso_total_Pedido,
       sum(x.peso) over (partition by x.data_embarque) peso_total_data_embarque,
       sum(x.quantidade) over (partition by x.sequencial_pedido) quantidade_total_Pedido,
       sum(x.quantidade) over (partition by x.data_embarque) quantidade_total_data_embarque
  from (select p.sequencial_romaneio, p.sequencial_pedido, p.data_emissao, p.data_entrega,
               p.data_embarque, p.codigo_cliente, p.razao_social_cliente razao_social,
               p.nome_fantasia_Cliente, r.codigo_produto, r.descricao descricao_produto, user,
               )") +
           kPeso + " peso,\n               " + kQuantidade + R"( quantidade
          from zorva_ven.v_pedido p, zorva_ven.item_pedido i, zorva_ven.produto r)" +
           kOrderFilter + kOrderGrouping + "\n            r.codigo_produto, r.descricao," + kUnitGrouping + R"(, user) x
 order by x.data_embarque, x.sequencial_romaneio, x.sequencial_pedido, x.data_emissao,
          x.data_entrega, x.codigo_produto, x.descricao_produto)";
}

// Rolls the order-level rows up per product and adds current stock. It also carries the constant
// quebra = 1, the key of the synthetic summary's single group.
std::string buildResumo()
{
    // Pieces work as follows. A dispatched item counts its dispatched quantity, or its quantity
    // when that is 0 or null. An undispatched unit item counts its quantity, or 1 when that is
    // null. Any other item counts quantity over unit weight, but at least 1: 25 over 2.5 gives 10,
    // and 1 over 2.5 gives 1. The summed pieces are rounded to a whole number, and each item's
    // value is rounded to two decimals before it is added.
    return std::string(R"(select y.*, nvl(eq.quantidade_estoque, 0) quantidade_estoque,
       nvl(eq.peso_estoque, 0) peso_estoque, user usuario
  from (select x.sequencial_produto, x.codigo_produto, x.descricao_produto,
               sum(x.peso_item) peso_total,
               1 quebra,
               round(sum(quantidade_item)) quantidade_total,
               )") +
           kValorUnitario + R"(,
               sum(valor_total) valor_total
          from (select p.sequencial_romaneio, p.sequencial_pedido, p.data_emissao, p.data_entrega,
                       p.data_embarque, p.codigo_cliente, p.razao_social_cliente,
                       p.nome_fantasia_Cliente, r.sequencial_produto, r.codigo_produto,
                       r.descricao descricao_produto,
                       )" +
           kPeso + " peso_item,\n                       " + kQuantidade +
           " quantidade_item,\n                       avg(i.valor_unitario) valor_unitario,\n"
           "                       " +
           kValorTotal + R"( valor_total
                  from zorva_ven.v_pedido p, zorva_ven.item_pedido i, zorva_ven.produto r)" +
           kOrderFilter + kOrderGrouping + "\n            r.sequencial_produto, r.codigo_produto, r.descricao," +
           kUnitGrouping + R"() x
         group by x.sequencial_produto, x.codigo_produto, x.descricao_produto) y,)" +
           stock("sum(v.quantidade)", "sum(v.peso)") + R"(
 where y.sequencial_produto = eq.sequencial_produto(+)
 order by y.codigo_produto, y.descricao_produto)";
}

// The same roll-up as the summary, but per product together with its unit, group and family,
// joining the group and family tables. It has no quebra column and is ordered by family code,
// group code and description.
std::string buildRelatorioGrupoFamilia()
{
    // The extra join conditions are appended straight after the shared filter, which ends inside
    // its where clause. The unit column is the weight unit code, falling back to the measure unit
    // code.
    return std::string(R"(select y.*, nvl(eq.quantidade_estoque, 0) quantidade_estoque,
       nvl(eq.peso_estoque, 0) peso_estoque, user usuario
  from (select x.sequencial_produto, x.codigo_produto, x.descricao_produto, x.unidade_medida,
               x.descricao_grupo, x.descricao_familia, x.codigo_grupo, x.codigo_familia,
               sum(x.peso_item) peso_total,
               round(sum(x.quantidade_item)) quantidade_total,
               )") +
           kValorUnitario + R"(,
               sum(x.valor_total) valor_total
          from (select p.sequencial_romaneio, p.sequencial_pedido, p.data_emissao, p.data_entrega,
                       p.data_embarque, p.codigo_cliente, p.razao_social_cliente,
                       p.nome_fantasia_Cliente, r.sequencial_produto, r.codigo_produto,
                       r.descricao descricao_produto,
                       nvl(r.codigo_unidade_peso, r.codigo_unidade_medida) unidade_medida,
                       g.codigo_grupo || ' - ' || g.nome descricao_grupo,
                       f.codigo_familia || ' - ' || f.nome descricao_familia,
                       g.codigo_grupo, g.codigo_familia,
                       )" +
           kPeso + " peso_item,\n                       " + kQuantidade +
           " quantidade_item,\n                       avg(i.valor_unitario) valor_unitario,\n"
           "                       " +
           kValorTotal + R"( valor_total
                  from zorva_ven.v_pedido p, zorva_ven.item_pedido i, zorva_ven.produto r,
                       zorva_mat.grupo g, zorva_mat.familia f)" +
           kOrderFilter + R"(
     and f.codigo_familia = r.codigo_familia
     and g.codigo_grupo = r.codigo_grupo
     and g.codigo_familia = f.codigo_familia)" +
           kOrderGrouping + "\n            r.sequencial_produto, r.codigo_produto, r.descricao," + kUnitGrouping + R"(,
            g.codigo_grupo, g.nome, f.codigo_familia, f.nome, g.codigo_familia) x
         group by x.sequencial_produto, x.codigo_produto, x.descricao_produto, x.unidade_medida,
                  x.descricao_grupo, x.descricao_familia, x.codigo_grupo, x.codigo_familia) y,)" +
           stock("sum(nvl(v.quantidade, 0))", "sum(nvl(v.peso, 0))") + R"(
 where y.sequencial_produto = eq.sequencial_produto(+)
 order by y.codigo_familia, y.codigo_grupo, y.descricao_produto)";
}

}  // namespace

const std::string& empresa()
{
    // Lists only companies for which permissao_empresa returns 1. The code is shown zero-padded to
    // two digits before the name, and the list is sorted by that combined text.
    static const std::string sql =
        "SELECT * FROM ( SELECT codigo_empresa, to_char(codigo_empresa,'09')||' - '|| razao_social "
        "razao_social FROM zorva_fis.empresa WHERE zorva.permissao_empresa(empresa.codigo_empresa) = 1 ) "
        "ORDER BY razao_social";
    return sql;
}

const std::string& linhaProduto()
{
    // The extra row with key 0 stands for all lines, matching the statements' rule that
    // p_linha_produto = 0 applies no filter. UNION also drops duplicate rows, and no order is
    // imposed.
    static const std::string sql = "SELECT 0 SEQUENCIAL_LINHA, '< Todas >' DESCRICAO from dual union "
                                   "SELECT L.SEQUENCIAL_LINHA, L.DESCRICAO FROM ZORVA_VEN.LINHA L";
    return sql;
}

const std::string& relatorio()
{
    // The build runs once, on first use; C++ guarantees this initialisation happens once even with
    // concurrent callers.
    static const std::string sql = buildRelatorio();
    return sql;
}

const std::string& resumo()
{
    static const std::string sql = buildResumo();
    return sql;
}

const std::string& relatorioGrupoFamilia()
{
    static const std::string sql = buildRelatorioGrupoFamilia();
    return sql;
}

}  // namespace zorva::forecast::statements
