#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <memory>

class QMovie;
class QNetworkReply;

// One picture of a web page: the names the page gives it, its transfer while it loads, then its
// bytes decoded as a still picture or as an animation that runs only while asked to. What it may
// cost is known from its header before it is decoded: a picture larger than the panels can show
// is scaled down once it is decoded (an animation keeps its first frame only), and one too large
// to decode at all is dropped.
class PagePicture final : public QObject {
    Q_OBJECT

public:
    PagePicture();
    ~PagePicture() override;

    QSet<QUrl> names;              // as the page writes them
    QPointer<QNetworkReply> reply; // while it loads
    bool settled = false;          // arrived or failed

    // The longest side a picture keeps: several times either panel's size.
    static constexpr int kMaxSide = 512;
    // The largest picture decoded (4 MB at four bytes a pixel, decoded in well under a second).
    static constexpr qint64 kMaxReadPixels = 1024 * 1024;

    // Decodes the picture's bytes when its decoded frames fit in the budget (in bytes), which
    // they then take from it; false when they are no picture or do not fit. An animation keeps
    // only the frame it shows, decoding each next one from the bytes.
    bool Decode(const QByteArray& bytes, qint64& budget);
    // The frame to show now; a null image before the picture has arrived or when it failed.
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
