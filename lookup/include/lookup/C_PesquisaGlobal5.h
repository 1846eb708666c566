#pragma once

#include "lookup/WordSearchDialog.h"

#include <QVariant>

namespace zorva::lookup {

// The module's search dialog: shows the rows of a caller's statement, narrows them by a word
// typed against a chosen column, orders them by a click on a column title, and returns one
// field of the row the user picks.
//
// Open wraps the statement as  SELECT * FROM ( / statement / ) / the WHERE and ORDER BY
// markers / ORDER BY "OrderField"; each search replaces the filter line between the
// markers (the word bound as a parameter), each title click the ordering after the ORDER BY
// marker, so neither disturbs the other. A search that leaves exactly one row picks it and
// closes the dialog. Fields named ROWID are neither offered nor shown, yet ResultField may
// name them. The typed word, the case mode and the lists are kept from call to call.
class TF_PesquisaGlobal5 : public zorva::lookup::WordSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal5() override;

    zorva::ui::SpeedButton* B_Localiza = nullptr;

    // The value of field ResultField (1-based) of the row current when the user confirms;
    // a null QVariant when the user cancels or the grid is empty. DefaultField counts the
    // statement's fields (ROWID included), DefaultOperator the operator list ("Iniciado",
    // "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"). A statement the database
    // rejects makes Open fail with its error before the dialog shows.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = {});

    // --- handlers (bound by name) ---
    virtual void B_LocalizaClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void DBGrid1TitleClick(zorva::ui::GridColumn& Column);
    void QueryAfterOpen(zorva::db::DataSet& DataSet);
    void FormShow(QObject* Sender);

protected:
    // For TF_PesquisaGlobal2, which differs only in its design and in what it leaves out.
    struct Behaviour {
        bool hideRowId = true;
        bool pickSingleRow = true;
    };
    TF_PesquisaGlobal5(QWidget* owner, const Design& design, Behaviour behaviour);

private:
    void wireHandlers();

    Behaviour m_behaviour;
    bool m_wordSearchCall = false;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace zorva::lookup
