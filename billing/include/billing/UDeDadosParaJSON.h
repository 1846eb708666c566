#pragma once

#include <QString>

#include <utility>
#include <vector>

// The bank-slip field map: how the columns of a boleto record (a Brazilian bank payment
// bill) in a dataset become the fields of a boleto registration service's JSON payload.
// The five lists are built once when the module loads and freed when it is unloaded;
// nothing changes them in between.
namespace zorva::billing {

// How a value is written in the payload. The ordinals (0 to 6) are part of the ERP's design.
enum class TJSONTipoCampo : int { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// The enumerator's name ("tpMoney").
QString kindName(TJSONTipoCampo kind);

// One mapping entry.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(std::move(ANomeColunaDataSet)),
          FNomeColunaAPI(std::move(ANomeColunaAPI)),
          FTipoDoCampoJSON(ATipoDoCampoJSon)
    {}

    // The dataset column holding the value; empty when the field has no column of its own.
    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(const QString& value) { FNomeColunaDataSet = value; }
    // The payload's field; empty in the lists keyed by the field name itself.
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(const QString& value) { FNomeColunaAPI = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// An entry under its key. A list keeps insertion order, is not sorted and may hold a key
// more than once (ListaCamposTitulo holds 26 entries under the empty key). A list owns its
// entries: they go with it, once.
struct FieldListItem {
    QString key;
    TDeDadosParaJSON entry;
};
using FieldList = std::vector<FieldListItem>;

// Null while the map is not built.
// Keyed by the dataset column, which is also the entry's column (58 entries).
extern const FieldList* ListaCamposTitulo;
// Keyed by the dataset column (1 entry).
extern const FieldList* ListaCamposImpressao;
// Keyed by the payload's field name; the entries' column and field are empty (11, 10 and 15 entries).
extern const FieldList* ListaCamposCedente;
extern const FieldList* ListaCamposConta;
extern const FieldList* ListaCamposConvenio;

struct NamedFieldList {
    QString name;  // "ListaCamposTitulo"
    const FieldList* list;
};
// The five lists in their order (Titulo, Impressao, Cedente, Conta, Convenio).
std::vector<NamedFieldList> fieldLists();

// Builds the five lists unless they exist; true when this call built them.
bool buildFieldMap();
// Frees the five lists, if they exist, clearing each variable before its list goes.
void freeFieldMap();

// The map for a program that does not load the module: built for the scope unless
// already built, and then freed only if this scope built it.
class ScopedFieldMap {
public:
    ScopedFieldMap() : m_built(buildFieldMap()) {}
    ~ScopedFieldMap()
    {
        if (m_built)
            freeFieldMap();
    }
    ScopedFieldMap(const ScopedFieldMap&) = delete;
    ScopedFieldMap& operator=(const ScopedFieldMap&) = delete;

private:
    bool m_built;
};

}  // namespace zorva::billing
