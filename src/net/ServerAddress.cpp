/*
 * Checks a typed server address by its syntax alone, with no lookup or connection. IsValid cuts
 * the text down step by step, first the scheme, then the authority, then host and port, and leaves
 * the host to two helpers, one for names and one for bracketed IPv6. Nothing is kept between
 * calls, and every refusal is a plain false.
 */
#include "net/ServerAddress.h"

#include <cctype>
#include <string>

namespace ServerAddress {

namespace {

// Only the text is folded, so the prefix has to be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool IsHostName(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (const char c : host) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '-' && c != '.') return false;
    }
    return true;
}

bool IsIpv6Literal(std::string_view host) {
    // The shortest literal is "[::]", hence at least 4 characters.
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    for (const char c : host.substr(1, host.size() - 2))
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    return true;
}

}  // namespace

bool IsValid(std::string_view address) {
    for (const char c : address)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c))) return false;
    std::string_view rest;
    if (StartsWithIgnoringCase(address, "https://"))
        rest = address.substr(8);
    else if (StartsWithIgnoringCase(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    const size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    // Credentials before the host are not a server address a developer types.
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    std::string_view port;
    const size_t close = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    // A colon inside the brackets belongs to the address: "[::1]" has no port, while "[::1]:8080"
    // splits into "[::1]" and "8080".
    if (colon != std::string_view::npos && (close == std::string_view::npos || colon > close)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        for (const char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        // At most five digits get here, so stoi cannot overflow; 65535 passes and 65536 does not.
        if (std::stoi(std::string(port)) > 65535) return false;
    }
    return IsHostName(host) || IsIpv6Literal(host);
}

}  // namespace ServerAddress
