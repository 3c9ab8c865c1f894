#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// The piggy bank, kept by the scripts: the table registered under "PiggyBankModel".
class IPiggyBankModel {
public:
    static constexpr std::string_view kContextKey = "PiggyBankModel";
    virtual ~IPiggyBankModel() = default;
    // Asks for the bank's state and calls back with the success.
    virtual void GetPiggyBankInfo(std::function<void(bool)> callback) = 0;
    // The gems the bank holds at most at a grade.
    virtual int32_t GetMaxGemNum(int32_t curGrade) = 0;
};
