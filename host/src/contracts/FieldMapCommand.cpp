/*
 * Defines the fieldmap command, which takes no positionals and writes the bank-slip field map to
 * the output through writeFieldMap, one tab-separated line per entry.
 */
#include "ContractLookup.h"
#include "ContractsCommand.h"

#include <billing/FieldMapListing.h>
#include <billing/UDeDadosParaJSON.h>

namespace zorva::host {

namespace {

class FieldMapCommand : public ContractsCommand {
public:
    FieldMapCommand()
        : ContractsCommand(
              {"fieldmap",
               "fieldmap",
               "Prints the bank-slip field map, one tab-separated line per entry: list name, index in the\n"
               "list (from 0), key, dataset column, API field, kind.\n",
               {}})
    {}
    int run(std::ostream& out) override
    {
        arguments().requirePositionals(0);
        // The ScopedFieldMap object stays in scope across writeFieldMap.
        const zorva::billing::ScopedFieldMap map;
        zorva::billing::writeFieldMap(out);
        return 0;
    }
};

}  // namespace

std::unique_ptr<ContractsCommand> makeFieldMapCommand()
{
    return std::make_unique<FieldMapCommand>();
}

}  // namespace zorva::host
