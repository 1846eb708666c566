#pragma once

#include <report/Elements.h>
#include <report/QueryPipeline.h>
#include <report/Report.h>

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace zorva::db {
class DataSet;
}

namespace zorva::forecast {

// The three printed layouts of the VEN121 window, over the window's queries:
// - ppRelatorio: one line per order item, grouped by shipment date, load list and order,
//   with the product summary at the end (option "A");
// - ppReportSintetico: only the product summary, with values and stock (option "S");
// - ppRelatorioGrupoFamilia: one line per product, each product group on a page of its
//   own, with totals per group and per family (option "F").
// The queries must be opened by the caller before printing (only the synthetic report
// opens Q_Relatorio itself when it finds it closed); the layouts never close them. The
// queries must outlive the layouts.
//
// Every element carries its layout name ("ppLabel_Periodo", "myCBDataAgendada", ...) so that
// the window can set run-time captions and check boxes by name.
class ForecastLayouts {
public:
    // Returns the current company's logo, or null when it has none.
    using LogoLookup = std::function<std::unique_ptr<QImage>()>;
    // Returns the text the window's company list displays.
    using CompanyText = std::function<QString()>;

    ForecastLayouts(zorva::db::DataSet& qRelatorio, zorva::db::DataSet& qResumo,
                    zorva::db::DataSet& qRelatorioGrupoFamilia);
    ~ForecastLayouts();
    ForecastLayouts(const ForecastLayouts&) = delete;
    ForecastLayouts& operator=(const ForecastLayouts&) = delete;

    zorva::report::Report& ppRelatorio() { return m_ppRelatorio; }
    zorva::report::Report& ppReportSintetico() { return m_ppReportSintetico; }
    zorva::report::Report& ppRelatorioGrupoFamilia() { return m_ppRelatorioGrupoFamilia; }

    // User names "Relatorio", "Relatorio1", "Resumo" and "Relatorio2".
    zorva::report::QueryPipeline& Relatorio() { return m_relatorio; }
    zorva::report::QueryPipeline& ppBDEPipelineSintetico() { return m_pipelineSintetico; }
    zorva::report::QueryPipeline& Resumo() { return m_resumo; }
    zorva::report::QueryPipeline& ppBDERelatorioGrupoFamilia() { return m_relatorioGrupoFamilia; }

    // An element of any of the three reports (sub-reports included) by name; null when
    // there is none.
    zorva::report::Element* findElement(const QString& name) const;
    template <class T>
    T* find(const QString& name) const
    {
        return dynamic_cast<T*>(findElement(name));
    }

    // Where the logos come from; GetLogoEmpresa by default. An empty function: no logo.
    void setLogoLookup(LogoLookup lookup) { m_logoLookup = std::move(lookup); }
    // Where the synthetic report's company caption comes from (the window's company list).
    // Unset: the caption stays as it is.
    void setCompanyText(CompanyText text) { m_companyText = std::move(text); }

    // Report-level before-print handler of all three reports (wired here): the company logo
    // into ppImage1 and ppImage2 and the company text into ppLabe_lEmpresaSint.
    void ppRelatorioBeforePrint();
    // Before-print handler of the family report's page header (wired here): the company
    // logo into ppImage3, on every page.
    void ppHeaderBand5BeforePrint();

private:
    QImage currentLogo() const;

    zorva::report::QueryPipeline m_relatorio;
    zorva::report::QueryPipeline m_pipelineSintetico;
    zorva::report::QueryPipeline m_resumo;
    zorva::report::QueryPipeline m_relatorioGrupoFamilia;
    zorva::report::Report m_ppRelatorio;
    zorva::report::Report m_ppReportSintetico;
    zorva::report::Report m_ppRelatorioGrupoFamilia;
    LogoLookup m_logoLookup;
    CompanyText m_companyText;
};

}  // namespace zorva::forecast
