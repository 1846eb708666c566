/*
 * Paints the error dialog's two pictures at fixed sizes with QPainter. errorBackground fills a
 * white image, paints the band, and writes the product name turned to run up the band. It draws
 * the frame last, so the frame lies over the band's edge. exclamationDisc paints a disc, a white
 * bar and a dot on a transparent image.
 */
#include "errors/ErrorArtwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace zorva::errors {
namespace {

// Functions, not constants: the module runs no dynamic initialisers of its own.
QColor bandBlue()
{
    return QColor(0, 70, 160);
}
QColor discBlue()
{
    return QColor(0, 32, 96);
}

}  // namespace

QImage errorBackground(const QString& productName)
{
    // RGB32 has no alpha channel, so the background is opaque, unlike the disc.
    QImage image(479, 209, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, kBandWidth, image.height(), bandBlue());

    // The name reads from bottom to top along the band.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(28);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.save();
    // The origin moves to the band's centre and turns -90 degrees, so the text runs upwards. The
    // text rectangle is the band with its sides swapped (209 wide, 140 tall), centred on that
    // origin, so a long name wraps within the band.
    painter.translate(kBandWidth / 2.0, image.height() / 2.0);
    painter.rotate(-90);
    painter.drawText(QRectF(-image.height() / 2.0, -kBandWidth / 2.0, image.height(), kBandWidth),
                     Qt::AlignCenter | Qt::TextWordWrap, productName);
    painter.restore();

    painter.setPen(QPen(bandBlue(), 1));
    painter.setBrush(Qt::NoBrush);
    // adjusted(0, 0, -1, -1) keeps the 1-pixel frame inside the image, spanning 0 to 478 across
    // and 0 to 208 down.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

QImage exclamationDisc()
{
    QImage image(53, 57, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(discBlue());
    // The disc spans x 1 to 52 and y 3 to 54 inside the 53 x 57 image, so its centre x is 26.5.
    const QRectF disc(1, 3, 51, 51);
    painter.drawEllipse(disc);

    // A bar narrowing downwards and a dot, centred on the disc.
    painter.setBrush(Qt::white);
    const double x = disc.center().x();
    QPainterPath bar;
    // The bar is 9 pixels wide at y 12 and 5 pixels wide at y 36. The dot, centred at y 43 with
    // radius 3.5, starts at y 39.5, leaving a 3.5-pixel gap below the bar.
    bar.moveTo(x - 4.5, disc.top() + 9);
    bar.lineTo(x + 4.5, disc.top() + 9);
    bar.lineTo(x + 2.5, disc.top() + 33);
    bar.lineTo(x - 2.5, disc.top() + 33);
    bar.closeSubpath();
    painter.drawPath(bar);
    painter.drawEllipse(QPointF(x, disc.top() + 40), 3.5, 3.5);
    return image;
}

}  // namespace zorva::errors
