/*
 * Turns button clicks into single requests built from typed text. Start wires the buttons; a
 * request handler reads its fields through Number, fills a PostData record on the stack and passes
 * it to Send, which stamps and serializes it. The first field that holds no number ends the
 * handler, so nothing half-filled is sent. Login and battle check share OfflineBattle, and random
 * ids come from one generator. The chest and daily-box handlers only log their operation name, and
 * the test button parses a fixed JSON text without any request.
 */
#include "ui/screens/shop/ServiceRequestTestView.h"

#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD

#include <boost/describe/class.hpp>
#include <charconv>
#include <random>
#include <string_view>
#include <system_error>

#include "config/ItemType.h"
#include "data/DataSeams.h"
#include "data/PostData.h"
#include "data/PostDataExt.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/device/SystemInfo.h"
#include "engine/json/JsonRecord.h"
#include "net/ServiceRequest.h"

namespace {

// The two-field record of the bench's own parse test.
struct BenchTestRecord {
    int32_t value1 = 0;
    std::string value2;
};
// The description exposes the members by name to generic code; the keys in OnTestBtnClick's JSON
// text are spelled the same way.
BOOST_DESCRIBE_STRUCT(BenchTestRecord, (), (value1, value2))

constexpr const char* kTag = "ServiceRequestTestView: ";

// Completes the caller's record in place, so it takes a non-const reference. The operation name
// and the base fields must be set before ToJson, or the sent text would lack them.
template <class T>
void Send(T& record, std::string_view opType) {
    record.opType = std::string(opType);
    PostDataExt::SetBaseField(record);
    // The callback keeps its own copy of the name: it may run after Send has returned, when the
    // characters behind the view need not exist any more.
    const std::string op(opType);
    ServiceRequest::SendWithRawResp(
        PostDataExt::ToJson(record), nullptr,
        [op](int32_t, const Service::ServiceError& error) {
            engine::Debug::LogError(std::string(kTag) + op + ": " + error.message);
        });
}

// Seeded once, on the first draw, and then shared by all draws; a generator built per call would
// cost a new random_device seed each time.
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

// Listeners are only added here, never removed, so running this twice on the same buttons would
// make one click act twice.
void ServiceRequestTestView::Start() {
    const auto bind = [this](engine::Ptr<engine::Button>& button, void (ServiceRequestTestView::*handler)()) {
        // A button that is not assigned is skipped, so a layout with only some of the buttons
        // still works.
        if (button) button->onClick().AddListener([this, handler] { (this->*handler)(); });
    };
    bind(m_LoginBtn, &ServiceRequestTestView::OnLoginBtnClick);
    bind(m_VerifyBattleBtn, &ServiceRequestTestView::OnVerifyBattleBtnClick);
    bind(m_GetOfflineRewardBtn, &ServiceRequestTestView::OnGetOfflineRewardBtnClick);
    bind(m_GetStageRewardBtn, &ServiceRequestTestView::OnGetStageRewardBtnClick);
    bind(m_ConsumeEnergyBtn, &ServiceRequestTestView::OnConsumeEnergyBtnClick);
    bind(m_GetEnergyBtn, &ServiceRequestTestView::OnGetEnergyBtnClick);
    bind(m_UpgradeEquipBtn, &ServiceRequestTestView::OnUpgradeEquipBtnClick);
    bind(m_ComposeEquipBtn, &ServiceRequestTestView::OnComposeEquipBtnClick);
    bind(m_UpgradeTalentSkillBtn, &ServiceRequestTestView::OnUpgradeTalentSkillBtnClick);
    bind(m_GetChestInfoBtn, &ServiceRequestTestView::OnGetChestInfoBtnClick);
    bind(m_OpenChestBtn, &ServiceRequestTestView::OnOpenChestBtnClick);
    bind(m_GetDailyBoxInfoBtn, &ServiceRequestTestView::OnGetDailyBoxInfoBtnClick);
    bind(m_OpenDailyBoxBtn, &ServiceRequestTestView::OnOpenDailyBoxBtnClick);
    bind(m_TestBtn, &ServiceRequestTestView::OnTestBtnClick);
}

// Reads a whole 64-bit number. An unassigned field counts as empty text and so fails like an empty
// one; `what` only names the field in the log.
std::optional<int64_t> ServiceRequestTestView::Number(const engine::Ptr<engine::InputField>& field,
                                                      const char* what) const {
    const std::string text = field ? field->text() : std::string();
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12" and "-5" pass, while "12a" stops at the "a" and leaves
    // ptr short of end. A leading space or plus sign fails too, as does a value too large for 64
    // bits.
    if (text.empty() || ec != std::errc() || ptr != end) {
        engine::Debug::LogError(std::string(kTag) + "the " + what + " field holds no number: \"" + text + "\"");
        return std::nullopt;
    }
    return value;
}

std::vector<RmtUserData::EquipComp> ServiceRequestTestView::RandomEquipComps(int32_t count) const {
    std::vector<RmtUserData::EquipComp> comps;
    // Must come before the distribution below: with an empty list, size() - 1 would wrap to the
    // largest size_t and the draw would index outside the list.
    if (equipCompIds.empty()) return comps;
    // Both bounds are inclusive. With the default list {100} the range is 0 to 0, so each part
    // gets id 100; longer lists may yield the same id repeatedly.
    std::uniform_int_distribution<size_t> part(0, equipCompIds.size() - 1);
    std::uniform_int_distribution<int32_t> entity(kRandomEntityIdMin, kRandomEntityIdMax);
    // A zero or negative count gives an empty list.
    for (int32_t i = 0; i < count; ++i) {
        RmtUserData::EquipComp comp;
        comp.comp_id = equipCompIds[part(Generator())];
        comp.id = entity(Generator());
        comps.push_back(comp);
    }
    return comps;
}

// Reads the four fields one after another and stops at the first bad one, so a click logs one
// field error at most. An empty result means the error is already logged and the caller just
// returns.
std::optional<RmtUserData::BattleSettleStageInfo> ServiceRequestTestView::OfflineBattle() const {
    const auto stage = Number(m_OfflineStageIdInput, "stage id");
    if (!stage) return std::nullopt;
    const auto waves = Number(m_OfflinePassedWaveInput, "passed wave count");
    if (!waves) return std::nullopt;
    const auto exp = Number(m_OfflineAcquiredExpInput, "acquired experience");
    if (!exp) return std::nullopt;
    const auto equipCount = Number(m_OfflineAcquiredEquipCountInput, "acquired equipment count");
    if (!equipCount) return std::nullopt;
    RmtUserData::BattleSettleStageInfo battle;
    battle.stage_id = static_cast<int32_t>(*stage);
    battle.passed_wave_count = static_cast<int32_t>(*waves);
    // Experience stays 64 bits wide, unlike the other numbers here.
    battle.acquired_exp = *exp;
    // The item fields are not read: every request carries an empty item record.
    battle.acquired_equip_comps = RandomEquipComps(static_cast<int32_t>(*equipCount));
    return battle;
}

// Sends a login that reports one offline battle. All fields are checked before the record is
// built.
void ServiceRequestTestView::OnLoginBtnClick() {
    const auto battle = OfflineBattle();
    if (!battle) return;
    const auto energy = Number(m_OfflineConsumedEnergyInput, "consumed energy");
    if (!energy) return;
    PostData::Login record;
    record.offlineBattleInfo.battle_stages.push_back(*battle);
    record.offlineBattleInfo.consumed_energy = static_cast<int32_t>(*energy);
    record.timeZone = CurrentAppData().LocalTimeZoneBaseOffsetHours();
    // The system name is fixed, while the device model and the version come from the running
    // application.
    record.os = "android";
    record.device = engine::SystemInfo::deviceModel();
    record.version = engine::Application::version();
    Send(record, PostData::OP_LOGIN);
}

// Reads the same fields as the login. The equipment is drawn anew on each click, so two clicks
// with unchanged fields can still send different parts.
void ServiceRequestTestView::OnVerifyBattleBtnClick() {
    const auto battle = OfflineBattle();
    if (!battle) return;
    const auto energy = Number(m_OfflineConsumedEnergyInput, "consumed energy");
    if (!energy) return;
    PostData::VerifyBattle record;
    record.battleInfo.battle_stages.push_back(*battle);
    record.battleInfo.consumed_energy = static_cast<int32_t>(*energy);
    Send(record, PostData::OP_VERIFY_BATTLE);
}

void ServiceRequestTestView::OnGetStageRewardBtnClick() {
    const auto id = Number(m_GetStageRewardIdInput, "stage reward id");
    if (!id) return;
    const auto rv = Number(m_GetStageRewardRvInput, "rewarded-video flag");
    if (!rv) return;
    PostData::CollectStageReward record;
    record.stage_reward_id = static_cast<int32_t>(*id);
    // The flag goes out as the typed number; it is not limited to 0 or 1.
    record.collect_by_rv = static_cast<int32_t>(*rv);
    Send(record, PostData::OP_COLLECT_STAGE_REWARD);
}

void ServiceRequestTestView::OnConsumeEnergyBtnClick() {
    const auto count = Number(m_ConsumeEnergyCountInput, "count");
    if (!count) return;
    PostData::ConsumeItem record;
    // The item type is fixed to energy; only the amount is typed.
    record.item_type = static_cast<int32_t>(Veltrane::Data::ItemType::Energy);
    record.consumed_count = static_cast<int32_t>(*count);
    Send(record, PostData::OP_CONSUME_ITEM);
}

void ServiceRequestTestView::OnGetEnergyBtnClick() {
    const auto way = Number(m_GetEnergyWayInput, "way");
    if (!way) return;
    PostData::GetEnergy record;
    record.acquire_way = static_cast<int32_t>(*way);
    Send(record, PostData::OP_GET_ENERGY);
}

void ServiceRequestTestView::OnUpgradeEquipBtnClick() {
    const auto id = Number(m_UpgradeEquipIdInput, "equipment id");
    if (!id) return;
    PostData::UpgradeEquip record;
    record.equip_id = static_cast<int32_t>(*id);
    Send(record, PostData::OP_UPGRADE_EQUIP);
}

// Expects a comma-separated id list. One bad piece rejects the whole list before the part id is
// even read.
void ServiceRequestTestView::OnComposeEquipBtnClick() {
    PostData::ComposeEquip record;
    const std::string ids = m_ComposeEquipIdsInput ? m_ComposeEquipIdsInput->text() : std::string();
    size_t start = 0;
    // The comparison includes the end, so empty text and a trailing comma each yield an empty
    // piece and are refused. For "12,7" start goes 0, 3, 5: the pieces are "12" and "7", and 5 is
    // past the length of 4.
    while (start <= ids.size()) {
        // Without a further comma, find returns npos; min turns that into the text's end, so the
        // last piece is cut like the others.
        const size_t comma = std::min(ids.find(',', start), ids.size());
        const std::string piece = ids.substr(start, comma - start);
        int32_t value = 0;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || ec != std::errc() || ptr != piece.data() + piece.size()) {
            engine::Debug::LogError(std::string(kTag) + "the equipment ids field holds no number list: \"" + ids + "\"");
            return;
        }
        record.equip_ids.push_back(value);
        start = comma + 1;
    }
    const auto compId = Number(m_ComposeEquipNewCompidInput, "new part id");
    if (!compId) return;
    std::uniform_int_distribution<int32_t> entity(kRandomEntityIdMin, kRandomEntityIdMax);
    record.new_equip_comp.comp_id = static_cast<int32_t>(*compId);
    // The entity id is drawn rather than typed, from the same range RandomEquipComps uses.
    record.new_equip_comp.id = entity(Generator());
    Send(record, PostData::OP_COMPOSE_EQUIP);
}

void ServiceRequestTestView::OnUpgradeTalentSkillBtnClick() {
    const auto id = Number(m_UpgradeTalentSkillIdInput, "skill id");
    if (!id) return;
    PostData::UpgradeTalentSkill record;
    record.upgrade_skill_id = static_cast<int32_t>(*id);
    Send(record, PostData::OP_UPGRADE_TALENT_SKILL);
}

void ServiceRequestTestView::OnGetChestInfoBtnClick() { engine::Debug::Log(std::string(PostData::OP_GET_CHEST_INFO)); }
void ServiceRequestTestView::OnOpenChestBtnClick() { engine::Debug::Log(std::string(PostData::OP_OPEN_CHEST)); }
void ServiceRequestTestView::OnGetDailyBoxInfoBtnClick() {
    engine::Debug::Log(std::string(PostData::OP_GET_DAILY_BOX_INFO));
}
void ServiceRequestTestView::OnOpenDailyBoxBtnClick() { engine::Debug::Log(std::string(PostData::OP_OPEN_DAILY_BOX)); }

void ServiceRequestTestView::OnTestBtnClick() {
    BenchTestRecord record;
    std::string error;
    // On success the log shows value1 10 and value2 "string val"; on failure it shows the parser's
    // own message.
    if (!engine::json::TryFromJson(R"({"value1":10,"value2":"string val"})", record, &error)) {
        engine::Debug::LogError(std::string(kTag) + error);
        return;
    }
    engine::Debug::Log(std::string(kTag) + "value1 " + std::to_string(record.value1) + ", value2 " + record.value2);
}

ENGINE_COMPONENT_DEFINE(ServiceRequestTestView)

#endif
