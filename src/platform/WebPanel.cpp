#include "platform/WebPanel.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTimer>

#include <vector>

#include "platform/GbkText.h"
#include "platform/SystemBrowser.h"

namespace {

// The page's text: by the character set the page names (UTF-8 when it names none), and GBK for
// the Chinese sets the decoders do not know.
QString PageText(const QByteArray& body)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
    if (decoder.isValid())
        return decoder.decode(body);
    return DecodeGbk(body);
}

// What a picture shows while it loads and when it fails: nothing. (Without an answer the text
// view would draw a placeholder icon, or read a file of that name from the local disk.)
QImage Nothing()
{
    QImage nothing(1, 1, QImage::Format_ARGB32);
    nothing.fill(Qt::transparent);
    return nothing;
}

} // namespace

WebPanel::WebPanel(QWidget* parent, SystemBrowser& browser, int timeoutMs)
    : QTextBrowser(parent)
    , browser_(browser)
    , timeoutMs_(timeoutMs)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::NoFocus);
    setOpenLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panels are small: a banner the size of the panel fills it.
    document()->setDocumentMargin(0);
    connect(this, &QTextBrowser::anchorClicked, this, &WebPanel::OpenLink);
}

WebPanel::~WebPanel() { DropPage(); }

bool WebPanel::IsWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !address.host().isEmpty();
}

void WebPanel::Navigate(const QString& address)
{
    DropPage();
    const QUrl url(address, QUrl::StrictMode);
    if (!IsWebAddress(url)) {
        QTimer::singleShot(0, this, [this, address] { emit NavigateError(address); });
        return;
    }
    QNetworkReply* reply = Fetch(url);
    reply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, address] { FinishPage(reply, address); });
}

QNetworkReply* WebPanel::Fetch(const QUrl& address)
{
    QNetworkReply* reply = network_.get(QNetworkRequest(address));
    connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        if (reply->bytesAvailable() > kMaxBytes)
            reply->abort();
    });
    QTimer::singleShot(timeoutMs_, reply, &QNetworkReply::abort);
    return reply;
}

void WebPanel::FinishPage(QNetworkReply* reply, const QString& address)
{
    reply->deleteLater();
    reply_ = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
        emit NavigateError(address);
        return;
    }
    const QByteArray body = reply->readAll();
    emit DownloadComplete();
    page_ = reply->url();
    address_ = address;
    html_ = PageText(body);
    completed_ = false;
    document()->clear();
    setHtml(html_);
    AskForPictures();
    CompleteWhenSettled();
}

QVariant WebPanel::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource)
        return QString();
    const QUrl address = page_.resolved(name);
    auto found = pictures_.find(address);
    if (found == pictures_.end()) {
        found = pictures_.emplace(address, std::make_unique<PagePicture>()).first;
        PagePicture& picture = *found->second;
        if (IsWebAddress(address)) {
            QNetworkReply* reply = Fetch(address);
            picture.reply = reply;
            connect(reply, &QNetworkReply::finished, this, [this, reply, address] { FinishPicture(reply, address); });
        } else {
            picture.settled = true;
        }
    }
    found->second->names.insert(name);
    const QImage frame = found->second->Frame();
    return frame.isNull() ? Nothing() : frame;
}

void WebPanel::AskForPictures()
{
    QTextDocument& page = *document();
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextCharFormat format = part.fragment().charFormat();
            if (format.isImageFormat())
                page.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
        }
    }
}

void WebPanel::FinishPicture(QNetworkReply* reply, const QUrl& address)
{
    reply->deleteLater();
    const auto found = pictures_.find(address);
    if (found == pictures_.end())
        return;
    PagePicture& picture = *found->second;
    picture.settled = true;
    if (reply->error() == QNetworkReply::NoError && picture.Decode(reply->readAll())) {
        connect(&picture, &PagePicture::FrameChanged, this, [this, &picture] { ShowFrame(picture); });
        ShowFrame(picture);
        // Read again, so that the picture takes its own size and background pictures appear.
        setHtml(html_);
        picture.SetRunning(isVisible());
    }
    CompleteWhenSettled();
}

void WebPanel::ShowFrame(const PagePicture& picture)
{
    const QImage frame = picture.Frame();
    for (const QUrl& name : picture.names)
        document()->addResource(QTextDocument::ImageResource, name, frame);
    viewport()->update();
}

void WebPanel::CompleteWhenSettled()
{
    if (completed_)
        return;
    for (const auto& [address, picture] : pictures_) {
        if (!picture->settled)
            return;
    }
    completed_ = true;
    emit DocumentComplete(address_);
}

void WebPanel::OpenLink(const QUrl& link)
{
    const QUrl address = page_.resolved(link);
    if (IsWebAddress(address))
        browser_.Open(address);
}

void WebPanel::DropPage()
{
    std::vector<QNetworkReply*> transfers{reply_.data()};
    for (const auto& [address, picture] : pictures_)
        transfers.push_back(picture->reply.data());
    for (QNetworkReply* reply : transfers) {
        if (!reply)
            continue;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    reply_ = nullptr;
    pictures_.clear();
    completed_ = true;
}

void WebPanel::showEvent(QShowEvent* event)
{
    QTextBrowser::showEvent(event);
    for (const auto& [address, picture] : pictures_)
        picture->SetRunning(true);
}

void WebPanel::hideEvent(QHideEvent* event)
{
    QTextBrowser::hideEvent(event);
    for (const auto& [address, picture] : pictures_)
        picture->SetRunning(false);
}
