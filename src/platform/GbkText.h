#pragma once

#include <QByteArray>
#include <QString>

// Text on the wire and in the lobby's files is GBK (code page 936). Encoding replaces a
// character that GBK cannot hold with '?'; decoding reads GB18030, a superset of GBK, and turns
// an invalid or cut-off sequence into U+FFFD instead of failing.
QByteArray EncodeGbk(const QString& text);
QString DecodeGbk(const QByteArray& bytes);

// Keeps the C library's GBK conversion modules loaded while it lives. With no conversion open the
// library unloads a module once a conversion ends and loads it from disk again for the next one,
// which costs more than the conversion of a short text; a program that converts all the time
// holds one of these.
class GbkModulesLoaded {
public:
    GbkModulesLoaded();
    ~GbkModulesLoaded();
    GbkModulesLoaded(const GbkModulesLoaded&) = delete;
    GbkModulesLoaded& operator=(const GbkModulesLoaded&) = delete;

private:
    void* encoder_; // conversion descriptors, open while this lives
    void* decoder_;
};
