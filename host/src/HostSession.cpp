#include "HostSession.h"

#include "HostOptions.h"

#include <cmath>
#include <stdexcept>

namespace zorva::host {

using namespace zorva::erpdb;

namespace {

std::string numberText(double v)
{
    return v == std::floor(v) ? std::to_string(static_cast<long long>(v)) : std::to_string(v);
}

// The window proposes the session's company and reports on it, whatever its own list
// offers; so the host accepts only a company the user may work with, and 0 (every
// company) only for a user who may work with all of them.
void checkCompanyRight(Session& session, double company)
{
    if (company == 0) {
        auto refused = session.prepare("select count(*) from zorva_fis.empresa "
                                       "where zorva.permissao_empresa(codigo_empresa) <> 1");
        refused->execute();
        if (refused->next() && refused->value(0).asInteger() > 0)
            throw std::runtime_error("user " + session.user() +
                                     " may not work with every company; choose one with --company");
        return;
    }
    auto allowed = session.prepare("select zorva.permissao_empresa(:empresa) from dual");
    allowed->bind("empresa", Value::real(company));
    allowed->execute();
    if (!allowed->next() || allowed->value(0).asInteger() != 1)
        throw std::runtime_error("user " + session.user() + " may not work with company " + numberText(company));
}

}  // namespace

HostSession::HostSession(const HostOptions& options)
{
    // The installation's settings are read only for what the options leave out: a user
    // with his own password and the role password runs without the operator's settings.
    if (options.user.empty() || options.rolePassword.empty())
        m_settings = Installation::read(options.databaseFolder);
    const std::string user = options.user.empty() ? m_settings.user : options.user;
    const std::string password = options.user.empty() ? m_settings.password : options.password;
    const std::string rolePassword = options.rolePassword.empty() ? m_settings.rolePassword : options.rolePassword;
    m_session = Session::login(options.databaseFolder, user, password);

    // The role password travels as statement text, never as a logged value.
    m_session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + rolePassword);
    m_session->execute("BEGIN ZORVA.SET_NLS_PARAMETERS; END;");
    checkCompanyRight(*m_session, options.company);
    auto setCompany = m_session->prepare("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(:empresa); END;");
    setCompany->bind("empresa", Value::real(options.company));
    setCompany->execute();

    m_parameters = {
        {"SERVER NAME", options.databaseFolder},
        {"NET PROTOCOL", "TNS"},
        {"OPEN MODE", "READ/WRITE"},
        {"SQLPASSTHRU MODE", "SHARED AUTOCOMMIT"},
        {"USER NAME", user},
        {"PASSWORD", password},
        {"DEFAULT COMPANY", numberText(options.company)},
        {"LANGUAGE", std::to_string(options.language)},
    };
}

void HostSession::writeHandoffRows()
{
    auto insert =
        m_session->prepare("insert into zorva.zorva_session (name, c_value, n_value) values (:name, :value, :n)");
    int order = 0;
    for (const auto& [name, value] : m_parameters) {
        insert->bind("name", Value::text("*BDE*" + name));
        insert->bind("value", Value::text(value));
        insert->bind("n", Value::integer(++order));
        insert->execute();
    }
}

}  // namespace zorva::host
