#pragma once

#include "lookup/C_PesquisaGlobal5.h"

namespace zorva::lookup {

// The older member of the search dialogs: as TF_PesquisaGlobal5 but with its operator list
// starting "Contendo" (so DefaultOperator 3 is "Finalizado"), the search button
// "&Pesquisar" in the search panel (always enabled, Enter anywhere in the panel searches),
// no initial ordering, no single-row pick, and ROWID treated as any field. 705 x 440,
// centred on the screen.
class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal2() override;

    zorva::ui::SpeedButton* B_Pesquisa = nullptr;

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace zorva::lookup
