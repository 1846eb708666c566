#include "report/ReportPrinter.h"

#include "report/ArchiveFile.h"
#include "report/PdfDevice.h"
#include "report/PrintProgress.h"
#include "report/PrinterDevice.h"
#include "report/Report.h"

#include "core/ScopeGuard.h"

#include <QDir>
#include <QFileInfo>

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

}  // namespace

bool ReportPrinter::print(Report& report, QWidget* parent)
{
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
