#include "framework/C_Consult_Form5.h"

#include "framework/ToolBarBand.h"

#include <db/Query.h>
#include <db/StatementMarkers.h>
#include <ui/DataTableView.h>
#include <ui/HourglassCursor.h>
#include <ui/PrintDialog.h>
#include <ui/SpeedButton.h>

#include <stdexcept>

namespace zorva::framework {

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner, const QString& name) : TF_Single_Form5(owner, name)
{
    setCaption(QStringLiteral("F_Consult_Form5"));
    setBorderIcons(biSystemMenu | biMinimize | biMaximize);

    ToolBarBand& band = toolBar();
    B_Sair->setHint(QStringLiteral("Fechar a janela"));
    ToolButton1 = band.addDivider(QStringLiteral("ToolButton1"), 8);
    B_Localiza = band.addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                QStringLiteral("Localiza um registro"));
    // Follows the window's hint setting, which is off.
    B_Localiza->setShowHint(false);
    b_detalhe = band.addButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                               QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = band.addButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = band.addButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                               QStringLiteral("Exibir o gráfico da consulta"));
    b_grafico->setVisible(false);
    PrintDialog1 = new ui::PrintDialog(this, QStringLiteral("PrintDialog1"));

    setHandler(QStringLiteral("B_LocalizaClick"), ui::NotifyEvent([this](QObject* s) { B_LocalizaClick(s); }));
    setHandler(QStringLiteral("CliqueTitulo"),
               ui::ColumnEvent([this](ui::GridColumn& column) { CliqueTitulo(column); }));
    bind(B_Localiza, ui::Event::OnClick, QStringLiteral("B_LocalizaClick"));
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

void TF_Consult_Form5::B_LocalizaClick(QObject*)
{
    setActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(ui::GridColumn& Column)
{
    const ui::HourglassCursor hourglass;
    auto* query = dynamic_cast<db::Query*>(Column.grid->dataSet());
    if (!query)
        throw std::logic_error("CliqueTitulo: grid \"" + Column.grid->objectName().toStdString() +
                               "\" does not show a query");
    // Changing the statement closes the query.
    query->SQL().SetLines(db::orderedByField(query->SQL().Lines(), Column.fieldName));
    query->Open();
}

}  // namespace zorva::framework
