#include "net/Md5Codec.h"

#include <stdexcept>

#include "foundation/CodingUtil.h"

std::string Md5Codec::GetMD5FromStr(std::string_view text) {
    try {
        return CodingUtil::Md5Sum(text);
    } catch (const std::exception& e) {
        // The prefix callers know from the file digest, kept although the input here is a text.
        throw std::runtime_error(std::string("GetMD5FromFile() fail: ") + e.what());
    }
}
