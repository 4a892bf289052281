#pragma once
// libcurl, opened the first time the game sends a web request, on the web client's worker thread. Linking
// it would make every launch wait for the dynamic loader to map curl and the 27 libraries it brings (TLS,
// name resolution, compression, Kerberos, LDAP...), about 13 ms and 7.5 MiB before the first frame, for a
// request that leaves at the earliest on the intro's first frame.
#include <curl/curl.h>

#include <string>

namespace velmora {

struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    // The library itself, never closed (see Get).
    class SharedLibrary* library = nullptr;
    // The reason it could not be opened; empty when every function was found.
    std::string error;

    bool ok() const { return error.empty(); }

    // Opens libcurl once for the whole process (it stays open: curl keeps global state and its resolver
    // threads may outlive a client) and runs curl_global_init. Safe to call from any thread.
    static const CurlLibrary& Get();
};

}  // namespace velmora
