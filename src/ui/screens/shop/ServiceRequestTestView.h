/*
 * Holds the bench as a component: input fields and buttons assigned from outside, one click
 * handler per button, and helpers that turn typed text into request values. Start connects buttons
 * to handlers; the handlers pull their values at click time, so edits made between two clicks take
 * effect without further steps. The only other input is the list of part ids, which random
 * equipment is drawn from. The class exists only when the developer build flag is set, so code
 * using it needs the same guard.
 */
#pragma once

// The request test bench: one button per game-server request, each sending a single request, outside the
// queue, with the values typed into the bench's fields. Errors are logged; answers are not looked at.
// Developer builds only.

#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD

#include <boost/describe/class.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/RmtUserData.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

class ServiceRequestTestView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(ServiceRequestTestView)
public:
    // Both ends can be drawn. The upper one is one below the largest int32_t, so a drawn id fits
    // the 32-bit id fields.
    static constexpr int32_t kRandomEntityIdMin = 900000;
    static constexpr int32_t kRandomEntityIdMax = 2147483646;

    // Any of these may be unassigned: Number then treats the field as empty and the handler sends
    // nothing.
    engine::Ptr<engine::InputField> m_OfflineStageIdInput, m_OfflinePassedWaveInput, m_OfflineAcquiredExpInput,
        m_OfflineAcquiredItemsInput, m_OfflineAcquiredEquipCountInput, m_OfflineConsumedEnergyInput,
        m_OfflinePlayerupgRewardInput, m_GetOfflineRewardRvInput, m_GetStageRewardIdInput, m_GetStageRewardRvInput,
        m_ConsumeEnergyCountInput, m_GetEnergyWayInput, m_UpgradeEquipIdInput, m_UpgradeConsumeItemsInput,
        m_ComposeEquipIdsInput, m_ComposeEquipNewCompidInput, m_ComposeEquipNewLevelInput,
        m_ComposeEquipReturnitemsInput, m_UpgradeTalentSkillIdInput, m_OpenChestIdInput, m_OpenChestRvInput,
        m_OpenDailyBoxIdInput, m_OpenDailyBoxRvInput;
    // Start skips unassigned buttons, and their handlers can still be called directly.
    engine::Ptr<engine::Button> m_LoginBtn, m_VerifyBattleBtn, m_GetOfflineRewardBtn, m_GetStageRewardBtn,
        m_ConsumeEnergyBtn, m_GetEnergyBtn, m_UpgradeEquipBtn, m_ComposeEquipBtn, m_UpgradeTalentSkillBtn,
        m_GetChestInfoBtn, m_OpenChestBtn, m_GetDailyBoxInfoBtn, m_OpenDailyBoxBtn, m_TestBtn;
    // The equipment parts random equipment is drawn from.
    std::vector<int32_t> equipCompIds{100};

    // The click handlers take and return nothing, since Start binds them through one common
    // member-pointer type; a handler with another signature would not fit there.
    void OnLoginBtnClick();
    void OnVerifyBattleBtnClick();
    void OnGetOfflineRewardBtnClick() {}
    void OnGetStageRewardBtnClick();
    void OnConsumeEnergyBtnClick();
    void OnGetEnergyBtnClick();
    void OnUpgradeEquipBtnClick();
    void OnComposeEquipBtnClick();
    void OnUpgradeTalentSkillBtnClick();
    void OnGetChestInfoBtnClick();
    void OnOpenChestBtnClick();
    void OnGetDailyBoxInfoBtnClick();
    void OnOpenDailyBoxBtnClick();
    void OnTestBtnClick();

    // `count` parts, each of a part id drawn from equipCompIds and a random entity id.
    std::vector<RmtUserData::EquipComp> RandomEquipComps(int32_t count) const;

protected:
    void Start() override;

private:
    // The field's whole number; none (with the format error logged) when it holds none.
    std::optional<int64_t> Number(const engine::Ptr<engine::InputField>& field, const char* what) const;
    // The battle typed into the offline fields, shared by the login and the battle check. None
    // when a field holds no number; Number has logged it by then.
    std::optional<RmtUserData::BattleSettleStageInfo> OfflineBattle() const;

    // The lists name public, protected and private members in that order. A new field or button
    // has to be added here as well, or code working through the description will not see it.
    BOOST_DESCRIBE_CLASS(ServiceRequestTestView, (engine::MonoBehaviour),
                         (m_OfflineStageIdInput, m_OfflinePassedWaveInput, m_OfflineAcquiredExpInput,
                          m_OfflineAcquiredItemsInput, m_OfflineAcquiredEquipCountInput, m_OfflineConsumedEnergyInput,
                          m_OfflinePlayerupgRewardInput, m_GetOfflineRewardRvInput, m_GetStageRewardIdInput,
                          m_GetStageRewardRvInput, m_ConsumeEnergyCountInput, m_GetEnergyWayInput,
                          m_UpgradeEquipIdInput, m_UpgradeConsumeItemsInput, m_ComposeEquipIdsInput,
                          m_ComposeEquipNewCompidInput, m_ComposeEquipNewLevelInput, m_ComposeEquipReturnitemsInput,
                          m_UpgradeTalentSkillIdInput, m_OpenChestIdInput, m_OpenChestRvInput, m_OpenDailyBoxIdInput,
                          m_OpenDailyBoxRvInput, m_LoginBtn, m_VerifyBattleBtn, m_GetOfflineRewardBtn,
                          m_GetStageRewardBtn, m_ConsumeEnergyBtn, m_GetEnergyBtn, m_UpgradeEquipBtn,
                          m_ComposeEquipBtn, m_UpgradeTalentSkillBtn, m_GetChestInfoBtn, m_OpenChestBtn,
                          m_GetDailyBoxInfoBtn, m_OpenDailyBoxBtn, m_TestBtn, equipCompIds),
                         (), ())
};

#endif
