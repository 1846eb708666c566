#pragma once

#include <QImage>
#include <QString>

// The error dialog's pictures, drawn rather than stored.
namespace zorva::errors {

// The whole background, 479 x 209 pixels: a blue band on the left with the product's name
// in white bold italic letters, a white panel to its right, a thin blue frame round it.
QImage errorBackground(const QString& productName);
// 53 x 57 pixels on a transparent ground: a dark-blue disc with a white exclamation mark.
QImage exclamationDisc();

// The band's width, in pixels.
inline constexpr int kBandWidth = 140;

}  // namespace zorva::errors
