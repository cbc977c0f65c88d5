#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>

// A marker's picture for a size in logical pixels on a device of ratio dpr, transparent where the picture
// has its bottom-left colour: a metafile (its bytes given) drawn again at the device's resolution, a bitmap
// scaled smoothly. At ratio 1 and the picture's own size it is the picture as TransparentPicture makes it.
QPixmap MarkerPixmap(const QImage& picture, const QByteArray& metafile, QSize size, qreal dpr);

// The picture with the bottom-left colour made transparent, in an image with alpha that scales cleanly.
QImage TransparentImage(const QImage& picture);
