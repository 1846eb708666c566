#pragma once

#include "erpdb/Installation.h"
#include "erpdb/SampleData.h"

#include <filesystem>
#include <string>

namespace zorva::erpdb {

// Creates the ERP with the sample data on the PostgreSQL server `url` and makes `folder`
// a site pointing to it. The sample is generated into a temporary embedded database (the
// same generator, so the same seed gives the same rows on both engines) and copied over
// table by table with COPY; the temporary database is removed in every case.
SampleSummary createServerSite(const std::filesystem::path& folder, const std::string& url,
                               const SampleOptions& options, InstallationSettings& settings);

}  // namespace zorva::erpdb
