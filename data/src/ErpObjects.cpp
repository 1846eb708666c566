/*
 * Lists the database objects that the module's statements name, each with its kind (table, view,
 * role or routine), so that a test can check them against a new installation. The vector is built
 * on the first call, and every later call returns the same one.
 */
#include "data/ErpObjects.h"

namespace zorva::data {

const std::vector<ErpObject>& erpObjectsUsed()
{
    using K = ErpObject::Kind;
    // A function-local static: it is built once, on first use, and shared by every caller after
    // that. The shown callers only iterate over it, so the order of the entries carries no
    // meaning.
    static const std::vector<ErpObject> objects = {
        {"ZORVA.ZORVA_SESSION", K::Table},
        {"ZORVA_USER", K::Role},
        {"ZORVA.SET_NLS_PARAMETERS", K::Routine},
        {"ZORVA.PKG_ZORVA.SET_EMPRESA", K::Routine},
        {"ZORVA.PKG_ZORVA.GET_EMPRESA", K::Routine},
        {"ZORVA_FIS.EMPRESA", K::Table},
        {"ZORVA.PERMISSAO_EMPRESA", K::Routine},
        {"ZORVA_VEN.V_PEDIDO", K::View},
        {"ZORVA_VEN.ITEM_PEDIDO", K::Table},
        {"ZORVA_VEN.PRODUTO", K::Table},
        {"ZORVA_VEN.LINHA", K::Table},
        {"ZORVA_MAT.GRUPO", K::Table},
        {"ZORVA_MAT.FAMILIA", K::Table},
        {"ZORVA.V_POSICAO_ETIQUETA", K::View},
        {"ZORVA_MAT.ALMOXARIFADO", K::Table},
        {"ZORVA_MAT.CAMARA", K::Table},
        {"ZORVA.PKG_ERRO.MENSAGEM_ERRO", K::Routine},
        {"ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", K::Routine},
        {"ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", K::Routine},
        {"ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO", K::Table},
    };
    return objects;
}

}  // namespace zorva::data
