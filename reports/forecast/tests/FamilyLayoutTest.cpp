// The family report: each product group on its own page, totals per group and per family.

#include "ForecastLayoutFixture.h"

namespace zorva::forecast {

namespace {

using FamilyLayoutTest = ForecastLayoutTest;

TEST_F(FamilyLayoutTest, EachGroupStartsAPageAndTheFamilyFooterFollowsItsLastGroup)
{
    addTwoFamilies();
    openQueries();
    const auto document = generate(m_layouts->ppRelatorioGrupoFamilia());
    const QStringList captions{"Produto",     "Descrição",   "Quantidade", "Peso",
                               "Valor Unit.", "Valor Total", "Quantidade", "Peso"};
    const std::vector<std::vector<QStringList>> expected = {
        {
            {"Família:", "1 - Bovinos"},
            {"Grupo:", "10 - Cortes Nobres", "Estoque"},
            captions,
            // By description within the group.
            {"102", "Alcatra", "4", "9,000", "35,5000", "319,50", "0", "0,000"},
            {"101", "Picanha", "10", "15,000", "20,0000", "300,00", "3", "4,500"},
            {"14", "24,000", "619,50", "3", "4,500"},
        },
        {
            {"Família:", "1 - Bovinos"},
            {"Grupo:", "11 - Dianteiro", "Estoque"},
            captions,
            {"103", "Acém", "5", "15,000", "12,0000", "180,00", "0", "0,000"},
            {"5", "15,000", "180,00", "0", "0,000"},
            // The family's totals on the page of its last group, after that group's.
            {"19", "39,000", "799,50", "3", "4,500"},
        },
        {
            {"Família:", "2 - Suínos"},
            {"Grupo:", "20 - Pernil", "Estoque"},
            captions,
            {"104", "Pernil sem Osso", "8", "16,000", "9,9000", "158,40", "20", "41,250"},
            {"8", "16,000", "158,40", "20", "41,250"},
            {"8", "16,000", "158,40", "20", "41,250"},
        },
    };
    ASSERT_EQ(document->pageCount(), static_cast<int>(expected.size()));
    for (int p = 0; p < document->pageCount(); ++p)
        EXPECT_EQ(bodyLines(m_layouts->ppRelatorioGrupoFamilia(), document->page(p)), expected[p]) << "page " << p + 1;
}

}  // namespace

}  // namespace zorva::forecast
