#pragma once

#include <QByteArray>
#include <QImage>

namespace aos {

// A picture embedded in rich text (the \pict destination): its data and the control words
// that describe it.
struct RtfPicture
{
    enum class Kind { Unknown, Png, Jpeg, Dib, Wmf, Emf };

    Kind kind = Kind::Unknown;
    QByteArray hexDigits; // the data as written: hex digits, whitespace already dropped
    QByteArray binary;    // or as \binN raw bytes
    int width = 0;        // \picw, \pich: pixels for bitmaps, 0.01 mm for metafiles
    int height = 0;
    int goalWidth = 0; // \picwgoal, \pichgoal: the display size in twips
    int goalHeight = 0;
    int scaleX = 100; // \picscalex, \picscaley: percent
    int scaleY = 100;
};

// The size in pixels the picture will be drawn at, when it says and it is one we draw;
// otherwise an empty size.
QSize drawnSizeOfRtfPicture(const RtfPicture &picture);

// The picture as an image at its display size; a null image for kinds we do not show
// (device-dependent bitmaps, unknown blips) and for damaged data.
QImage imageOfRtfPicture(const RtfPicture &picture);

} // namespace aos
