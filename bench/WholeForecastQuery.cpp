#include "WholeForecastQuery.h"

#include <db/Query.h>

#include <cmath>

WholePeriod wholePeriod(const BenchFolder& folder)
{
    return {std::floor(folder.firstDay()), std::floor(folder.lastDay()) + 1};
}

long long readWholeForecast(const std::string& oracleSql, const BenchFolder& folder)
{
    const WholePeriod period = wholePeriod(folder);
    zorva::db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QString::fromStdString(oracleSql));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(0);
    q.ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDateTime(period.from);
    q.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDateTime(period.to);
    q.ParamByName(QStringLiteral("P_LINHA_PRODUTO")).SetAsFloat(0);
    q.ParamByName(QStringLiteral("P_DATA_AGENDADA")).SetAsFloat(0);
    q.ParamByName(QStringLiteral("P_FATURADO")).SetAsFloat(1);
    q.Open();
    long long cells = 0;
    for (; !q.Eof(); q.Next())
        for (int c = 0; c < q.FieldCount(); ++c)
            cells += q.Fields(c).IsNull() ? 0 : 1;
    return cells;
}
