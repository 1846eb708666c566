#include "module/ModuleLifecycle.h"

#include "ClockCheck.h"

#include <billing/UDeDadosParaJSON.h>
#include <data/Lookups.h>
#include <data/U_Datamodule_Library.h>
#include <db/FormatSettings.h>
#include <directory/DirectoryContracts.h>
#include <erpdb/Calendar.h>
#include <errors/U_Erro.h>
#include <forecast/U_RPrevisaoEmbarqueV2.h>
#include <freight/FreightContracts.h>
#include <lookup/C_PesquisaGlobal.h>
#include <lookup/C_PesquisaGlobal2.h>
#include <lookup/C_PesquisaGlobal5.h>
#include <lookup/C_PesquisaGlobal5Report.h>
#include <routes/RouteContracts.h>
#include <transport/TransportContracts.h>
#include <ui/Application.h>
#include <ui/ControlSuite.h>
#include <ui/MessageDlg.h>

#include <QString>

#include <filesystem>

namespace zorva::module {

// The module's unit names the units it uses, as the ERP's code does.
using namespace zorva::data;
using namespace zorva::errors;
using namespace zorva::forecast;
using namespace zorva::lookup;
using ui::Application;

namespace {

// Clears the variable before destroying what it held, so that it never points at a
// destroyed object.
template <class T>
void release(T*& variable)
{
    T* object = variable;
    variable = nullptr;
    delete object;
}

QString programFolder()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QString() : QString::fromStdString(self.parent_path().string());
}

// The connection parameter LANGUAGE as a whole number; anything else gives 1.
int languageParameter()
{
    bool ok = false;
    const int language = DataModule_Library->Database1.Values(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? language : 1;
}

}  // namespace

void Load()
{
    // The module-level set-up comes before the main sequence.
    zorva::billing::buildFieldMap();
    zorva::contracts::registerTransportContracts();
    zorva::contracts::registerRouteContracts();
    zorva::contracts::registerFreightContracts();
    zorva::contracts::registerDirectoryContracts();
    zorva::ui::ControlSuite::Initialize();
    // Owned by the application object, as every module-wide object.
    Application& application = Application::instance();
    F_PesquisaGlobal = application.CreateForm<TF_PesquisaGlobal>();
    F_PesquisaGlobal2 = application.CreateForm<TF_PesquisaGlobal2>();
    F_PesquisaGlobal5 = application.CreateForm<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5Report = application.CreateForm<TF_PesquisaGlobal5Report>();
    F_Erro = application.CreateForm<TF_Erro>();
    DataModule_Library = new TDataModule_Library(programFolder(), &application);
    zorva::db::FormatSettings settings = zorva::db::FormatSettings::current();
    settings.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    zorva::db::FormatSettings::setCurrent(settings);
}

void Synchronize(zorva::erpdb::Session* hostSession)
{
    Application::instance().Handle();
    Application::instance().setOnException(
        [](QObject* sender, const std::exception& error) { F_Erro->Translate(sender, error); });
    DataModule_Library->AdoptHostSession(hostSession);
    DataModule_Library->SetLanguage(languageParameter());
}

void OpenForecast(bool modal)
{
    F_RPrevisaoEmbarqueV2 = Application::instance().CreateForm<TF_RPrevisaoEmbarqueV2>();
    // A modal window is destroyed when the call ends, shown or not, also on failure.
    struct ModalWindow {
        TF_RPrevisaoEmbarqueV2* window;
        ~ModalWindow()
        {
            if (!window)
                return;
            if (F_RPrevisaoEmbarqueV2 == window)
                F_RPrevisaoEmbarqueV2 = nullptr;
            delete window;
        }
    } destroyAfterwards{modal ? F_RPrevisaoEmbarqueV2 : nullptr};
    const double server = GetDataHoraServidor();
    const double local = zorva::erpdb::localNow().days;
    if (!modal) {
        F_RPrevisaoEmbarqueV2->Show();
        return;
    }
    if (!clocksAgree(server, local)) {
        zorva::ui::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                              zorva::ui::DialogType::Warning, zorva::ui::mbOK);
        return;
    }
    F_RPrevisaoEmbarqueV2->ShowModal();
}

void Release()
{
    // First, so that no failure reaches a dialog that is about to go.
    Application::instance().setOnException({});
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobal5Report);
    release(F_Erro);
    release(DataModule_Library);
    zorva::ui::ControlSuite::Finalize();
}

void Unload()
{
    // The registries live inside the module: emptied here, filled afresh by the next load.
    zorva::contracts::clearDirectoryContracts();
    zorva::contracts::clearFreightContracts();
    zorva::contracts::clearRouteContracts();
    zorva::contracts::clearTransportContracts();
    zorva::billing::freeFieldMap();
}

}  // namespace zorva::module
