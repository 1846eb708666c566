#pragma once

#include "report/Band.h"
#include "report/PageModel.h"
#include "report/PageSetup.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zorva::report {

class DataPipeline;

enum class DeviceType { Screen, Printer, PdfFile, Archive };
// "Screen", "Printer", "PDFFile", "Archive"
QString deviceTypeName(DeviceType type);
// Unknown names give std::nullopt.
std::optional<DeviceType> deviceTypeFromName(const QString& name);

// A banded report: page setup, output settings, a pipeline and its bands and groups.
// Printing order: on each page the page header first and the page footer at the bottom;
// the title once, before the first row; for the first row the group headers outermost
// first; the detail for every row; at a break, the footers of the groups that end
// (innermost first) then the headers of the groups that begin (outermost first); after the
// last row all footers innermost first, then the summary.
class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup pageSetup;  // A4 portrait, 6.35 mm margins
    QString documentName = QStringLiteral("Report");
    DeviceType deviceType = DeviceType::Screen;
    QString outputFileName;  // for file devices
    QString archiveFileName;
    bool allowPrintToFile = false;
    bool allowPrintToArchive = false;
    bool showPrintDialog = true;
    // Runs once each time the report starts to be generated, before its first page.
    std::function<void()> beforePrint;

    // The rows the detail band prints, once each; not owned. Without a pipeline the detail
    // band prints once.
    DataPipeline* pipeline = nullptr;

    Band& title() { return m_title; }
    Band& pageHeader() { return m_pageHeader; }
    Band& detail() { return m_detail; }
    Band& summary() { return m_summary; }
    Band& pageFooter() { return m_pageFooter; }
    const Band& title() const { return m_title; }
    const Band& pageHeader() const { return m_pageHeader; }
    const Band& detail() const { return m_detail; }
    const Band& summary() const { return m_summary; }
    const Band& pageFooter() const { return m_pageFooter; }

    // Groups nest in the order they are added: the first is the outermost.
    Group& addGroup(QString name, QString breakColumn);
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }
    Group* findGroup(const QString& name) const;

    // Every band in printing position: title, page header, group headers, detail, group
    // footers, summary, page footer.
    std::vector<const Band*> bands() const;
    // An element by name, in this report or its sub-reports; null when there is none.
    Element* findElement(const QString& name) const;
    template <class T>
    T* find(const QString& name) const
    {
        return dynamic_cast<T*>(findElement(name));
    }

    // Generates the report afresh (its before-print handler runs) and keeps the document as
    // the current one. Pages are generated as they are asked for; a generation still in
    // progress is abandoned. Needs a QGuiApplication (for fonts).
    std::shared_ptr<Document> generate();
    // The current document, generated first when there is none.
    std::shared_ptr<Document> document();
    // Forgets the current document; the next document() generates again.
    void clearDocument();

private:
    Band m_title{Band::Type::Title};
    Band m_pageHeader{Band::Type::PageHeader};
    Band m_detail{Band::Type::Detail};
    Band m_summary{Band::Type::Summary};
    Band m_pageFooter{Band::Type::PageFooter};
    std::vector<std::unique_ptr<Group>> m_groups;
    std::shared_ptr<Document> m_document;
    // Generations in progress check this: they stop with an error once the report is gone
    // or a newer generation has started.
    std::shared_ptr<int> m_generation;
};

}  // namespace zorva::report
