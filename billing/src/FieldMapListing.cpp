#include "billing/FieldMapListing.h"

#include "billing/UDeDadosParaJSON.h"

#include <QStringList>

#include <stdexcept>

namespace zorva::billing {

void writeFieldMap(std::ostream& out)
{
    if (!ListaCamposTitulo)
        throw std::logic_error("the bank-slip field map is not built");
    for (const auto& [name, list] : fieldLists()) {
        for (std::size_t index = 0; index < list->size(); ++index) {
            const FieldListItem& item = (*list)[index];
            const QStringList fields{name,
                                     QString::number(index),
                                     item.key,
                                     item.entry.NomeColunaDataSet(),
                                     item.entry.NomeColunaAPI(),
                                     kindName(item.entry.TipoDoCampoJSON())};
            out << fields.join(QLatin1Char('\t')).toStdString() << '\n';
        }
    }
}

}  // namespace zorva::billing
