#pragma once

#include <QByteArray>
#include <QString>

// The wave files the sound device takes: RIFF "WAVE" files of PCM samples, 8 or 16 bits, one or
// two channels, at a rate sound cards play, with a "fmt " chunk before their "data" chunk. Files
// are untrusted: every length is checked against the bytes there are, and a format the audio
// library could stumble on (a rate of a few hertz, a block alignment or byte rate that does not
// follow from the channels, bits and rate) is refused before it gets there.

// The largest wave file played: three minutes of CD-quality stereo (44,100 Hz x 4 bytes x 180 s
// = 31.75 MiB) is more than the looping music, the largest sound of the table, needs. The audio
// library holds a whole file in memory while it plays it, so a larger one is not taken.
inline constexpr qint64 kMaxWaveFileBytes = 32 * 1024 * 1024;

// True when `start`, the first bytes of a file of `fileSize` bytes, begins a wave file of that
// kind whose data chunk lies inside the file.
bool IsPlayableWave(const QByteArray& start, qint64 fileSize);

// True when a regular file of at most kMaxWaveFileBytes (a link is followed) can be read under
// the name and is a wave file of that kind. Anything else under the name is refused at once, as a
// missing file is.
bool IsPlayableWaveFile(const QString& path);
