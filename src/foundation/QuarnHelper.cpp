/*
 * Stateless helpers for the scene graph, UI hit tests, files under the data folder, platform
 * queries and version comparison. LogToTxt and GetMD5HashFromFile both ask PlainFileNameProblem
 * first, where an empty answer means the name is accepted; on a refusal the former logs an error
 * and returns, while the latter throws. The one-argument VersionMatching only splits its text and
 * leaves the comparison to the other overload.
 */
#include "foundation/QuarnHelper.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/device/Network.h"
#include "engine/device/SystemInfo.h"
#include "engine/input/Input.h"
#include "engine/text/Number.h"
#include "engine/text/Utf.h"
#include "engine/ui/EventSystem.h"
#include "foundation/CodingUtil.h"

namespace Veltrane {

namespace fs = std::filesystem;
using engine::Transform;

namespace {

// A child is tested before its descendants, and its whole subtree before the next sibling, so a
// deep match under the first child beats a shallow one under the second. The start node itself is
// not tested, and a destroyed child is skipped together with everything below it.
Transform* DepthFirst(const Transform* node, std::string_view name) {
    for (Transform* child : node->children()) {
        if (child->IsDestroyed()) continue;
        if (child->name() == name) return child;
        if (Transform* found = DepthFirst(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

int32_t QuarnHelper::GetRandom(int32_t num1, int32_t num2) {
    const int32_t lo = num1 < num2 ? num1 : num2;
    const int32_t hi = num1 < num2 ? num2 : num1;
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The upper bound of Range is exclusive, so hi + 1 keeps hi reachable: the arguments 5 and 2
    // become Range(2, 6), which yields 2 to 5.
    if (hi < kMax) return engine::Random::Range(lo, hi + 1);
    // hi + 1 would overflow: draw one lower and shift up, or take any value for the whole range.
    if (lo > kMin) return engine::Random::Range(lo - 1, hi) + 1;
    return static_cast<int32_t>(engine::Random::Next());
}

void QuarnHelper::ClearMemory() { engine::AssetCatalog::UnloadUnusedAssets(); }

Transform* QuarnHelper::FindTheChild(const engine::GameObject* parent, std::string_view childName) {
    if (!engine::IsAlive(parent)) return nullptr;
    Transform* root = parent->transform();
    // Only this lookup understands a path such as "a/b"; the depth-first fallback compares the
    // whole text with single names.
    if (Transform* direct = root->Find(childName)) return direct;
    return DepthFirst(root, childName);
}

void QuarnHelper::AddChildToParent(Transform* parentTrans, Transform* childTrans) {
    if (!engine::IsAlive(childTrans)) return;
    childTrans->SetParent(parentTrans, false);
    // The resets follow SetParent because local values are relative to the parent: zero now means
    // the new parent's origin.
    childTrans->SetLocalPosition(engine::Vector3::zero());
    childTrans->SetLocalScale(engine::Vector3::one());
    childTrans->SetLocalEulerAngles(engine::Vector3::zero());
}

bool QuarnHelper::IsTouchIn(const Transform* responseArea) {
    engine::EventSystem* es = engine::EventSystem::current();
    if (es == nullptr || !engine::IsAlive(responseArea)) return false;
    engine::GameObject* selected = es->currentSelectedGameObject();
    if (selected == nullptr) return false;
    for (const Transform* t = selected->transform(); t != nullptr; t = t->parent())
        if (t == responseArea) return true;
    return false;
}

bool QuarnHelper::IsPointerOverUIObject() {
    engine::EventSystem* es = engine::EventSystem::current();
    if (es == nullptr) return false;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    return !es->RaycastAll(engine::Vector2(mouse.x, mouse.y)).empty();
}

std::string QuarnHelper::GetScreenshotPath() {
    return engine::Application::persistentDataPath() + "/ScreenShot.png";
}

std::string QuarnHelper::GetPlatformPersistentDataPath() {
    // The folder name is fixed and does not depend on the running platform.
    return engine::Application::persistentDataPath() + "/" + "Android";
}

std::string QuarnHelper::String2Unicode(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    // U+00E9 splits into high 0x00 and low 0xE9 and gives the digits 0, 0, e, 9. A character above
    // U+FFFF arrives as two surrogate units and so produces two escapes.
    for (char16_t unit : engine::Utf8ToUtf16(text)) {
        const auto high = static_cast<uint8_t>(unit >> 8);
        const auto low = static_cast<uint8_t>(unit & 0xFF);
        out += "\\u";
        out.push_back(kDigits[high >> 4]);
        out.push_back(kDigits[high & 0x0F]);
        out.push_back(kDigits[low >> 4]);
        out.push_back(kDigits[low & 0x0F]);
    }
    return out;
}

std::string QuarnHelper::PlainFileNameProblem(std::string_view fileName) {
    if (fileName.empty()) return "the file name is empty";
    if (fileName.find('/') != std::string_view::npos || fileName.find('\\') != std::string_view::npos)
        return "the file name \"" + std::string(fileName) + "\" contains a path separator";
    // The two dots are refused anywhere in the name, so "a..b.txt" fails as well.
    if (fileName.find("..") != std::string_view::npos)
        return "the file name \"" + std::string(fileName) + "\" contains \"..\"";
    return {};
}

void QuarnHelper::LogToTxt(std::string_view content, std::string_view fileName) {
    if (!IsEditor()) return;
    if (std::string problem = PlainFileNameProblem(fileName); !problem.empty()) {
        engine::Debug::LogError("LogToTxt: " + problem + "; nothing written");
        return;
    }
    const fs::path folder = fs::path(engine::Application::dataPath()) / "HiddenFolder";
    // Passing ec keeps create_directories from throwing. Its value is not read, because a folder
    // that could not be made shows up when the stream below fails to open.
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Truncation makes each call replace the earlier content, and binary mode writes line endings
    // exactly as given.
    std::ofstream out(folder / std::string(fileName), std::ios::binary | std::ios::trunc);
    if (!out) {
        engine::Debug::LogError("LogToTxt: cannot write " + (folder / std::string(fileName)).string());
        return;
    }
    out << content;
}

bool QuarnHelper::IsEditor() { return engine::Application::isEditor(); }

std::string QuarnHelper::GetNetWorkTypeName() {
    switch (engine::Network::internetReachability()) {
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return "运营商网路";
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return "wifi";
        // Leaves the switch for the shared text below, which also answers a value that matches no
        // case.
        case engine::NetworkReachability::NotReachable:
            break;
    }
    return "获取网路信息错误";
}

std::string QuarnHelper::GetDeviceName() { return engine::SystemInfo::deviceName(); }

std::string QuarnHelper::GetDeviceSystem() { return engine::SystemInfo::operatingSystem(); }

bool QuarnHelper::IsAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

bool QuarnHelper::IsIOS() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }

// The platform tests come first, so "editor" is returned only when neither of them matches.
std::string QuarnHelper::GetPlatformName() {
    if (IsAndroid()) return "Android";
    if (IsIOS()) return "iOS";
    return IsEditor() ? "editor" : "default";
}

// The editor answers a full battery, 1.0, without querying the device.
float QuarnHelper::BatteryLevel() { return IsEditor() ? 1.0f : engine::SystemInfo::batteryLevel(); }

std::string QuarnHelper::GetMD5HashFromFile(std::string_view fileName) {
    static constexpr std::string_view kFail = "GetMD5HashFromFile() fail,error:";
    if (std::string problem = PlainFileNameProblem(fileName); !problem.empty())
        throw std::runtime_error(std::string(kFail) + problem);
    const fs::path path = fs::path(engine::Application::dataPath()) / std::string(fileName);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string(kFail) + "Could not find file \"" + path.string() + "\"");
    std::ostringstream bytes;
    // The whole file is held in memory for hashing. An empty file sets the fail bit on bytes, not
    // on in, so it is hashed as empty text.
    bytes << in.rdbuf();
    if (in.bad()) throw std::runtime_error(std::string(kFail) + "cannot read \"" + path.string() + "\"");
    return CodingUtil::Md5Sum(bytes.str());
}

bool QuarnHelper::VersionMatching(std::string_view op, std::string_view version) {
    const std::string& appVersion = engine::Application::version();
    const bool greater = op == ">" || op == ">=";
    const bool less = op == "<" || op == "<=";
    // The empty operator passed by the one-argument overload ends here too.
    if (!greater && !less) return appVersion == version;

    const std::vector<std::string> mine = engine::Split(appVersion, '.');
    const std::vector<std::string> theirs = engine::Split(version, '.');
    for (size_t i = 0; i < mine.size(); ++i) {
        // A shorter version cannot be walked to the end; callers never compare one, so it only fails.
        if (i >= theirs.size()) return false;
        int32_t own = 0, given = 0;
        if (!engine::TryParseInt32(mine[i], own) || !engine::TryParseInt32(theirs[i], given)) return false;
        if (given == own) continue;
        // The first differing part decides, compared as numbers: application 1.10.0 with ">" and
        // 1.9.5 compares 10 with 9 and gives true, where comparing text would order them the other
        // way.
        return greater ? given < own : given > own;
    }
    // Reached when no part differed, so the strict operators give false and the inclusive ones
    // require identical text.
    return (op == ">=" || op == "<=") && appVersion == version;
}

bool QuarnHelper::VersionMatching(std::string_view opAndVersion) {
    // In ">=1.2.0" the last operator character is at index 1, which splits it into ">=" and
    // "1.2.0".
    const size_t last = opAndVersion.find_last_of("><=");
    if (last == std::string_view::npos) return VersionMatching(std::string_view{}, opAndVersion);
    return VersionMatching(opAndVersion.substr(0, last + 1), opAndVersion.substr(last + 1));
}

}  // namespace Veltrane
