/*
 * Defines the bankslip command, which reads one record given as JSON text or @FILE, builds the
 * bank-slip payload from it through the field map, and prints it as indented JSON.
 * makeBankSlipCommand is the factory the command list holds.
 */
#include "ContractLookup.h"
#include "ContractsCommand.h"

#include <billing/BankSlipPayload.h>
#include <billing/UDeDadosParaJSON.h>

#include <QJsonDocument>

#include <ostream>
#include <stdexcept>

namespace zorva::host {

namespace {

class BankSlipCommand : public ContractsCommand {
public:
    BankSlipCommand()
        : ContractsCommand({"bankslip",
                            "bankslip --json ROW",
                            "Prints the bank-slip registration payload built through the field map from one record.\n"
                            "ROW is a JSON object (or @FILE holding one): dataset column -> value. Amounts become\n"
                            "texts with two decimals and \".\", integers numbers, booleans stay booleans, texts and\n"
                            "dates are written as given. A value that does not fit its kind names the column and\n"
                            "exits with 2.\n",
                            {jsonOption()}})
    {}
    int run(std::ostream& out) override
    {
        arguments().requirePositionals(0);
        const auto json = arguments().value(jsonOption());
        if (!json)
            throw zorva::cli::UsageError("give the record with --json");
        const QJsonObject row = jsonObjectArgument(*json);
        // Kept alive until run returns, so it spans the whole payload build below.
        const zorva::billing::ScopedFieldMap map;
        try {
            out << QJsonDocument(zorva::billing::bankSlipPayload(row)).toJson(QJsonDocument::Indented).toStdString();
        } catch (const zorva::billing::PayloadError& bad) {
            // A PayloadError, such as a value that does not fit its column's kind, is rethrown as
            // a usage error, which the help text ties to exit status 2.
            throw zorva::cli::UsageError(bad.what());
        }
        return 0;
    }
};

}  // namespace

std::unique_ptr<ContractsCommand> makeBankSlipCommand()
{
    return std::make_unique<BankSlipCommand>();
}

}  // namespace zorva::host
