#pragma once

#include "report/PageSetup.h"

#include <QPageLayout>

namespace zorva::report {

// The sheet of a page setup as a Qt page layout with no margins: devices draw the page
// model from the sheet's corner, and the report's own margins are already in its positions.
QPageLayout sheetLayout(const PageSetup& setup);

}  // namespace zorva::report
