#include "report/Report.h"

#include "Generator.h"

namespace zorva::report {

QString deviceTypeName(DeviceType type)
{
    switch (type) {
    case DeviceType::Screen:
        return QStringLiteral("Screen");
    case DeviceType::Printer:
        return QStringLiteral("Printer");
    case DeviceType::PdfFile:
        return QStringLiteral("PDFFile");
    case DeviceType::Archive:
        return QStringLiteral("Archive");
    }
    return QString();
}

std::optional<DeviceType> deviceTypeFromName(const QString& name)
{
    for (DeviceType type : {DeviceType::Screen, DeviceType::Printer, DeviceType::PdfFile, DeviceType::Archive}) {
        if (deviceTypeName(type).compare(name, Qt::CaseInsensitive) == 0)
            return type;
    }
    return std::nullopt;
}

Report::Report()
{
    m_title.name = QStringLiteral("Title");
    m_pageHeader.name = QStringLiteral("PageHeader");
    m_detail.name = QStringLiteral("Detail");
    m_summary.name = QStringLiteral("Summary");
    m_pageFooter.name = QStringLiteral("PageFooter");
}

Report::~Report() = default;

Group& Report::addGroup(QString name, QString breakColumn)
{
    m_groups.push_back(std::make_unique<Group>(std::move(name), std::move(breakColumn)));
    return *m_groups.back();
}

Group* Report::findGroup(const QString& name) const
{
    for (const auto& group : m_groups) {
        if (group->name() == name)
            return group.get();
    }
    return nullptr;
}

std::vector<const Band*> Report::bands() const
{
    std::vector<const Band*> result{&m_title, &m_pageHeader};
    for (const auto& group : m_groups)
        result.push_back(&group->header());
    result.push_back(&m_detail);
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it)
        result.push_back(&(*it)->footer());
    result.push_back(&m_summary);
    result.push_back(&m_pageFooter);
    return result;
}

Element* Report::findElement(const QString& name) const
{
    for (const Band* band : bands()) {
        if (Element* element = band->findElement(name))
            return element;
    }
    return nullptr;
}

std::shared_ptr<Document> Report::generate()
{
    // A new token stops a generation of this report that is still in progress.
    m_generation = std::make_shared<int>(0);
    auto document = std::make_shared<Document>(pageSetup, documentName);
    auto generator = std::make_shared<Generator>(*this, m_generation);
    document->setProducer([generator](Document& d) { return generator->produce(d); });
    m_document = document;
    // The first page at once: the before-print handler runs now, and a report that cannot
    // be generated fails here, where the caller asked for it.
    document->ensurePage(0);
    return document;
}

std::shared_ptr<Document> Report::document()
{
    return m_document ? m_document : generate();
}

void Report::clearDocument()
{
    m_document.reset();
    m_generation.reset();
}

}  // namespace zorva::report
