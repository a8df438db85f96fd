#include "platform/PagePicture.h"

#include <QImageReader>
#include <QMovie>

namespace {

qint64 Pixels(QSize size) { return qint64(size.width()) * size.height(); }

} // namespace

PagePicture::PagePicture() = default;

PagePicture::~PagePicture() = default;

bool PagePicture::Decode(const QByteArray& bytes, qint64& budget)
{
    bytes_.setData(bytes);
    bytes_.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes_);
    const QSize size = reader.size();
    const QSize shown = size.width() > kMaxSide || size.height() > kMaxSide
                            ? size.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
                            : size;
    const bool animated = shown == size && reader.supportsAnimation() && reader.imageCount() != 1;
    // An animation holds the frame it shows and the one it draws the next into.
    const qint64 cost = Pixels(shown) * 4 * (animated ? 2 : 1);
    const bool decodable = !size.isEmpty() && Pixels(size) <= kMaxReadPixels && cost <= budget;
    if (decodable && animated) {
        bytes_.reset();
        movie_ = std::make_unique<QMovie>(&bytes_);
        movie_->setCacheMode(QMovie::CacheNone);
        if (movie_->isValid() && movie_->jumpToFrame(0) && !movie_->currentImage().isNull()) {
            connect(movie_.get(), &QMovie::frameChanged, this, &PagePicture::FrameChanged);
            budget -= cost;
            return true;
        }
        movie_.reset();
    } else if (decodable) {
        still_ = reader.read();
        if (shown != size && !still_.isNull())
            still_ = still_.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    bytes_.close();
    bytes_.setData(QByteArray());
    if (still_.isNull())
        return false;
    budget -= cost;
    return true;
}

QImage PagePicture::Frame() const { return movie_ ? movie_->currentImage() : still_; }

void PagePicture::SetRunning(bool running)
{
    if (!movie_)
        return;
    if (!running)
        movie_->setPaused(true);
    else if (movie_->state() == QMovie::NotRunning)
        movie_->start();
    else
        movie_->setPaused(false);
}
