/*
 * Fills a SampleModel with master data in a fixed order: companies, the line, family and group
 * classification, products, customers, then warehouses and chambers. Fixed vocabulary comes from
 * the catalogue tables, and all variation comes from one Random seeded from the caller's seed, so
 * a seed and a scale always give the same model. Products come from expanding each catalogue cut
 * into candidate offers and picking a seeded subset that always covers every presentation.
 * buildStorage reads the companies already in the model, so it has to run after buildCompanies.
 */
#include "sample/MasterDataBuilder.h"

#include "sample/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zorva::erpdb::sample {
namespace {

// Count is not a presentation: it is the number of them and sizes the presentationSeen flags in
// buildProducts.
enum class Presentation { Chilled, Frozen, FrozenBox, Tray, Pack1Kg, Pack5Kg, Box12, Piece, Count };

// One candidate product: an index into cutEntries, how the cut is presented, and the box weight in
// kilograms, which only FrozenBox offers set (the others carry 0).
struct Offer {
    std::size_t cut;
    Presentation presentation;
    int boxKg;
};

double round3(double v)
{
    // Rounds half away from zero at three decimals, e.g. 0.4166 becomes 0.417.
    return std::round(v * 1000.0) / 1000.0;
}
double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// "08.412.376/0001-NN" with the two check digits of a head office's CNPJ.
std::string formatCnpj(const char* root)
{
    // Twelve digits: the eight-digit root followed by branch 0001.
    std::string digits = std::string(root) + "0001";
    for (int pass = 0; pass < 2; ++pass) {
        int sum = 0;
        // The weights run down to 2 and then wrap to 9, so twelve digits use
        // 5,4,3,2,9,8,7,6,5,4,3,2 and thirteen digits use the same sequence with a 6 in front.
        int weight = static_cast<int>(digits.size()) - 7;  // 5 for 12 digits, 6 for 13
        for (const char c : digits) {
            sum += (c - '0') * weight;
            weight = weight == 2 ? 9 : weight - 1;
        }
        // A remainder of 0 or 1 gives check digit 0, any other gives 11 minus it (remainder 7
        // gives 4). The first digit is appended before the second pass, so the second sum includes
        // it.
        const int rest = sum % 11;
        digits += static_cast<char>('0' + (rest < 2 ? 0 : 11 - rest));
    }
    // Splits the fourteen digits as 2.3.3/4-2.
    return digits.substr(0, 2) + "." + digits.substr(2, 3) + "." + digits.substr(5, 3) + "/" + digits.substr(8, 4) +
           "-" + digits.substr(12, 2);
}

// Expands every cut into candidate products by its kind; the result is in cut order, with each
// cut's presentations in the order listed in its case.
std::vector<Offer> allOffers()
{
    static const int boxSizes[] = {10, 12, 18, 20};
    std::vector<Offer> offers;
    const auto cuts = cutEntries();
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const CutEntry& cut = cuts[i];
        switch (cut.kind) {
        case CutKind::Fresh:
            offers.push_back({i, Presentation::Chilled, 0});
            offers.push_back({i, Presentation::Frozen, 0});
            // The box size rotates with the cut's index in the table: cut 0 gets 10 kg, cut 5 gets
            // 12 kg and cut 7 gets 20 kg.
            offers.push_back({i, Presentation::FrozenBox, boxSizes[i % 4]});
            if (cut.pieceKg <= 1.0)
                offers.push_back({i, Presentation::Tray, 0});
            break;
        case CutKind::Offal:
            offers.push_back({i, Presentation::Chilled, 0});
            offers.push_back({i, Presentation::Frozen, 0});
            offers.push_back({i, Presentation::Tray, 0});
            break;
        case CutKind::Sausage:
            offers.push_back({i, Presentation::Pack1Kg, 0});
            if (cut.pieceKg >= 2.0)
                offers.push_back({i, Presentation::Pack5Kg, 0});
            offers.push_back({i, Presentation::Box12, 0});
            offers.push_back({i, Presentation::Piece, 0});
            break;
        }
    }
    return offers;
}

}  // namespace

// The seed is XORed with a constant that differs from the one in OrderBuilder, so the two builders
// draw different sequences from the same seed.
MasterDataBuilder::MasterDataBuilder(std::uint64_t seed, const SampleScale& scale)
    : m_random(seed ^ 0x6d61737465724441ULL), m_scale(scale)
{}

// buildProducts and buildCustomers draw from m_random in this order, so swapping them changes the
// products and customers for the same seed; buildStorage needs the companies to exist.
void MasterDataBuilder::build(SampleModel& model)
{
    buildCompanies(model);
    buildClassification(model);
    buildProducts(model);
    buildCustomers(model);
    buildStorage(model);
}

void MasterDataBuilder::buildCompanies(SampleModel& model)
{
    for (const CompanyEntry& entry : companyEntries()) {
        CompanyRow row{
            entry.code, entry.corporateName, entry.tradeName, formatCnpj(entry.cnpjRoot), entry.city, entry.state, {}};
        // Only entries with a colour get a logo, and the accent is dereferenced in the same call,
        // so an entry with a colour must also carry an accent.
        if (entry.colour)
            row.logo = Emblem::companyLogo(entry.initials, *entry.colour, *entry.accent).toBmp();
        model.companies.push_back(std::move(row));
    }
}

void MasterDataBuilder::buildClassification(SampleModel& model)
{
    for (const NamedCode& line : lineEntries())
        model.lines.push_back({line.code, line.name});
    for (const NamedCode& family : familyEntries())
        model.families.push_back({family.code, family.name});
    for (const GroupEntry& group : groupEntries())
        model.groups.push_back({group.code, group.family, group.name});
}

void MasterDataBuilder::buildProducts(SampleModel& model)
{
    const std::vector<Offer> offers = allOffers();
    std::vector<std::size_t> order(offers.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // A seeded permutation of offer indices; both selection passes below walk it, so which offers
    // are picked depends on the seed.
    m_random.shuffle(order);

    // Every presentation is offered at least once, whatever the seed; the rest at random.
    std::vector<bool> chosen(offers.size(), false);
    std::vector<bool> presentationSeen(static_cast<std::size_t>(Presentation::Count), false);
    std::size_t count = 0;
    // First pass: the first offer of each presentation met in the shuffled order is taken, so
    // every presentation appears even when the requested product count is small.
    for (const std::size_t i : order) {
        const auto kind = static_cast<std::size_t>(offers[i].presentation);
        if (!presentationSeen[kind]) {
            presentationSeen[kind] = true;
            chosen[i] = true;
            ++count;
        }
    }
    // wanted is capped at the number of offers. When fewer products are requested than there are
    // presentations, count already exceeds wanted and the fill loop adds nothing.
    const auto wanted = std::min(static_cast<std::size_t>(m_scale.products), offers.size());
    for (std::size_t k = 0; k < order.size() && count < wanted; ++k) {
        if (!chosen[order[k]]) {
            chosen[order[k]] = true;
            ++count;
        }
    }

    const auto groups = groupEntries();
    // Linear search of the group table; a group that is not found gives family 0.
    const auto familyOf = [&](std::int64_t group) {
        for (const GroupEntry& g : groups)
            if (g.code == group)
                return g.family;
        return std::int64_t{0};
    };

    // Running counters for product codes, indexed by line; slot 0 counts products that end up
    // without a line.
    std::int64_t perLine[10] = {};
    int soldByWeight = 0, boxes = 0;
    // Chosen offers are emitted in catalogue order, not shuffled order, so product ids follow the
    // cut table.
    for (std::size_t i = 0; i < offers.size(); ++i) {
        if (!chosen[i])
            continue;
        const Offer& offer = offers[i];
        const CutEntry& cut = cutEntries()[offer.cut];
        const std::string gender = cut.feminine ? "A" : "O";
        // The position the product will take in model.products; it gives the id (index + 1) and
        // drives the incomplete-registration rules below.
        const std::size_t index = model.products.size();

        ProductRow p;
        p.id = static_cast<std::int64_t>(index) + 1;
        p.line = cut.line;
        p.pieceWeight = cut.pieceKg;
        p.basePrice = cut.pricePerKg;
        p.pricedPerKg = true;
        std::int64_t group = cut.chilledGroup;
        switch (offer.presentation) {
        case Presentation::Chilled:
        case Presentation::Frozen:
        case Presentation::Piece: {
            p.unit = "KG";
            if (offer.presentation == Presentation::Piece)
                p.description = std::string(cut.name) + " PEÇA KG";
            else if (offer.presentation == Presentation::Chilled)
                p.description = std::string(cut.name) + " RESFRIAD" + gender + " KG";
            else
                p.description = std::string(cut.name) + " CONGELAD" + gender + " KG";
            if (offer.presentation == Presentation::Frozen) {
                // Frozen kilograms belong to the cut's frozen group and sell at 90% of the cut's
                // price per kilogram.
                group = cut.frozenGroup;
                p.basePrice = cut.pricePerKg * 0.9;
            }
            // A quarter keep no weight unit and two in five no net weight, as older
            // registrations in the ERP do.
            ++soldByWeight;
            // soldByWeight counts only the products in this case: counts 1, 5, 9... get no weight
            // unit, and counts 1, 3, 6, 8, 11... (1 or 3 modulo 5) get no net weight.
            if (soldByWeight % 4 != 1)
                p.weightUnit = "KG";
            if (soldByWeight % 5 != 1 && soldByWeight % 5 != 3)
                p.netWeight = round3(cut.pieceKg);
            break;
        }
        case Presentation::FrozenBox:
            p.unit = "U";
            p.description = std::string(cut.name) + " CONGELAD" + gender + " CX " + std::to_string(offer.boxKg) + " KG";
            group = cut.frozenGroup;
            p.netWeight = offer.boxKg;
            p.weightUnit = "KG";
            p.pieceWeight = offer.boxKg;
            // A box weighs exactly its nominal size and is priced at 88% of the cut's price per
            // kilogram.
            p.basePrice = cut.pricePerKg * 0.88;
            break;
        case Presentation::Tray:
            p.unit = "U";
            p.description = std::string(cut.name) + " BANDEJA 1 KG";
            p.netWeight = 1.0;
            p.pieceWeight = 1.0;
            // When chance(0.8) holds, the tray keeps a kilogram weight unit and the per-kilogram
            // price; otherwise it is priced per tray at 5% above the cut's price.
            if (m_random.chance(0.8)) {
                p.weightUnit = "KG";
            } else {
                p.pricedPerKg = false;  // priced by the tray
                p.basePrice = cut.pricePerKg * 1.05;
            }
            break;
        case Presentation::Pack1Kg:
        case Presentation::Pack5Kg: {
            const int kg = offer.presentation == Presentation::Pack1Kg ? 1 : 5;
            p.unit = "U";
            p.description = std::string(cut.name) + " PCT " + std::to_string(kg) + " KG";
            p.netWeight = kg;
            p.weightUnit = "KG";
            p.pieceWeight = kg;
            break;
        }
        case Presentation::Box12:
            // Sold and priced by the box of twelve 500 g packs; the net weight is
            // registered for only half of them.
            p.unit = "U";
            p.description = std::string(cut.name) + " CX 12 UN";
            p.pieceWeight = 6.0;
            // boxes is tested before it is incremented, so the first box product gets no net
            // weight, the second does, the third does not, and so on.
            if (boxes++ % 2 == 1)
                p.netWeight = 6.0;
            p.pricedPerKg = false;
            // Twelve 500 g packs make 6 kg, capped at 190: a price of 25.00 per kilogram gives
            // 150, and 40.00 gives 190.
            p.basePrice = std::min(cut.pricePerKg * 6.0, 190.0);
            break;
        case Presentation::Count:
            break;
        }
        // Rounded once, after every presentation's adjustment, to two decimals.
        p.basePrice = round2(p.basePrice);

        // Some registrations are incomplete: no line, no group, neither group nor family.
        if (index % 29 == 11)
            p.line.reset();
        // Indexes 11, 40, 69... (see above) lose their line; indexes 4, 21, 38... lose both family
        // and group; indexes 9, 32, 55... keep a family but lose the group, unless the rule of 17
        // already cleared both.
        if (index % 17 == 4) {
            p.family.reset();
        } else {
            p.family = familyOf(group);
            if (index % 23 != 9)
                p.group = group;
        }
        p.code = p.line ? *p.line * 1000 + ++perLine[*p.line] : 9000 + ++perLine[0];
        model.products.push_back(std::move(p));
    }
}

// Each customer takes a kind-and-name combination from a shuffled list; once every combination is
// used the list is reused from its start, and the repeats become branches.
void MasterDataBuilder::buildCustomers(SampleModel& model)
{
    const auto kinds = businessKinds();
    const auto shortKinds = businessShortKinds();
    const auto names = businessNames();
    const auto suffixes = legalSuffixes();
    const auto cities = cityEntries();

    std::vector<std::size_t> combinations(kinds.size() * names.size());
    for (std::size_t i = 0; i < combinations.size(); ++i)
        combinations[i] = i;
    m_random.shuffle(combinations);

    for (int i = 0; i < m_scale.customers; ++i) {
        // A combination encodes kind times the number of names plus the name; with 5 names,
        // combination 13 is kind 2 and name 3.
        const std::size_t combination = combinations[static_cast<std::size_t>(i) % combinations.size()];
        const std::size_t kind = combination / names.size();
        const std::string name = names[combination % names.size()];
        // round counts how often the list has wrapped: with 40 combinations customer 45 is in
        // round 1 and gets " - FILIAL 2".
        const auto round = static_cast<std::size_t>(i) / combinations.size();

        CustomerRow c;
        c.code = 1001 + i;
        c.corporateName = std::string(kinds[kind]) + " " + name + " " + suffixes[m_random.index(suffixes.size())];
        if (round > 0)
            c.corporateName += " - FILIAL " + std::to_string(round + 1);
        // The trade name is left empty whenever chance(0.15) holds; it reuses the corporate name's
        // business name with the short kind.
        if (!m_random.chance(0.15))
            c.tradeName = std::string(shortKinds[kind]) + " " + name;
        const CityEntry& city = cities[m_random.index(cities.size())];
        c.city = city.city;
        c.state = city.state;
        model.customers.push_back(std::move(c));
    }
}

// Every company gets a central warehouse coded code*10+1 with the four central chambers, and every
// company but the last also gets a dispatch warehouse code*10+2 with two chambers; company 3 gets
// warehouses 31 and 32. Chamber ids count 1, 2, 3... across all companies.
void MasterDataBuilder::buildStorage(SampleModel& model)
{
    struct ChamberEntry {
        const char* description;
        // 1 marks a chamber whose stock may not be sold, 0 a saleable one, and nullopt leaves the
        // flag unset, as for the freezing tunnel.
        std::optional<std::int64_t> notForSale;
    };
    // A central store with its chambers and a dispatch store; the distributor (the last
    // company) has only the central one. Quarantine and returns chambers hold stock that may not be sold.
    static const ChamberEntry central[] = {
        {"CÂMARA 01 - RESFRIADOS", 0},
        {"CÂMARA 02 - CONGELADOS", 0},
        {"TÚNEL DE CONGELAMENTO", std::nullopt},
        {"CÂMARA DE SEQUESTRO", 1},
    };
    static const ChamberEntry dispatch[] = {{"DOCA DE EXPEDIÇÃO", 0}, {"CÂMARA DE DEVOLUÇÕES", 1}};

    std::int64_t chamberId = 0;
    for (const CompanyRow& company : model.companies) {
        model.warehouses.push_back({company.code * 10 + 1, company.code, "ESTOQUE CENTRAL - " + company.city});
        for (const ChamberEntry& c : central)
            model.chambers.push_back({++chamberId, company.code * 10 + 1, c.description, c.notForSale});
        // Compares addresses with back() to detect the last company, which works because the loop
        // walks model.companies itself.
        if (&company == &model.companies.back())
            continue;
        model.warehouses.push_back({company.code * 10 + 2, company.code, "EXPEDIÇÃO - " + company.city});
        for (const ChamberEntry& c : dispatch)
            model.chambers.push_back({++chamberId, company.code * 10 + 2, c.description, c.notForSale});
    }
}

}  // namespace zorva::erpdb::sample
