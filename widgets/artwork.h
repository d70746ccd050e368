#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QStringView>

// The system's own pictures and button glyphs (app/artwork/*.svg, built into the program).
namespace aos::artwork {

// The picture `name` (file name without ".svg") drawn at `size`, or at its natural size.
QPixmap picture(QStringView name, QSize size = {});
QIcon glyph(QStringView name);

} // namespace aos::artwork
