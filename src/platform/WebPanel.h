#pragma once

#include <QTextBrowser>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/PagePicture.h"
#include "platform/PictureDecoder.h"
#include "platform/WebTransfers.h"

class SystemBrowser;

// A light web-page view embedded in the table: it fetches one page over http or https and shows
// its text, its layout and its pictures (`img` and background pictures, fetched the same way after
// the page's text is shown; animated GIFs run while the panel is visible). Scripts, style sheets
// and plug-ins are not loaded, nor anything that is not an http or https address. A click on a
// link opens it in the system browser; the panel stays on its page. It has no context menu and
// takes no keyboard focus. What a page may cost is bounded so that no page holds the table up or
// fills its memory: the time and bytes of each transfer, its header and framing included
// (WebTransfer, carried away from the window's thread by the program's WebTransfers), the number of pictures and
// what they take decoded (PagePicture, PictureDecoder), what of the page the view reads
// (BoundedHtml) and what the view builds of it before it is laid out (PageMeasure); a page shows
// what fits.
class WebPanel final : public QTextBrowser {
    Q_OBJECT

public:
    // Every transfer (the page and each picture) goes through `transfers`, which outlives the panel,
    // and is given up after timeoutMs.
    WebPanel(QWidget* parent, SystemBrowser& browser, WebTransfers& transfers, int timeoutMs = kTimeoutMs);
    ~WebPanel() override;

    // Starts loading the page; a load still under way is dropped. The outcome is reported by the
    // signals below, always from the event loop.
    void Navigate(const QString& address);

    // True for an http or https address with a host.
    static bool IsWebAddress(const QUrl& address);

    static constexpr int kTimeoutMs = 30000;
    // Received for the page and for each picture, counted as they arrive, inflated.
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;
    // Pictures fetched for one page; the others show nothing.
    static constexpr std::size_t kMaxPictures = 32;
    // What the decoded pictures of one page may take together (see PagePicture::Decode).
    static constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

signals:
    // The page's bytes have arrived (emitted before DocumentComplete).
    void DownloadComplete();
    // The page is shown and each of its pictures has arrived or failed.
    void DocumentComplete(const QString& address);
    // The address was refused, could not be reached, answered with an error or sent too much.
    void NavigateError(const QString& address);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FinishPage(const QUrl& from, const std::optional<QByteArray>& body, const QString& address);
    // The page's HTML when the document the view builds from it fits the panel (PageMeasure),
    // else the text of that document in one font that looks up no fallback fonts; the view's
    // default font is set for either.
    QString LaidOutHtml(const QString& html);
    // Asks for every picture of the page now (backgrounds are asked for as the page is read), so
    // that the page is not complete before them, whether or not it is painted.
    void AskForPictures();
    // A picture that has arrived is decoded away from the window's thread; one that failed is
    // settled.
    void FinishPicture(const std::optional<QByteArray>& bytes, const QUrl& address);
    // Shows a decoded picture, if it still fits in what the page's pictures may take; one that
    // could not be decoded shows nothing. Either way it is settled.
    void ShowDecoded(const QUrl& address, const std::optional<DecodedPicture>& decoded);
    // Shows the picture's current frame wherever the page names it.
    void ShowFrame(const PagePicture& picture);
    void CompleteWhenSettled();
    void OpenLink(const QUrl& link);
    void DropPage();

    SystemBrowser& browser_;
    WebTransfers& transfers_;
    const int timeoutMs_;
    WebTransfers::Id pageTransfer_ = 0; // while the page loads
    QString address_; // as navigated to
    QUrl page_;       // where the page came from, for its relative addresses
    QString html_;
    bool completed_ = true;
    std::map<QUrl, std::unique_ptr<PagePicture>> pictures_; // by their resolved address
    qint64 pictureBytes_ = 0; // what the page's pictures may still take when decoded
    PictureDecoder decoder_;
};
