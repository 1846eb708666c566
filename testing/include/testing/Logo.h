#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace zorva::test {

// A small plain picture standing in for a company logo (a QGuiApplication must exist).
QImage logoImage(int width = 8, int height = 4, QColor color = Qt::darkRed);
// The same picture as the BMP bytes the ERP stores in EMPRESA.LOGOTIPO.
QByteArray logoBmp(int width = 8, int height = 4, QColor color = Qt::darkRed);

}  // namespace zorva::test
