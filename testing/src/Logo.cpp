#include "testing/Logo.h"

#include <QBuffer>

namespace zorva::test {

QImage logoImage(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QByteArray logoBmp(int width, int height, QColor color)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logoImage(width, height, color).save(&buffer, "BMP");
    return bytes;
}

}  // namespace zorva::test
