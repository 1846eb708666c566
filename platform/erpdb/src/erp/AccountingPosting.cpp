#include "AccountingPosting.h"

#include "Connection.h"
#include "SessionState.h"

#include "erpdb/OracleError.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace zorva::erpdb {
namespace {

struct Document {
    double key = 0;
    DateTime day;
    std::string kind, document, debitAccount, creditAccount;
    std::optional<double> debit, credit;
};

std::string columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? text : "";
}

std::optional<double> columnNumber(sqlite3_stmt* stmt, int column)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(stmt, column);
}

bool blank(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

long long cents(double value)
{
    return std::llround(value * 100.0);
}

// Brazilian money format: 1.234,56
std::string money(double value)
{
    const long long all = cents(value);
    const long long whole = std::llabs(all) / 100;
    std::string digits = std::to_string(whole);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ".");
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ",%02lld", std::llabs(all) % 100);
    return (all < 0 ? "-" : "") + digits + fraction;
}

std::vector<Document> unpostedDocuments(sqlite3* db, double company, double day)
{
    StatementHandle query(
        db, "SELECT CHAVE, DATA, ESPECIE, DOCUMENTO, CONTA_DEBITO, CONTA_CREDITO, VALOR_DEBITO, VALOR_CREDITO"
            " FROM ZORVA_FIS.DOCUMENTO_CONTABIL"
            " WHERE CODIGO_EMPRESA = ?1 AND DATA >= ?2 AND DATA < ?2 + 1 AND CONTABILIZADO = 0"
            " ORDER BY CHAVE");
    query.bindDouble(1, company);
    query.bindDouble(2, day);
    std::vector<Document> documents;
    while (query.step()) {
        sqlite3_stmt* row = query.get();
        documents.push_back({sqlite3_column_double(row, 0),
                             {sqlite3_column_double(row, 1)},
                             columnText(row, 2),
                             columnText(row, 3),
                             columnText(row, 4),
                             columnText(row, 5),
                             columnNumber(row, 6),
                             columnNumber(row, 7)});
    }
    return documents;
}

bool accountExists(sqlite3* db, const std::string& account)
{
    StatementHandle query(db, "SELECT 1 FROM ZORVA_FIS.PLANO_CONTA WHERE CONTA = ?1");
    query.bindText(1, account);
    return query.step();
}

std::vector<std::string> problemsOf(sqlite3* db, const Document& d)
{
    std::vector<std::string> problems;
    const auto checkAccount = [&](const std::string& account, const char* side) {
        if (blank(account))
            problems.push_back(std::string("Conta de ") + side + " não informada.");
        else if (!accountExists(db, account))
            problems.push_back("Conta contábil " + account + " (" + side + ") não cadastrada no plano de contas.");
    };
    checkAccount(d.debitAccount, "débito");
    checkAccount(d.creditAccount, "crédito");
    if (!d.debit || !d.credit || *d.debit <= 0 || *d.credit <= 0)
        problems.push_back("Valor do lançamento não informado.");
    else if (cents(*d.debit) != cents(*d.credit))
        problems.push_back("Valor do débito (" + money(*d.debit) + ") diferente do valor do crédito (" +
                           money(*d.credit) + ").");
    return problems;
}

void post(sqlite3* db, double company, const std::vector<Document>& documents)
{
    Savepoint savepoint(db, "ZORVA_CTB_ONLINE");
    StatementHandle entry(db, "INSERT INTO ZORVA_FIS.LANCAMENTO_CONTABIL"
                              " (CODIGO_EMPRESA, DATA, CHAVE, CONTA, NATUREZA, VALOR, HISTORICO)"
                              " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    StatementHandle mark(db, "UPDATE ZORVA_FIS.DOCUMENTO_CONTABIL SET CONTABILIZADO = 1 WHERE CHAVE = ?1");
    for (const Document& d : documents) {
        const std::string history = d.kind + " " + d.document;
        for (const bool debit : {true, false}) {
            entry.reset();
            entry.bindDouble(1, company);
            entry.bindDouble(2, d.day.days);
            entry.bindDouble(3, d.key);
            entry.bindText(4, debit ? d.debitAccount : d.creditAccount);
            entry.bindText(5, debit ? "D" : "C");
            entry.bindDouble(6, static_cast<double>(cents(*d.debit)) / 100.0);
            entry.bindText(7, history);
            entry.run();
        }
        mark.reset();
        mark.bindDouble(1, d.key);
        mark.run();
    }
    savepoint.release();
}

}  // namespace

void postOnline(SessionState& session, double company, DateTime day)
{
    // The list always describes the latest attempt.
    session.inconsistencies.clear();
    const double firstMoment = std::floor(day.days);
    const std::vector<Document> documents = unpostedDocuments(session.db, company, firstMoment);

    std::vector<Inconsistency> found;
    int failedDocuments = 0;
    for (const Document& d : documents) {
        const auto problems = problemsOf(session.db, d);
        if (!problems.empty())
            ++failedDocuments;
        for (const auto& problem : problems)
            found.push_back({company, d.day, d.key, d.kind, d.document, problem});
    }
    if (failedDocuments > 0) {
        session.inconsistencies = std::move(found);
        throw OracleError(20100, "CTB_ONLINE - Inconsistências na contabilização on-line: " +
                                     std::to_string(failedDocuments) + " documento(s)");
    }
    post(session.db, company, documents);
}

void recordInconsistencies(SessionState& session)
{
    Savepoint savepoint(session.db, "ZORVA_GRAVA_INCONSISTENCIA");
    StatementHandle insert(session.db, "INSERT INTO TEMP.INCONSISTENCIA_CONTABILIZACAO"
                                       " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
                                       " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (const Inconsistency& i : session.inconsistencies) {
        insert.reset();
        insert.bindDouble(1, i.company);
        insert.bindDouble(2, i.day.days);
        insert.bindDouble(3, i.key);
        insert.bindText(4, i.kind);
        insert.bindText(5, i.document);
        insert.bindText(6, i.description);
        insert.run();
    }
    savepoint.release();
}

void clearInconsistencies(SessionState& session)
{
    session.inconsistencies.clear();
}

}  // namespace zorva::erpdb
