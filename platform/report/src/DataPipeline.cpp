#include "report/DataPipeline.h"

namespace zorva::report {

FieldValue DataPipeline::value(const QString& column) const
{
    const int index = columnIndex(column);
    return index < 0 ? FieldValue() : value(index);
}

}  // namespace zorva::report
