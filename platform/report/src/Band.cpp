#include "report/Band.h"

#include "report/Report.h"

namespace zorva::report {

Element* Band::findElement(const QString& elementName) const
{
    for (const auto& element : m_elements) {
        if (element->name() == elementName)
            return element.get();
        if (element->kind() == Element::Kind::SubReport) {
            if (Element* inner = static_cast<const SubReport&>(*element).report().findElement(elementName))
                return inner;
        }
    }
    return nullptr;
}

SubReport::SubReport(QString name) : Element(Kind::SubReport, std::move(name)), m_report(std::make_unique<Report>()) {}

SubReport::~SubReport() = default;

}  // namespace zorva::report
