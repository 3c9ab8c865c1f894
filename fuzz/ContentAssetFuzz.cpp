// A content file as the content folder or a hot update may bring it: a template, a scene, a data asset
// (a described object or a plain record), a material, an atlas, an animation clip or a shader variant list,
// read by the asset layer through the catalog in a fresh engine. The first byte picks what the rest of the
// input is loaded as. A bad file gives error lines and a missing (or partly built) asset; a crash, a hang
// or a throw out of the catalog is a fault.

#include <array>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

enum class FuzzMode { Single = 0, Burst = 1 };
BOOST_DESCRIBE_ENUM(FuzzMode, Single, Burst)

// A component with a designer field of every kind the readers know.
class FuzzGun : public MonoBehaviour {
    ENGINE_COMPONENT(FuzzGun)
public:
    int32_t m_Damage = 1;
    float m_Rate = 1.0f;
    std::string m_Label;
    FuzzMode m_Mode = FuzzMode::Single;
    Color m_Tint = Color::white();
    std::vector<Vector3> m_Offsets;
    Ptr<Transform> m_Muzzle;
    Ptr<GameObject> m_Self;
    Ptr<GameObject> m_Prefab;
    Ptr<Material> m_Glow;
    Ptr<Sprite> m_Icon;
    Ptr<AudioClip> m_Shot;
    BOOST_DESCRIBE_CLASS(FuzzGun, (MonoBehaviour),
                         (m_Damage, m_Rate, m_Label, m_Mode, m_Tint, m_Offsets, m_Muzzle, m_Self, m_Prefab,
                          m_Glow, m_Icon, m_Shot),
                         (), ())
};

struct FuzzUnit {
    std::string name;
    int32_t initialPoolNum = 0;
    std::vector<std::string> usedBullets;
};
BOOST_DESCRIBE_STRUCT(FuzzUnit, (), (name, initialPoolNum, usedBullets))

class FuzzUnitSet : public ScriptableObject {
public:
    static constexpr std::string_view StaticTypeName() { return "FuzzUnitSet"; }
    std::string_view GetTypeName() const override { return "FuzzUnitSet"; }
    std::vector<FuzzUnit> m_Units;
    Ptr<Sprite> m_Icon;
    Ptr<GameObject> m_Prefab;
    BOOST_DESCRIBE_CLASS(FuzzUnitSet, (ScriptableObject), (m_Units, m_Icon, m_Prefab), (), ())
};

// The fuzzed file is every entry below; the others are what it may refer to (itself included).
constexpr std::string_view kCatalog = R"({
  "entries": [
    {"address": "Fuzz/Template", "type": "template", "file": "fuzz.json"},
    {"address": "Fuzz/Scene", "type": "scene", "file": "fuzz.json"},
    {"address": "Fuzz/Data", "type": "data", "record": "FuzzUnitSet", "file": "fuzz.json"},
    {"address": "Fuzz/Record", "type": "data", "record": "FuzzUnit", "file": "fuzz.json"},
    {"address": "Fuzz/Loose", "type": "data", "file": "fuzz.json"},
    {"address": "Fuzz/Material", "type": "material", "file": "fuzz.json"},
    {"address": "Fuzz/Atlas", "type": "atlas", "file": "fuzz.json"},
    {"address": "Fuzz/Clip", "type": "animationclip", "file": "fuzz.json"},
    {"address": "Fuzz/Variants", "type": "shadervariants", "file": "fuzz.json"},
    {"address": "Textures/Page", "type": "texture", "data": {"width": 64, "height": 64}},
    {"address": "Atlases/Icons", "type": "atlas",
     "data": {"texture": "Textures/Page", "sprites": [{"name": "coin", "rect": [0, 0, 32, 32]}]}},
    {"address": "Sounds/Shot", "type": "audio", "data": {"length": 0.5}},
    {"address": "Materials/Glow", "type": "material", "data": {"shader": "Custom/Glow"}},
    {"address": "Templates/Barrel", "type": "template", "data": {"name": "Barrel", "children": [{"name": "Tip"}]}}
  ]
})";

constexpr std::array<std::string_view, 9> kFuzzed = {
    "Fuzz/Template", "Fuzz/Scene", "Fuzz/Data",  "Fuzz/Record",  "Fuzz/Loose",
    "Fuzz/Material", "Fuzz/Atlas", "Fuzz/Clip", "Fuzz/Variants"};

const fs::path& Folder() {
    static const ScratchFolder scratch("assets");
    static const fs::path folder = [] {
        std::ofstream(scratch.path() / "catalog.json", std::ios::binary | std::ios::trunc) << kCatalog;
        return scratch.path();
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view address = kFuzzed[data[0] % kFuzzed.size()];
    {
        std::ofstream out(Folder() / "fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    {
        Engine engine;
        RegisterComponentType<FuzzGun>();
        DataAssetTypes::Register<FuzzUnitSet>();
        DataAssetTypes::RegisterRecord<FuzzUnit>("FuzzUnit");
        if (AssetCatalog::Initialize(Folder().string())) {
            if (address == "Fuzz/Scene") {
                auto op = AssetCatalog::LoadSceneAsync(address, LoadSceneMode::Additive);
                for (int frame = 0; frame < 4 && !op->isDone(); ++frame) engine.Step(1.0f / 60.0f);
                if (op->isDone() && !op->failed) {
                    AssetCatalog::UnloadSceneAsync(op->scene);
                    engine.Step(1.0f / 60.0f);
                }
            } else if (Object* asset = AssetCatalog::LoadAsset(address)) {
                // A template is copied into the scene the way the game spawns one.
                if (auto* root = dynamic_cast<GameObject*>(asset)) Object::Destroy(Instantiate(root));
                engine.Step(1.0f / 60.0f);
                AssetCatalog::UnloadAsset(asset);
            }
        }
        AssetCatalog::Reset();
    }
    return 0;
}
