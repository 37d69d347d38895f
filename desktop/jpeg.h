// JPEG decoding through libjpeg, for the about box's photograph.
#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a whole JPEG file held in memory into an RGB image. Any error or warning of
// the decoder (a damaged or truncated file included) gives a null image; the process
// never ends because of a bad picture.
QImage DecodificaJpeg(const QByteArray& dati);
