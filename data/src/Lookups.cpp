/*
 * Small lookups on "Data_Base": the session's current company, a company's name, its logo, and the
 * server's clock. Each function opens its own query, reads one row and releases the query when it
 * returns. Only the logo lookup catches errors; the others pass database failures on to the
 * caller.
 */
#include "data/Lookups.h"

#include "data/U_Datamodule_Library.h"

#include <db/Field.h>
#include <db/Query.h>

namespace zorva::data {

using zorva::db::Query;

namespace {

// Only the letters a to z change; accented letters keep their case.
QString upperAsciiOnly(QString text)
{
    // Compares single code units, so accented letters are left alone: "Frigorífico" becomes
    // "FRIGORíFICO", with 'í' unchanged.
    for (QChar& c : text)
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - ('a' - 'A'));
    return text;
}

}  // namespace

QVariant GetEmpresaPadrao()
{
    Query q(DataBaseName());
    q.SQL().SetText(QStringLiteral("select ZORVA.PKG_ZORVA.Get_Empresa EMPRESA from dual"));
    q.Open();
    return QVariant::fromValue(q.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
}

QString GetNomeEmpresa(double codigo_empresa)
{
    // Zero or a negative code means all companies, and no statement is run, so this answer works
    // even without any session.
    if (codigo_empresa <= 0)
        return QStringLiteral("<Todas>");
    Query q(DataBaseName());
    q.SQL().SetText(QStringLiteral("select RAZAO_SOCIAL NOME from ZORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(codigo_empresa);
    q.Open();
    // An unknown code gives no row, and therefore an empty name rather than "<Todas>".
    return upperAsciiOnly(q.Eof() ? QString() : q.FieldByName(QStringLiteral("NOME")).AsString());
}

std::unique_ptr<QImage> GetLogoEmpresa()
{
    try {
        Query q(DataBaseName());
        q.SQL().SetText(QStringLiteral("SELECT LOGOTIPO FROM ZORVA_FIS.EMPRESA\n"
                                       " WHERE CODIGO_EMPRESA = ZORVA.PKG_ZORVA.GET_EMPRESA"));
        q.Open();
        if (q.Eof() || q.FieldByName(QStringLiteral("LOGOTIPO")).IsNull())
            return nullptr;
        auto logo = std::make_unique<QImage>();
        // The stored bytes must parse as a BMP. Any other bytes give null instead of an image.
        if (!logo->loadFromData(q.FieldByName(QStringLiteral("LOGOTIPO")).AsBytes(), "BMP"))
            return nullptr;
        return logo;
    } catch (const std::exception&) {
        // A missing logo is not worth a message: the report prints without it.
        return nullptr;
    }
}

double GetDataHoraServidor()
{
    Query q(DataBaseName());
    q.SQL().SetText(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.Open();
    // The result is a day number with a fraction of a day, taken from the server's SYSDATE rather
    // than the local clock.
    return q.FieldByName(QStringLiteral("Data")).AsDateTime();
}

}  // namespace zorva::data
