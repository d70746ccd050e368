#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace aos {

// The first picture of an icon (ICO) file, as a bitmap or a PNG inside it. The picture's own
// header decides its size and depth: icon editors and converters often leave the directory
// entry saying something else, and readers that trust the directory show noise. A null image
// for a file that is not an icon or is damaged; the reason, in Russian, in `whyNot` when given.
QImage imageFromIconFile(QByteArrayView file, QString *whyNot = nullptr);

} // namespace aos
