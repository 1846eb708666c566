#include "TestHost.h"

#include <erpdb/Statement.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <dlfcn.h>

#include <stdexcept>

namespace zorva::module {

using namespace zorva::erpdb;

TestHost::TestHost()
{
    qputenv("ZORVA_INSTALLATION", m_erp.qtFolder().toUtf8());
    m_session = m_erp.login();
}

TestHost::~TestHost()
{
    unload();
}

void TestHost::load()
{
    const std::string path = qEnvironmentVariable("ZORVA_BINARY_DIR").toStdString() + "/lib/libD84339_AD17192.so";
    m_library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        throw std::runtime_error(dlerror());
    DBSync = reinterpret_cast<DBSyncEntry>(dlsym(m_library, "DBSync"));
    Ex_F_RPrevisaoEmbarqueV2 =
        reinterpret_cast<ExFRPrevisaoEmbarqueV2Entry>(dlsym(m_library, "Ex_F_RPrevisaoEmbarqueV2"));
    LibExit = reinterpret_cast<LibExitEntry>(dlsym(m_library, "LibExit"));
}

void TestHost::unload()
{
    if (m_library)
        dlclose(m_library);
    m_library = nullptr;
}

void TestHost::writeHandoff(const std::vector<std::pair<std::string, std::string>>& rows)
{
    auto insert = m_session->prepare("insert into zorva.zorva_session (name, c_value, n_value) values (:n, :v, :o)");
    int order = 0;
    for (const auto& [name, value] : rows) {
        insert->bind("n", Value::text("*BDE*" + name));
        insert->bind("v", Value::text(value));
        insert->bind("o", Value::integer(++order));
        insert->execute();
    }
}

void TestHost::watchModalWindows()
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown << "Message:" + box->text();
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
            return;
        }
        QString form = "Form:" + modal->objectName() + ":" + modal->windowTitle();
        if (auto* memo = modal->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
            form += ":" + memo->toPlainText();
        shown << form;
        modal->close();
    });
    timer->start();
}

}  // namespace zorva::module
