/*
 * A wider variant of the TF_PesquisaGlobal5 word-search dialog. It offers nine operators,
 * comparisons included, places the search button in the search panel and lets Enter search from
 * anywhere in that panel. ROWID stays visible, and a lone result row is not picked automatically.
 * Open only forwards its arguments to the base and leaves OrderField at the base's default.
 */
#include "lookup/C_PesquisaGlobal2.h"

#include <ui/SpeedButton.h>

#include <QComboBox>

namespace zorva::lookup {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {

// Layout and operator list for this variant, passed to the base constructor.
zorva::lookup::WordSearchDialog::Design design2()
{
    zorva::lookup::WordSearchDialog::Design design;
    design.name = QStringLiteral("F_PesquisaGlobal2");
    design.clientWidth = 705;
    design.clientHeight = 440;
    design.operators = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                        QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
                        QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
    design.searchButton = zorva::lookup::WordSearchDialog::SearchButtonPlace::SearchPanel;
    design.enterSearchesInWholePanel = true;
    return design;
}

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : TF_PesquisaGlobal5(owner, design2(), Behaviour{.hideRowId = false, .pickSingleRow = false})
{
    setPosition(Position::ScreenCenter);
    // With key preview the form sees key presses before the focused widget does.
    setKeyPreview(true);
    // B_Pesquisa is kept as another name for the design's search button.
    B_Pesquisa = searchButton();
    Localizar1->setText(QStringLiteral("&Localizar"));
    QFont bold = ComboBox2->font();
    bold.setBold(true);
    ComboBox2->setFont(bold);
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    return TF_PesquisaGlobal5::Open(SQL, ResultField, DefaultField, DefaultOperator, Style);
}

}  // namespace zorva::lookup
