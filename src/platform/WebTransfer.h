#pragma once

#include <QByteArray>
#include <QUrl>

#include "platform/CurlLibrary.h"

#include <optional>
#include <string>

// One web transfer over http or https on libcurl, bounded whatever the server sends: given up once
// its time limit has passed (the whole transfer, every hop of a redirect included), once the
// answer declares or sends a body of more than its body limit (counted inflated, as the page
// reads it), once the status and header lines of its answers come to more than kMaxHeaderBytes,
// or once what it reads besides the body (the framing of a chunked body, the bodies of
// redirects) comes to more than kMaxFramingBytes beyond the body's own size. It speaks HTTP/1.1,
// follows at most kMaxRedirects redirects, never from https to http, and takes gzip and deflate
// bodies. No proxy is used. Made, run and ended on the thread that carries it (WebTransfers).
class WebTransfer {
public:
    WebTransfer(const CurlLibrary& curl, quint64 id, const QUrl& address, int timeoutMs, qint64 maxBodyBytes);
    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    quint64 Id() const { return id_; }
    CURL* Handle() const { return handle_; }
    // The transfer owning the handle.
    static WebTransfer* Of(const CurlLibrary& curl, CURL* handle);

    // Once libcurl has ended the transfer with this result: the address the answer came from, after
    // redirects.
    QUrl From() const;
    // The body received, none when the transfer failed or went past a limit.
    std::optional<QByteArray> Body(CURLcode result) const;

    static constexpr qint64 kMaxHeaderBytes = 64 * 1024;
    static constexpr qint64 kMaxFramingBytes = 64 * 1024;
    static constexpr long kMaxRedirects = 5;

private:
    static size_t TakeBody(char* bytes, size_t size, size_t count, void* transfer);
    static size_t TakeHeader(char* bytes, size_t size, size_t count, void* transfer);
    static int CountReceived(CURL* handle, curl_infotype type, char* bytes, size_t size, void* transfer);
    static int CheckFraming(void* transfer, curl_off_t, curl_off_t bodyOnWire, curl_off_t, curl_off_t);

    const CurlLibrary& curl_;
    const quint64 id_;
    const std::string address_;
    const qint64 maxBodyBytes_;
    CURL* const handle_;
    QByteArray body_;         // inflated
    qint64 headerBytes_ = 0;  // status and header lines, of every answer
    qint64 receivedBytes_ = 0; // after the header: the body on the wire with its framing
};
