#pragma once

#include <db/Database.h>
#include <i18n/LangDispatcher.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace zorva::erpdb {
class Session;
}
namespace zorva::ui {
class ControlLocalizer;
}

namespace zorva::data {

// The database name every statement of the module runs on.
inline QString DataBaseName()
{
    return QStringLiteral("Data_Base");
}

// Where the installation keeps its settings (server alias, user, passwords): the folder
// named by $ZORVA_INSTALLATION, holding "installation.ini". Secrets never come from code.
struct InstallationLocation {
    static QString folder();
};

// The module's one shared non-visual object: the connection Database1 on "Data_Base",
// the language dispatcher and the control-suite localizer.
class TDataModule_Library : public QObject {
public:
    // Creates the components with their stored settings and runs DataModuleCreate.
    // `programFolder` is where the host's executable lives (the localizer's file is there).
    explicit TDataModule_Library(const QString& programFolder, QObject* owner = nullptr);
    ~TDataModule_Library() override;

    zorva::db::Database Database1;
    zorva::i18n::LangDispatcher* siLangDispatcher_Main = nullptr;
    zorva::ui::ControlLocalizer* cxLocalizer = nullptr;

    // Loads the control suite's translations from "traducaodevexpress.ini" beside the
    // host program, when that file exists.
    void DataModuleCreate();
    // Prepares a session the module opened by itself: role, language settings, company.
    void Database1AfterConnect(zorva::db::Database& sender);
    void SetEmpresa(double codigo_empresa);
    // One "NAME=VALUE" line, ended by CR LF, per handoff row; the rows are deleted.
    QString GetParametrosSessao();
    // Runs Database1 on the host's session and reloads its parameters from the handoff.
    void AdoptHostSession(zorva::erpdb::Session* hostSession);
    void SetLanguage(int language);

    // The parameters Database1 starts with, from the installation's settings.
    static QStringList storedParameters(const QString& installationFolder);

private:
    QString m_programFolder;
    QString m_rolePassword;
};

// The single instance, created at load and destroyed by LibExit.
extern TDataModule_Library* DataModule_Library;

}  // namespace zorva::data
