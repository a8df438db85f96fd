#pragma once

#include <QByteArray>

#include <optional>

// More scans than any real JPEG has (libjpeg-turbo advises a limit of a few hundred for untrusted
// files): each scan is decoded over the whole picture, so their number, not the bytes, sets what
// a JPEG costs to decode.
constexpr int kMaxJpegScans = 300;

// The formats a web page's pictures are decoded from; other pictures are not decoded.
enum class PictureFormat { Jpeg, Png, Gif };

// The format the bytes begin with, if it is one of those.
std::optional<PictureFormat> PictureFormatOf(const QByteArray& bytes);

// The bytes of a picture as they may be decoded, or none when their decoding has no bound that
// the picture's size sets: a JPEG of more than kMaxJpegScans scans, a GIF frame whose LZW codes
// expand to more than maxFramePixels pixels or that goes on after its end code (the decoder
// would read on). A PNG is decoded without its text chunks, which libpng inflates up to
// megabytes each and the decoder keeps, and which a page's picture never shows.
std::optional<QByteArray> DecodableBytes(const QByteArray& bytes, PictureFormat format, qint64 maxFramePixels);
