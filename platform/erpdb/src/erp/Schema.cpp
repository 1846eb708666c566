#include "Schema.h"

namespace zorva::erpdb {

// Declared types follow the ERP's Oracle types: NUMBER and DATE get numeric affinity
// (dates are day numbers), VARCHAR2 text affinity, BLOB none. A view may only read its
// own schema, so the label view carries the product line recorded on the label.
const std::vector<SchemaDefinition>& erpSchemas()
{
    static const std::vector<SchemaDefinition> schemas = {
        {"SYSTEM",
         "system.db",
         {
             "CREATE TABLE DUAL (DUMMY VARCHAR2(1) NOT NULL)",
             "INSERT INTO DUAL VALUES ('X')",
             "CREATE TABLE DBA_USERS ("
             " USERNAME VARCHAR2(30) PRIMARY KEY,"
             " PASSWORD_HASH VARCHAR2(128) NOT NULL,"
             " SALT VARCHAR2(64) NOT NULL,"
             " CREATED DATE NOT NULL)",
             "CREATE TABLE DBA_ROLES ("
             " ROLE VARCHAR2(30) PRIMARY KEY,"
             " PASSWORD_HASH VARCHAR2(128) NOT NULL,"
             " SALT VARCHAR2(64) NOT NULL)",
         }},
        {"ZORVA",
         "zorva.db",
         {
             "CREATE TABLE USUARIO_EMPRESA ("
             " USUARIO VARCHAR2(30) NOT NULL,"
             " CODIGO_EMPRESA NUMBER NOT NULL,"
             " PRIMARY KEY (USUARIO, CODIGO_EMPRESA))",
             "CREATE TABLE ETIQUETA ("
             " ID_ETIQUETA NUMBER PRIMARY KEY,"
             " SEQUENCIAL_PRODUTO NUMBER NOT NULL,"
             " SEQUENCIAL_LINHA NUMBER,"
             " CODIGO_ALMOXARIFADO NUMBER NOT NULL,"
             " ID_CAMARA NUMBER,"
             " QUANTIDADE NUMBER,"
             " PESO NUMBER,"
             " DATA_PRODUCAO DATE NOT NULL,"
             " TIPO VARCHAR2(1) NOT NULL,"
             " CANCELADO NUMBER(1) DEFAULT 0 NOT NULL CHECK (CANCELADO IN (0, 1)),"
             " EXPEDIDO NUMBER(1) DEFAULT 0 NOT NULL CHECK (EXPEDIDO IN (0, 1)))",
             "CREATE INDEX ETIQUETA_PRODUTO ON ETIQUETA (SEQUENCIAL_PRODUTO)",
             "CREATE VIEW V_POSICAO_ETIQUETA AS"
             " SELECT E.ID_ETIQUETA, E.SEQUENCIAL_PRODUTO, E.QUANTIDADE, E.PESO, E.ID_CAMARA,"
             " E.CODIGO_ALMOXARIFADO, E.CANCELADO, E.EXPEDIDO, E.DATA_PRODUCAO, E.TIPO,"
             " E.SEQUENCIAL_LINHA"
             " FROM ETIQUETA E",
         }},
        {"ZORVA_FIS",
         "zorva_fis.db",
         {
             "CREATE TABLE EMPRESA ("
             " CODIGO_EMPRESA NUMBER PRIMARY KEY,"
             " RAZAO_SOCIAL VARCHAR2(100) NOT NULL,"
             " NOME_FANTASIA VARCHAR2(60),"
             " CNPJ VARCHAR2(18),"
             " CIDADE VARCHAR2(60),"
             " UF VARCHAR2(2),"
             " LOGOTIPO BLOB)",
             "CREATE TABLE DOCUMENTO_CONTABIL ("
             " CHAVE NUMBER PRIMARY KEY,"
             " CODIGO_EMPRESA NUMBER NOT NULL,"
             " DATA DATE NOT NULL,"
             " ESPECIE VARCHAR2(30) NOT NULL,"
             " DOCUMENTO VARCHAR2(30) NOT NULL,"
             " CONTA_DEBITO VARCHAR2(20),"
             " CONTA_CREDITO VARCHAR2(20),"
             " VALOR_DEBITO NUMBER,"
             " VALOR_CREDITO NUMBER,"
             " CONTABILIZADO NUMBER(1) DEFAULT 0 NOT NULL)",
             "CREATE TABLE PLANO_CONTA ("
             " CONTA VARCHAR2(20) PRIMARY KEY,"
             " DESCRICAO VARCHAR2(100) NOT NULL)",
             "CREATE TABLE LANCAMENTO_CONTABIL ("
             " ID_LANCAMENTO INTEGER PRIMARY KEY,"
             " CODIGO_EMPRESA NUMBER NOT NULL,"
             " DATA DATE NOT NULL,"
             " CHAVE NUMBER NOT NULL,"
             " CONTA VARCHAR2(20) NOT NULL REFERENCES PLANO_CONTA (CONTA),"
             " NATUREZA VARCHAR2(1) NOT NULL CHECK (NATUREZA IN ('D', 'C')),"
             " VALOR NUMBER NOT NULL,"
             " HISTORICO VARCHAR2(100))",
         }},
        {"ZORVA_VEN",
         "zorva_ven.db",
         {
             "CREATE TABLE LINHA ("
             " SEQUENCIAL_LINHA NUMBER PRIMARY KEY,"
             " DESCRICAO VARCHAR2(60) NOT NULL)",
             "CREATE TABLE PRODUTO ("
             " SEQUENCIAL_PRODUTO NUMBER PRIMARY KEY,"
             " CODIGO_PRODUTO NUMBER NOT NULL UNIQUE,"
             " DESCRICAO VARCHAR2(100) NOT NULL,"
             " SEQUENCIAL_LINHA NUMBER REFERENCES LINHA (SEQUENCIAL_LINHA),"
             " PESO_LIQUIDO NUMBER,"
             " CODIGO_UNIDADE_PESO VARCHAR2(3),"
             " CODIGO_UNIDADE_MEDIDA VARCHAR2(3) NOT NULL,"
             " CODIGO_GRUPO NUMBER,"
             " CODIGO_FAMILIA NUMBER)",
             "CREATE TABLE CLIENTE ("
             " CODIGO_CLIENTE NUMBER PRIMARY KEY,"
             " RAZAO_SOCIAL VARCHAR2(100) NOT NULL,"
             " NOME_FANTASIA VARCHAR2(60),"
             " CIDADE VARCHAR2(60),"
             " UF VARCHAR2(2))",
             "CREATE TABLE ROMANEIO ("
             " SEQUENCIAL_ROMANEIO NUMBER PRIMARY KEY,"
             " CODIGO_EMPRESA NUMBER,"
             " DATA_CRIACAO DATE NOT NULL,"
             " PLACA_VEICULO VARCHAR2(8))",
             "CREATE TABLE PEDIDO ("
             " SEQUENCIAL_PEDIDO NUMBER PRIMARY KEY,"
             " CODIGO_EMPRESA NUMBER,"
             " CODIGO_CLIENTE NUMBER NOT NULL REFERENCES CLIENTE (CODIGO_CLIENTE),"
             " SEQUENCIAL_ROMANEIO NUMBER REFERENCES ROMANEIO (SEQUENCIAL_ROMANEIO),"
             " DATA_EMISSAO DATE NOT NULL,"
             " DATA_ENTREGA DATE,"
             " DATA_EMBARQUE DATE,"
             " SITUACAO VARCHAR2(1) NOT NULL)",
             "CREATE INDEX PEDIDO_ENTREGA ON PEDIDO (DATA_ENTREGA)",
             "CREATE INDEX PEDIDO_EMBARQUE ON PEDIDO (DATA_EMBARQUE)",
             "CREATE TABLE ITEM_PEDIDO ("
             " SEQUENCIAL_PEDIDO NUMBER NOT NULL REFERENCES PEDIDO (SEQUENCIAL_PEDIDO),"
             " SEQUENCIAL_ITEM NUMBER NOT NULL,"
             " SEQUENCIAL_PRODUTO NUMBER NOT NULL REFERENCES PRODUTO (SEQUENCIAL_PRODUTO),"
             " QUANTIDADE NUMBER,"
             " QUANTIDADE_PESO NUMBER,"
             " QUANTIDADE_EXPEDIDO NUMBER,"
             " EXPEDIDO NUMBER(1) DEFAULT 0 NOT NULL,"
             " TIPO_UNIDADE_MEDIDA VARCHAR2(3) NOT NULL,"
             " PESO_MEDIO_ESTOQUE NUMBER,"
             " VALOR_UNITARIO NUMBER,"
             " PRIMARY KEY (SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM))",
             "CREATE VIEW V_PEDIDO AS"
             " SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_ROMANEIO, P.CODIGO_EMPRESA, P.CODIGO_CLIENTE,"
             " C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.NOME_FANTASIA NOME_FANTASIA_CLIENTE,"
             " P.DATA_EMISSAO, P.DATA_ENTREGA, P.DATA_EMBARQUE, P.SITUACAO"
             " FROM PEDIDO P JOIN CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
         }},
        {"ZORVA_MAT",
         "zorva_mat.db",
         {
             "CREATE TABLE FAMILIA ("
             " CODIGO_FAMILIA NUMBER PRIMARY KEY,"
             " NOME VARCHAR2(60) NOT NULL)",
             "CREATE TABLE GRUPO ("
             " CODIGO_GRUPO NUMBER PRIMARY KEY,"
             " CODIGO_FAMILIA NUMBER NOT NULL REFERENCES FAMILIA (CODIGO_FAMILIA),"
             " NOME VARCHAR2(60) NOT NULL)",
             "CREATE TABLE ALMOXARIFADO ("
             " CODIGO_ALMOXARIFADO NUMBER PRIMARY KEY,"
             " CODIGO_EMPRESA NUMBER NOT NULL,"
             " DESCRICAO VARCHAR2(60) NOT NULL)",
             "CREATE TABLE CAMARA ("
             " ID_CAMARA NUMBER PRIMARY KEY,"
             " CODIGO_ALMOXARIFADO NUMBER REFERENCES ALMOXARIFADO (CODIGO_ALMOXARIFADO),"
             " DESCRICAO VARCHAR2(60) NOT NULL,"
             " NAO_DISPONIVEL_VENDA NUMBER(1) DEFAULT 0)",
         }},
    };
    return schemas;
}

const std::vector<std::string>& sessionTablesDdl()
{
    static const std::vector<std::string> ddl = {
        "CREATE TEMP TABLE IF NOT EXISTS ZORVA_SESSION ("
        " NAME VARCHAR2(100) NOT NULL,"
        " C_VALUE VARCHAR2(4000),"
        " N_VALUE NUMBER)",
        // A global temporary table of ZORVA_FIS in the ERP: each session sees and clears
        // only the rows it recorded, and no statement can name another session's rows.
        "CREATE TEMP TABLE IF NOT EXISTS INCONSISTENCIA_CONTABILIZACAO ("
        " CODIGO_EMPRESA NUMBER,"
        " DATA DATE,"
        " CHAVE NUMBER,"
        " ESPECIE VARCHAR2(30),"
        " DOCUMENTO VARCHAR2(30),"
        " DESCRICAO_ERRO VARCHAR2(4000))",
    };
    return ddl;
}

}  // namespace zorva::erpdb
