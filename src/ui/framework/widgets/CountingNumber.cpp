/*
 * Runs two timed text widgets: a number that counts to a target frame by frame, and a button that
 * stays disabled while a countdown runs on the broadcast tick. CountingNumber::ChangeTo builds the
 * curve object for the chosen type, and Update adds its result to startNum until the duration is
 * over. CountDownBtn is driven by OnTick instead, with isCounting deciding whether a tick does
 * anything; ReStartCount starts the count and OnTick ends it.
 */
#include "ui/framework/widgets/CountingNumber.h"

#include <cmath>
#include <regex>

#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "foundation/MessageCenter.h"
#include "foundation/QVMessage.h"
#include "ui/framework/TextLocalization.h"

int32_t LinearType::ChangeText(float t) const {
    return static_cast<int32_t>(t / duration * static_cast<float>(targetNum - startNum));
}

// Slow at first: halfway from 0 to 100 this gives 25, where the linear curve gives 50 and the sine
// curve 70. The casts cut off the fraction.
int32_t EaseinType::ChangeText(float t) const {
    const float f = t / duration;
    return static_cast<int32_t>(f * f * static_cast<float>(targetNum - startNum));
}

int32_t EaseoutType::ChangeText(float t) const {
    const double f = static_cast<double>(t / duration) * 3.14159265358979323846 / 2.0;
    return static_cast<int32_t>(std::sin(f) * static_cast<double>(targetNum - startNum));
}

void CountingNumber::Start() {
    if (!ownText) ownText = GetComponent<engine::Text>();
}

void CountingNumber::ChangeTo(int32_t target, float dur, bool isContinue, std::function<void()> complete) {
    // With targetNum at 50, a continued change of 20 aims at 70. This has to come before targetNum
    // is overwritten.
    if (isContinue) target += targetNum;
    targetNum = target;
    duration = dur;
    time = 0.0f;
    isStartChange = true;
    currTime = startNum;
    onComplete = std::move(complete);
    switch (changeType) {
        case ChangeType::Easein:
            changeText = std::make_unique<EaseinType>(startNum, target, dur);
            break;
        case ChangeType::Easeout:
            changeText = std::make_unique<EaseoutType>(startNum, target, dur);
            break;
        case ChangeType::Linear:
            changeText = std::make_unique<LinearType>(startNum, target, dur);
            break;
    }
}

bool CountingNumber::IsInt(const std::string& value) {
    static const std::regex pattern("^[+-]?\\d*$");
    return std::regex_match(value, pattern);
}

std::string CountingNumber::FormatNumber(int32_t n) const {
    if (textFormat.empty()) return std::to_string(n);
    // A format that throws falls back to the bare digits, so a bad format string does not break
    // the count.
    try {
        return engine::Format(textFormat, n);
    } catch (const std::exception&) {
        return std::to_string(n);
    }
}

void CountingNumber::Show(int32_t n) {
    if (!ownText) ownText = GetComponent<engine::Text>();
    if (ownText) ownText->SetText(FormatNumber(n));
}

void CountingNumber::Update() {
    if (!isStartChange) return;
    time += engine::Time::deltaTime();
    // Tested before the curve is used, so a duration of zero or less finishes on the first Update
    // and never becomes a divisor. Showing targetNum itself also makes the end exact, whatever the
    // curve cut off.
    if (duration <= time) {
        Show(targetNum);
        changeText.reset();
        time = 0.0f;
        // The next ChangeTo counts on from the number now shown.
        startNum = targetNum;
        isStartChange = false;
        if (onComplete) {
            // Called through a copy, after the state is reset: the callback may call ChangeTo,
            // which replaces onComplete and starts a new count that must not be cleared
            // afterwards.
            auto done = onComplete;
            done();
        }
        return;
    }
    const int32_t v = startNum + changeText->ChangeText(time);
    // The text is rewritten only when the whole number changes, not on each frame.
    if (v != currTime) {
        currTime = v;
        Show(v);
    }
}

void CountDownBtn::Awake() {
    if (!btn) btn = GetComponent<engine::Button>();
}

// The tick is listened to only while the component is enabled; countDown and isCounting keep their
// values meanwhile, so a count goes on from where it stopped.
void CountDownBtn::OnEnable() {
    MessageCenter::AddBroadcastListener(
        QVMessage::Common::OnTick, MessageCenter::DelBroadcastDelivery::Bind<&CountDownBtn::OnTick>(this));
}

void CountDownBtn::OnDisable() {
    MessageCenter::RemoveBroadcastListener(
        QVMessage::Common::OnTick, MessageCenter::DelBroadcastDelivery::Bind<&CountDownBtn::OnTick>(this));
}

// Sets up the values and adds the click action, but starts no count; that takes ReStartCount. The
// action joins the listeners already there.
void CountDownBtn::Init(int32_t maxCd, const std::string& key,
                        engine::Button::ButtonClickedEvent::Listener action) {
    maxCountDown = countDown = maxCd;
    textKey = key;
    AddListener(std::move(action));
}

void CountDownBtn::AddListener(engine::Button::ButtonClickedEvent::Listener action) {
    if (btn) btn->onClick().AddListener(std::move(action));
}
void CountDownBtn::RemoveListener(const engine::Button::ButtonClickedEvent::Listener& action) {
    if (btn) btn->onClick().RemoveListener(action);
}
void CountDownBtn::RemoveAllListeners() {
    if (btn) btn->onClick().RemoveAllListeners();
}

void CountDownBtn::SetGrey(bool grey) {
    if (!btn) return;
    btn->SetEnabled(!grey);
    if (auto* image = btn->GetComponent<engine::Image>()) image->SetMaterial(grey ? uiGrey : nullptr);
}

void CountDownBtn::ShowCaption(bool withCount) {
    if (!btnText) return;
    std::string caption = TextLocalization::GetLocalization(textKey);
    if (withCount) caption += engine::Format("({0})", countDown);
    btnText->SetText(caption);
}

void CountDownBtn::ReStartCount(int32_t maxCd) {
    // Zero or less ends a running count at once and enables the button, leaving the caption as it
    // is.
    if (maxCd <= 0) {
        isCounting = false;
        SetGrey(false);
        return;
    }
    isCounting = true;
    maxCountDown = countDown = maxCd;
    SetGrey(true);
    ShowCaption(true);
}

void CountDownBtn::OnTick(const std::vector<std::any>&) {
    if (!isCounting) return;
    // Zero is shown for a full tick before the button returns: ReStartCount(3) shows (3), three
    // ticks show (2), (1) and (0), and the fourth enables the button and drops the number.
    if (countDown <= 0) {
        SetGrey(false);
        ShowCaption(false);
        isCounting = false;
        return;
    }
    --countDown;
    ShowCaption(true);
}

ENGINE_COMPONENT_DEFINE(CountingNumber)
ENGINE_COMPONENT_DEFINE(CountDownBtn)
