/*
 * Loads libcurl at run time and fills a CurlLibrary with a pointer to each function the transfers
 * call. Load refuses the library at the first failed step: the file does not open, any function is
 * absent, the version is older than kLeastVersion, or the global start-up fails. Each refusal
 * leaves a reason in `error`. A returned CurlLibrary has all its pointers set and libcurl already
 * started.
 */
#include "platform/CurlLibrary.h"

#include <QLibrary>
#include <QStringList>

namespace {

// Looks up one symbol and casts it to the declared pointer type. A missing symbol leaves the
// pointer null and adds its name to `missing`, so one message names every absent function instead
// of only the first.
template <typename Function>
void Resolve(QLibrary& library, const char* name, Function*& function, QStringList& missing)
{
    function = reinterpret_cast<Function*>(library.resolve(name));
    if (function == nullptr)
        missing << QLatin1String(name);
}

} // namespace

std::optional<CurlLibrary> CurlLibrary::Load(const QString& file, QString& error)
{
    // The QLibrary object may go: without an explicit unload the library stays loaded.
    QLibrary library(file);
    if (!library.load()) {
        error = library.errorString();
        return std::nullopt;
    }
    CurlLibrary curl;
    QStringList missing;
    // Every lookup runs before the check below, so the error lists all the gaps at once, e.g.
    // "libcurl.so.4 lacks curl_multi_poll, curl_multi_wakeup".
    Resolve(library, "curl_version_info", curl.version_info, missing);
    Resolve(library, "curl_global_init", curl.global_init, missing);
    Resolve(library, "curl_easy_init", curl.easy_init, missing);
    Resolve(library, "curl_easy_setopt", curl.easy_setopt, missing);
    Resolve(library, "curl_easy_getinfo", curl.easy_getinfo, missing);
    Resolve(library, "curl_easy_cleanup", curl.easy_cleanup, missing);
    Resolve(library, "curl_multi_init", curl.multi_init, missing);
    Resolve(library, "curl_multi_add_handle", curl.multi_add_handle, missing);
    Resolve(library, "curl_multi_remove_handle", curl.multi_remove_handle, missing);
    Resolve(library, "curl_multi_perform", curl.multi_perform, missing);
    Resolve(library, "curl_multi_info_read", curl.multi_info_read, missing);
    Resolve(library, "curl_multi_poll", curl.multi_poll, missing);
    Resolve(library, "curl_multi_wakeup", curl.multi_wakeup, missing);
    Resolve(library, "curl_multi_cleanup", curl.multi_cleanup, missing);
    if (!missing.isEmpty()) {
        error = QStringLiteral("%1 lacks %2").arg(library.fileName(), missing.join(QLatin1String(", ")));
        return std::nullopt;
    }
    // version_num packs major, minor and patch into bits 16, 8 and 0, as CURL_VERSION_BITS does,
    // so a single comparison orders versions. The message unpacks kLeastVersion the same way into
    // 7, 87 and 0.
    const curl_version_info_data* version = curl.version_info(CURLVERSION_NOW);
    if (version == nullptr || version->version_num < kLeastVersion) {
        error = QStringLiteral("%1 is libcurl %2; the web transfers need %3.%4.%5 or later")
                    .arg(library.fileName(), QLatin1String(version ? version->version : "of an unknown version"))
                    .arg(kLeastVersion >> 16)
                    .arg((kLeastVersion >> 8) & 0xFF)
                    .arg(kLeastVersion & 0xFF);
        return std::nullopt;
    }
    // Start-up comes last, so a library that fails any check above is never started.
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = QStringLiteral("%1 could not start").arg(library.fileName());
        return std::nullopt;
    }
    return curl;
}
