#pragma once

#include <QByteArray>
#include <QString>

// Text on the wire and in the lobby's files is GBK (code page 936). Encoding replaces a
// character that GBK cannot hold with '?'; decoding reads GB18030, a superset of GBK, and turns
// an invalid or cut-off sequence into U+FFFD instead of failing.
QByteArray EncodeGbk(const QString& text);
QString DecodeGbk(const QByteArray& bytes);
