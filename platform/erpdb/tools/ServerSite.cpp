#include "ServerSite.h"

#include "core/ScopeGuard.h"

#include "erpdb/OracleError.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zorva::erpdb {

SampleSummary createServerSite(const std::filesystem::path& folder, const std::string& url,
                               const SampleOptions& options, InstallationSettings& settings)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zorva-sample.XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw OracleError(1501, "CREATE DATABASE failed: cannot create a temporary folder: " +
                                    std::string(std::strerror(errno)));
    const std::filesystem::path scratch = pattern;
    core::ScopeGuard removeScratch([&] {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    });
    Installation::create(scratch / "db");
    const SampleSummary summary = generateSampleData(scratch / "db", options);
    settings = Installation::createOnServer(folder, url, scratch / "db");
    return summary;
}

}  // namespace zorva::erpdb
