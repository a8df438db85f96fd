#include "platform/WebTransfer.h"

WebTransfer::WebTransfer(const CurlLibrary& curl, quint64 id, const QUrl& address, int timeoutMs,
                         qint64 maxBodyBytes)
    : curl_(curl)
    , id_(id)
    , address_(address.toEncoded().toStdString())
    , maxBodyBytes_(maxBodyBytes)
    , handle_(curl.easy_init())
{
    curl.easy_setopt(handle_, CURLOPT_PRIVATE, this);
    curl.easy_setopt(handle_, CURLOPT_URL, address_.c_str());
    curl.easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR,
                     address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? "https"
                                                                                                : "http,https");
    // HTTP/1.1 only, whose lines and chunks the limits below are reckoned on.
    curl.easy_setopt(handle_, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl.easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(handle_, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl.easy_setopt(handle_, CURLOPT_TIMEOUT_MS, long(timeoutMs));
    curl.easy_setopt(handle_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBodyBytes));
    curl.easy_setopt(handle_, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl.easy_setopt(handle_, CURLOPT_FAILONERROR, 1L);
    curl.easy_setopt(handle_, CURLOPT_PROXY, "");
    curl.easy_setopt(handle_, CURLOPT_USERAGENT, "Mozilla/5.0");
    // No signals from a thread of libcurl's, and a transfer dropped while its host name is looked
    // up does not wait for the look-up.
    curl.easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(handle_, CURLOPT_QUICK_EXIT, 1L);
    curl.easy_setopt(handle_, CURLOPT_WRITEFUNCTION, TakeBody);
    curl.easy_setopt(handle_, CURLOPT_WRITEDATA, this);
    curl.easy_setopt(handle_, CURLOPT_HEADERFUNCTION, TakeHeader);
    curl.easy_setopt(handle_, CURLOPT_HEADERDATA, this);
    // libcurl bounds a single header line and a chunk's size line, but reads a chunk's extension
    // for as long as it comes and hands none of it on: the bytes received are counted where
    // libcurl reports them to its debug function, and checked on its progress calls.
    curl.easy_setopt(handle_, CURLOPT_DEBUGFUNCTION, CountReceived);
    curl.easy_setopt(handle_, CURLOPT_DEBUGDATA, this);
    curl.easy_setopt(handle_, CURLOPT_VERBOSE, 1L);
    curl.easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, CheckFraming);
    curl.easy_setopt(handle_, CURLOPT_XFERINFODATA, this);
    curl.easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
}

WebTransfer::~WebTransfer() { curl_.easy_cleanup(handle_); }

WebTransfer* WebTransfer::Of(const CurlLibrary& curl, CURL* handle)
{
    char* transfer = nullptr;
    curl.easy_getinfo(handle, CURLINFO_PRIVATE, &transfer);
    return reinterpret_cast<WebTransfer*>(transfer);
}

QUrl WebTransfer::From() const
{
    char* address = nullptr;
    curl_.easy_getinfo(handle_, CURLINFO_EFFECTIVE_URL, &address);
    return address ? QUrl::fromEncoded(address) : QUrl::fromEncoded(QByteArray::fromStdString(address_));
}

std::optional<QByteArray> WebTransfer::Body(CURLcode result) const
{
    if (result != CURLE_OK)
        return std::nullopt;
    return body_;
}

size_t WebTransfer::TakeBody(char* bytes, size_t size, size_t count, void* transfer)
{
    WebTransfer& to = *static_cast<WebTransfer*>(transfer);
    const qint64 taken = qint64(size * count);
    if (to.body_.size() + taken > to.maxBodyBytes_)
        return 0; // ends the transfer as failed
    to.body_.append(bytes, taken);
    return size * count;
}

size_t WebTransfer::TakeHeader(char*, size_t size, size_t count, void* transfer)
{
    qint64& headerBytes = static_cast<WebTransfer*>(transfer)->headerBytes_;
    headerBytes += qint64(size * count);
    return headerBytes > kMaxHeaderBytes ? 0 : size * count;
}

int WebTransfer::CountReceived(CURL*, curl_infotype type, char*, size_t size, void* transfer)
{
    if (type == CURLINFO_DATA_IN)
        static_cast<WebTransfer*>(transfer)->receivedBytes_ += qint64(size);
    return 0;
}

int WebTransfer::CheckFraming(void* transfer, curl_off_t, curl_off_t bodyOnWire, curl_off_t, curl_off_t)
{
    // The body as sent (de-chunked, before it is inflated) against all that came after the header.
    const qint64 framing = static_cast<WebTransfer*>(transfer)->receivedBytes_ - qint64(bodyOnWire);
    return framing > kMaxFramingBytes + qint64(bodyOnWire) ? 1 : 0;
}
