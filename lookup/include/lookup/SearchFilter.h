#pragma once

#include <QColor>
#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace zorva::lookup {

// How the typed word and the column are compared: both upper-cased, both lower-cased (by
// the database's UPPER and LOWER, Unicode's simple case mapping, so "esperança" finds
// "ESPERANÇA" and "straße" finds "Straße"), or as they are.
enum class CaseMode { Upper, Lower, Exact };

// The parameter that carries the typed word (or its LIKE pattern) into the filter line. The
// word is never written into the statement's text, so nothing typed can change what the
// statement does.
inline constexpr QLatin1String kWordParameter("PALAVRA_PESQUISA");

// The operators the search dialogs offer, in the order of TF_PesquisaGlobal5's list; only
// these are accepted.
const QStringList& searchOperators();

// The right-hand side of a search condition: `text` goes into the statement, `value` is
// bound to kWordParameter.
struct Predicate {
    QString text;   // e.g. "LIKE :PALAVRA_PESQUISA " (always ends with one blank)
    QString value;  // e.g. "%JOAO%"
};

// `text` without the leading and trailing characters of code 32 or below.
QString trimmedWord(const QString& text);

// The predicate of `operatorName` for `word` (already cased), the word trimmed as by
// trimmedWord: "Contendo" LIKE %w%, "Iniciado" LIKE w%, "Finalizado" LIKE %w, the six
// comparison operators against w. The percent sign and the underscore in the word keep
// their LIKE meaning. Throws std::invalid_argument for any other operator.
Predicate predicate(const QString& operatorName, const QString& word);

// The word as the case mode compares it, by the database's rule (Unicode's simple case
// mapping: "straße" gives "STRAßE"), for a caller's statement that compares it as bound.
QString casedWord(const QString& word, CaseMode mode);
// Upper("column"), Lower("column") or "column", the name quoted as one identifier.
QString columnExpression(const QString& column, CaseMode mode);
// Upper(expression), Lower(expression) or the expression itself.
QString casedExpression(const QString& expression, CaseMode mode);

// The filter line of a search and the value to bind to kWordParameter, e.g. for NOME,
// "Contendo", "joao", Upper:  WHERE Upper("NOME") LIKE Upper(:PALAVRA_PESQUISA)  and
// "%joao%": the database folds the word as it folds the column.
struct SearchFilter {
    QString line;
    QString value;
};
SearchFilter searchFilter(const QString& column, const QString& operatorName, const QString& word, CaseMode mode);

// The statement of TF_PesquisaGlobal5 and TF_PesquisaGlobal2 around the caller's
// statement: SELECT * FROM ( / sql / ) / the two markers / and, when `orderField` is not
// blank, ORDER BY "orderField" (trimmed).
QStringList wrappedStatement(const QString& sql, const QString& orderField = {});
// The statement of TF_PesquisaGlobal5Report: SELECT T.*  FROM ( / sql / ) T / the markers.
QStringList wrappedReportStatement(const QString& sql);

// `lines` with its filter replaced by `filterLine`: whatever lies between the last WHERE
// marker and the last ORDER BY marker after it goes, and the WHERE marker and the filter
// line are written before the ORDER BY marker. The ordering is kept.
QStringList withFilter(QStringList lines, const QString& filterLine);

// The status filter of the multi-select dialog as a line to append after the ORDER BY
// marker (still part of the WHERE clause): AND "field" = 1 for active rows only, = 0 for
// inactive rows only, an empty line for both. Neither is not a filter: see
// statusChoiceMissing().
QString statusCondition(const QString& fieldName, bool active, bool inactive);
inline bool statusChoiceMissing(bool active, bool inactive)
{
    return !active && !inactive;
}

// The colours of a data cell of the multi-select grid.
struct CellColours {
    QColor font;
    QColor background;  // invalid: the cell's normal background
};
// Highlighted rows: white on dark blue; otherwise, with the status filter shown, rows whose
// status text is not "1": red; else black.
CellColours cellColours(bool highlighted, bool statusShown, const QString& statusText);

}  // namespace zorva::lookup
