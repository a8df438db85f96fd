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
// bytes decoded as a still picture or as an animation that runs only while asked to.
class PagePicture final : public QObject {
    Q_OBJECT

public:
    PagePicture();
    ~PagePicture() override;

    QSet<QUrl> names;              // as the page writes them
    QPointer<QNetworkReply> reply; // while it loads
    bool settled = false;          // arrived or failed

    // Decodes the picture's bytes; false when they are no picture.
    bool Decode(const QByteArray& bytes);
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
