/*
 * Holds the fixed catalogue the sample builders draw from: companies, product lines, families,
 * groups, cuts, cities, and the kinds, names and legal suffixes of businesses. Each function
 * returns a span over a static array, so the span stays valid for the whole program and every call
 * sees the same entries. Codes tie the tables together: a cut names a line code and two group
 * codes, and a group names a family code.
 */
#include "sample/Catalogue.h"

namespace zorva::erpdb::sample {

std::span<const CompanyEntry> companyEntries()
{
    // The fourth company has no colours; both of its Rgb fields are std::nullopt. Every company's
    // city and state also appear in cityEntries.
    static const CompanyEntry entries[] = {
        {1, "FRIGORÍFICO SERRA AZUL LTDA", "Serra Azul", "SA", "08412376", "Chapecó", "SC", Rgb{22, 66, 140},
         Rgb{200, 32, 40}},
        {2, "CARNES VALE DO TAQUARI S.A.", "Vale do Taquari", "VT", "11593027", "Lajeado", "RS", Rgb{170, 28, 36},
         Rgb{236, 170, 30}},
        {3, "EMBUTIDOS SANTA CLARA LTDA", "Santa Clara", "SC", "23076518", "Toledo", "PR", Rgb{24, 120, 64},
         Rgb{120, 190, 70}},
        {4, "DISTRIBUIDORA PAMPA ALIMENTOS LTDA", "Pampa Alimentos", "PA", "30518844", "Pelotas", "RS", std::nullopt,
         std::nullopt},
    };
    return entries;
}

std::span<const NamedCode> lineEntries()
{
    // Line codes 1 to 5, which the first field of each cut refers to.
    static const NamedCode entries[] = {
        {1, "Bovinos"}, {2, "Suínos"}, {3, "Aves"}, {4, "Embutidos"}, {5, "Miúdos"},
    };
    return entries;
}

std::span<const NamedCode> familyEntries()
{
    // Family codes 1 to 4, which the second field of each group refers to.
    static const NamedCode entries[] = {
        {1, "CARNES RESFRIADAS"},
        {2, "CARNES CONGELADAS"},
        {3, "EMBUTIDOS E DEFUMADOS"},
        {4, "MIÚDOS"},
    };
    return entries;
}

std::span<const GroupEntry> groupEntries()
{
    // A group's code begins with its family's digit. Groups 101 to 103 belong to family 1, 201 to
    // 203 to family 2, 301 to 304 to family 3, and 401 and 402 to family 4.
    static const GroupEntry entries[] = {
        {101, 1, "BOVINOS RESFRIADOS"}, {102, 1, "SUÍNOS RESFRIADOS"}, {103, 1, "AVES RESFRIADAS"},
        {201, 2, "BOVINOS CONGELADOS"}, {202, 2, "SUÍNOS CONGELADOS"}, {203, 2, "AVES CONGELADAS"},
        {301, 3, "LINGUIÇAS"},          {302, 3, "SALSICHAS"},         {303, 3, "PRESUNTOS E FRIOS"},
        {304, 3, "BACON E DEFUMADOS"},  {401, 4, "MIÚDOS BOVINOS"},    {402, 4, "MIÚDOS SUÍNOS E DE AVES"},
    };
    return entries;
}

std::span<const CutEntry> cutEntries()
{
    using enum CutKind;
    static const CutEntry entries[] = {
        {1, "PICANHA BOVINA", true, Fresh, 1.3, 58, 101, 201},
        {1, "ALCATRA BOVINA", true, Fresh, 4.5, 38, 101, 201},
        {1, "CONTRAFILÉ BOVINO", false, Fresh, 5.0, 42, 101, 201},
        {1, "FILÉ MIGNON BOVINO", false, Fresh, 2.2, 60, 101, 201},
        {1, "MAMINHA BOVINA", true, Fresh, 1.5, 40, 101, 201},
        {1, "FRALDINHA BOVINA", true, Fresh, 1.4, 36, 101, 201},
        {1, "CUPIM BOVINO", false, Fresh, 3.5, 32, 101, 201},
        {1, "COSTELA BOVINA", true, Fresh, 9.0, 24, 101, 201},
        {1, "ACÉM BOVINO", false, Fresh, 8.0, 26, 101, 201},
        {1, "PATINHO BOVINO", false, Fresh, 4.0, 34, 101, 201},
        {1, "COXÃO MOLE BOVINO", false, Fresh, 6.0, 35, 101, 201},
        {1, "COXÃO DURO BOVINO", false, Fresh, 5.5, 31, 101, 201},
        {1, "MÚSCULO BOVINO", false, Fresh, 3.0, 25, 101, 201},
        {1, "LAGARTO BOVINO", false, Fresh, 2.5, 33, 101, 201},
        {1, "PALETA BOVINA", true, Fresh, 7.0, 27, 101, 201},
        {2, "PERNIL SUÍNO", false, Fresh, 8.0, 16, 102, 202},
        {2, "LOMBO SUÍNO", false, Fresh, 3.5, 22, 102, 202},
        {2, "COSTELA SUÍNA", true, Fresh, 3.0, 20, 102, 202},
        {2, "PALETA SUÍNA", true, Fresh, 6.0, 15, 102, 202},
        {2, "BARRIGA SUÍNA", true, Fresh, 5.0, 19, 102, 202},
        {2, "BISTECA SUÍNA", true, Fresh, 1.0, 18, 102, 202},
        {2, "FILÉ MIGNON SUÍNO", false, Fresh, 0.6, 28, 102, 202},
        {2, "COPA LOMBO SUÍNA", true, Fresh, 2.5, 23, 102, 202},
        {2, "PANCETA SUÍNA", true, Fresh, 2.0, 24, 102, 202},
        {3, "FRANGO INTEIRO", false, Fresh, 2.4, 10, 103, 203},
        {3, "COXA E SOBRECOXA DE FRANGO", true, Fresh, 1.0, 11, 103, 203},
        {3, "PEITO DE FRANGO", false, Fresh, 1.0, 14, 103, 203},
        {3, "FILÉ DE PEITO DE FRANGO", false, Fresh, 1.0, 19, 103, 203},
        {3, "ASA DE FRANGO", true, Fresh, 1.0, 15, 103, 203},
        {3, "COXINHA DA ASA DE FRANGO", true, Fresh, 1.0, 17, 103, 203},
        {3, "SASSAMI DE FRANGO", false, Fresh, 1.0, 21, 103, 203},
        {3, "GALINHA INTEIRA", true, Fresh, 2.8, 9, 103, 203},
        {4, "LINGUIÇA TOSCANA", true, Sausage, 5.0, 17, 301, 301},
        {4, "LINGUIÇA CALABRESA", true, Sausage, 2.5, 22, 301, 301},
        {4, "LINGUIÇA DE FRANGO", true, Sausage, 2.5, 16, 301, 301},
        {4, "SALSICHA HOT DOG", true, Sausage, 3.0, 12, 302, 302},
        {4, "SALSICHA VIENA", true, Sausage, 2.0, 14, 302, 302},
        {4, "PRESUNTO COZIDO", false, Sausage, 3.5, 30, 303, 303},
        {4, "APRESUNTADO", false, Sausage, 3.5, 20, 303, 303},
        {4, "MORTADELA", true, Sausage, 5.0, 15, 303, 303},
        {4, "BACON EM MANTA", false, Sausage, 3.0, 32, 304, 304},
        {4, "BACON FATIADO", false, Sausage, 1.0, 38, 304, 304},
        {4, "SALAME ITALIANO", false, Sausage, 1.2, 55, 304, 304},
        {4, "PAIO", false, Sausage, 2.0, 26, 304, 304},
        {5, "FÍGADO BOVINO", false, Offal, 4.0, 12, 401, 401},
        {5, "LÍNGUA BOVINA", true, Offal, 1.5, 22, 401, 401},
        {5, "RABADA BOVINA", true, Offal, 1.8, 28, 401, 401},
        {5, "BUCHO BOVINO", false, Offal, 3.0, 14, 401, 401},
        {5, "CORAÇÃO DE FRANGO", false, Offal, 1.0, 26, 402, 402},
        {5, "MOELA DE FRANGO", true, Offal, 1.0, 13, 402, 402},
        {5, "PÉ DE PORCO", false, Offal, 1.0, 8, 402, 402},
        {5, "ORELHA SUÍNA", true, Offal, 1.0, 9, 402, 402},
    };
    return entries;
}

std::span<const CityEntry> cityEntries()
{
    // Twenty-four cities, each with its state abbreviation.
    static const CityEntry entries[] = {
        {"Chapecó", "SC"},       {"Concórdia", "SC"},     {"Joaçaba", "SC"},     {"Xanxerê", "SC"},
        {"Florianópolis", "SC"}, {"Blumenau", "SC"},      {"Joinville", "SC"},   {"Lages", "SC"},
        {"Porto Alegre", "RS"},  {"Caxias do Sul", "RS"}, {"Passo Fundo", "RS"}, {"Lajeado", "RS"},
        {"Santa Maria", "RS"},   {"Pelotas", "RS"},       {"Erechim", "RS"},     {"Curitiba", "PR"},
        {"Cascavel", "PR"},      {"Toledo", "PR"},        {"Londrina", "PR"},    {"Maringá", "PR"},
        {"Ponta Grossa", "PR"},  {"São Paulo", "SP"},     {"Campinas", "SP"},    {"Ribeirão Preto", "SP"},
    };
    return entries;
}

// businessKinds and businessShortKinds go in pairs.
std::span<const char* const> businessKinds()
{
    // Twelve kinds. The entry at each index matches the short form at the same index of
    // businessShortKinds, so both arrays must keep the same length and order.
    static const char* const entries[] = {
        "SUPERMERCADO",
        "MERCADO",
        "AÇOUGUE",
        "CASA DE CARNES",
        "RESTAURANTE",
        "CHURRASCARIA",
        "DISTRIBUIDORA DE ALIMENTOS",
        "ATACADO",
        "PADARIA E CONFEITARIA",
        "HOTEL",
        "EMPÓRIO",
        "MINIMERCADO",
    };
    return entries;
}

std::span<const char* const> businessShortKinds()
{
    // The same twelve kinds in the same order, in shorter forms.
    static const char* const entries[] = {
        "SUPER",         "MERCADO", "AÇOUGUE", "CASA DE CARNES", "REST.",   "CHURRASCARIA",
        "DISTRIBUIDORA", "ATACADO", "PADARIA", "HOTEL",          "EMPÓRIO", "MINI MERCADO",
    };
    return entries;
}

std::span<const char* const> businessNames()
{
    // Thirty names.
    static const char* const entries[] = {
        "SÃO JORGE", "BOM PREÇO",    "BOA VISTA", "DOIS IRMÃOS", "SANTA RITA",    "NOVA ESPERANÇA",
        "GAÚCHO",    "SERRANO",      "CENTRAL",   "ESTRELA",     "PRIMAVERA",     "REAL",
        "VITÓRIA",   "PIONEIRO",     "IPIRANGA",  "BELA VISTA",  "SÃO CRISTÓVÃO", "FAMÍLIA",
        "DO VALE",   "TRÊS PODERES", "PARAÍSO",   "BOM JESUS",   "SANTO ANTÔNIO", "APARECIDA",
        "ALVORADA",  "CRUZEIRO",     "UNIÃO",     "DA PRAÇA",    "MODELO",        "COLONIAL",
    };
    return entries;
}

std::span<const char* const> legalSuffixes()
{
    // Five legal suffixes.
    static const char* const entries[] = {"LTDA", "EIRELI", "S.A.", "ME", "LTDA - EPP"};
    return entries;
}

}  // namespace zorva::erpdb::sample
