/*
 * Checks how replies and request bodies are read as plain text, without a server or engine frames.
 * ParseResponse turns a reply into either a filled record or an error with a code and a message,
 * and the cases separate failures the server reports, replies that cannot be read, and successes.
 * The closing tests cover two helpers that work on the text itself, one finding the operation type
 * and one hiding secret values.
 */
#include <gtest/gtest.h>

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "net/ServiceRequest.h"

namespace {

// The defaults matter: the tests read them back to show that a member was absent or that a failed
// reply filled nothing in.
struct UpgradeResult {
    int32_t upgraded_result = 0;
    int32_t remaining_stars = 0;
    std::string note;
};
BOOST_DESCRIBE_STRUCT(UpgradeResult, (), (upgraded_result, remaining_stars, note))

using Service::ServiceError;

TEST(ParseResponseTest, FailuresGetTheirCodes) {
    struct Case {
        std::string reply;
        int32_t code;
        std::string message;
        bool keepsWholeText;
    };
    // The nested warning is checked through resultStr, which has to equal the whole reply.
    const std::string ban =
        R"({"result":{"STATE":"fail","code":102,"cheatWarningInfo":{"type":1,"bannedDuration":7,"unbannedTime":9}}})";
    // The state matches in either letter case, and the message repeats it as spelled. Codes 57 and
    // -3 and a missing code all become -1, while 100, 102, 2001 and 4001 pass unchanged. An
    // "Error" text without a failed state gives -101, with that text as the message and no raw
    // reply kept.
    const std::vector<Case> cases = {
        {R"({"result":{"STATE":"fail","code":2001},"response":"r","desc":"d"})", 2001, "fail", true},
        {R"({"result":{"STATE":"FAIL","code":57}})", -1, "FAIL", true},
        {R"({"result":{"STATE":"fail"}})", -1, "fail", true},
        {R"({"result":{"STATE":"fail","code":-3}})", -1, "fail", true},
        {R"({"result":{"STATE":"fail","code":100}})", 100, "fail", true},
        {ban, 102, "fail", true},
        // A failure reply wins over an "Error" text.
        {R"({"result":{"STATE":"fail","code":4001,"Error":"also"}})", 4001, "fail", true},
        {R"({"result":{"Error":"bad request body"}})", -101, "bad request body", false},
    };
    for (const Case& c : cases) {
        ParsedResponse<UpgradeResult> parsed = ServiceRequest::ParseResponse<UpgradeResult>(c.reply);
        EXPECT_TRUE(parsed.isError) << c.reply;
        EXPECT_EQ(parsed.error.code, c.code) << c.reply;
        EXPECT_EQ(parsed.error.message, c.message) << c.reply;
        EXPECT_EQ(parsed.error.resultStr, c.keepsWholeText ? c.reply : "") << c.reply;
        EXPECT_EQ(parsed.result.upgraded_result, 0) << c.reply;
    }
}

TEST(ParseResponseTest, UnreadableRepliesGiveUnknowResponse) {
    // The replies break at different depths: no JSON at all, a root or result that is not an
    // object, a member of the wrong type. A "code" that is not a number is refused even without a
    // "STATE", and although the record has no such member.
    for (const char* reply : {"not json", "", R"({"result":{"code":"x"}})",
                              R"({"result":{"upgraded_result":"x"}})", R"({"result":7})", "[1,2]"}) {
        ParsedResponse<UpgradeResult> parsed = ServiceRequest::ParseResponse<UpgradeResult>(reply);
        EXPECT_TRUE(parsed.isError) << reply;
        EXPECT_EQ(parsed.error.code, -100) << reply;
        EXPECT_FALSE(parsed.error.message.empty()) << reply;
        EXPECT_EQ(parsed.error.resultStr, "") << reply;
    }
    // The reader's message says where the reply went wrong.
    EXPECT_NE(ServiceRequest::ParseResponse<UpgradeResult>(R"({"result":{"upgraded_result":"x"}})")
                  .error.message.find("upgraded_result"),
              std::string::npos);
}

TEST(ParseResponseTest, SuccessReadsTheResultRecord) {
    // An empty "Error" is no error, members the record does not know are passed over, and note
    // keeps its default because the reply lacks it.
    ParsedResponse<UpgradeResult> parsed = ServiceRequest::ParseResponse<UpgradeResult>(
        R"({"result":{"upgraded_result":1,"remaining_stars":42,"Error":"","unknown":[1]},"response":"x"})");
    EXPECT_FALSE(parsed.isError);
    EXPECT_EQ(parsed.result.upgraded_result, 1);
    EXPECT_EQ(parsed.result.remaining_stars, 42);
    EXPECT_EQ(parsed.result.note, "");
    EXPECT_EQ(parsed.error, ServiceError());

    // A missing result is a success with a default record, unlike a result of the wrong type such
    // as 7, which gives -100.
    ParsedResponse<UpgradeResult> empty =
        ServiceRequest::ParseResponse<UpgradeResult>(R"({"desc":"no result"})");
    EXPECT_FALSE(empty.isError);
    EXPECT_EQ(empty.result.remaining_stars, 0);
}

TEST(ParseResponseTest, TextFormGivesTheResultMemberAsJson) {
    // Asking for a string hands back the result member as JSON text instead of filling a record,
    // and a missing member gives an empty string. Failures are still detected in this form, so
    // code 2001 arrives as it does for a record.
    EXPECT_EQ(ServiceRequest::ParseResponse<std::string>(R"({"result":{"a":1,"b":"x"}})").result,
              R"({"a":1,"b":"x"})");
    EXPECT_EQ(ServiceRequest::ParseResponse<std::string>(R"({"desc":"d"})").result, "");
    EXPECT_EQ(
        ServiceRequest::ParseResponse<std::string>(R"({"result":{"STATE":"fail","code":2001}})").error.code,
        2001);
}

TEST(ParseResponseTest, OpTypeOfARequestBody) {
    // An empty string means a readable body without an opType; nullopt means the body is not JSON.
    EXPECT_EQ(ServiceRequest::ParseOpType(R"({"opType":"HEART_BEAT","token":"t"})"), "HEART_BEAT");
    EXPECT_EQ(ServiceRequest::ParseOpType(R"({"token":"t"})"), "");
    EXPECT_EQ(ServiceRequest::ParseOpType("report text"), std::nullopt);
}

TEST(ParseResponseTest, MaskSecretsHidesEveryTokenAndRealNameValue) {
    // The escaped quote inside the first value must not end it, or def would stay readable.
    // Spacing around the colon is kept as it was.
    EXPECT_EQ(ServiceRequest::MaskSecrets(R"({"token":"abc\"def","x":1,"result":{"token" : "zz"}})"),
              R"({"token":"****","x":1,"result":{"token" : "****"}})");
    EXPECT_EQ(ServiceRequest::MaskSecrets("no secrets"), "no secrets");
    // Text that is cut off is no valid JSON but must still be masked, and no closing quote is
    // added to it. Only a whole member name followed by a text value counts, so "verifyIDs", a
    // number, and "token" as a value or array element stay as they are. An empty value gets the
    // same mask as a long one.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"token":"abc)", R"({"token":"****)"},                     // cut off: masked to the end
        {R"({"token":"a\)", R"({"token":"****)"},                      // cut off inside an escape
        {R"({"token":5,"x":"token"})", R"({"token":5,"x":"token"})"},  // not a text, not a member
        {R"(["token","v"])", R"(["token","v"])"},
        {R"({"token":"","t":{"token":"b"}})", R"({"token":"****","t":{"token":"****"}})"},
        // The real-name request's legal name and identity number.
        {R"({"token":"t","opType":"ANTI_INDULGENCE","verifyName":"张三","verifyID":"11010119900307451X"})",
         R"({"token":"****","opType":"ANTI_INDULGENCE","verifyName":"****","verifyID":"****"})"},
        {R"({"verifyID" : "110101199003074514"})", R"({"verifyID" : "****"})"},
        {R"({"verifyIDs":"kept"})", R"({"verifyIDs":"kept"})"},
    };
    for (const auto& [in, masked] : cases) EXPECT_EQ(ServiceRequest::MaskSecrets(in), masked) << in;
    // A reply of megabytes with one long value.
    const std::string big = R"({"token":")" + std::string(8u << 20, 'k') + R"("})";
    EXPECT_EQ(ServiceRequest::MaskSecrets(big), R"({"token":"****"})");
}

}  // namespace
