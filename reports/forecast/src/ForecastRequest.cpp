/*
 * Holds the choices made on the form and turns them into what the reports need: a period check,
 * the six query parameters, and the label captions and checkbox state for the chosen layout. The
 * layout follows from the type letter, and each layout has its own set of label names.
 */
#include "forecast/ForecastRequest.h"

#include <db/Query.h>

namespace zorva::forecast {

std::optional<QString> ForecastRequest::periodProblem() const
{
    // An empty date field would filter on nothing: refused like a reversed period.
    if (!from || !to)
        return QStringLiteral("Informe a data inicial e a data final!");
    if (*to < *from)
        return QStringLiteral("Data inicial não pode ser maior que a final!");
    return std::nullopt;
}

db::ParamList ForecastRequest::parameters() const
{
    // Parameters are bound by name in bind(), so their order here only has to match the indices
    // set below. Both from and to must hold a value, which periodProblem() checks; an empty one
    // makes value() throw.
    db::ParamList values({QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA_INICIAL"),
                          QStringLiteral("DATA_FINAL"), QStringLiteral("P_LINHA_PRODUTO"),
                          QStringLiteral("P_DATA_AGENDADA"), QStringLiteral("P_FATURADO")});
    values[0].SetAsFloat(company);
    values[1].SetAsDateTime(from.value());
    values[2].SetAsDateTime(to.value());
    values[3].SetAsFloat(productLine);
    // The statements compare these flags with 1, so true becomes 1 and false becomes 0.
    values[4].SetAsFloat(scheduled ? 1 : 0);
    values[5].SetAsFloat(invoiced ? 1 : 0);
    return values;
}

void ForecastRequest::bind(db::Query& query) const
{
    for (const db::Param& value : parameters())
        query.ParamByName(value.Name()).AssignValue(value);
}

QString ForecastRequest::period() const
{
    return fromText + QStringLiteral(" a ") + toText;
}

ForecastRequest::Layout ForecastRequest::layout() const
{
    // Only "S" and "A" pick their own layouts. Any other letter, such as the form's "F", or an
    // empty one, gives the group and family layout.
    if (type == QLatin1String("S"))
        return Layout::Synthetic;
    if (type == QLatin1String("A"))
        return Layout::Analytic;
    return Layout::GroupFamily;
}

ForecastRequest::Header ForecastRequest::header() const
{
    switch (layout()) {
    case Layout::Synthetic:
        // The synthetic layout gets no company caption here, because its company label is filled
        // from the company callback before printing.
        return {{{QStringLiteral("ppLabel_PeriodoSint"), period()},
                 {QStringLiteral("ppLabelLinhaProdutoSint"), productLineText}},
                QStringLiteral("myCBAgendadaSint"),
                scheduled};
    case Layout::Analytic:
        return {{{QStringLiteral("ppLabel_Empresa"), companyText},
                 {QStringLiteral("ppLabel_Periodo"), period()},
                 {QStringLiteral("ppLabelLinhaProduto"), productLineText}},
                QStringLiteral("myCBDataAgendada"),
                scheduled};
    case Layout::GroupFamily:
        break;
    }
    return {{{QStringLiteral("ppLabel43"), companyText},
             {QStringLiteral("ppLabel42"), period()},
             {QStringLiteral("ppLabel47"), productLineText}},
            QStringLiteral("myCheckBox1"),
            scheduled};
}

}  // namespace zorva::forecast
