#pragma once

#include "BenchFolder.h"

#include <string>

// The filter every forecast benchmark uses: every company and product line, the sample's
// whole delivery period, open and invoiced orders.
struct WholePeriod {
    double from, to;
};
WholePeriod wholePeriod(const BenchFolder& folder);

// Opens a forecast statement through the data layer on "Data_Base" with that filter and
// reads every column of every row, as a report does; returns the non-null cells read.
long long readWholeForecast(const std::string& oracleSql, const BenchFolder& folder);
