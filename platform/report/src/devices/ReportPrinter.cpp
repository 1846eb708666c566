#include "report/ReportPrinter.h"

#include "report/ArchiveFile.h"
#include "report/PdfDevice.h"
#include "report/PrintProgress.h"
#include "report/PrinterDevice.h"
#include "report/QueryPipeline.h"
#include "report/Report.h"

#include "core/ScopeGuard.h"
#include "db/DataSet.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace zorva::report {

namespace {

// The default files live in the documents folder, which a new account may not have yet.
QString fileOrDefault(const QString& fileName, const QString& defaultFileName)
{
    if (!fileName.isEmpty())
        return fileName;
    QDir().mkpath(QFileInfo(defaultFileName).absolutePath());
    return defaultFileName;
}

// While a report goes to a printer or a file (read once, from first row to last), its main
// query is read forward only: the dataset keeps the row being printed, not the whole result.
// A dataset a control shows keeps its rows; the mode is set back afterwards (the rows read
// stay behind: First runs the statement again).
class ForwardOnlyWhilePrinting {
public:
    explicit ForwardOnlyWhilePrinting(const Report& report)
    {
        const auto* query = dynamic_cast<const QueryPipeline*>(report.pipeline);
        if (!query || query->dataSet().ForwardOnly() || query->dataSet().HasLinks())
            return;
        m_dataSet = &query->dataSet();
        m_dataSet->SetForwardOnly(true);
    }
    ~ForwardOnlyWhilePrinting()
    {
        if (m_dataSet)
            m_dataSet->SetForwardOnly(false);
    }
    ForwardOnlyWhilePrinting(const ForwardOnlyWhilePrinting&) = delete;
    ForwardOnlyWhilePrinting& operator=(const ForwardOnlyWhilePrinting&) = delete;

private:
    db::DataSet* m_dataSet = nullptr;
};

}  // namespace

bool ReportPrinter::print(Report& report, QWidget* parent)
{
    std::optional<ForwardOnlyWhilePrinting> forwardOnly;
    if (report.deviceType == DeviceType::Printer || report.deviceType == DeviceType::PdfFile)
        forwardOnly.emplace(report);
    const std::shared_ptr<Document> document = report.generate();
    switch (report.deviceType) {
    case DeviceType::Screen:
        return true;
    case DeviceType::Printer: {
        PrintSettings settings;
        settings.showDialog = report.showPrintDialog;
        settings.allowPrintToFile = report.allowPrintToFile;
        // This document serves the printout alone: a long report is printed as it is
        // generated, each page dropped once drawn (collated copies generate it again). Its
        // pages may be gone afterwards, so the report forgets it (and any second one); asked
        // again, it generates anew.
        const core::ScopeGuard forget([&report] { report.clearDocument(); });
        return PrinterDevice::print(*document, parent, settings, [&report] { return report.generate(); });
    }
    case DeviceType::PdfFile: {
        PrintProgress progress(parent);
        PdfOptions options;
        options.title = report.documentName;
        options.progress = &progress;
        // Page by page: memory stays flat however long the report. The pages are gone
        // afterwards, so the report forgets this document; asked again, it generates anew.
        PdfDevice::stream(*document, fileOrDefault(report.outputFileName, PdfDevice::defaultFileName()), options);
        report.clearDocument();
        return true;
    }
    case DeviceType::Archive:
        ArchiveFile::save(*document, fileOrDefault(report.archiveFileName, ArchiveFile::defaultFileName()));
        return true;
    }
    return true;
}

}  // namespace zorva::report
