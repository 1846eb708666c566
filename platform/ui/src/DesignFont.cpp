/*
 * Builds a font of the given point size and weight, using the first installed family from the
 * fallback list.
 */
#include "ui/DesignFont.h"

#include <QStringList>

namespace zorva::ui {

QFont designFont(int pointSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace zorva::ui
