/*
 * Lets Lua scripts read and change texts, images, sprites, sounds and video targets through the
 * CommonUtil table. A call takes a root object and a path, asks CommonUtilLookup::GetComponent for
 * a component of the wanted type, and works on the pointer it gets back, which may be null. The
 * class has no state of its own: the component is looked up again on each call and no pointer to
 * it is kept in between. InstallCommonUtilWidgets hands RegisterCommonUtilWidgets to LuaClient,
 * and that function binds the methods by name once it is called with an environment.
 */
#include "lua/lib/CommonUtilWidgets.h"

#include "engine/assets/ComponentFields.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/PlayableDirector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/Text.h"
#include "lua/LuaBinding.h"
#include "lua/LuaClient.h"
#include "lua/LuaEnv.h"
#include "lua/lib/CommonUtilLookup.h"
#include "lua/lib/LuaSharedObjects.h"

namespace QVLua {

using CommonUtilLookup::GetComponent;
using engine::Color;
using engine::Object;

namespace {

// Alpha is 0 as well, so a script that applies this answer to another widget makes it fully
// transparent. A real colour of (0, 0, 0, 0) looks the same to the caller.
constexpr Color kNoColor{0.0f, 0.0f, 0.0f, 0.0f};

// The rectangle of a UI text, or null when the text sits on a plain transform.
engine::RectTransform* RectOf(engine::Text* t) {
    // The cast yields null both for a transform of another kind and for a null transform. The text
    // itself is dereferenced here, so callers test it first.
    return dynamic_cast<engine::RectTransform*>(t->transform());
}

}  // namespace

// The optional keeps two cases apart: a text that is found but empty gives "", while a path
// without a text gives nullopt.
std::optional<std::string> CommonUtilWidgets::GetText(Object* root, const std::string& path) {
    auto* t = GetComponent<engine::Text>(root, path);
    if (t == nullptr) return std::nullopt;
    return t->text();
}

void CommonUtilWidgets::SetText(Object* root, const std::string& path, const std::string& text) {
    if (auto* t = GetComponent<engine::Text>(root, path)) t->SetText(text);
}

void CommonUtilWidgets::SetTextFont(Object* root, const std::string& path,
                                    std::shared_ptr<engine::Font> font) {
    // The font comes in by value and is moved on, which saves a reference count change. When there
    // is no text, the parameter simply drops its reference on return.
    if (auto* t = GetComponent<engine::Text>(root, path)) t->SetFont(std::move(font));
}

void CommonUtilWidgets::SetTextFontSize(Object* root, const std::string& path, int32_t fontSize) {
    if (auto* t = GetComponent<engine::Text>(root, path)) t->SetFontSize(fontSize);
}

Color CommonUtilWidgets::GetTextColor(Object* root, const std::string& path) {
    auto* t = GetComponent<engine::Text>(root, path);
    return t != nullptr ? t->color() : kNoColor;
}

void CommonUtilWidgets::SetTextColor(Object* root, const std::string& path, const Color& color) {
    if (auto* t = GetComponent<engine::Text>(root, path)) t->SetColor(color);
}

// Does one lookup for both changes, where SetText followed by SetTextColor would search the path
// twice.
void CommonUtilWidgets::SetTextAndColor(Object* root, const std::string& path, const std::string& text,
                                        const Color& color) {
    auto* t = GetComponent<engine::Text>(root, path);
    if (t == nullptr) return;
    t->SetText(text);
    t->SetColor(color);
}

// Measures without changing the rectangle; the SetTextPrefferd methods below are the ones that
// write the measured size to it.
engine::Vector2 CommonUtilWidgets::GetTextPrefferdSize(Object* root, const std::string& path) {
    auto* t = GetComponent<engine::Text>(root, path);
    if (t == nullptr) return engine::Vector2(0.0f, 0.0f);
    return engine::Vector2(t->preferredWidth(), t->preferredHeight());
}

// Fits the width to the text as it is at the time of the call. Nothing here repeats the fit later,
// so a script sets the text and font first and calls this afterwards.
void CommonUtilWidgets::SetTextPrefferdWidth(Object* root, const std::string& path) {
    auto* t = GetComponent<engine::Text>(root, path);
    // Joins both ways to fail, no text and no rectangle, into one null test. RectOf must not be
    // reached with a null text.
    engine::RectTransform* rect = t != nullptr ? RectOf(t) : nullptr;
    if (rect == nullptr) return;
    // The y part is read back and written unchanged. With a size delta of (100, 30) and a
    // preferred width of 240 the result is (240, 30).
    rect->SetSizeDelta(engine::Vector2(t->preferredWidth(), rect->sizeDelta().y));
}

// The counterpart of SetTextPrefferdWidth: x is kept and y is replaced, so (100, 30) with a
// preferred height of 55 becomes (100, 55).
void CommonUtilWidgets::SetTextPrefferdHeight(Object* root, const std::string& path) {
    auto* t = GetComponent<engine::Text>(root, path);
    engine::RectTransform* rect = t != nullptr ? RectOf(t) : nullptr;
    if (rect == nullptr) return;
    rect->SetSizeDelta(engine::Vector2(rect->sizeDelta().x, t->preferredHeight()));
}

void CommonUtilWidgets::SetTextPrefferdSize(Object* root, const std::string& path) {
    auto* t = GetComponent<engine::Text>(root, path);
    engine::RectTransform* rect = t != nullptr ? RectOf(t) : nullptr;
    if (rect == nullptr) return;
    // Both measures are taken before the rectangle changes, because the vector is built before
    // SetSizeDelta runs. Calling the width and height methods in turn would measure the height
    // after the width was written.
    rect->SetSizeDelta(engine::Vector2(t->preferredWidth(), t->preferredHeight()));
}

void CommonUtilWidgets::SetStyledText(Object* root, const std::string& path, const std::string& text) {
    if (auto* t = GetComponent<engine::StyledText>(root, path)) t->SetText(text);
}

// Looks for StyledTextUI, a different component type from the StyledText that SetStyledText asks
// for. The script has to pick the function that fits the widget, as neither one tries the other
// type.
void CommonUtilWidgets::SetStyledTextUI(Object* root, const std::string& path, const std::string& text) {
    if (auto* t = GetComponent<engine::StyledTextUI>(root, path)) t->SetText(text);
}

void CommonUtilWidgets::SetStyledTextUIColor(Object* root, const std::string& path, const Color& color) {
    if (auto* t = GetComponent<engine::StyledTextUI>(root, path)) t->SetColor(color);
}

void CommonUtilWidgets::SetTextMesh(Object* root, const std::string& path, const std::string& text) {
    if (auto* t = GetComponent<engine::TextMesh>(root, path)) t->SetText(text);
}

// As in GetText, nullopt means that no mesh was found and "" that the mesh has an empty text.
std::optional<std::string> CommonUtilWidgets::GetTextMesh(Object* root, const std::string& path) {
    auto* t = GetComponent<engine::TextMesh>(root, path);
    if (t == nullptr) return std::nullopt;
    return t->text();
}

void CommonUtilWidgets::SetTextMeshColor(Object* root, const std::string& path, const Color& color) {
    if (auto* t = GetComponent<engine::TextMesh>(root, path)) t->SetColor(color);
}

Color CommonUtilWidgets::GetTextMeshColor(Object* root, const std::string& path) {
    auto* t = GetComponent<engine::TextMesh>(root, path);
    return t != nullptr ? t->color() : kNoColor;
}

// Reads the sprite of a UI Image. A sprite shown by a SpriteRenderer is reached through GetSprite
// instead.
std::shared_ptr<engine::Sprite> CommonUtilWidgets::GetImage(Object* root, const std::string& path) {
    auto* i = GetComponent<engine::Image>(root, path);
    return i != nullptr ? i->spriteShared() : nullptr;
}

void CommonUtilWidgets::SetImageColor(Object* root, const std::string& path, const Color& color) {
    if (auto* i = GetComponent<engine::Image>(root, path)) i->SetColor(color);
}

// Changes the alpha by reading the whole colour, replacing one part and writing it back, so the
// tint survives. With alpha 0.25, (1, 0.5, 0, 1) becomes (1, 0.5, 0, 0.25). The value is passed on
// without clamping here.
void CommonUtilWidgets::SetImageAlpha(Object* root, const std::string& path, float alpha) {
    auto* i = GetComponent<engine::Image>(root, path);
    if (i == nullptr) return;
    Color c = i->color();
    c.a = alpha;
    i->SetColor(c);
}

// The amount goes to the image as given, with no range check at this level.
void CommonUtilWidgets::SetImageFillAmount(Object* root, const std::string& path, float fillAmount) {
    if (auto* i = GetComponent<engine::Image>(root, path)) i->SetFillAmount(fillAmount);
}

// Changes the texture and leaves the enabled state alone; SetRawImageAutoEnable is the variant
// that handles both.
void CommonUtilWidgets::SetRawImage(Object* root, const std::string& path,
                                    std::shared_ptr<engine::Texture> texture) {
    if (auto* r = GetComponent<engine::RawImage>(root, path)) r->SetTexture(std::move(texture));
}

std::shared_ptr<engine::Texture> CommonUtilWidgets::GetRawImage(Object* root, const std::string& path) {
    auto* r = GetComponent<engine::RawImage>(root, path);
    return r != nullptr ? r->textureShared() : nullptr;
}

void CommonUtilWidgets::SetRawImageColor(Object* root, const std::string& path, const Color& color) {
    if (auto* r = GetComponent<engine::RawImage>(root, path)) r->SetColor(color);
}

void CommonUtilWidgets::SetRawImageAutoEnable(Object* root, const std::string& path,
                                              std::shared_ptr<engine::Texture> texture) {
    auto* r = GetComponent<engine::RawImage>(root, path);
    if (r == nullptr) return;
    // Must be read before the move below: a moved-from shared_ptr is null, so testing the texture
    // afterwards would disable the raw image every time.
    const bool has = texture != nullptr;
    r->SetTexture(std::move(texture));
    // Comes after SetTexture, so a raw image that gets switched on already has its new texture.
    // Passing null clears the texture and switches the component off.
    r->SetEnabled(has);
}

void CommonUtilWidgets::SetSprite(Object* root, const std::string& path,
                                  std::shared_ptr<engine::Sprite> sprite) {
    if (auto* s = GetComponent<engine::SpriteRenderer>(root, path)) s->SetSprite(std::move(sprite));
}

std::shared_ptr<engine::Sprite> CommonUtilWidgets::GetSprite(Object* root, const std::string& path) {
    auto* s = GetComponent<engine::SpriteRenderer>(root, path);
    return s != nullptr ? s->spriteShared() : nullptr;
}

void CommonUtilWidgets::SetSpriteColor(Object* root, const std::string& path, const Color& color) {
    if (auto* s = GetComponent<engine::SpriteRenderer>(root, path)) s->SetColor(color);
}

Color CommonUtilWidgets::GetSpriteColor(Object* root, const std::string& path) {
    auto* s = GetComponent<engine::SpriteRenderer>(root, path);
    return s != nullptr ? s->color() : kNoColor;
}

// Replaces the clip and nothing else; the volume is set separately through SetAudioVolume.
void CommonUtilWidgets::SetAudioClip(Object* root, const std::string& path,
                                     std::shared_ptr<engine::AudioClip> clip) {
    if (auto* a = GetComponent<engine::AudioSource>(root, path)) a->SetClip(std::move(clip));
}

void CommonUtilWidgets::SetAudioVolume(Object* root, const std::string& path, float vol) {
    if (auto* a = GetComponent<engine::AudioSource>(root, path)) a->SetVolume(vol);
}

// Sets where the video player draws. Showing that texture on a widget is a separate step, for
// example with SetRawImage.
void CommonUtilWidgets::SetVideoRenderTexture(Object* root, const std::string& path,
                                              std::shared_ptr<engine::RenderTexture> texture) {
    if (auto* v = GetComponent<engine::VideoPlayer>(root, path)) v->SetTargetTexture(std::move(texture));
}

// Binds the static methods as plain functions. The quoted names are what scripts call, so their
// spelling, "Prefferd" included, is part of the interface and must stay in step with the scripts.
// Giving a bound method an overload would make its &W:: expression ambiguous.
void RegisterCommonUtilWidgets(LuaEnv& env) {
    lua_State* L = env.L();
    using W = CommonUtilWidgets;
    // The table name is written once and shared by the bindings below, which keeps them all in the
    // same table.
    constexpr const char* t = "CommonUtil";
    LuaBinding::Function(L, t, "GetText", &W::GetText);
    LuaBinding::Function(L, t, "SetText", &W::SetText);
    LuaBinding::Function(L, t, "SetTextFont", &W::SetTextFont);
    LuaBinding::Function(L, t, "SetTextFontSize", &W::SetTextFontSize);
    LuaBinding::Function(L, t, "GetTextColor", &W::GetTextColor);
    LuaBinding::Function(L, t, "SetTextColor", &W::SetTextColor);
    LuaBinding::Function(L, t, "SetTextAndColor", &W::SetTextAndColor);
    LuaBinding::Function(L, t, "GetTextPrefferdSize", &W::GetTextPrefferdSize);
    LuaBinding::Function(L, t, "SetTextPrefferdWidth", &W::SetTextPrefferdWidth);
    LuaBinding::Function(L, t, "SetTextPrefferdHeight", &W::SetTextPrefferdHeight);
    LuaBinding::Function(L, t, "SetTextPrefferdSize", &W::SetTextPrefferdSize);
    LuaBinding::Function(L, t, "SetStyledText", &W::SetStyledText);
    LuaBinding::Function(L, t, "SetStyledTextUI", &W::SetStyledTextUI);
    LuaBinding::Function(L, t, "SetStyledTextUIColor", &W::SetStyledTextUIColor);
    LuaBinding::Function(L, t, "SetTextMesh", &W::SetTextMesh);
    LuaBinding::Function(L, t, "GetTextMesh", &W::GetTextMesh);
    LuaBinding::Function(L, t, "SetTextMeshColor", &W::SetTextMeshColor);
    LuaBinding::Function(L, t, "GetTextMeshColor", &W::GetTextMeshColor);
    LuaBinding::Function(L, t, "GetImage", &W::GetImage);
    LuaBinding::Function(L, t, "SetImageColor", &W::SetImageColor);
    LuaBinding::Function(L, t, "SetImageAlpha", &W::SetImageAlpha);
    LuaBinding::Function(L, t, "SetImageFillAmount", &W::SetImageFillAmount);
    LuaBinding::Function(L, t, "SetRawImage", &W::SetRawImage);
    LuaBinding::Function(L, t, "GetRawImage", &W::GetRawImage);
    LuaBinding::Function(L, t, "SetRawImageColor", &W::SetRawImageColor);
    LuaBinding::Function(L, t, "SetRawImageAutoEnable", &W::SetRawImageAutoEnable);
    LuaBinding::Function(L, t, "SetSprite", &W::SetSprite);
    LuaBinding::Function(L, t, "GetSprite", &W::GetSprite);
    LuaBinding::Function(L, t, "SetSpriteColor", &W::SetSpriteColor);
    LuaBinding::Function(L, t, "GetSpriteColor", &W::GetSpriteColor);
    LuaBinding::Function(L, t, "SetAudioClip", &W::SetAudioClip);
    LuaBinding::Function(L, t, "SetAudioVolume", &W::SetAudioVolume);
    LuaBinding::Function(L, t, "SetVideoRenderTexture", &W::SetVideoRenderTexture);
}

// Runs no binding itself: it passes on a function pointer that is called later with the
// environment. PlayableDirector is registered here although the methods above do not use it; the
// playable functions in LuaEffects look it up.
void InstallCommonUtilWidgets() {
    engine::RegisterComponentType<engine::TextMesh>();
    engine::RegisterComponentType<engine::PlayableDirector>();
    engine::RegisterComponentType<engine::VideoPlayer>();
    LuaClient::AddTypeRegistration(&RegisterCommonUtilWidgets);
}

}  // namespace QVLua
