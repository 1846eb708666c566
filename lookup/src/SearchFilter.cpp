#include "lookup/SearchFilter.h"

#include <db/StatementMarkers.h>

#include <stdexcept>

namespace zorva::lookup {

namespace {

qsizetype lastLineWith(const QStringList& lines, QLatin1String marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).contains(marker))
            return i;
    return -1;
}

}  // namespace

const QStringList& searchOperators()
{
    static const QStringList operators = {
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>"),
    };
    return operators;
}

QString trimmedWord(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

Predicate predicate(const QString& operatorName, const QString& word)
{
    if (!searchOperators().contains(operatorName))
        throw std::invalid_argument("Operador de pesquisa desconhecido: \"" + operatorName.toStdString() + "\"");
    const QString w = trimmedWord(word);
    const QString parameter = QLatin1Char(':') + kWordParameter;
    if (operatorName == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + parameter + QLatin1Char(' '), QLatin1Char('%') + w + QLatin1Char('%')};
    if (operatorName == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + parameter + QLatin1Char(' '), w + QLatin1Char('%')};
    if (operatorName == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + parameter + QLatin1Char(' '), QLatin1Char('%') + w};
    return {operatorName + QLatin1Char(' ') + parameter + QLatin1Char(' '), w};
}

QString casedWord(const QString& word, CaseMode mode)
{
    if (mode == CaseMode::Exact)
        return word;
    // Unicode's simple mapping, one character for one, as the database's UPPER and LOWER.
    QList<uint> codes = word.toUcs4();
    for (uint& code : codes)
        code = mode == CaseMode::Upper ? QChar::toUpper(char32_t(code)) : QChar::toLower(char32_t(code));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), codes.size());
}

QString columnExpression(const QString& column, CaseMode mode)
{
    return casedExpression(db::quotedIdentifier(column), mode);
}

QString casedExpression(const QString& expression, CaseMode mode)
{
    switch (mode) {
    case CaseMode::Upper:
        return QStringLiteral("Upper(%1)").arg(expression);
    case CaseMode::Lower:
        return QStringLiteral("Lower(%1)").arg(expression);
    case CaseMode::Exact:
        break;
    }
    return expression;
}

SearchFilter searchFilter(const QString& column, const QString& operatorName, const QString& word, CaseMode mode)
{
    // The database folds the word as it folds the column, so both follow one rule.
    Predicate p = predicate(operatorName, word);
    const QString parameter = QLatin1Char(':') + kWordParameter;
    p.text.replace(parameter, casedExpression(parameter, mode));
    return {QStringLiteral("WHERE ") + columnExpression(column, mode) + QLatin1Char(' ') + p.text, p.value};
}

QStringList wrappedStatement(const QString& sql, const QString& orderField)
{
    QStringList lines = {QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), QString(db::kWhereMarker),
                         QString(db::kOrderByMarker)};
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + db::quotedIdentifier(orderField.trimmed());
    return lines;
}

QStringList wrappedReportStatement(const QString& sql)
{
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), QString(db::kWhereMarker),
            QString(db::kOrderByMarker)};
}

QStringList withFilter(QStringList lines, const QString& filterLine)
{
    const qsizetype where = lastLineWith(lines, db::kWhereMarker);
    const qsizetype orderBy = lastLineWith(lines, db::kOrderByMarker);
    if (where < 0 || orderBy <= where)
        throw std::logic_error("search: the statement lacks the filter and ordering markers");
    lines.erase(lines.begin() + where, lines.begin() + orderBy);
    lines.insert(where, QString(db::kWhereMarker));
    lines.insert(where + 1, filterLine);
    return lines;
}

QString statusCondition(const QString& fieldName, bool active, bool inactive)
{
    if (active == inactive)
        return {};
    return QStringLiteral(" AND %1 = %2 ").arg(db::quotedIdentifier(fieldName), active ? u"1" : u"0");
}

CellColours cellColours(bool highlighted, bool statusShown, const QString& statusText)
{
    if (highlighted)
        return {Qt::white, QColor(10, 36, 106)};
    if (statusShown && statusText != QLatin1String("1"))
        return {Qt::red, QColor()};
    return {Qt::black, QColor()};
}

}  // namespace zorva::lookup
