#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Settings.h"
#include "platform/AdNative.h"

namespace Veltrane::Ad::ADN {

// The game's wrapper over one rewarded-video object of the ad network: the network's ids, the ready test
// and one callback per event, which the ad manager binds. Ids, key and placement id are settings and never
// reach a log.
class GDTAdNative : public std::enable_shared_from_this<GDTAdNative> {
public:
    static constexpr SettingDef AppIdSetting{"gdt_app_id", "1000000001", true};
    static constexpr SettingDef UserActionSetIdSetting{"gdt_user_action_set_id", "1000000002", true};
    static constexpr SettingDef ActionKeySetting{"gdt_action_key", "00000000000000000000000000000000", true};
    static constexpr SettingDef RewardAdIdSetting{"gdt_reward_ad_id", "5000000000000001", true};
    static constexpr std::string_view DEBUG_TAG = "GDT_";
    static constexpr std::string_view AD_PLATFORM = "gdt";

    // The rewarded-video placement id.
    static std::string REWARD_AD_ID();
    // Shared by all wrappers: a video has loaded or cached and has not yet closed or failed.
    static bool isLoaded;

    // Receives one load's events for its wrapper; a wrapper gone by then takes nothing.
    class RewardVideoAdListener : public Brenlow::GDT::IRewardVideoAdListener {
    public:
        explicit RewardVideoAdListener(std::weak_ptr<GDTAdNative> wrapper) : gdtAd(std::move(wrapper)) {}
        void onAdLoaded() override;
        void onClick() override;
        void onClose() override;
        void onError(int32_t errorCode, const std::string& errorMsg) override;
        void onExpose() override;
        void onReward(const std::map<std::string, std::any>& var1) override;
        void onShow() override;
        void onVideoCached() override;
        void onVideoComplete() override;

        std::weak_ptr<GDTAdNative> gdtAd;
    };

    // Initialises the network with the ids of the settings.
    GDTAdNative();

    // The plug-in's video object, made on first use; null when the plug-in hands out none.
    Brenlow::GDT::AdNative* adNative();
    // Starts a load and reports the ad request.
    void LoadRewardAd();
    // A video that is valid and not yet shown.
    bool hasReady();
    void ShowRewardAd();

    std::function<void()> AdLoaded;
    std::function<void()> AdLoadFail;  // never raised
    std::function<void()> AdCached;
    std::function<void(const std::string& platform, const std::string& placementId)> AdShow;
    std::function<void()> AdExpose;
    std::function<void(const std::string& platform, const std::string& placementId)> AdClicked;
    std::function<void()> AdClose;
    std::function<void()> AdComplete;
    std::function<void(int32_t code, const std::string& message)> AdError;
    std::function<void()> AdOnReward;

    std::string mPlacementId_rewardvideo_all;

private:
    std::unique_ptr<Brenlow::GDT::AdNative> m_AdNative;
};

}  // namespace Veltrane::Ad::ADN
