#pragma once

#include "lookup/WordSearchDialog.h"

#include <QStringList>
#include <QVariant>

#include <optional>

class QCheckBox;

namespace zorva::lookup {

// What a caller fills before TF_PesquisaGlobal5Report::Open; back at these defaults after
// every call.
struct TParametrosPesquisa {
    QString Sql;                           // the caller's SELECT, able to stand in parentheses
    QVariant ResultField = 1;              // 1-based among the data fields (SEL not counted)
    QVariant DefaultField = 2;             // 1-based in the column list (SEL and status left out)
    QVariant DefaultOperator = 3;          // 1-based: "Iniciado", "Finalizado", "Contendo", "=", ...
    QString nomeCampoAtivo;                // status field (1 active, 0 inactive); empty: a field named ATIVO, if any
    pgStyle Style = pgWordSearch;          // carried along; the dialog always offers the word search
    bool utilizaMultiplasSelecao = false;  // multiple selection: the statement's first field is SEL (0/1)
};

// The lookup dialog report windows use to pick one value or a set of values: the search of
// TF_PesquisaGlobal5 plus multiple selection (the check column SEL, select all / none /
// invert) and the active/inactive filter when the statement has a status field (inactive
// rows drawn in red). Check marks live only in the dialog's own copy of the rows; the
// mark column shows check boxes, a click on one or Space on the current row toggles it,
// and the selection covers whole rows.
class TF_PesquisaGlobal5Report : public zorva::lookup::WordSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

    zorva::ui::SpeedButton* B_Localiza = nullptr;
    QWidget* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QWidget* pnlMultiplasSelecao = nullptr;
    zorva::ui::SpeedButton* b_SelecionarTodos = nullptr;
    zorva::ui::SpeedButton* b_DesmarcarTodos = nullptr;
    zorva::ui::SpeedButton* b_InverterSelecao = nullptr;

    // On OK: single mode, the value of field ResultField of the current row; multiple
    // mode, that field of every checked row in the query's order (an empty list when none
    // is checked), or of the only row when the query holds exactly one. Values as text
    // (null as empty). On cancel: no list. A failure (a statement the database rejects, a
    // status field or SEL the statement lacks) reaches the application's exception handler
    // and gives no list either.
    std::optional<QStringList> Open();

    // --- handlers (bound by name) ---
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void chkAtivosClick(QObject* Sender);
    void chkInativosClick(QObject* Sender);
    void cxGrid1DBTableView1DblClick(QObject* Sender);
    // Space toggles the current row's mark (multiple selection).
    void cxGrid1DBTableView1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void b_InverterSelecaoClick(QObject* Sender);

    // The status field found for the current call; empty when there is none.
    const QString& statusField() const { return m_statusField; }

private:
    enum class Mark { All, None, Invert };
    void setDefaults();
    void search(bool pickSingleRow);
    void mark(Mark how);
    void toggleRow(int row);
    QStringList checkedValues(int resultField) const;
    // The status field of the open query: the named one, else a field named ATIVO.
    QString findStatusField(const QString& named) const;

    TParametrosPesquisa m_call;  // the parameters of the running call
    QString m_statusField;
    bool m_multiple = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace zorva::lookup
