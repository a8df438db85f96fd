#pragma once

#include <QByteArray>
#include <QString>

// The wave files the sound device takes: RIFF "WAVE" files of PCM samples, 8 or 16 bits, one or
// two channels, with a "fmt " chunk before their "data" chunk. Files are untrusted: every length
// is checked against the bytes there are.

// True when the bytes begin a wave file of that kind.
bool IsPlayableWave(const QByteArray& bytes);

// True when the file exists, can be read and is a wave file of that kind.
bool IsPlayableWaveFile(const QString& path);
