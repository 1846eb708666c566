#include "CommandArguments.h"
#include "ContractsCommand.h"

#include <billing/FieldMapListing.h>
#include <billing/UDeDadosParaJSON.h>

namespace {

class FieldMapCommand : public ContractsCommand {
public:
    const char* name() const override { return "fieldmap"; }
    const char* synopsis() const override { return "fieldmap"; }
    const char* description() const override
    {
        return "Prints the bank-slip field map, one tab-separated line per entry: list name, index in the\n"
               "list (from 0), key, dataset column, API field, kind.\n";
    }
    int run(const std::vector<std::string>& arguments, std::ostream& out) override
    {
        CommandArguments::parse(arguments, {}, 0);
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
