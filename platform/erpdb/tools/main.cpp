#include "CliApplication.h"

#include <iostream>

int main(int argc, char** argv)
{
    return zorva::erpdb::cli::CliApplication(std::cin, std::cout, std::cerr).run({argv + 1, argv + argc});
}
