#pragma once
// A JPEG file the program wrote, read back and decoded whole, as a viewer
// would open it. Header only: the tests that use it link LumetraApp.

#include "GreyRaster.h"
#include "JpegHelpers.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Empty when the file is missing or cannot be decoded.
inline GreyRaster DecodedJpegFile(const QString& path)
{
    QFile file(path);
    GreyRaster raster;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        DecodeJpegGray(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), raster);
    }
    return raster;
}
