#pragma once

#include <QByteArray>

#include <functional>
#include <ostream>
#include <vector>

#include "support/HostileWebServer.h"

// The answers of a web server that never end where a status line, a header or the framing of a
// chunked body would, sent as fast as the client takes them; a page whose picture so answers, and
// a redirect to such an address.
struct HostileAnswer {
    const char* what;
    const char* name; // a name of letters and digits, for a test's name
    // Serves the answer at the path; returns the path whose transfer never ends by itself.
    std::function<QByteArray(HostileWebServer& server, const QByteArray& path)> serve;
    bool pageShown; // the page shows (its picture is given up), rather than fails
};

// Names the answer in a test's report.
inline void PrintTo(const HostileAnswer& answer, std::ostream* out) { *out << answer.what; }

inline std::vector<HostileAnswer> HostileAnswers()
{
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n";
    const QByteArray longHeader = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nX-Long: ";
    const auto endless = [](const QByteArray& head, const QByteArray& part) {
        return [head, part](HostileWebServer& s, const QByteArray& path) {
            s.Endless(path, head, part);
            return path;
        };
    };
    return {
        {"a status line, then a header line that never ends", "LongHeaderLine", endless(longHeader, "a"), false},
        {"header lines that never end", "EndlessHeaderLines",
         endless("HTTP/1.1 200 OK\r\n", "X-1: " + QByteArray(200, 'a') + "\r\nX-2: " + QByteArray(200, 'b') + "\r\n"),
         false},
        {"a status line that never ends", "LongStatusLine", endless("HTTP/1.1 200 ", "O"), false},
        {"interim answers that never end", "EndlessInterimAnswers", endless("", "HTTP/1.1 100 Continue\r\n\r\n"), false},
        {"a chunk-size line that never ends", "LongChunkSize", endless(chunked, "f"), false},
        {"a chunk extension that never ends", "LongChunkExtension", endless(chunked + "10;x=", "a"), false},
        {"chunks of a byte, each with a long extension", "ExtendedChunks",
         endless(chunked, "1;x=" + QByteArray(1000, 'e') + "\r\nx\r\n"), false},
        {"a trailer that never ends", "LongTrailer", endless(chunked + "3\r\n<p>\r\n0\r\nX-Trailer: ", "a"), false},
        {"a redirect to an address whose header never ends", "RedirectToLongHeader",
         [longHeader](HostileWebServer& s, const QByteArray& path) {
             s.Answer(path, "HTTP/1.1 302 Found\r\nLocation: " + path + "-next\r\nContent-Length: 0\r\n\r\n");
             s.Endless(path + "-next", longHeader, "a");
             return path + "-next";
         },
         false},
        {"a page whose picture's header never ends", "PictureWithLongHeader",
         [](HostileWebServer& s, const QByteArray& path) {
             const QByteArray page = "<p>text</p><img src=\"" + path + "-picture\">";
             s.Answer(path, "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
             s.Endless(path + "-picture", "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nX-Long: ", "a");
             return path + "-picture";
         },
         true},
    };
}
