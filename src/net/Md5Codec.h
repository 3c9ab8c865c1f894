#pragma once

#include <string>
#include <string_view>

// The MD5 that request signs (and the scripts) take of a text.
class Md5Codec {
public:
    // MD5 of the UTF-8 bytes as 32 lower-case hex digits. A failure of the digest throws
    // std::runtime_error whose message begins "GetMD5FromFile() fail: ".
    static std::string GetMD5FromStr(std::string_view text);
};
