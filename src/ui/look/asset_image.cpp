/*
 * Decodes a compiled-in image as PNG only; a failed read gives a null pixmap.
 */
#include "asset_image.h"

#include <QImageReader>

QPixmap assetImage(const QString& resourcePath)
{
    QImageReader reader(resourcePath, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
