#include <gtest/gtest.h>

#include <string>

#include "net/Md5Codec.h"

namespace {

TEST(Md5CodecTest, MatchesTheStandardDigestOfTheUtf8Bytes) {
    // Reference values from the openssl command line (openssl md5).
    struct Case {
        std::string text, md5;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"1234:100001", "71f206dded51a48ade19d55ea0f8c003"},  // the shape of a sign's input
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "49c5f675b49037b6044b803ac9d1a6d7"},
    };
    for (const Case& c : cases) EXPECT_EQ(Md5Codec::GetMD5FromStr(c.text), c.md5) << c.text;
}

}  // namespace
