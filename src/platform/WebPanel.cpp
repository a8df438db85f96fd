/*
 * Shows a fetched web page in a small QTextBrowser. Navigate starts a transfer, and FinishPage
 * decodes and bounds the HTML. loadResource starts one transfer per picture address, and the
 * decoder sends its results back to ShowDecoded. The pictures of a page share one byte budget, and
 * each frame is added under every name the page used. DocumentComplete is sent once, when every
 * picture has settled. DropPage cancels every transfer and clears the pictures before each
 * navigation and on destruction.
 */
#include "platform/WebPanel.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include "platform/BoundedHtml.h"
#include "platform/GbkText.h"
#include "platform/PageMeasure.h"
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

// The font with no fallback fonts looked up for the writing systems it lacks: what it lacks shows
// as boxes.
QFont WithoutFallbacks(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    return font;
}

} // namespace

WebPanel::WebPanel(QWidget* parent, SystemBrowser& browser, WebTransfers& transfers, int timeoutMs)
    : QTextBrowser(parent)
    , browser_(browser)
    , transfers_(transfers)
    , timeoutMs_(timeoutMs)
    , decoder_([this](const QUrl& address, const std::optional<DecodedPicture>& decoded) {
        ShowDecoded(address, decoded);
    })
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::NoFocus);
    // Links are not followed inside the panel; anchorClicked hands them to OpenLink.
    setOpenLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panels are small: a banner the size of the panel fills it.
    document()->setDocumentMargin(0);
    connect(this, &QTextBrowser::anchorClicked, this, &WebPanel::OpenLink);
}

WebPanel::~WebPanel() { DropPage(); }

// Only http and https addresses with a host pass, so file, data and relative addresses are never
// fetched or opened.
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
        // The error is posted to the event loop, so it arrives after Navigate returns, as a failed
        // transfer's would.
        QTimer::singleShot(0, this, [this, address] { emit NavigateError(address); });
        return;
    }
    pageTransfer_ = transfers_.Start(
        url, timeoutMs_, kMaxBytes,
        [this, address](const QUrl& from, const std::optional<QByteArray>& body) { FinishPage(from, body, address); });
}

void WebPanel::FinishPage(const QUrl& from, const std::optional<QByteArray>& body, const QString& address)
{
    pageTransfer_ = 0;
    if (!body) {
        emit NavigateError(address);
        return;
    }
    emit DownloadComplete();
    page_ = from;
    address_ = address;
    html_ = LaidOutHtml(BoundedHtml(PageText(*body)));
    // Each page starts with the full picture budget, and ShowDecoded subtracts the cost of each
    // picture it shows.
    pictureBytes_ = kMaxPictureBytes;
    // Reopened for this page, after DropPage had closed it so the old page could emit nothing.
    completed_ = false;
    document()->clear();
    setHtml(html_);
    // Requests every picture in the document now, so each gets its entry and transfer whether or
    // not layout has asked yet.
    AskForPictures();
    // With no pictures, or only unfetchable ones, this emits DocumentComplete at once.
    CompleteWhenSettled();
}

QString WebPanel::LaidOutHtml(const QString& html)
{
    // Built as the view builds it, asking for its resources through this panel.
    QTextDocument built(this);
    built.setDocumentMargin(0);
    built.setDefaultFont(font());
    built.setHtml(html);
    // A page that does not fit the panel is reduced to its plain text, cut to kMaxText characters,
    // and the view's font loses its fallbacks.
    const bool fits = PageMeasure::Of(built).FitsPanel();
    document()->setDefaultFont(fits ? font() : WithoutFallbacks(font()));
    return fits ? html : Qt::convertFromPlainText(built.toPlainText().left(HtmlLimits::kMaxText));
}

QVariant WebPanel::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource)
        return QString();
    // Names resolve against the page address. The map is keyed by the resolved address, so several
    // names for one picture share one entry and one transfer.
    const QUrl address = page_.resolved(name);
    auto found = pictures_.find(address);
    if (found == pictures_.end()) {
        found = pictures_.emplace(address, std::make_unique<PagePicture>()).first;
        PagePicture& picture = *found->second;
        // The size check counts the entry just added, so at most kMaxPictures transfers start.
        // Later pictures and non-web addresses settle at once without one.
        if (IsWebAddress(address) && pictures_.size() <= kMaxPictures) {
            picture.transfer = transfers_.Start(
                address, timeoutMs_, kMaxBytes,
                [this, address](const QUrl&, const std::optional<QByteArray>& bytes) { FinishPicture(bytes, address); });
        } else {
            picture.settled = true;
        }
    }
    // Every name is kept so that ShowFrame can replace the resource under each of them.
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
            // QTextDocument::resource calls the panel's loadResource for a name not yet in the
            // document's cache.
            if (format.isImageFormat())
                page.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
        }
    }
}

void WebPanel::FinishPicture(const std::optional<QByteArray>& bytes, const QUrl& address)
{
    if (bytes) {
        // Fetched bytes go to the decoder with the budget left; the picture settles only when
        // ShowDecoded gets the result.
        decoder_.Add(address, *bytes, pictureBytes_);
        return;
    }
    // A failed transfer settles its picture without a frame.
    const auto found = pictures_.find(address);
    if (found != pictures_.end())
        found->second->settled = true;
    CompleteWhenSettled();
}

void WebPanel::ShowDecoded(const QUrl& address, const std::optional<DecodedPicture>& decoded)
{
    const auto found = pictures_.find(address);
    // A result for an address with no entry, such as one from a page since dropped, is ignored.
    if (found == pictures_.end())
        return;
    PagePicture& picture = *found->second;
    picture.settled = true;
    // Example: with 100000 bytes left, a picture costing 30000 is shown and leaves 70000; one
    // costing 80000 after that stays blank but still settles.
    if (decoded && decoded->cost <= pictureBytes_) {
        pictureBytes_ -= decoded->cost;
        picture.Show(*decoded);
        // Each later frame of an animated picture replaces the resource under all its names.
        connect(&picture, &PagePicture::FrameChanged, this, [this, &picture] { ShowFrame(picture); });
        ShowFrame(picture);
        // Read again, so that the picture takes its own size and background pictures appear.
        setHtml(html_);
        // Animation runs only while the panel is visible; showEvent and hideEvent switch it for
        // all pictures.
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
    // After one emission nothing more is sent for the page, and a page closed by DropPage emits
    // nothing.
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
    // Relative links resolve against the page address before the check.
    const QUrl address = page_.resolved(link);
    if (IsWebAddress(address))
        browser_.Open(address);
}

void WebPanel::DropPage()
{
    transfers_.Drop(pageTransfer_);
    pageTransfer_ = 0;
    for (const auto& [address, picture] : pictures_)
        transfers_.Drop(picture->transfer);
    pictures_.clear();
    decoder_.Clear();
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
