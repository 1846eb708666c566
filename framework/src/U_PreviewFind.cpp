// The preview's find bar, its page thumbnails and its exports.
#include "framework/U_Preview.h"

#include "framework/NumEdit.h"

#include <report/PageThumbnails.h>
#include <report/PageViewer.h>
#include <report/TextFinder.h>
#include <ui/Events.h>
#include <ui/PopupMenu.h>
#include <ui/SpeedButton.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

namespace zorva::framework {

const char* const TF_Preview::kThumbnailsSetting = "Visualizacao/Miniaturas";

namespace {

QSettings userSettings()
{
    return QSettings(QStringLiteral("Zorva"), QStringLiteral("Relatorios"));
}

}  // namespace

void TF_Preview::buildFindBar()
{
    P_Procura = new QFrame(this);
    P_Procura->setObjectName(QStringLiteral("P_Procura"));
    P_Procura->setFrameShape(QFrame::StyledPanel);
    P_Procura->setVisible(false);
    P_Procura->setProperty("hitNumber", 0);
    P_Procura->setProperty("hitPage", 0);
    auto* row = new QHBoxLayout(P_Procura);
    row->setContentsMargins(4, 2, 4, 2);
    Label4 = new QLabel(QStringLiteral("Procurar:"), P_Procura);
    Label4->setObjectName(QStringLiteral("Label4"));
    row->addWidget(Label4);
    E_Procura = new QLineEdit(P_Procura);
    E_Procura->setObjectName(QStringLiteral("E_Procura"));
    E_Procura->setFixedWidth(240);
    Label4->setBuddy(E_Procura);
    row->addWidget(E_Procura);
    auto addButton = [&](const QString& name, const QString& caption, const QString& hint, const QString& glyph) {
        auto* button = new ui::SpeedButton(P_Procura, name);
        button->setCaption(caption);
        button->setHint(hint);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setThemeGlyph(glyph);
        row->addWidget(button);
        return button;
    };
    B_ProcuraAnterior = addButton(QStringLiteral("B_ProcuraAnterior"), QStringLiteral("Anterior"),
                                  QStringLiteral("Ocorrência anterior (Shift+Enter)"), QStringLiteral("go-up"));
    B_ProcuraProxima = addButton(QStringLiteral("B_ProcuraProxima"), QStringLiteral("Próxima"),
                                 QStringLiteral("Próxima ocorrência (Enter)"), QStringLiteral("go-down"));
    L_Procura = new QLabel(P_Procura);
    L_Procura->setObjectName(QStringLiteral("L_Procura"));
    row->addWidget(L_Procura, 1);
    B_ProcuraFechar = addButton(QStringLiteral("B_ProcuraFechar"), QStringLiteral("Fechar"),
                                QStringLiteral("Fechar a procura (Esc)"), QStringLiteral("window-close"));

    // The bar's own keys win over the window's while the focus is in it (Esc closes the bar,
    // not the window).
    PopupMenu2 = new ui::PopupMenu(this, QStringLiteral("PopupMenu2"));
    ProximaOcorrencia1 = PopupMenu2->addItem(QStringLiteral("ProximaOcorrencia1"), QStringLiteral("Próxima"),
                                             QKeySequence(Qt::Key_Return));
    OcorrenciaAnterior1 = PopupMenu2->addItem(QStringLiteral("OcorrenciaAnterior1"), QStringLiteral("Anterior"),
                                              QKeySequence(Qt::SHIFT | Qt::Key_Return));
    FecharProcura1 =
        PopupMenu2->addItem(QStringLiteral("FecharProcura1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Escape));
    PopupMenu2->attachTo(P_Procura);
    m_find = std::make_unique<report::FindCursor>();
}

void TF_Preview::bindFindBar()
{
    using ui::Event;
    const std::pair<QObject*, const char*> bindings[] = {
        {B_Procura, "B_ProcuraClick"},
        {Procurar1, "B_ProcuraClick"},
        {B_ProcuraProxima, "B_ProcuraProximaClick"},
        {ProximaOcorrencia1, "B_ProcuraProximaClick"},
        {B_ProcuraAnterior, "B_ProcuraAnteriorClick"},
        {OcorrenciaAnterior1, "B_ProcuraAnteriorClick"},
        {B_ProcuraFechar, "B_ProcuraFecharClick"},
        {FecharProcura1, "B_ProcuraFecharClick"},
        {B_Miniaturas, "B_MiniaturasClick"},
        {Miniaturas1, "B_MiniaturasClick"},
        {B_ExportaPdf, "B_ExportaPdfClick"},
        {B_ExportaExcel, "B_ExportaExcelClick"},
    };
    for (const auto& [control, name] : bindings)
        bind(control, Event::OnClick, QString::fromLatin1(name));
    bind(E_Procura, Event::OnChange, QStringLiteral("E_ProcuraChange"));
}

void TF_Preview::B_ProcuraClick(QObject*)
{
    P_Procura->setVisible(true);
    setActiveControl(E_Procura);
    E_Procura->selectAll();
}

void TF_Preview::E_ProcuraChange(QObject*)
{
    m_find->setWord(E_Procura->text());
    ppViewer1->showHit(std::nullopt);
    L_Procura->clear();
}

void TF_Preview::B_ProcuraProximaClick(QObject*)
{
    if (ppViewer1->document())
        showFound(static_cast<int>(m_find->next(*ppViewer1->document())));
}

void TF_Preview::B_ProcuraAnteriorClick(QObject*)
{
    if (ppViewer1->document())
        showFound(static_cast<int>(m_find->previous(*ppViewer1->document())));
}

void TF_Preview::showFound(int outcome)
{
    using Outcome = report::FindCursor::Outcome;
    const std::optional<report::TextHit>& hit = m_find->hit();
    ppViewer1->showHit(hit);
    const int page = hit ? hit->page + 1 : 0;
    P_Procura->setProperty("hitNumber", m_find->number());
    P_Procura->setProperty("hitPage", page);
    switch (static_cast<Outcome>(outcome)) {
    case Outcome::Found:
        L_Procura->setText(QStringLiteral("Página %1").arg(page));
        break;
    case Outcome::Wrapped:
        L_Procura->setText(QStringLiteral("Página %1 (recomeçou do outro extremo do relatório)").arg(page));
        break;
    case Outcome::NotFound:
        L_Procura->setText(m_find->word().isEmpty() ? QString() : QStringLiteral("não encontrado"));
        break;
    }
    // The page's own status line follows the pages generated on the way.
    ppViewer1StatusChange(ppViewer1);
}

void TF_Preview::B_ProcuraFecharClick(QObject*)
{
    P_Procura->setVisible(false);
    ppViewer1->showHit(std::nullopt);
    setActiveControl(NumEdit1);
}

void TF_Preview::B_MiniaturasClick(QObject*)
{
    const bool shown = !Miniaturas->isVisible();
    showThumbnails(shown);
    userSettings().setValue(QString::fromLatin1(kThumbnailsSetting), shown);
}

void TF_Preview::showThumbnails(bool shown)
{
    Miniaturas->setVisible(shown);
    B_Miniaturas->setChecked(shown);
}

void TF_Preview::showRememberedThumbnails()
{
    showThumbnails(userSettings().value(QString::fromLatin1(kThumbnailsSetting), false).toBool());
}

void TF_Preview::setExporter(Exporter exporter, bool withRows)
{
    m_exporter = std::move(exporter);
    B_ExportaPdf->setEnabled(m_exporter != nullptr);
    B_ExportaExcel->setEnabled(m_exporter != nullptr && withRows);
}

void TF_Preview::B_ExportaPdfClick(QObject*)
{
    // An export generates the report again from its rows: the pages shown are completed first.
    ppViewer1->printToDevices();
    if (m_exporter)
        m_exporter(true);
}

void TF_Preview::B_ExportaExcelClick(QObject*)
{
    ppViewer1->printToDevices();
    if (m_exporter)
        m_exporter(false);
}

}  // namespace zorva::framework
