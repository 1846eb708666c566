#pragma once

// Report archives: the generated pages of a report kept in a file, so the preview can show
// them again later without the data. A file holds a magic number, a format version and the
// document (name, page setup, fonts, pictures as PNG, pages of drawn items), compressed.

#include "report/PageModel.h"

#include <QString>

#include <memory>

namespace zorva::report {

class ArchiveFile {
public:
    // Generates whatever the report has not generated yet and writes the whole document.
    // The file is replaced only once it is complete; failures throw (DeviceError for the
    // file, the engine's exception for generation).
    static void save(Document& document, const QString& fileName);

    // Reads an archive back into a complete document. A file that is not an archive, was
    // written by a newer version or is damaged throws DeviceError; nothing of it is trusted
    // before it has been checked.
    static std::unique_ptr<Document> load(const QString& fileName);

    // "ReportArchive.raf" in the user's documents folder.
    static QString defaultFileName();
};

}  // namespace zorva::report
