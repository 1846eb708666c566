#pragma once

#include <db/ParamList.h>

#include <QString>

#include <optional>
#include <vector>

namespace zorva::db {
class Query;
}

namespace zorva::forecast {

// One request of the VEN121 window, as its controls hold it when "&Visualiza" or
// "&Imprime" is pressed: what the period check says, the six values the report statements
// take, which layout the report type picks and what goes into that layout's header. Plain
// values, so the rules can be checked without a window; the window reads its controls into
// one of these and acts on the answers.
struct ForecastRequest {
    enum class Layout { Analytic, Synthetic, GroupFamily };

    // A run-time header item of the chosen layout: the element's name and what it shows.
    struct Caption {
        QString label;
        QString text;
    };
    struct Header {
        std::vector<Caption> captions;
        QString dateKindBox;  // the check box that tells which date the period filters
        bool dateKindChecked = false;
    };

    double company = 0;          // the company list's key; 0 or less: every company
    QString companyText;         // as the company list displays it
    double productLine = 0;      // the product line list's key; 0: every line
    QString productLineText;     // as the product line list displays it
    std::optional<double> from;  // day numbers; nothing for an empty date field
    std::optional<double> to;
    QString fromText;  // the dates as their fields display them ("dd/mm/yyyy")
    QString toText;
    bool scheduled = false;  // the period applies to the forecast shipment date, not delivery
    bool invoiced = false;   // invoiced orders count
    QString type;            // the report type's value: "A", "S" or "F"

    // The warning that stops the request before any statement runs, or nothing when the
    // period may run. Start and end on the same day is a period of one day.
    std::optional<QString> periodProblem() const;

    // CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL (as dates), P_LINHA_PRODUTO, P_DATA_AGENDADA
    // and P_FATURADO (1 or 0), in that order. Only for a request without a period problem.
    zorva::db::ParamList parameters() const;
    // Binds the six values by name; throws DatabaseError when the query lacks one of them.
    void bind(zorva::db::Query& query) const;

    // The two dates as displayed, joined by " a ".
    QString period() const;
    // "S" the synthetic report, "A" the analytic one, any other value the group and family
    // report (which needs its own statement opened with the same values).
    Layout layout() const;
    // The header items of the chosen layout. The synthetic report sets its company caption
    // itself when it prints, so its header carries none.
    Header header() const;
};

}  // namespace zorva::forecast
