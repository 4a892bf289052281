#pragma once
// Web addresses as the game meets them (settings, the remote document, content): one reading of an
// http or https address shared by the web client, which fetches, and the device, which opens addresses in
// the browser. An address is taken only when it is plainly what it looks like: a scheme, a host name or
// IPv4 address of letters, digits, dots and dashes, an optional port, and a path, query and fragment of
// the characters a URI may hold. No user information ("https://store.example@elsewhere/" shows one host
// and goes to another), no spaces or control characters, nothing past 2048 characters.
#include <string>
#include <string_view>

namespace velmora {

struct WebAddress {
    static constexpr size_t kMaxLength = 2048;

    bool https = false;
    std::string_view host;  // as written (case kept)
    int port = 0;           // 0: none written
    std::string_view rest;  // from the first '/', '?' or '#' after the host; may be empty
};

// Empty text when the address is well formed (and *out, when given, describes it), else the reason.
std::string ParseWebAddress(std::string_view url, WebAddress* out = nullptr);

// What may be opened in the browser or the store: a well-formed http or https address. Empty text when
// it may, else the reason.
std::string CheckBrowserAddress(std::string_view url);

}  // namespace velmora
