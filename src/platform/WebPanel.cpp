#include "platform/WebPanel.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

#include "platform/GbkText.h"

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

} // namespace

WebPanel::WebPanel(QWidget* parent)
    : QTextBrowser(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::NoFocus);
    setOpenLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool WebPanel::IsWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !address.host().isEmpty();
}

void WebPanel::Navigate(const QString& address)
{
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    const QUrl url(address, QUrl::StrictMode);
    if (!IsWebAddress(url)) {
        QTimer::singleShot(0, this, [this, address] { emit NavigateError(address); });
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply* reply = network_.get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::readyRead, this, [reply] {
        if (reply->bytesAvailable() > kMaxPageBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, address] { Finish(reply, address); });
}

void WebPanel::Finish(QNetworkReply* reply, const QString& address)
{
    reply->deleteLater();
    reply_ = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
        emit NavigateError(address);
        return;
    }
    const QByteArray body = reply->readAll();
    emit DownloadComplete();
    setHtml(PageText(body));
    emit DocumentComplete(address);
}

QVariant WebPanel::loadResource(int /*type*/, const QUrl& /*name*/)
{
    return {};
}
