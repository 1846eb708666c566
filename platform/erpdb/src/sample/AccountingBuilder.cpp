/*
 * Fills the sample model's chart of accounts and its accounting documents in one call to build. It
 * values each order from its items and issues one numbered invoice per invoiced order that has a
 * company. It then adds weekly receipts and purchases drawn from the seeded random source, and
 * finally a few fixed documents built to be inconsistent. add gives every row its key and decides
 * from the date whether the row is already posted, so the order of the add calls fixes the keys.
 */
#include "sample/AccountingBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace zorva::erpdb::sample {
namespace {

double round2(double v)
{
    // Rounds to cents: 10.126 becomes 10.13.
    return std::round(v * 100.0) / 100.0;
}

// Chart of accounts of the group.
constexpr const char* kCustomers = "1.1.2.01.0001";
constexpr const char* kBank = "1.1.1.02.0001";
constexpr const char* kInventory = "1.1.3.01.0001";
constexpr const char* kSuppliers = "2.1.1.01.0001";
constexpr const char* kSales = "3.1.1.01.0001";

std::string numbered(const char* prefix, std::int64_t number)
{
    char text[32];
    // Zero-pads the number to nine digits after the prefix: "NF" and 42001 give "NF000042001".
    std::snprintf(text, sizeof text, "%s%09lld", prefix, static_cast<long long>(number));
    return text;
}

// What an item is worth on the invoice: the weighed kilograms (or else the ordered
// quantity) times the price per kilogram, or the pieces times the price per piece.
double itemValue(const ItemRow& item, const ProductRow& product)
{
    // Example: unit "U" priced per kilogram, 10 pieces of 1.5 kg, not weighed, at 20 per kilogram
    // gives 15 kg and 300.00. Once weighed, the weighed kilograms replace that estimate.
    const double quantity = item.quantity.value_or(0);
    const bool perKg = item.unitType != "U" || product.pricedPerKg;
    double amount = quantity;
    if (perKg && item.weighed.value_or(0) > 0)
        amount = *item.weighed;
    else if (perKg && item.unitType == "U")
        amount = quantity * product.pieceWeight;
    return round2(amount * item.unitPrice.value_or(0));
}

}  // namespace

// Mixes the seed with a fixed constant, so this sequence differs from a Random built on the bare
// seed. The reference day is floored to a whole day.
AccountingBuilder::AccountingBuilder(std::uint64_t seed, double referenceDay)
    : m_random(seed ^ 0x6c65646765724142ULL), m_today(static_cast<std::int64_t>(std::floor(referenceDay)))
{}

void AccountingBuilder::add(SampleModel& model, AccountingRow row)
{
    // Keys run 1, 2, 3 in the order the rows are added.
    row.key = static_cast<std::int64_t>(model.accounting.size()) + 1;
    // With today at day 100, a row of day 97 is posted and rows of days 98 to 100 are not.
    row.posted = row.date < static_cast<double>(m_today - 2);
    model.accounting.push_back(std::move(row));
}

void AccountingBuilder::build(SampleModel& model)
{
    model.accounts = {
        {kBank, "BANCOS CONTA MOVIMENTO"},
        {kCustomers, "CLIENTES NACIONAIS"},
        {kInventory, "ESTOQUE DE MATÉRIA-PRIMA - GADO"},
        {kSuppliers, "FORNECEDORES NACIONAIS"},
        {kSales, "RECEITA DE VENDAS DE PRODUTOS"},
    };

    // Products are looked up by id; at() throws when an item names a product missing from the
    // model.
    std::map<std::int64_t, const ProductRow*> products;
    for (const ProductRow& p : model.products)
        products[p.id] = &p;
    std::map<std::int64_t, double> orderValue;
    for (const ItemRow& item : model.items)
        orderValue[item.order] += itemValue(item, *products.at(item.product));

    std::map<std::int64_t, std::int64_t> nextInvoice;
    for (const OrderRow& order : model.orders) {
        if (order.status != "F" || !order.company)
            continue;
        // Invoiced when it shipped; a load rescheduled to tomorrow was invoiced today.
        const double shipped = std::floor(order.shipment.value_or(order.delivery.value_or(order.issued)));
        const double day = std::min(shipped, static_cast<double>(m_today));
        const double value = round2(orderValue[order.id]);
        std::int64_t& number = nextInvoice[*order.company];
        // Each company's numbers start at 40000 + code × 1000, and the pre-increment makes the
        // first issued one more. Company 2 starts at NF000042001.
        if (number == 0)
            number = 40000 + *order.company * 1000;
        add(model,
            {0, *order.company, day, "NF-E SAÍDA", numbered("NF", ++number), kCustomers, kSales, value, value, false});
    }

    // Receipts and cattle purchases, a few per company and week.
    for (const CompanyRow& company : model.companies) {
        // Covers thirteen weeks ending this week, each on a day up to six days before that week's
        // mark.
        for (int week = -12; week <= 0; ++week) {
            const double day = static_cast<double>(m_today + week * 7 + m_random.between(-6, 0));
            const double received = round2(m_random.real(2000, 60000));
            add(model, {0, company.code, day, "DUPLICATA RECEBIDA", numbered("DP", m_random.between(1, 999999)), kBank,
                        kCustomers, received, received, false});
            const double bought = round2(m_random.real(15000, 250000));
            add(model, {0, company.code, day, "NF-E ENTRADA", numbered("NE", m_random.between(1, 999999)), kInventory,
                        kSuppliers, bought, bought, false});
        }
    }

    // Pending documents that cannot be posted, of the first two companies.
    if (model.companies.empty())
        return;
    const std::int64_t first = model.companies.front().code;
    // With a single company, all five fixed documents go to it.
    const std::int64_t second = model.companies.size() > 1 ? model.companies[1].code : first;
    // Every fixed document is dated yesterday or today, so add never marks one as posted.
    const double yesterday = static_cast<double>(m_today - 1);
    const double today = static_cast<double>(m_today);
    add(model, {0, first, yesterday, "NF-E ENTRADA", numbered("NE", 881204), kInventory, kSuppliers, 15230.40, 15320.40,
                false});  // digits swapped in the credit
    // Its second account is left empty.
    add(model,
        {0, first, today, "DUPLICATA RECEBIDA", numbered("DP", 77310), kBank, std::nullopt, 4890.00, 4890.00, false});
    // Its first account is left empty.
    add(model, {0, first, today, "NF-E SAÍDA", numbered("NF", 99001), std::nullopt, kSales, 12744.85, 12744.85, false});
    // Its first value is left empty.
    add(model, {0, second, yesterday, "NF-E ENTRADA", numbered("NE", 552190), kInventory, kSuppliers, std::nullopt,
                38120.00, false});
    add(model, {0, second, today, "DUPLICATA RECEBIDA", numbered("DP", 80417), "1.1.1.09.0099", kCustomers, 2310.75,
                2310.75, false});  // an account the chart does not have
}

}  // namespace zorva::erpdb::sample
