#include "platform/PagePicture.h"

#include <QMovie>

PagePicture::PagePicture() = default;

PagePicture::~PagePicture() = default;

bool PagePicture::Decode(const QByteArray& bytes)
{
    bytes_.setData(bytes);
    bytes_.open(QIODevice::ReadOnly);
    auto movie = std::make_unique<QMovie>(&bytes_);
    const bool decoded = movie->isValid() && movie->jumpToFrame(0) && !movie->currentImage().isNull();
    if (decoded)
        still_ = movie->currentImage();
    if (decoded && movie->frameCount() > 1) {
        movie_ = std::move(movie);
        connect(movie_.get(), &QMovie::frameChanged, this, &PagePicture::FrameChanged);
        return true;
    }
    movie.reset();
    bytes_.close();
    bytes_.setData(QByteArray());
    return decoded;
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
