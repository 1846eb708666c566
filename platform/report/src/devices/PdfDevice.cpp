#include "report/PdfDevice.h"

#include "report/PrintProgress.h"

#include "CairoPdfWriter.h"
#include "PageLayouts.h"
#include "WriteError.h"
#include "report/DeviceError.h"
#include "report/PageRenderer.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>

#include <functional>
#include <numeric>

namespace zorva::report {

namespace {

void writeWithQt(const Document& document, QSaveFile& file, const std::vector<int>& pages, const QString& title,
                 const PdfOptions& options, const std::function<void(std::size_t)>& written)
{
    const QString fileName = file.fileName();
    QPdfWriter writer(&file);
    writer.setResolution(options.resolution);
    writer.setPageLayout(sheetLayout(document.pageSetup()));
    writer.setTitle(title);
    writer.setCreator(options.creator);

    QPainter painter;
    if (!painter.begin(&writer))
        throw DeviceError(writeError(fileName, QStringLiteral("falha ao iniciar o PDF")));
    const PageRenderer renderer(document);
    const double scale = options.resolution / 25.4;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !writer.newPage())
            throw DeviceError(writeError(fileName, QStringLiteral("falha ao criar a página %1").arg(pages[i] + 1)));
        renderer.render(painter, document.page(pages[i]), QPointF(0, 0), scale);
        written(i);
    }
    if (!painter.end())
        throw DeviceError(writeError(fileName, QStringLiteral("falha ao concluir o PDF")));
}

}  // namespace

void PdfDevice::write(Document& document, const QString& fileName, const PdfOptions& options)
{
    // All pages first: a generation failure must not leave half a report behind.
    document.generateAll();
    std::vector<int> pages(static_cast<std::size_t>(document.availablePageCount()));
    std::iota(pages.begin(), pages.end(), 0);
    writePages(document, fileName, pages, options);
}

void PdfDevice::writePages(Document& document, const QString& fileName, const std::vector<int>& pages,
                           const PdfOptions& options)
{
    if (fileName.isEmpty())
        throw DeviceError(QStringLiteral("Nenhum arquivo foi informado para o PDF."));
    if (options.resolution <= 0)
        throw DeviceError(QStringLiteral("Resolução inválida para o PDF: %1.").arg(options.resolution));

    for (int index : pages) {
        if (!document.ensurePage(index))
            throw DeviceError(QStringLiteral("O relatório não tem a página %1.").arg(index + 1));
    }

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw DeviceError(writeError(fileName, file.errorString()));
    const QString title = options.title.isEmpty() ? document.name() : options.title;
    auto written = [&](std::size_t i) {
        if (options.progress)
            options.progress->written(static_cast<int>(i) + 1, static_cast<int>(pages.size()));
    };
    if (options.engine == PdfEngine::Cairo) {
        CairoPdfWriter writer(document, file, title, options.creator);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            writer.addPage(document.page(pages[i]));
            written(i);
        }
        writer.finish();
    } else {
        writeWithQt(document, file, pages, title, options, written);
    }
    if (!file.commit())
        throw DeviceError(writeError(fileName, file.errorString()));
}

QString PdfDevice::defaultFileName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Report.pdf"));
}

}  // namespace zorva::report
