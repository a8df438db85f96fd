/*
 * Turns a page picture's bytes into an image, and then shows it. Decode is static and works only
 * on its arguments. It checks the format, screens the bytes through DecodableBytes, and reads the
 * picture's size before decoding. It refuses a picture by its size and by the cost of its frames,
 * then decodes and scales the picture down. Show stores the result and, for an animation, feeds
 * the kept bytes to a QMovie. Frame and SetRunning then work on that movie.
 */
#include "platform/PagePicture.h"

#include <QImageReader>
#include <QMovie>

#include "platform/PictureCost.h"

namespace {

// The product is taken in 64 bits, so large sides cannot overflow an int.
qint64 Pixels(QSize size) { return qint64(size.width()) * size.height(); }

QByteArray FormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Gif:
        return "gif";
    }
    return {};
}

} // namespace

PagePicture::PagePicture() = default;

PagePicture::~PagePicture() = default;

std::optional<DecodedPicture> PagePicture::Decode(const QByteArray& bytes, qint64 budget)
{
    const std::optional<PictureFormat> format = PictureFormatOf(bytes);
    if (!format)
        return std::nullopt;
    std::optional<QByteArray> decodable = DecodableBytes(bytes, *format, kMaxReadPixels);
    if (!decodable)
        return std::nullopt;
    QBuffer buffer(&*decodable);
    buffer.open(QIODevice::ReadOnly);
    // The reader uses the format checked, never another that the bytes might also pass for.
    QImageReader reader(&buffer, FormatName(*format));
    reader.setAutoDetectImageFormat(false);
    // The size comes from the header alone, before any pixel is decoded. An unreadable header
    // gives an empty size, which is refused below.
    const QSize size = reader.size();
    // A thin picture can scale to a zero side. expandedTo keeps at least one pixel, so 2000×1
    // becomes 512×1.
    const QSize shown = size.width() > kMaxSide || size.height() > kMaxSide
                            ? size.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
                            : size;
    // A picture that is scaled down is never animated. Any frame count other than one makes a
    // picture animated.
    const bool animated = shown == size && reader.supportsAnimation() && reader.imageCount() != 1;
    // An animation holds the frame it shows and the one it draws the next into.
    const qint64 cost = Pixels(shown) * 4 * (animated ? 2 : 1);
    // The pixel limit applies to the picture before scaling. A 2048×1024 picture (2,097,152
    // pixels) is refused even though it would be shown at 512×256.
    if (size.isEmpty() || Pixels(size) > kMaxReadPixels || cost > budget)
        return std::nullopt;
    DecodedPicture picture{reader.read(), animated ? *decodable : QByteArray(), cost};
    if (picture.first.isNull())
        return std::nullopt;
    if (shown != size)
        picture.first = picture.first.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return picture;
}

void PagePicture::Show(const DecodedPicture& picture)
{
    still_ = picture.first;
    if (picture.animation.isEmpty())
        return;
    // The movie reads from bytes_. bytes_ is declared before movie_, so the movie is destroyed
    // first and never reads a destroyed buffer.
    bytes_.setData(picture.animation);
    bytes_.open(QIODevice::ReadOnly);
    // Of the formats decoded, only GIF animates.
    movie_ = std::make_unique<QMovie>(&bytes_, "gif");
    // With no cache, only the current frame stays decoded, and each next frame is decoded from the
    // bytes.
    movie_->setCacheMode(QMovie::CacheNone);
    connect(movie_.get(), &QMovie::frameChanged, this, &PagePicture::FrameChanged);
}

QImage PagePicture::Frame() const
{
    // Until the movie has decoded a frame, its current image is null and the still first frame is
    // shown instead.
    if (movie_ && !movie_->currentImage().isNull())
        return movie_->currentImage();
    return still_;
}

void PagePicture::SetRunning(bool running)
{
    if (!movie_)
        return;
    // A movie that was never started must be started; unpausing it would not run it.
    if (!running)
        movie_->setPaused(true);
    else if (movie_->state() == QMovie::NotRunning)
        movie_->start();
    else
        movie_->setPaused(false);
}
