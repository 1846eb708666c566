#pragma once

#include <QImage>
#include <QString>
#include <QVariant>

#include <memory>

namespace zorva::data {

// Small read-only lookups shared by the windows; each runs one statement on "Data_Base".

// The session's current company code, as an integer variant.
QVariant GetEmpresaPadrao();
// The company's corporate name upper-cased (only a-z change), "<Todas>" for 0 or less,
// empty when no company has that code.
QString GetNomeEmpresa(double codigo_empresa);
// The current company's logo, or null when it has none or it cannot be read. Never fails.
std::unique_ptr<QImage> GetLogoEmpresa();
// The database server's clock, as a day number.
double GetDataHoraServidor();

}  // namespace zorva::data
