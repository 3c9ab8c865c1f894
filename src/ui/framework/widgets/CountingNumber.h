#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

enum class ChangeType : int32_t { Linear = 0, Easein = 1, Easeout = 2 };
BOOST_DESCRIBE_ENUM(ChangeType, Linear, Easein, Easeout)

// The amount already counted `time` seconds into a count, along one curve.
class ChangeTypeBase {
public:
    ChangeTypeBase(int32_t start, int32_t target, float dur)
        : startNum(start), targetNum(target), duration(dur) {}
    virtual ~ChangeTypeBase() = default;
    virtual int32_t ChangeText(float time) const = 0;

    int32_t startNum;
    int32_t targetNum;
    float duration;
};

class LinearType : public ChangeTypeBase {
public:
    using ChangeTypeBase::ChangeTypeBase;
    int32_t ChangeText(float time) const override;
};
class EaseinType : public ChangeTypeBase {
public:
    using ChangeTypeBase::ChangeTypeBase;
    int32_t ChangeText(float time) const override;
};
class EaseoutType : public ChangeTypeBase {
public:
    using ChangeTypeBase::ChangeTypeBase;
    int32_t ChangeText(float time) const override;
};

// A text that counts from its current number to a target over a duration.
class CountingNumber : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(CountingNumber)
public:
    ChangeType changeType = ChangeType::Linear;
    std::function<void()> onComplete;
    int32_t currTime = 0;
    engine::Ptr<engine::Text> ownText;
    std::string textFormat;
    int32_t startNum = 100;
    int32_t targetNum = 0;
    float duration = 0.0f;
    bool isStartChange = false;
    float time = 0.0f;
    std::unique_ptr<ChangeTypeBase> changeText;

    // With `isContinue` the target adds to the previous target.
    void ChangeTo(int32_t targetNum, float duration, bool isContinue, std::function<void()> onComplete);
    void SetFormat(const std::string& format) { textFormat = format; }
    bool IsCounting() const { return isStartChange; }
    void ResetStartNum(int32_t num) { startNum = num; }
    static bool IsInt(const std::string& value);
    // The number as the text shows it: bare, or through the format.
    std::string FormatNumber(int32_t n) const;

protected:
    void Start() override;
    void Update() override;

private:
    void Show(int32_t n);

    BOOST_DESCRIBE_CLASS(CountingNumber, (engine::MonoBehaviour), (changeType, textFormat, startNum), (), ())
};

// A button greyed and disabled for some seconds after a restart, its caption counting the seconds on the
// common one-second broadcast.
class CountDownBtn : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(CountDownBtn)
public:
    engine::Ptr<engine::Button> btn;
    engine::Ptr<engine::Text> btnText;
    int32_t maxCountDown = 0;
    int32_t countDown = 0;
    bool isCounting = false;
    std::string textKey;
    std::shared_ptr<engine::Material> uiGrey;

    void Init(int32_t maxCountDown, const std::string& textKey,
              engine::Button::ButtonClickedEvent::Listener action);
    void ReStartCount(int32_t maxCd);
    void AddListener(engine::Button::ButtonClickedEvent::Listener action);
    void RemoveListener(const engine::Button::ButtonClickedEvent::Listener& action);
    void RemoveAllListeners();
    // One tick of the broadcast.
    void OnTick(const std::vector<std::any>&);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCaption(bool withCount);
    void SetGrey(bool grey);

    BOOST_DESCRIBE_CLASS(CountDownBtn, (engine::MonoBehaviour), (btnText, textKey, uiGrey), (), ())
};
