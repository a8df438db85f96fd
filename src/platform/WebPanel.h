#pragma once

#include <QNetworkAccessManager>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

class QNetworkReply;

// A light web-page view embedded in the table: it fetches one page over http or https and shows
// its text and layout (nothing else the page refers to is fetched); it has no context menu and
// takes no keyboard focus.
// Any other kind of address is not loaded: it is reported as a navigation error.
class WebPanel final : public QTextBrowser {
    Q_OBJECT

public:
    explicit WebPanel(QWidget* parent);

    // Starts loading the page; a load still under way is dropped. The outcome is reported by the
    // signals below, always from the event loop.
    void Navigate(const QString& address);

    // True for an http or https address with a host.
    static bool IsWebAddress(const QUrl& address);

    static constexpr int kTimeoutMs = 30000;
    static constexpr qint64 kMaxPageBytes = 2 * 1024 * 1024;

signals:
    // The page's bytes have arrived (emitted before DocumentComplete).
    void DownloadComplete();
    // The page is shown.
    void DocumentComplete(const QString& address);
    // The address was refused, could not be reached, answered with an error or sent too much.
    void NavigateError(const QString& address);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void Finish(QNetworkReply* reply, const QString& address);

    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
};
