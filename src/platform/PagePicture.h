#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QUrl>

#include <memory>
#include <optional>

class QMovie;

// A picture of a web page decoded from its bytes, ready to show.
struct DecodedPicture {
    QImage first;         // the picture, or an animation's first frame
    QByteArray animation; // an animation's bytes, which its next frames are decoded from; empty for a still picture
    qint64 cost = 0;      // what its frames take decoded, in bytes
};

// One picture of a web page: the names the page gives it, its transfer while it loads, then its
// picture decoded as a still picture or as an animation that runs only while asked to. What it may
// cost is known before it is decoded: a picture larger than the panels can show is scaled down
// once it is decoded (an animation keeps its first frame only), and one too large to decode, or
// whose decoding the picture's size does not bound (PictureCost), is dropped.
class PagePicture final : public QObject {
    Q_OBJECT

public:
    PagePicture();
    ~PagePicture() override;

    QSet<QUrl> names;              // as the page writes them
    quint64 transfer = 0;          // while it loads (WebTransfers)
    bool settled = false;          // arrived or failed

    // The longest side a picture keeps: several times either panel's size.
    static constexpr int kMaxSide = 512;
    // The largest picture decoded (4 MB at four bytes a pixel), and the most pixels a frame of an
    // animation may expand to when its next frame is decoded.
    static constexpr qint64 kMaxReadPixels = 1024 * 1024;

    // Decodes a picture of one of the formats of PictureCost when its decoded frames fit in the
    // budget (in bytes); none when the bytes are no such picture or it does not fit. It touches
    // nothing shared, so that it can run on any thread.
    static std::optional<DecodedPicture> Decode(const QByteArray& bytes, qint64 budget);
    // Shows the decoded picture. An animation keeps only the frame it shows, decoding each next
    // one from its bytes.
    void Show(const DecodedPicture& picture);
    // The frame to show now; a null image before the picture is shown.
    QImage Frame() const;
    // Runs or pauses an animation; a still picture ignores it.
    void SetRunning(bool running);

signals:
    void FrameChanged();

private:
    QImage still_;
    QBuffer bytes_;
    std::unique_ptr<QMovie> movie_;
};
