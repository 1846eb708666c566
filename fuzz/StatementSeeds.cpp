// Writes the forecast's statements as seed files of the Oracle-text fuzz targets, at build
// time, so that the seeds are always the statements the module runs.
//
//   fuzz_statement_seeds FOLDER

#include "forecast/ForecastStatements.h"

#include <fstream>
#include <iostream>
#include <string>
#include <utility>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: fuzz_statement_seeds FOLDER\n";
        return 2;
    }
    const std::pair<const char*, const std::string&> seeds[] = {
        {"forecast-empresa.sql", zorva::forecast::statements::empresa()},
        {"forecast-linha-produto.sql", zorva::forecast::statements::linhaProduto()},
        {"forecast-relatorio.sql", zorva::forecast::statements::relatorio()},
        {"forecast-resumo.sql", zorva::forecast::statements::resumo()},
        {"forecast-relatorio-grupo-familia.sql", zorva::forecast::statements::relatorioGrupoFamilia()},
    };
    for (const auto& [name, statement] : seeds) {
        const std::string path = std::string(argv[1]) + "/" + name;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << statement;
        if (!file.flush()) {
            std::cerr << "fuzz_statement_seeds: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
