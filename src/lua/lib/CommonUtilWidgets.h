#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace QVLua {

class LuaEnv;

// What the scripts' widgets show or play, part of the CommonUtil table: UI texts, the styled texts (world
// and UI), 3D text meshes, images, raw images, sprite renderers, sound sources and video players. Each
// widget is found from a start object and a path; without it setters do nothing and getters answer
// null, the zero colour (0, 0, 0, 0) or the zero vector.
class CommonUtilWidgets {
public:
    using Object = engine::Object;
    using Color = engine::Color;

    static std::optional<std::string> GetText(Object* root, const std::string& path);
    static void SetText(Object* root, const std::string& path, const std::string& text);
    static void SetTextFont(Object* root, const std::string& path, std::shared_ptr<engine::Font> font);
    static void SetTextFontSize(Object* root, const std::string& path, int32_t fontSize);
    static Color GetTextColor(Object* root, const std::string& path);
    static void SetTextColor(Object* root, const std::string& path, const Color& color);
    static void SetTextAndColor(Object* root, const std::string& path, const std::string& text,
                                const Color& color);
    static engine::Vector2 GetTextPrefferdSize(Object* root, const std::string& path);
    // Write the size fields of the text's rectangle (its size relative to its anchors).
    static void SetTextPrefferdWidth(Object* root, const std::string& path);
    static void SetTextPrefferdHeight(Object* root, const std::string& path);
    static void SetTextPrefferdSize(Object* root, const std::string& path);

    static void SetStyledText(Object* root, const std::string& path, const std::string& text);
    static void SetStyledTextUI(Object* root, const std::string& path, const std::string& text);
    static void SetStyledTextUIColor(Object* root, const std::string& path, const Color& color);

    static void SetTextMesh(Object* root, const std::string& path, const std::string& text);
    static std::optional<std::string> GetTextMesh(Object* root, const std::string& path);
    static void SetTextMeshColor(Object* root, const std::string& path, const Color& color);
    static Color GetTextMeshColor(Object* root, const std::string& path);

    static std::shared_ptr<engine::Sprite> GetImage(Object* root, const std::string& path);
    static void SetImageColor(Object* root, const std::string& path, const Color& color);
    static void SetImageAlpha(Object* root, const std::string& path, float alpha);
    static void SetImageFillAmount(Object* root, const std::string& path, float fillAmount);

    static void SetRawImage(Object* root, const std::string& path, std::shared_ptr<engine::Texture> texture);
    static std::shared_ptr<engine::Texture> GetRawImage(Object* root, const std::string& path);
    static void SetRawImageColor(Object* root, const std::string& path, const Color& color);
    // Sets the texture, then enables the raw image exactly when there is one.
    static void SetRawImageAutoEnable(Object* root, const std::string& path,
                                      std::shared_ptr<engine::Texture> texture);

    static void SetSprite(Object* root, const std::string& path, std::shared_ptr<engine::Sprite> sprite);
    static std::shared_ptr<engine::Sprite> GetSprite(Object* root, const std::string& path);
    static void SetSpriteColor(Object* root, const std::string& path, const Color& color);
    static Color GetSpriteColor(Object* root, const std::string& path);

    // Sets the clip without starting it.
    static void SetAudioClip(Object* root, const std::string& path, std::shared_ptr<engine::AudioClip> clip);
    static void SetAudioVolume(Object* root, const std::string& path, float vol);
    static void SetVideoRenderTexture(Object* root, const std::string& path,
                                      std::shared_ptr<engine::RenderTexture> texture);
};

// Adds the functions to the scripts' CommonUtil table of a new state.
void RegisterCommonUtilWidgets(LuaEnv& env);
// Registers the functions with the host, and lets templates set the designer fields of the text meshes,
// directors and video players the functions drive.
void InstallCommonUtilWidgets();

}  // namespace QVLua
