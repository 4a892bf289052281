/*
 * Splits an http or https address into scheme, host, port and remainder, or returns the reason it
 * is refused. Checks on the whole text come first, then the split, then the checks on each part,
 * and the first failure ends the reading. The parts are views into the caller's text, so that text
 * must outlive them.
 */
#include "platform/web/web_address.h"

#include <cctype>
#include <cstring>

namespace velmora {

namespace {

// lowerPrefix must already be in lower case, as only s is folded.
bool StartsWithNoCase(std::string_view s, std::string_view lowerPrefix) {
    if (s.size() < lowerPrefix.size()) return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != lowerPrefix[i]) return false;
    return true;
}

// The characters a URI may hold after its host: unreserved, reserved and '%' for escapes.
bool UriCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    // strchr also finds the terminating zero of its list, so a zero character has to be ruled out
    // first.
    return c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

}  // namespace

std::string ParseWebAddress(std::string_view url, WebAddress* out) {
    if (url.empty()) return "no address";
    if (url.size() > WebAddress::kMaxLength) return "the address is longer than 2048 characters";
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return "the address holds a space or a control character";
        if (c == '\\') return "the address holds a backslash";
        if (c >= 0x80) return "the address holds a character outside ASCII";
    }
    WebAddress a;
    a.https = StartsWithNoCase(url, "https://");
    if (!a.https && !StartsWithNoCase(url, "http://")) return "only http:// and https:// addresses are taken";
    std::string_view after = url.substr(a.https ? 8 : 7);
    size_t end = after.find_first_of("/?#");
    std::string_view authority = after.substr(0, end);
    a.rest = end == std::string_view::npos ? std::string_view() : after.substr(end);
    if (authority.find('@') != std::string_view::npos) return "the address holds user information ('@')";
    a.host = authority;
    // The last colon splits off the port. In "a:b:80" the host becomes "a:b", which the host check
    // below then refuses for its colon.
    if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        a.host = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        // At most five digits keeps value at 99999 or less, so it cannot overflow before the range
        // check. Leading zeros count towards the five.
        if (port.empty() || port.size() > 5) return "the address has a bad port";
        long value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return "the address has a bad port";
            value = value * 10 + (c - '0');
        }
        // Port 0 is refused when written, which leaves 0 free to mean that no port was given.
        if (value < 1 || value > 65535) return "the address has a bad port";
        a.port = static_cast<int>(value);
    }
    if (a.host.empty()) return "the address has no host";
    if (a.host.front() == '.' || a.host.front() == '-') return "the address has a bad host name";
    for (char c : a.host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'))
            return "the address has a bad host name";
    for (char c : a.rest)
        if (!UriCharacter(c)) return "the address holds a character that an address may not hold";
    // Written only on success, so a caller's earlier value survives a refusal.
    if (out) *out = a;
    return {};
}

std::string CheckBrowserAddress(std::string_view url) {
    return ParseWebAddress(url);
}

}  // namespace velmora
