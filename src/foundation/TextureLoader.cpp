/*
 * Decodes image bytes into textures and sprites, hands them to a component property or a material
 * slot, and keeps a cache keyed by source hash. A loader asks the preloader's cache first, decodes
 * on a miss, and then delivers the result to its target. The preloader fills the same cache from
 * named groups in a coroutine, through the same static helpers, so both sides reach the same key
 * for the same source. The cache also settles ownership: unloading destroys a loader's results
 * only when no entry exists for its source.
 */
#include "foundation/TextureLoader.h"

#include <functional>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace Kestrum::Common {

namespace {

constexpr engine::HideFlags kOwnedFlags =
    engine::HideFlags::HideAndDontSave | engine::HideFlags::DontUnloadUnusedAsset;

// What a receiving property takes.
enum class SlotKind { Sprite, Texture };

// The properties a loader may set, by component type and name. Data names a slot; it never reaches a
// member of its own choosing.
struct ReceiveSlot {
    // Says which setter is filled in; the other is an empty function and must not be called.
    SlotKind kind;
    std::function<void(engine::Component*, std::shared_ptr<engine::Sprite>)> setSprite;
    std::function<void(engine::Component*, std::shared_ptr<engine::Texture>)> setTexture;
};

// The dynamic_cast picks the component type before a slot is returned, which is what makes the
// static_cast inside the setters valid. The slots are static, so the returned pointer stays good.
// A null component or an unlisted name gives null.
const ReceiveSlot* FindSlot(engine::Component* component, const std::string& name) {
    static const ReceiveSlot imageSprite{
        SlotKind::Sprite,
        [](engine::Component* c, auto s) { static_cast<engine::Image*>(c)->SetSprite(std::move(s)); },
        nullptr};
    static const ReceiveSlot imageOverride{
        SlotKind::Sprite,
        [](engine::Component* c, auto s) { static_cast<engine::Image*>(c)->SetOverrideSprite(std::move(s)); },
        nullptr};
    static const ReceiveSlot rawTexture{SlotKind::Texture, nullptr, [](engine::Component* c, auto t) {
                                            static_cast<engine::RawImage*>(c)->SetTexture(std::move(t));
                                        }};
    static const ReceiveSlot rendererSprite{
        SlotKind::Sprite,
        [](engine::Component* c, auto s) {
            static_cast<engine::SpriteRenderer*>(c)->SetSprite(std::move(s));
        },
        nullptr};
    if (dynamic_cast<engine::Image*>(component) != nullptr) {
        if (name == "sprite") return &imageSprite;
        if (name == "overrideSprite") return &imageOverride;
    } else if (dynamic_cast<engine::RawImage*>(component) != nullptr) {
        if (name == "texture") return &rawTexture;
    } else if (dynamic_cast<engine::SpriteRenderer*>(component) != nullptr) {
        if (name == "sprite") return &rendererSprite;
    }
    return nullptr;
}

}  // namespace

int32_t TextureLoader::SourceHash(SourceType type, const engine::TextAsset* bytesAsset,
                                  const std::string& path) {
    if (type == SourceType::ResourcePath) {
        if (path.empty()) return -1;
        // Only the low 32 bits are kept, so a hash ending in FFFFFFFF would read as -1 and is
        // moved to 0. The value serves as a key within one run; std::hash does not promise the
        // same result in another.
        const auto hash = static_cast<int32_t>(static_cast<uint32_t>(std::hash<std::string>{}(path)));
        return hash == -1 ? 0 : hash;  // -1 stays the mark of "nothing to load"
    }
    if (bytesAsset == nullptr) return -1;
    return bytesAsset->GetInstanceID();
}

engine::TextAsset* TextureLoader::SourceBytes(SourceType type, engine::TextAsset* bytesAsset,
                                              const std::string& path) {
    if (type == SourceType::BytesAsset) return bytesAsset;
    if (path.empty()) return nullptr;
    return engine::Resources::Load<engine::TextAsset>(path);
}

int32_t TextureLoader::GetSourceHashId() const {
    return SourceHash(m_SourceType, m_BytesAsset.get(), m_ResourcePath);
}

std::shared_ptr<engine::Texture2D> TextureLoader::TextureFromBytes(std::span<const uint8_t> bytes,
                                                                   engine::TextureFormat format) {
    auto texture = std::make_shared<engine::Texture2D>(10, 10, format, false);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    if (!texture->LoadImage(bytes)) {
        engine::Debug::LogWarning("[TextureLoader] The image data could not be decoded");
        return nullptr;
    }
    // Flags are set only once decoding has worked; a failed texture is simply released with its
    // last shared pointer.
    texture->SetHideFlags(kOwnedFlags);
    return texture;
}

// The rectangle spans the whole texture, so a 200 by 100 texture gives a sprite over all of it.
// Null passes through, which lets callers hand on a failed decode unchecked.
std::shared_ptr<engine::Sprite> TextureLoader::SpriteFromTexture(
    const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::Create(
        texture,
        engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        engine::Vector2(0.5f, 0.5f), 100.0f, 1, engine::SpriteMeshType::FullRect);
    sprite->SetHideFlags(kOwnedFlags);
    return sprite;
}

void TextureLoader::DestroyQuarnObject(engine::Object* object) {
    if (object == nullptr) return;
    if (engine::Application::isEditor())
        engine::Object::DestroyImmediate(object);
    else
        engine::Object::Destroy(object);
}

void TextureLoader::Start() {
    if (engine::Application::isPlaying() && m_LoadOnStart) Load();
}

void TextureLoader::OnDestroy() { Unload(); }

// Loads from the current source fields and delivers to the receive target. With nothing to load it
// returns at once, leaving the target and any earlier result as they were.
void TextureLoader::Load() {
    const int32_t hash = GetSourceHashId();
    if (hash == -1) return;
    TexturePreloader* preloader = TexturePreloader::Instance();
    if (preloader != nullptr && preloader->HasCache(hash)) {
        loadedTex = preloader->FetchTexture(hash);
        if (m_TextureType == TextureType::Sprite) loadedSprite = preloader->FetchSprite(hash);
    } else if (engine::TextAsset* asset = SourceBytes(m_SourceType, m_BytesAsset.get(), m_ResourcePath)) {
        loadedTex = TextureFromBytes(asset->bytes(), m_TextureFormat);
        if (loadedTex && m_TextureType == TextureType::Sprite) loadedSprite = SpriteFromTexture(loadedTex);
        // Storing the result hands it over to the preloader: from here HasCache is true for this
        // hash, and Unload will drop its references without destroying the objects.
        if (loadedTex && engine::Application::isPlaying() && m_CacheTexture && preloader != nullptr) {
            preloader->CacheTexture(hash, loadedTex);
            if (m_TextureType == TextureType::Sprite) preloader->CacheSprite(hash, loadedSprite);
        }
    }
    // A missing asset or failed decode leaves the target untouched when no earlier texture is
    // held.
    if (!loadedTex) return;
    switch (m_ReceiveType) {
        case ReceiveType::Component:
            if (m_ReceiveComponent) {
                if (m_TextureType == TextureType::Sprite)
                    SetReceiveGraphicSprite(loadedSprite);
                else
                    SetReceiveGraphicTexture(loadedTex);
            }
            break;
        case ReceiveType::Material:
            // The property is checked first, so a material without that texture slot is skipped
            // quietly.
            if (m_ReceiveMaterial && m_ReceiveMaterial->HasProperty(m_ReceiveMaterialTexName))
                m_ReceiveMaterial->SetTexture(m_ReceiveMaterialTexName, loadedTex);
            break;
        // Nothing is delivered here; the caller reads loadedTex and loadedSprite itself.
        case ReceiveType::Api:
            break;
    }
}

void TextureLoader::Load(engine::TextAsset* bytesAsset) {
    // Unload must come before the source fields change, because it computes the hash from them to
    // learn whether the old result is cached. With the new source already in place it would test
    // the wrong entry.
    Unload();
    m_SourceType = SourceType::BytesAsset;
    m_BytesAsset = bytesAsset;
    Load();
}

void TextureLoader::Load(const std::string& resourcePath) {
    // As with the bytes asset, the old source has to be unloaded while its path is still in the
    // fields.
    Unload();
    m_SourceType = SourceType::ResourcePath;
    m_ResourcePath = resourcePath;
    Load();
}

// Clears the target first, so that it no longer refers to the objects destroyed below, then gives
// up this loader's references. Calling it again is harmless to the results, since both pointers
// are null by then and destroying null does nothing.
void TextureLoader::Unload() {
    if (m_ReceiveType == ReceiveType::Material) {
        if (m_ReceiveMaterial && m_ReceiveMaterial->HasProperty(m_ReceiveMaterialTexName))
            m_ReceiveMaterial->SetTexture(m_ReceiveMaterialTexName, nullptr);
    } else if (m_ReceiveType == ReceiveType::Component && m_ReceiveComponent) {
        SetReceiveGraphicSprite(nullptr);
        SetReceiveGraphicTexture(nullptr);
    }
    TexturePreloader* preloader = TexturePreloader::Instance();
    // Cached objects belong to the preloader; only this loader's own results go with it.
    if (preloader == nullptr || !preloader->HasCache(GetSourceHashId())) {
        DestroyQuarnObject(loadedSprite.get());
        DestroyQuarnObject(loadedTex.get());
    }
    // The references are dropped in either case; cached objects live on through the preloader's
    // maps.
    loadedSprite.reset();
    loadedTex.reset();
}

// Sets the receiving property to a sprite or a texture (one of them null). A value that does not fit
// the property is refused with a warning; none fits every property, as clearing a slot must.
void TextureLoader::SetReceiveGraphic(std::shared_ptr<engine::Sprite> sprite,
                                      std::shared_ptr<engine::Texture> texture) {
    engine::Component* component = m_ReceiveComponent.get();
    const ReceiveSlot* slot =
        component != nullptr ? FindSlot(component, m_ReceiveComponentFieldName) : nullptr;
    // A missing component or a property name without a slot ends here without a warning, unlike a
    // value of the wrong kind.
    if (slot == nullptr) return;
    const bool wantsSprite = slot->kind == SlotKind::Sprite;
    if ((wantsSprite && texture) || (!wantsSprite && sprite)) {
        engine::Debug::LogWarning(std::string("Object of type '") + (sprite ? "Sprite" : "Texture2D") +
                                  "' cannot be converted to type '" + (wantsSprite ? "Sprite" : "Texture") +
                                  "' for " + m_ReceiveComponentFieldName);
        return;
    }
    if (wantsSprite)
        slot->setSprite(component, std::move(sprite));
    else
        slot->setTexture(component, std::move(texture));
}

void TextureLoader::SetReceiveGraphicSprite(std::shared_ptr<engine::Sprite> sprite) {
    SetReceiveGraphic(std::move(sprite), nullptr);
}

void TextureLoader::SetReceiveGraphicTexture(std::shared_ptr<engine::Texture> texture) {
    SetReceiveGraphic(nullptr, std::move(texture));
}

// Fills in an empty target from the components beside this one, and leaves a target that is
// already assigned alone. For the Api type there is nothing to capture.
void TextureLoader::CaptureReceiveTarget() {
    if (m_ReceiveType == ReceiveType::Material) {
        if (!m_ReceiveMaterial)
            if (auto* renderer = GetComponent<engine::Renderer>()) m_ReceiveMaterial = renderer->material();
    } else if (m_ReceiveType == ReceiveType::Component) {
        if (!m_ReceiveComponent)
            if (auto* graphic = GetComponent<engine::Graphic>()) m_ReceiveComponent = graphic;
    }
}

// The cached preloader is the run's scene's.
const engine::RunScope::Entry TexturePreloader::runScope_ =
    engine::RunScope::Value("TexturePreloader::_instance", TexturePreloader::_instance);

TexturePreloader* TexturePreloader::Instance() {
    // Only a hit is remembered; while no preloader is found, each call searches the scenes again.
    if (!_instance) _instance = engine::FindObjectOfType<TexturePreloader>(true);
    return _instance.get();
}

std::shared_ptr<engine::Texture2D> TexturePreloader::FetchTexture(int32_t hash) const {
    auto it = texDict.find(hash);
    return it == texDict.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> TexturePreloader::FetchSprite(int32_t hash) const {
    auto it = sprDict.find(hash);
    return it == sprDict.end() ? nullptr : it->second;
}

// The first group with the name wins if several share it. The pointer leads into
// m_TexPreloadGroups, so it must not be kept across a change to that vector.
const TextureLoader::PreloadItemList* TexturePreloader::GetPreloadItems(const std::string& groupName) const {
    for (const auto& group : m_TexPreloadGroups)
        if (group.name == groupName) return &group.list;
    return nullptr;
}

int32_t TexturePreloader::GetSourceHashId(const TextureLoader::PreloadItem& item) {
    return TextureLoader::SourceHash(item.sourceType, item.bytesAsset.get(), item.resourcePath);
}

// Empties the cache before looking the group up, so it holds one group at a time and an unknown
// name still clears it. An unknown or empty group starts no routine and raises no completion
// event.
void TexturePreloader::LoadTextures(const std::string& groupName) {
    texDict.clear();
    sprDict.clear();
    const TextureLoader::PreloadItemList* items = GetPreloadItems(groupName);
    if (items == nullptr || items->textureItems().empty()) return;
    // The routine works on its own copy: an edit of the groups while it runs cannot pull the list away.
    StartCoroutine(LoadGroup(groupName, items->textureItems()));
}

// Both parameters are taken by value because the coroutine outlives the call that starts it;
// references to temporaries would dangle after the first yield.
engine::Routine TexturePreloader::LoadGroup(std::string groupName,
                                            std::vector<TextureLoader::PreloadItem> items) {
    for (const TextureLoader::PreloadItem& item : items) {
        const int32_t hash = GetSourceHashId(item);
        if (engine::TextAsset* asset =
                TextureLoader::SourceBytes(item.sourceType, item.bytesAsset.get(), item.resourcePath)) {
            if (auto texture = TextureLoader::TextureFromBytes(asset->bytes(), item.textureFormat)) {
                CacheTexture(hash, texture);
                if (item.textureType == TextureLoader::TextureType::Sprite)
                    CacheSprite(hash, TextureLoader::SpriteFromTexture(texture));
            }
        }
        // Yields after each item, decoded or not, so three items pass through three yields before
        // the event is raised. Listeners therefore hear of completion even when some items failed.
        co_yield nullptr;
    }
    m_OnLoadComplete.Invoke(groupName);
}

void TexturePreloader::UnloadTextures(const std::string& groupName) {
    const TextureLoader::PreloadItemList* items = GetPreloadItems(groupName);
    if (items == nullptr) return;
    for (const TextureLoader::PreloadItem& item : items->textureItems()) {
        const int32_t hash = GetSourceHashId(item);
        // An item listed twice is handled once: the first pass erases the entry and the second
        // finds none.
        if (!HasCache(hash)) continue;
        // Both objects are fetched and destroyed before the erase, as the maps are the only way to
        // reach them here. A texture cached without a sprite yields null, which is accepted.
        TextureLoader::DestroyQuarnObject(FetchSprite(hash).get());
        TextureLoader::DestroyQuarnObject(FetchTexture(hash).get());
        texDict.erase(hash);
        sprDict.erase(hash);
    }
}

}  // namespace Kestrum::Common

ENGINE_COMPONENT_DEFINE(Kestrum::Common::TextureLoader)
ENGINE_COMPONENT_DEFINE(Kestrum::Common::TexturePreloader)
