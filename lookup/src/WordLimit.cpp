#include "lookup/WordLimit.h"

namespace zorva::lookup {

bool wordFitsDatabase(const QString& boundValue)
{
    return boundValue.toUtf8().size() <= kMaxWordBytes;
}

QString wordTooLongMessage()
{
    return QStringLiteral("O texto a pesquisar é longo demais: o banco de dados aceita até %1 bytes "
                          "(letras acentuadas ocupam dois). Encurte o texto e pesquise novamente.")
        .arg(kMaxWordBytes);
}

}  // namespace zorva::lookup
