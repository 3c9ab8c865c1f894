// The developer console: one command line typed into the console window changes battle debug values,
// shows device and account information, switches the game server, forces a player id or a user group,
// moves the clock, starts the debug options panel or the auto-play bot, and sends a test request. It exists
// only in developer builds; there a fixed set of commands stays refused outside the editor until
// "reporter" turns the request debug switch on.

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/hub/AutoPlay.h"
#include "app/hub/GameController.h"
#include "app/hub/GameControllerImpl.h"
#include "app/hub/HubSeams.h"
#include "battle/actors/BattleViewportController.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/IModelProxy.h"
#include "data/PostData.h"
#include "data/PostDataExt.h"
#include "data/PrstDataBase.h"
#include "data/UserAttribute.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/device/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Number.h"
#include "foundation/TimeUtil.h"
#include "net/RemoteService.h"
#include "net/ServiceRequest.h"
#include "net/SysRmtData.h"
#include "stage/BattleData.h"
#include "stage/StageController.h"
#include "stage/UserAttrsData.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"

namespace {

// Refused outside the editor while the request debug switch is off. Fixed for the run.
const std::array<std::string_view, 9> debugBackdoorCmds = {"wavedebug",  "godmode",     "atk",
                                                           "skillcd",    "forceplayer", "timescale",
                                                           "changetime", "battlestar",  "autoplay"};

// Shown once a command reaches the end of ExecuteBackdoorCmd; branches that return early do not
// show it.
constexpr const char* kSuccessTip = "执行成功！";
// Shown both for text that does not parse and for a time the clock refuses.
constexpr const char* kTimeFormatTip = "输入的时间格式错误，\n 请按照(yyyy-MM-dd HH:mm:SS)的格式";
// Clears the forced player id.
constexpr std::string_view kClearPlayerId = "--";
constexpr const char* kTestRequestOpType = "TESTGM";

// The pieces of a line split at spaces, empty pieces dropped.
std::vector<std::string> SplitPieces(const std::string& line) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // `start` may equal the size, as after a trailing space or for an empty line; that last turn
    // finds an empty piece and drops it. After a final piece `start` is one past the size, which
    // ends the loop.
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        // Two spaces in a row give end == start, so "atk  50" yields just "atk" and "50".
        if (end > start) pieces.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string Lower(std::string text) {
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which bytes outside ASCII can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The whole piece as a 32-bit integer with an optional sign; none for anything else.
std::optional<int32_t> ReadInt(std::string_view text) {
    // std::from_chars takes a minus sign but no plus, so the plus is dropped by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end test refuses trailing text: "12" gives 12, "12a" gives none. A number beyond 32
    // bits, such as 3000000000, sets ec and gives none as well.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The lenient reading: a piece that is no integer counts as 0.
int32_t ReadIntOrZero(std::string_view text) { return ReadInt(text).value_or(0); }

// The whole piece as a finite decimal number; none for anything else.
std::optional<float> ReadFloat(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // std::from_chars also reads "inf" and "nan", which the finite test turns away. Zero and
    // negative numbers pass, so a caller that needs a range has to check it.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string DateTimeText(int32_t sec) { return TimeUtil::SecToDateTime(sec).ToString(); }

// The engine's text form of a rectangle.
std::string RectText(float x, float y, float w, float h) {
    // Two decimals for each figure: 0, 44, 390, 763 reads "(x:0.00, y:44.00, width:390.00,
    // height:763.00)".
    return "(x:" + engine::ToString(x, "F2") + ", y:" + engine::ToString(y, "F2") +
           ", width:" + engine::ToString(w, "F2") + ", height:" + engine::ToString(h, "F2") + ")";
}

void ShowTipContent(const std::string& text) {
    // With no UI manager the tip is dropped without a log line.
    if (Veltrane::UIManager* front = Veltrane::UIManager::main()) front->ShowTipsTextContent(text);
}

void Warn(const std::string& text) { engine::Debug::LogWarning("[Console] " + text); }

// Null outside a scene with a stage controller, and also while the controller has no viewport, so
// callers test the result.
BattleViewportController* Viewport() {
    StageController* stage = StageController::Instance();
    return stage == nullptr ? nullptr : stage->vpController();
}

void SetWorkTimeScale(float scale) {
    if (BattleViewportController* vp = Viewport())
        vp->workTimeScale = scale;
    else
        Warn("no battle viewport to take the time scale");
}

// Forces the player id ("--" clears it) and wipes the device's data but for the server choice and, unless
// cleared, the platform user information; then the app quits.
void ForcePlayer(const std::string& playerId) {
    UserAttribute::ForceChangePlayerId(playerId);
    // Only the server choice and the platform user information survive; everything else of the device's
    // data belongs to the player being left.
    auto servers = FindSeam<IHubServerSetting>();
    // Both texts are taken before DeleteAll, which would wipe them. Without the server seam the
    // setting is read as raw text under its preference key.
    const std::string serverSetting =
        servers ? servers->ToJson() : engine::PlayerPrefs::GetString(UserAttribute::kServiceSettingKey);
    const std::string platformUserInfo = UserAttribute::PlatformUserInfoToJson();
    engine::PlayerPrefs::DeleteAll();
    // Put back by the route it was read from: through the seam, or under the same key. An empty
    // raw setting is not written, so the key stays absent.
    if (servers)
        servers->FromJsonOverwrite(serverSetting);
    else if (!serverSetting.empty())
        engine::PlayerPrefs::SetString(UserAttribute::kServiceSettingKey, serverSetting);
    // For "--" this is skipped, so the platform user information goes with the rest of the data.
    if (playerId != kClearPlayerId) UserAttribute::PlatformUserInfoFromJsonOverwrite(platformUserInfo);
    // On disk before the app goes: the next start reads it.
    PrstDataBase::StoreChanges();
    engine::Application::Quit(0);
}

// The device, account and clock figures in the information window.
void ShowInfoView(IHubClock* c, IModelProxy* userDataProxy, CommonModel* commonModel) {
    IAppData& appData = CurrentAppData();
    // Without a hub clock both times come from the app data, so the window still opens with times
    // in it.
    const int32_t nowUtc = c != nullptr ? c->NowUtcSec() : appData.NowUtcSec();
    const int32_t nowLocal = c != nullptr ? c->NowLocalSec() : appData.NowLocalSec();
    // A missing proxy or model counts as second 0, and the lines below then show that moment
    // rather than being left out.
    const int32_t registTime = userDataProxy ? userDataProxy->UserRegistTime() : 0;
    const int32_t latestDay = commonModel ? commonModel->LatestDayTime() : 0;
    auto servers = FindSeam<IHubServerSetting>();
    float safeX = 0.0f, safeY = 0.0f, safeW = 0.0f, safeH = 0.0f;
    engine::Screen::safeArea(safeX, safeY, safeW, safeH);
    const std::string playerId = UserAttribute::GetPlayerId();

    std::string message;
    message += "DeviceModel: " + engine::SystemInfo::deviceModel() + "\n";
    message += "GraphicsDevice: " + engine::SystemInfo::graphicsDeviceName() + "\n";
    message += "ScreenResolution: " + std::to_string(engine::Screen::width()) + "*" +
               std::to_string(engine::Screen::height()) + "\n";
    message += "ScreenSafeArea: " + RectText(safeX, safeY, safeW, safeH) + "\n\n";
    message += "RemoteUserGroup: " + std::to_string(UserAttribute::GetRemoteGroup()) + "\n";
    message += "ConfigCode: " + UserAttribute::validConfigCode + "\n";
    message += "HotResVersion: " + UserAttribute::validHotResVersion + "\n";
    message += "PlayerId: " + playerId + "\n";
    message += "GooglePlayGameUserId: " + UserAttribute::GooglePlayGameUserId() + "\n";
    message += "GooglePlayGameUserName: " + UserAttribute::GooglePlayGameUserName() + "\n";
    message += "GooglePlayGameEmail: " + UserAttribute::GooglePlayGameEmail() + "\n";
    message += std::string("IsRefuseLogin: ") + TrueFalse(UserAttribute::IsRefuseLogin()) + "\n";
    message += std::string("IsTourist: ") + TrueFalse(UserAttribute::IsTourist()) + "\n";
    message += "ServerUrl: " + (servers ? servers->GetUrl() : ServiceRequest::GetUrl()) + "\n";
    message += "ConfigPath: " + UserAttribute::configRemotePath + "\n";
    message += "LastDayTime: " + DateTimeText(latestDay) + "\n";
    message += "NowDayTime: " + DateTimeText(nowLocal) + "\n";
    message += "RegistTime(UTC):" + DateTimeText(registTime) + "\n";
    // Whole hours, cut towards zero: 9000 seconds after registration reads "2h".
    message += "RegistTimeToNow(UTC):" + std::to_string((nowUtc - registTime) / 3600) + "h\n";
    // No clock reads as "False", the same as a clock that reports its time unreliable.
    message += std::string("IsTimeReliable: ") + TrueFalse(c != nullptr && c->IsTimeReliable()) + "\n";

    auto properties = std::make_shared<InfoProperties>();
    properties->tile = "User Info";
    properties->playerId = playerId;
    properties->message = std::move(message);
    // The frame hangs on the UI manager, so either may be missing; the text is then dropped with a
    // warning.
    Veltrane::UIManager* front = Veltrane::UIManager::main();
    Ombrel::UIFramework::UIFrame* frame = front != nullptr ? front->frame() : nullptr;
    if (frame != nullptr)
        frame->OpenWindow(std::string(ViewConst::VIEW_INFO), properties);
    else
        Warn("no UI frame to open the information window");
}

}  // namespace

void GameController::ShowBackdoorView() {
    if (!developerConsole) return;
    impl_->openers.ShowBackdoorView();
}

// True means the command ran to the end and the success tip was asked for. False is not always a
// failure: "showinfo", "switchserver", "forceplayer" and "tg" return it after doing their work
// too, as does a refused, unknown or incomplete command. A caller cannot tell these apart by the
// result.
bool GameController::ExecuteBackdoorCmd(const std::string& cmdStr) {
    if (!developerConsole || cmdStr.empty()) return false;
    const std::vector<std::string> pieces = SplitPieces(cmdStr);
    // A line of spaces alone is not empty but has no pieces, and pieces[0] below needs one.
    if (pieces.empty()) return false;
    // Only the command word is lowered. The arguments keep their case, which matters for a player
    // id or an address; "godmode" lowers its own.
    const std::string cmd = Lower(pieces[0]);
    const size_t count = pieces.size();
    // Points into `pieces`, which is const and lives to the end of the call. Null means no
    // argument, and the branches that need one return on it.
    const std::string* arg1 = count > 1 ? &pieces[1] : nullptr;

    // Outside the editor with the switch off, "godmode on" stops here while "fps 1" goes on.
    // "reporter" must stay out of the list, or the switch could not be turned on from this
    // console.
    if (!ServiceRequest::debugOn() && !engine::Application::isEditor() &&
        std::find(debugBackdoorCmds.begin(), debugBackdoorCmds.end(), cmd) != debugBackdoorCmds.end())
        return false;

    // What needs the running battle's data: none outside a scene with the stage controller.
    const auto battle = [this]() -> Veltrane::Data::BattleData* {
        Veltrane::Data::BattleData* data = battleData();
        if (data == nullptr) Warn("no battle data to change");
        return data;
    };

    if (cmd == "fps") {
        if (arg1 == nullptr) return false;
        // The lenient reading makes "fps 0" and "fps abc" both hide the overlay; a number above 0
        // shows it.
        if (auto overlay = FindSeam<IFrameRateOverlay>())
            overlay->ShowFPS(ReadIntOrZero(*arg1) > 0);
        else
            Warn("no frame-rate overlay in this build");
    } else if (cmd == "wavedebug") {
        if (arg1 == nullptr) return false;
        // The argument is tested first, so an incomplete command gives no warning about battle
        // data.
        Veltrane::Data::BattleData* data = battle();
        if (data == nullptr) return false;
        data->debugWaveId = ReadIntOrZero(*arg1);
    } else if (cmd == "godmode") {
        if (arg1 == nullptr) return false;
        // Any word but "on", in either case, turns it off.
        Veltrane::Data::UserAttrsData::prstDebugAttr().godMode = Lower(*arg1) == "on";
    } else if (cmd == "atk") {
        if (arg1 == nullptr) return false;
        Veltrane::Data::UserAttrsData::prstDebugAttr().SetDAtk(ReadIntOrZero(*arg1));
    } else if (cmd == "forcegroup") {
        if (arg1 == nullptr) return false;
        UserAttribute::ForceSetGroup(ReadIntOrZero(*arg1));
    } else if (cmd == "skillcd") {
        if (arg1 == nullptr) return false;
        Veltrane::Data::BattleData* data = battle();
        if (data == nullptr) return false;
        data->debugSkillCd = ReadIntOrZero(*arg1);
    } else if (cmd == "battlestar") {
        if (arg1 == nullptr) return false;
        Veltrane::Data::BattleData* data = battle();
        if (data == nullptr) return false;
        data->debugBattleStar = ReadIntOrZero(*arg1);
    } else if (cmd == "showinfo") {
        ShowInfoView(clock(), userDataProxy.get(), commonModel.get());
        return false;
    } else if (cmd == "switchserver") {
        if (arg1 == nullptr) return false;
        auto servers = FindSeam<IHubServerSetting>();
        if (!servers) {
            Warn("no server table to switch");
            return false;
        }
        // Three or more arguments select the custom server, with the second as its address. One or
        // two select a table entry by the first.
        if (count >= 4) {
            // A refused address leaves the run as it was: nothing to restart for.
            if (!servers->SwitchToCustomServer(pieces[2])) return false;
        } else {
            // Read strictly: with the lenient reading a mistyped id would switch to entry 0.
            const std::optional<int32_t> id = ReadInt(*arg1);
            if (!id) {
                Warn("\"" + *arg1 + "\" is no server entry id");
                return false;
            }
            servers->SwitchServiceInfo(*id);
        }
        // Both ways of switching end here, so a new server is taken up by a fresh start of the
        // app.
        engine::Application::Quit(0);
        return false;
    } else if (cmd == "forceplayer") {
        if (arg1 == nullptr) return false;
        ForcePlayer(*arg1);
        return false;
    } else if (cmd == "timescale") {
        if (arg1 == nullptr) return false;
        if (const std::optional<float> scale = ReadFloat(*arg1)) SetWorkTimeScale(*scale);
    } else if (cmd == "changetime") {
        if (arg1 == nullptr) return false;
        // The date and the hour were split at their space, so they are joined again; a single
        // argument is passed on by itself.
        const std::string text = count >= 3 ? *arg1 + " " + pieces[2] : *arg1;
        IHubClock* c = clock();
        if (c == nullptr) {
            Warn("no clock to change");
            return false;
        }
        engine::DateTime parsed;
        // The parse only vets the text, and the clock is given the same text afterwards. When the
        // parse fails the clock is not called.
        if (!engine::DateTime::TryParse(text, parsed) || !c->DebugChangeTime(text)) {
            ShowTipContent(kTimeFormatTip);
            return false;
        }
    } else if (cmd == "reporter") {
        ServiceRequest::SetDebugOn(true);
        if (auto panel = FindSeam<IDebugOptionsPanel>()) {
            // A panel already running is left alone, so "reporter" can be repeated.
            if (!panel->IsRunning()) panel->Start();
        }
    } else if (cmd == "autoplay") {
        // Looked up before anything is changed: without the bot's object the command leaves the
        // debug switch, time scale and attack as they were.
        engine::GameObject* bot = AutoPlay::FindBotObject();
        if (bot == nullptr) return false;
        // Needed in the editor too, where "autoplay" gets past the gate with the switch off. The
        // call goes one level deep, as "reporter" calls no further command.
        ExecuteBackdoorCmd("reporter");
        if (arg1 != nullptr) {
            if (const std::optional<float> scale = ReadFloat(*arg1)) SetWorkTimeScale(*scale);
        }
        // "autoplay 2 500" sets time scale 2 and attack 500. Both are read strictly, so a piece
        // that is no number leaves its value unchanged instead of setting 0.
        if (count > 2) {
            if (const std::optional<int32_t> atk = ReadInt(pieces[2]))
                Veltrane::Data::UserAttrsData::prstDebugAttr().SetDAtk(*atk);
        }
        // Comes last, so the debug switch, scale and attack are in place before the bot's routine
        // starts.
        bot->SetActive(true);
    } else if (cmd == "tg") {
        if (arg1 == nullptr) return false;
        const std::optional<int32_t> code = ReadInt(*arg1);
        if (!code) {
            Warn("\"" + *arg1 + "\" is no test code");
            return false;
        }
        PostData::ErrorCode record;
        record.opType = kTestRequestOpType;
        record.code = *code;
        // Has to come before ToJson, which writes the record as it stands at that moment.
        PostDataExt::SetBaseField(record);
        RemoteService::RequestEnqueue<SysRmtData::TokenResult>(PostDataExt::ToJson(record), nullptr, nullptr,
                                                               true);
        return false;
    } else {
        return false;
    }
    // Reached only by the branches above that do not return.
    ShowTipContent(kSuccessTip);
    return true;
}
