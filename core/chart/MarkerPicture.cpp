/*
 * Clears a marker picture's background and fits it to the device. MarkerPixmap picks the source, a
 * redrawn metafile or the bitmap, and has TransparentImage clear it before scaling: smoothing
 * first would blend the key colour into the edges, where the exact comparison would miss it.
 */
#include "MarkerPicture.h"

#include "ChartPicture.h"
#include "Metafile.h"

#include <cmath>

QImage TransparentImage(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    if (picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Alpha is forced to opaque here and in the loop, so that only the colours are compared.
    const QRgb key = picture.pixel(0, picture.height() - 1) | 0xff000000u;
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] | 0xff000000u) == key)
                row[x] = 0;
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QPixmap MarkerPixmap(const QImage& picture, const QByteArray& metafile, QSize size, qreal dpr)
{
    // The negated test catches NaN as well as zero and negative ratios.
    if (!(dpr > 0))
        dpr = 1;
    const QSize device(int(std::lround(size.width() * dpr)), int(std::lround(size.height() * dpr)));
    if (picture.isNull() || size.isEmpty() || (device == picture.size() && dpr == 1))
        return TransparentPicture(picture);
    QImage source = picture;
    if (!metafile.isEmpty() && device != picture.size()) {
        const QImage drawn = RenderMetafile(metafile, double(device.width()) / picture.width());
        // When the metafile can't be drawn, the bitmap stays as the source.
        if (!drawn.isNull())
            source = drawn;
    }
    QImage image = TransparentImage(source);
    image.setDevicePixelRatio(1);
    if (image.size() != device)
        image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}
