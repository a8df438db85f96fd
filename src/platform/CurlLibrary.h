#pragma once

#include <QString>

#include <curl/curl.h>

#include <optional>

// libcurl, which carries the web transfers, opened when the first transfer is asked for rather
// than when the program starts: the library and the thirty-odd libraries it needs (TLS, Kerberos,
// LDAP, compression and more) would otherwise be mapped and relocated before the table window
// shows, for pages asked for only after the log-in answer. Every function the transfers call is
// resolved here at once, so that a library without one of them is refused before any transfer
// starts.
struct CurlLibrary {
    // libcurl's run-time name on Linux.
    static constexpr const char* kFile = "libcurl.so.4";
    // The oldest libcurl that knows every option the transfers set (CURLOPT_QUICK_EXIT).
    static constexpr unsigned kLeastVersion = CURL_VERSION_BITS(7, 87, 0);

    // Opens the library file and starts libcurl; none, with the reason in `error`, when the file
    // cannot be opened, lacks one of the functions below or is older than kLeastVersion. The library
    // stays loaded for the rest of the program.
    static std::optional<CurlLibrary> Load(const QString& file, QString& error);

    decltype(&curl_version_info) version_info = nullptr;
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
};
