#pragma once

#include <QByteArray>
#include <QSize>

// A progressive JPEG of a smooth picture of the size, whose later scans are a few bytes each.
QByteArray ProgressiveJpeg(QSize size);

// The JPEG with its smallest scan (the marker FF DA, its header and its coded data, up to the next
// marker) repeated before its end, until it has `scans` scans or `maxBytes` bytes.
QByteArray WithRepeatedScan(const QByteArray& jpeg, qsizetype scans, qsizetype maxBytes);
