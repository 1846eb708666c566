/*
 * Builds the three forecast reports once over the caller's datasets and keeps them for repeated
 * runs. The analytic and synthetic reports both read the report dataset, each through its own
 * pipeline, while the family report reads its own dataset. Before printing, every report refreshes
 * its logo, and the synthetic company label is also filled from the optional callback. Element
 * lookups search the three reports in a fixed order.
 */
#include "forecast/ForecastLayouts.h"

#include "ReportLayouts.h"

#include "data/Lookups.h"

namespace zorva::forecast {

using namespace zorva::data;

using namespace zorva::report;

ForecastLayouts::ForecastLayouts(zorva::db::DataSet& qRelatorio, zorva::db::DataSet& qResumo,
                                 zorva::db::DataSet& qRelatorioGrupoFamilia)
    : m_relatorio(QStringLiteral("Relatorio"), qRelatorio),
      m_pipelineSintetico(QStringLiteral("Relatorio1"), qRelatorio),
      m_resumo(QStringLiteral("Resumo"), qResumo),
      m_relatorioGrupoFamilia(QStringLiteral("Relatorio2"), qRelatorioGrupoFamilia),
      m_logoLookup(&GetLogoEmpresa)
{
    m_pipelineSintetico.openWhenClosed = true;
    layout::buildAnalyticLayout(m_ppRelatorio, m_relatorio, m_resumo);
    layout::buildSyntheticLayout(m_ppReportSintetico, m_pipelineSintetico, m_resumo);
    layout::buildFamilyLayout(m_ppRelatorioGrupoFamilia, m_relatorioGrupoFamilia);

    // One handler serves all three reports. It sets both logo images and the company label
    // whichever report prints, since find reaches elements in any of them.
    for (Report* report : {&m_ppRelatorio, &m_ppReportSintetico, &m_ppRelatorioGrupoFamilia})
        report->beforePrint = [this] { ppRelatorioBeforePrint(); };
    // The family report's logo sits in its page header, so that band refreshes it before the
    // header prints.
    m_ppRelatorioGrupoFamilia.pageHeader().beforePrint = [this] { ppHeaderBand5BeforePrint(); };
}

ForecastLayouts::~ForecastLayouts() = default;

Element* ForecastLayouts::findElement(const QString& name) const
{
    // The first report in this order that holds the name wins, so a name repeated across reports
    // resolves to the analytic report's element.
    for (const Report* report : {&m_ppRelatorio, &m_ppReportSintetico, &m_ppRelatorioGrupoFamilia}) {
        if (Element* element = report->findElement(name))
            return element;
    }
    return nullptr;
}

QImage ForecastLayouts::currentLogo() const
{
    // With no lookup set, or when the lookup yields no image, an empty QImage comes back.
    const std::unique_ptr<QImage> logo = m_logoLookup ? m_logoLookup() : nullptr;
    return logo ? *logo : QImage();
}

void ForecastLayouts::ppRelatorioBeforePrint()
{
    // A company without a logo clears the picture, so that no earlier company's logo stays.
    const QImage logo = currentLogo();
    find<Image>(QStringLiteral("ppImage1"))->picture = logo;
    find<Image>(QStringLiteral("ppImage2"))->picture = logo;
    if (m_companyText)
        find<Label>(QStringLiteral("ppLabe_lEmpresaSint"))->caption = m_companyText();
}

void ForecastLayouts::ppHeaderBand5BeforePrint()
{
    find<Image>(QStringLiteral("ppImage3"))->picture = currentLogo();
}

}  // namespace zorva::forecast
