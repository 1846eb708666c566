// zorva-contracts-generator: writes the C++ of every unit of a contract catalog.

#include "Catalog.h"
#include "Unit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace generator = zorva::contracts::generator;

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
        throw generator::CatalogError("cannot write " + file.string());
}

const char* usage = "Usage: zorva-contracts-generator (--catalog FOLDER | --empty) --units A,B,... --out FOLDER\n"
                    "Reads the contract catalog in FOLDER and writes UNIT.h and UNIT.cpp for each unit\n"
                    "listed into the output folder; the catalog may declare no other unit. --empty writes\n"
                    "the units without contracts, for a build that has no catalog yet.\n";

std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> names;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty())
            names.push_back(name);
    return names;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string catalogFolder;
    std::string outFolder;
    std::string unitList;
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
        if ((arg == "--catalog" || arg == "--out" || arg == "--units") && i + 1 < argc)
            (arg == "--catalog" ? catalogFolder : arg == "--out" ? outFolder : unitList) = argv[++i];
        else {
            std::cerr << "zorva-contracts-generator: unexpected argument " << arg << "\n" << usage;
            return 2;
        }
    }
    const std::vector<std::string> units = split(unitList);
    if ((catalogFolder.empty() && !empty) || outFolder.empty() || units.empty()) {
        std::cerr << usage;
        return 2;
    }
    try {
        const generator::Catalog catalog = empty ? generator::Catalog() : generator::readCatalog(catalogFolder);
        for (const std::string& declared : catalog.units())
            if (std::find(units.begin(), units.end(), declared) == units.end())
                throw generator::CatalogError("the catalog declares unit " + declared +
                                              ", which --units does not list");
        std::filesystem::create_directories(outFolder);
        for (const std::string& name : units) {
            const generator::Unit unit = generator::resolveUnit(catalog, name);
            writeIfChanged(std::filesystem::path(outFolder) / (name + ".h"), generator::emitHeader(unit));
            writeIfChanged(std::filesystem::path(outFolder) / (name + ".cpp"), generator::emitSource(unit));
        }
    } catch (const std::exception& e) {
        std::cerr << "zorva-contracts-generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
