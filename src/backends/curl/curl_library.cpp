/*
 * Loads libcurl at run time into one table of function pointers shared by the whole process, with
 * a failure kept in it as text that callers test through ok() before using a pointer.
 */
#include "backends/curl/curl_library.h"

#include "backends/sdl/shared_library.h"

namespace velmora {

namespace {

CurlLibrary Open() {
    CurlLibrary api;
    // Never closed: see the header.
    auto* lib = new SharedLibrary("libcurl.so.4");
    api.library = lib;
    api.global_init = lib->Find<CURLcode(long)>("curl_global_init");
    api.easy_init = lib->Find<CURL*()>("curl_easy_init");
    api.easy_cleanup = lib->Find<void(CURL*)>("curl_easy_cleanup");
    api.easy_setopt = lib->Find<CURLcode(CURL*, CURLoption, ...)>("curl_easy_setopt");
    api.easy_getinfo = lib->Find<CURLcode(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
    api.easy_strerror = lib->Find<const char*(CURLcode)>("curl_easy_strerror");
    api.multi_init = lib->Find<CURLM*()>("curl_multi_init");
    api.multi_cleanup = lib->Find<CURLMcode(CURLM*)>("curl_multi_cleanup");
    api.multi_add_handle = lib->Find<CURLMcode(CURLM*, CURL*)>("curl_multi_add_handle");
    api.multi_remove_handle = lib->Find<CURLMcode(CURLM*, CURL*)>("curl_multi_remove_handle");
    api.multi_perform = lib->Find<CURLMcode(CURLM*, int*)>("curl_multi_perform");
    api.multi_poll = lib->Find<CURLMcode(CURLM*, curl_waitfd[], unsigned int, int, int*)>("curl_multi_poll");
    api.multi_wakeup = lib->Find<CURLMcode(CURLM*)>("curl_multi_wakeup");
    api.multi_info_read = lib->Find<CURLMsg*(CURLM*, int*)>("curl_multi_info_read");
    // Checked once, after all the lookups: global_init may be null here, so a failed load must
    // return before the call below.
    if (!lib->ok()) {
        api.error = lib->error();
        return api;
    }
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) api.error = "curl_global_init failed";
    return api;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    // A function's static is initialised once even when threads race for it, the others waiting; a
    // failed open is kept as well and not retried.
    static const CurlLibrary api = Open();
    return api;
}

}  // namespace velmora
