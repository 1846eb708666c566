#include "framework/C_Print_Form5.h"

#include "framework/EnterAsTab.h"
#include "framework/ToolBarBand.h"
#include "framework/U_Preview.h"

#include <core/ScopeGuard.h>
#include <data/U_Datamodule_Library.h>
#include <db/Query.h>
#include <i18n/LangDispatcher.h>
#include <i18n/TranslationTable.h>
#include <report/QueryPipeline.h>
#include <report/Report.h>
#include <ui/Abort.h>
#include <ui/Application.h>
#include <ui/DesignFont.h>
#include <ui/PrintDialog.h>
#include <ui/SpeedButton.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace zorva::framework {

TF_Print_Form5::TF_Print_Form5(QWidget* owner, const QString& name, i18n::LangDispatcher* dispatcher)
    : Form(owner, name)
{
    setCaption(QStringLiteral("Relatorio"));
    setBorderStyle(BorderStyle::Single);
    setClientSize(481, 199);
    setPosition(Position::ScreenCenter);
    setKeyPreview(true);
    setFont(ui::designFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    buildToolBar();
    PrintDialog1 = new ui::PrintDialog(this, QStringLiteral("PrintDialog1"));
    PrintDialog1->setPageNumbersEnabled(true);
    addTranslations();
    registerHandlers();

    if (!dispatcher && data::DataModule_Library)
        dispatcher = data::DataModule_Library->siLangDispatcher_Main;
    if (dispatcher)
        dispatcher->bind(siLang_F_Print_Form5);
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::buildToolBar()
{
    auto* band = new ToolBarBand(*this);
    Panel_ToolBar = band->Panel_ToolBar;
    Panel_TopToolBar = band->Panel_TopToolBar;
    ToolBar1 = band->ToolBar1;
    Bevel_Panel = band->Bevel_Panel;
    B_Visualiza = band->addButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                  QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = band->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                QStringLiteral("Imprimir o relatório"));
    B_Exportar = band->addButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    B_Envia = band->addButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    B_Sair = band->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Exportar->setVisible(false);
    B_Envia->setVisible(false);
    // The desktop's glyphs, beside the captions: the band's designed height leaves no room above.
    const std::pair<ui::SpeedButton*, const char*> glyphs[] = {
        {B_Visualiza, "document-print-preview"},
        {B_Imprime, "document-print"},
        {B_Exportar, "document-save-as"},
        {B_Envia, "mail-send"},
        {B_Sair, "application-exit"},
    };
    for (const auto& [button, glyph] : glyphs)
        button->setThemeGlyph(QString::fromLatin1(glyph), Qt::ToolButtonTextBesideIcon);
    ToolButton1 = band->addDivider(QStringLiteral("ToolButton1"), 8);
}

void TF_Print_Form5::registerHandlers()
{
    using ui::Event;
    using ui::KeyPressEvent;
    using ui::NotifyEvent;
    setHandler(QStringLiteral("FormCreate"), NotifyEvent([this](QObject* s) { FormCreate(s); }));
    setHandler(QStringLiteral("FormShow"), NotifyEvent([this](QObject* s) { FormShow(s); }));
    setHandler(QStringLiteral("FormKeyPress"), KeyPressEvent([this](QObject* s, QChar& key) { FormKeyPress(s, key); }));
    setHandler(QStringLiteral("B_VisualizaClick"), NotifyEvent([this](QObject* s) { B_VisualizaClick(s); }));
    setHandler(QStringLiteral("B_ImprimeClick"), NotifyEvent([this](QObject* s) { B_ImprimeClick(s); }));
    setHandler(QStringLiteral("B_ConfiguraClick"), NotifyEvent([this](QObject* s) { B_ConfiguraClick(s); }));
    setHandler(QStringLiteral("B_SairClick"), NotifyEvent([this](QObject* s) { B_SairClick(s); }));
    setHandler(QStringLiteral("ToolButton6Click"), NotifyEvent([this](QObject* s) { ToolButton6Click(s); }));
    setHandler(QStringLiteral("VisualizaClickProtegido"),
               NotifyEvent([this](QObject* s) { VisualizaClickProtegido(s); }));
    setHandler(QStringLiteral("ImprimeClickProtegido"), NotifyEvent([this](QObject* s) { ImprimeClickProtegido(s); }));

    bind(this, Event::OnCreate, QStringLiteral("FormCreate"));
    bind(this, Event::OnShow, QStringLiteral("FormShow"));
    bind(this, Event::OnKeyPress, QStringLiteral("FormKeyPress"));
    bind(B_Visualiza, Event::OnClick, QStringLiteral("B_VisualizaClick"));
    bind(B_Imprime, Event::OnClick, QStringLiteral("B_ImprimeClick"));
    bind(B_Sair, Event::OnClick, QStringLiteral("B_SairClick"));
}

void TF_Print_Form5::FormCreate(QObject*)
{
    ui::Application::instance().ProcessMessages();
    // What the buttons run now is the most derived handler of each name; from here on they
    // run it through the guard.
    EventoVisualizaFilho = boundNotify(B_Visualiza, ui::Event::OnClick);
    EventoImprimeFilho = boundNotify(B_Imprime, ui::Event::OnClick);
    bind(B_Visualiza, ui::Event::OnClick, QStringLiteral("VisualizaClickProtegido"));
    bind(B_Imprime, ui::Event::OnClick, QStringLiteral("ImprimeClickProtegido"));
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::FormKeyPress(QObject*, QChar& Key)
{
    EnterAsTab(*this, Key);
}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_ConfiguraClick(QObject*)
{
    PrintDialog1->Execute();
}

void TF_Print_Form5::B_SairClick(QObject*)
{
    Close();
}

void TF_Print_Form5::ToolButton6Click(QObject*)
{
    Close();
}

void TF_Print_Form5::VisualizaClickProtegido(QObject* Sender)
{
    runGuarded(EventoVisualizaFilho, Sender);
}

void TF_Print_Form5::ImprimeClickProtegido(QObject* Sender)
{
    runGuarded(EventoImprimeFilho, Sender);
}

void TF_Print_Form5::runGuarded(const ui::NotifyEvent& handler, QObject* Sender)
{
    setActiveControl(nullptr);
    if (BotaoClicado)
        ui::SilentAbort();
    BotaoClicado = true;
    core::ScopeGuard reset([this] { BotaoClicado = false; });
    if (handler)
        handler(Sender);
}

void TF_Print_Form5::Preview(QObject*, report::Report& Report)
{
    runPreview(ui::Application::instance().CreateForm<TF_Preview>(), Report, nullptr);
}

void TF_Print_Form5::PreviewOwned(report::Report& Report, db::Query* closeAfterwards)
{
    runPreview(new TF_Preview(this), Report, closeAfterwards);
}

void TF_Print_Form5::runPreview(TF_Preview* preview, report::Report& report, db::Query* closeAfterwards)
{
    F_Preview = preview;
    // Tracked: the window may be gone by the time the report is done with it. Releasing
    // only schedules its destruction, so it is safe while a failure is on its way.
    const QPointer<TF_Preview> created = preview;
    core::ScopeGuard release([created] {
        if (created)
            created->Release();
    });
    // The rows the spreadsheet export writes: the window's query, else the report's own.
    db::Query* rows = closeAfterwards;
    if (const auto* pipeline = dynamic_cast<const report::QueryPipeline*>(report.pipeline); !rows && pipeline)
        rows = dynamic_cast<db::Query*>(&pipeline->dataSet());
    preview->setExporter([this, &report, rows](bool pdf) { exportFromPreview(rows, report, pdf); }, rows != nullptr);
    // Closing tells the query's data sources, which may run handlers: not from a guard.
    try {
        preview->Execute(report);
    } catch (...) {
        if (closeAfterwards)
            closeAfterwards->Close();
        throw;
    }
    if (closeAfterwards)
        closeAfterwards->Close();
}

}  // namespace zorva::framework
