/*
 * Builds the module's shared data object. The constructor reads the installation named by
 * $ZORVA_INSTALLATION into Database1's parameters, keeps the role password, and hooks
 * Database1AfterConnect. That hook gives a session the module logs in by itself its role, its
 * language settings and its default company. A host that already has a session hands it over
 * through AdoptHostSession, which reads the "*BDE*" rows of zorva.zorva_session on that session,
 * deletes them, and turns them into Database1's parameters.
 */
#include "data/U_Datamodule_Library.h"

#include <db/Query.h>
#include <erpdb/Installation.h>
#include <erpdb/Session.h>
#include <ui/ControlLocalizer.h>

#include <QDir>
#include <QFileInfo>

namespace zorva::data {

using zorva::db::Database;
using zorva::db::Query;

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// A parameter's value as a number; missing or not a number gives 1.
double numberOr1(const QString& text)
{
    // Example: " 2 " gives 2, while "abc" or an empty text gives 1.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 1.0;
}

// The installation's settings; empty ones when no folder is named or it holds none.
zorva::erpdb::InstallationSettings installationSettings(const QString& folder)
{
    // Without a folder, or without settings in it, every field is empty: USER NAME, PASSWORD and
    // SERVER NAME all end up empty.
    if (folder.isEmpty() || !zorva::erpdb::Installation::exists(folder.toStdString()))
        return {};
    return zorva::erpdb::Installation::read(folder.toStdString());
}

}  // namespace

QString InstallationLocation::folder()
{
    return qEnvironmentVariable("ZORVA_INSTALLATION");
}

QStringList TDataModule_Library::storedParameters(const QString& installationFolder)
{
    const zorva::erpdb::InstallationSettings settings = installationSettings(installationFolder);
    // The stand-in resolves the installation's server alias to the folder that holds it.
    const QString server = settings.serverAlias.empty() ? QString() : installationFolder;
    // Callers read this list by position: SERVER NAME comes first and DEFAULT COMPANY last.
    // OwnSessionTest relies on this when it drops the last entry to replace the company.
    return {
        "SERVER NAME=" + server,
        "NET PROTOCOL=TNS",
        "OPEN MODE=READ/WRITE",
        "SCHEMA CACHE SIZE=8",
        "LANGDRIVER=BLLT1PT0",
        "SQLQRYMODE=SERVER",
        "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
        "SCHEMA CACHE TIME=-1",
        "MAX ROWS=-1",
        "BATCH COUNT=200",
        "ENABLE SCHEMA CACHE=FALSE",
        "SCHEMA CACHE DIR=",
        "ENABLE BCD=FALSE",
        "ENABLE INTEGERS=FALSE",
        "LIST SYNONYMS=NONE",
        "ROWSET SIZE=20",
        "BLOBS TO CACHE=6144",
        "BLOB SIZE=8192",
        "USER NAME=" + QString::fromStdString(settings.user),
        "PASSWORD=" + QString::fromStdString(settings.password),
        "DEFAULT COMPANY=1",
    };
}

TDataModule_Library::TDataModule_Library(const QString& programFolder, QObject* owner)
    : QObject(owner), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main = new zorva::i18n::LangDispatcher(this, QStringLiteral("siLangDispatcher_Main"));
    cxLocalizer = new zorva::ui::ControlLocalizer(this);
    cxLocalizer->setObjectName(QStringLiteral("cxLocalizer"));

    // Nothing connects here. The first statement on "Data_Base" that needs a session logs in with
    // these parameters and then calls Database1AfterConnect.
    const QString installation = InstallationLocation::folder();
    Database1.SetDatabaseName(DataBaseName());
    Database1.SetParams(storedParameters(installation));
    // The settings are read a second time from the same folder, and only the role password is kept
    // from this read.
    m_rolePassword = QString::fromStdString(installationSettings(installation).rolePassword);
    Database1.SetAfterConnect([this](Database& sender) { Database1AfterConnect(sender); });

    // Runs last, so that the localizer already exists when its file is loaded.
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    Database1.Close();
}

void TDataModule_Library::DataModuleCreate()
{
    const QString file = QDir(m_programFolder).filePath(QStringLiteral("traducaodevexpress.ini"));
    // Without the file, the localizer stays inactive.
    if (!QFileInfo::exists(file))
        return;
    cxLocalizer->LoadFromFile(file);
    // The file's second language, whatever the module's language is.
    cxLocalizer->setLanguageIndex(1);
    cxLocalizer->setActive(true);
}

void TDataModule_Library::Database1AfterConnect(Database&)
{
    Query q(DataBaseName());
    // The password is joined into the statement text, not bound as a parameter.
    q.SQL().SetText("SET ROLE ZORVA_USER IDENTIFIED BY " + m_rolePassword);
    q.ExecSQL();
    q.SQL().SetText(QStringLiteral("BEGIN ZORVA.SET_NLS_PARAMETERS; END;"));
    q.ExecSQL();
    // The company comes from the DEFAULT COMPANY parameter: "abc" or a missing entry gives company
    // 1.
    SetEmpresa(numberOr1(Database1.Values("DEFAULT COMPANY")));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    Query q(DataBaseName());
    q.SQL().SetText(QStringLiteral("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(:empresa); END;"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(codigo_empresa);
    q.ExecSQL();
}

QString TDataModule_Library::GetParametrosSessao()
{
    QString text;
    {
        // This query is scoped so that it ends before the delete runs on the same session.
        Query q(DataBaseName());
        // In LIKE only '%' acts as a wildcard here, so the "*BDE*" prefix matches literally; the
        // tests show that '*bde*OTHER' is not matched. Rows come in n_value order, and that order
        // becomes the order of the lines.
        q.SQL().SetText(QStringLiteral("select * from zorva.zorva_session where name like '*BDE*%' order by n_value"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QString name = q.FieldByName(QStringLiteral("name")).AsString();
            // Removes the marker wherever it stands, not only at the start: "*BDE*A*BDE*B" becomes
            // "AB".
            name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
            // A null c_value gives an empty value ("EMPTY="). Line breaks inside a value are not
            // escaped, so "one\ntwo=2" later becomes two parameters.
            text += name + '=' + q.FieldByName(QStringLiteral("c_value")).AsString() + "\r\n";
        }
    }
    Query del(DataBaseName());
    del.SQL().SetText(QStringLiteral("delete zorva.zorva_session where name like '*BDE*%'"));
    // The rows are deleted after they are read, so a second call with no new rows returns an empty
    // text.
    del.ExecSQL();
    return text;
}

void TDataModule_Library::AdoptHostSession(zorva::erpdb::Session* hostSession)
{
    Database1.Close();
    // The handoff query must run on the host's session, so the handle is set before the rows are
    // read. It is then cleared while the new parameter text is applied, and set again so that
    // Database1 ends up holding the host's session.
    Database1.SetHandle(hostSession);
    const QString parameters = GetParametrosSessao();
    Database1.SetHandle(nullptr);
    Database1.SetParamsText(parameters);
    Database1.SetHandle(hostSession);
}

void TDataModule_Library::SetLanguage(int language)
{
    siLangDispatcher_Main->setActiveLanguage(language);
}

}  // namespace zorva::data
