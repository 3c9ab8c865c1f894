/*
 * Decides which addresses may receive the player's identity. IsHttpsOrLoopbackUrl checks the
 * scheme first, then judges the host that HostOf cuts out of the address.
 */
#include "platform/UrlRules.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: tolower is undefined for negative char values other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// 127.0.0.0/8 written as four decimal parts; a name that merely begins with "127." is no address.
bool IsLoopbackIpv4(std::string_view host) {
    int parts = 0;
    size_t start = 0;
    while (start <= host.size()) {
        const size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view part = host.substr(start, dot - start);
        if (part.empty() || part.size() > 3) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
        // At most three digits get here, so stoi cannot overflow.
        if (std::stoi(std::string(part)) > 255) return false;
        if (parts == 0 && part != "127") return false;
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

}  // namespace

std::string HostOf(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // A bracketed IPv6 host is cut at ']' because it contains colons itself: "[::1]:80" gives
    // "[::1]". Without a closing bracket the result is empty.
    if (!rest.empty() && rest.front() == '[') return Lower(rest.substr(0, rest.find(']') + 1));
    return Lower(rest.substr(0, rest.find(':')));
}

bool IsHttpsOrLoopbackUrl(std::string_view url) {
    const std::string lower = Lower(url);
    if (lower.rfind("https://", 0) == 0) return !HostOf(url).empty();
    if (lower.rfind("http://", 0) != 0) return false;
    const std::string host = HostOf(url);
    return host == "localhost" || host == "[::1]" || IsLoopbackIpv4(host);
}

}  // namespace platform
