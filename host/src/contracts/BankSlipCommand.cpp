#include "CommandArguments.h"
#include "ContractsCommand.h"

#include <billing/BankSlipPayload.h>
#include <billing/UDeDadosParaJSON.h>

#include <QJsonDocument>

#include <ostream>
#include <stdexcept>

namespace {

class BankSlipCommand : public ContractsCommand {
public:
    const char* name() const override { return "bankslip"; }
    const char* synopsis() const override { return "bankslip --json ROW"; }
    const char* description() const override
    {
        return "Prints the bank-slip registration payload built through the field map from one record.\n"
               "ROW is a JSON object (or @FILE holding one): dataset column -> value. Amounts become\n"
               "texts with two decimals and \".\", integers numbers, booleans stay booleans, texts and\n"
               "dates are written as given. A value that does not fit its kind names the column and\n"
               "exits with 2.\n";
    }
    int run(const std::vector<std::string>& arguments, std::ostream& out) override
    {
        const CommandArguments parsed = CommandArguments::parse(arguments, {"json"}, 0);
        const auto json = parsed.option("json");
        if (!json)
            throw std::invalid_argument("give the record with --json");
        const QJsonObject row = jsonObjectArgument(*json);
        const zorva::billing::ScopedFieldMap map;
        try {
            out << QJsonDocument(zorva::billing::bankSlipPayload(row)).toJson(QJsonDocument::Indented).toStdString();
        } catch (const zorva::billing::PayloadError& bad) {
            throw std::invalid_argument(bad.what());
        }
        return 0;
    }
};

}  // namespace

std::unique_ptr<ContractsCommand> makeBankSlipCommand()
{
    return std::make_unique<BankSlipCommand>();
}
