#pragma once

#include "framework/C_Form5.h"

class QFrame;

namespace zorva::ui {
class PrintDialog;
struct GridColumn;
}  // namespace zorva::ui

namespace zorva::framework {

// The base of a consultation window: TF_Single_Form5 with the system-menu, minimize and
// maximize icons and the buttons "&Localizar" (hint kept but not shown), "&Detalhes",
// "&Imprime" and the hidden "&Gráfico"; only "&Localizar" has a handler in the base.
//
// Deriving a window:
//   - A search button handler calls B_LocalizaClick first: no control keeps the focus
//     then, so the edit being typed has been committed (its exit handler has run) before
//     its text is read.
//   - A grid over a query orders by a clicked column title when the window binds
//       bind(grid, ui::Event::OnTitleClick, QStringLiteral("CliqueTitulo"));
//     every click orders ascending by that column and replaces the previous ordering,
//     keeping what stands before the "/* Clausula ORDER BY */" marker (a filter, say).
//     The grid's dataset must be a db::Query (anything else raises std::logic_error).
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* owner = nullptr, const QString& name = QStringLiteral("F_Consult_Form5"));
    ~TF_Consult_Form5() override;

    QFrame* ToolButton1 = nullptr;
    ui::SpeedButton* B_Localiza = nullptr;
    ui::SpeedButton* b_detalhe = nullptr;
    ui::SpeedButton* b_imprime = nullptr;
    ui::SpeedButton* b_grafico = nullptr;
    ui::PrintDialog* PrintDialog1 = nullptr;  // for derived windows; the base never shows it

    // --- handlers (bound by name) ---
    // Drops the focus, so the control being edited commits its value.
    virtual void B_LocalizaClick(QObject* Sender);
    // Reopens the grid's query ordered by `Column`, with the hourglass shown meanwhile
    // (restored also when the database refuses the statement; the grid then stays empty).
    virtual void CliqueTitulo(ui::GridColumn& Column);
};

}  // namespace zorva::framework
