#include "SampleRows.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace zorva::host {

namespace {

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

Database open(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    Database owned(db, &sqlite3_close);
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot open " + file.string() + ": " + sqlite3_errstr(rc));
    return owned;
}

// One row of a query at a time, read by column number.
class Rows {
public:
    Rows(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in: " + sql);
    }
    ~Rows() { sqlite3_finalize(m_stmt); }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    bool next() { return sqlite3_step(m_stmt) == SQLITE_ROW; }
    bool isNull(int c) const { return sqlite3_column_type(m_stmt, c) == SQLITE_NULL; }
    std::int64_t integer(int c) const { return sqlite3_column_int64(m_stmt, c); }
    double real(int c) const { return sqlite3_column_double(m_stmt, c); }
    std::string text(int c) const
    {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
        return t ? t : "";
    }
    std::optional<std::int64_t> optInteger(int c) const { return isNull(c) ? std::nullopt : std::optional(integer(c)); }
    std::optional<double> optReal(int c) const { return isNull(c) ? std::nullopt : std::optional(real(c)); }
    std::optional<std::string> optText(int c) const { return isNull(c) ? std::nullopt : std::optional(text(c)); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace

SampleRows SampleRows::read(const std::filesystem::path& folder)
{
    SampleRows s;
    {
        const Database ven = open(folder / "zorva_ven.db");
        Rows orders(ven.get(), "SELECT SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO,"
                               " DATA_ENTREGA, DATA_EMBARQUE, SITUACAO FROM PEDIDO");
        while (orders.next())
            s.orders.push_back({orders.integer(0), orders.integer(1), orders.optInteger(2), orders.optInteger(3),
                                orders.optReal(4), orders.optReal(5), orders.text(6)});
        Rows items(ven.get(), "SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_PESO,"
                              " QUANTIDADE_EXPEDIDO, PESO_MEDIO_ESTOQUE, VALOR_UNITARIO, EXPEDIDO,"
                              " TIPO_UNIDADE_MEDIDA FROM ITEM_PEDIDO");
        while (items.next())
            s.items.push_back({items.integer(0), items.integer(1), items.optReal(2), items.optReal(3), items.optReal(4),
                               items.optReal(5), items.optReal(6), items.integer(7) == 1, items.text(8)});
        Rows products(ven.get(), "SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA,"
                                 " PESO_LIQUIDO, CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA FROM PRODUTO");
        while (products.next())
            s.products[products.integer(0)] = {products.integer(0),    products.integer(1), products.text(2),
                                               products.optInteger(3), products.optReal(4), products.optText(5),
                                               products.text(6)};
    }
    {
        const Database mat = open(folder / "zorva_mat.db");
        Rows warehouses(mat.get(), "SELECT CODIGO_ALMOXARIFADO, CODIGO_EMPRESA FROM ALMOXARIFADO");
        while (warehouses.next())
            s.warehouseCompany[warehouses.integer(0)] = warehouses.integer(1);
        Rows chambers(mat.get(), "SELECT ID_CAMARA, NAO_DISPONIVEL_VENDA FROM CAMARA");
        while (chambers.next())
            s.chamberNotForSale[chambers.integer(0)] = chambers.optReal(1);
    }
    {
        const Database zorva = open(folder / "zorva.db");
        Rows labels(zorva.get(), "SELECT SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, SEQUENCIAL_LINHA, ID_CAMARA,"
                                 " QUANTIDADE, PESO, DATA_PRODUCAO, TIPO, CANCELADO, EXPEDIDO FROM ETIQUETA");
        while (labels.next())
            s.labels.push_back({labels.integer(0), labels.integer(1), labels.optInteger(2), labels.optInteger(3),
                                labels.optReal(4), labels.optReal(5), labels.real(6), labels.text(7),
                                labels.integer(8) == 1, labels.integer(9) == 1});
    }
    return s;
}

}  // namespace zorva::host
