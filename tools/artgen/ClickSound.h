#pragma once
// The move sound: a short dry knock of wood on wood, as a mono 16-bit WAV file image.

#include <QByteArray>

QByteArray RenderClickWave();
