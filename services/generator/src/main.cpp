// zorva-contracts-generator: writes the C++ of every unit of a contract catalog.

#include "Catalog.h"
#include "Unit.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Rewrites a file only when its text changes, so an unchanged unit is not recompiled.
void writeIfChanged(const std::filesystem::path& file, const std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream old;
    old << in.rdbuf();
    if (in && old.str() == text)
        return;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw contracts::CatalogError("cannot write " + file.string());
}

const char* usage = "Usage: zorva-contracts-generator (--catalog FOLDER | --empty) --out FOLDER\n"
                    "Reads the contract catalog in FOLDER and writes UNIT.h and UNIT.cpp for each unit\n"
                    "(WSCargas, WSNFe, WSCTe, WSMDFe) into the output folder. --empty writes the units\n"
                    "without contracts, for a build that has no catalog yet.\n";

} // namespace

int main(int argc, char** argv)
{
    std::string catalogFolder;
    std::string outFolder;
    bool empty = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            return 0;
        }
        if (arg == "--empty") {
            empty = true;
            continue;
        }
        if ((arg == "--catalog" || arg == "--out") && i + 1 < argc)
            (arg == "--catalog" ? catalogFolder : outFolder) = argv[++i];
        else {
            std::cerr << "zorva-contracts-generator: unexpected argument " << arg << "\n" << usage;
            return 2;
        }
    }
    if ((catalogFolder.empty() && !empty) || outFolder.empty()) {
        std::cerr << usage;
        return 2;
    }
    try {
        const contracts::Catalog catalog = empty ? contracts::Catalog() : contracts::readCatalog(catalogFolder);
        std::filesystem::create_directories(outFolder);
        for (const auto& [letter, name] : contracts::catalogUnits()) {
            const contracts::Unit unit = contracts::resolveUnit(catalog, letter, name);
            writeIfChanged(std::filesystem::path(outFolder) / (name + ".h"), contracts::emitHeader(unit));
            writeIfChanged(std::filesystem::path(outFolder) / (name + ".cpp"), contracts::emitSource(unit));
        }
    } catch (const std::exception& e) {
        std::cerr << "zorva-contracts-generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
