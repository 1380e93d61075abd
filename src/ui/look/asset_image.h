#pragma once

#include <QPixmap>
#include <QString>

// A PNG compiled into the application. Decoding it as PNG outright keeps the image-format plugins
// unloaded; a plain QPixmap load asks every one of them first, which costs the start page time.
QPixmap assetImage(const QString& resourcePath);
