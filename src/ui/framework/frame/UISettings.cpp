/*
 * Turns the settings asset into a live UI: CreateUIInstance makes the frame from its template,
 * then InstantiateScreens walks the registry, lists the allowed entries in the frame and makes the
 * preloaded screens one by one. Without a frame the caller gets null, while a screen that lacks
 * its template or controller is logged and skipped and the rest go on.
 */
#include "ui/framework/frame/UISettings.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/UIFrame.h"

namespace Ombrel::UIFramework {

UIFrame* UISettings::CreateUIInstance(engine::Transform* parent) {
    if (!templateUIPrefab) {
        engine::Debug::LogError("[UIConfig] The UI settings have no frame template");
        return nullptr;
    }
    engine::GameObject* root = engine::Instantiate(templateUIPrefab.get(), parent, false);
    if (root == nullptr) return nullptr;
    // There is one frame; it keeps its template's name, under which scripts look up its layers.
    root->SetName(templateUIPrefab->name());
    root->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
    root->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    UIFrame* frame = root->GetComponentInChildren<UIFrame>(true);
    if (frame == nullptr) {
        engine::Debug::LogError("[UIConfig] The frame template has no UIFrame");
        return nullptr;
    }
    frame->settings = this;
    return frame;
}

engine::GameObject* UISettings::InstantiateScreen(const std::string& screenId) {
    const std::string address = std::string(kViewsPrefix) + screenId;
    auto* screenTemplate = engine::AssetCatalog::LoadAsset<engine::GameObject>(address);
    if (screenTemplate == nullptr) {
        engine::Debug::LogError("[UIConfig] No screen template " + address);
        return nullptr;
    }
    return engine::Instantiate(screenTemplate);
}

engine::Routine UISettings::InstantiateScreens(UIFrame* frame, Common::IProgressCollection* progress,
                                               int32_t progressSegment) {
    const auto built = [](const ViewData& v) { return !v.developerOnly || developerScreens; };
    int total = 0;
    for (const ViewData& v : uiRegisterList)
        if (v.isPreload && built(v)) ++total;
    int done = 0;
    // The loop is suspended at each yield with its position in the list, so uiRegisterList must
    // not change until the routine ends.
    for (const ViewData& v : uiRegisterList) {
        if (!built(v)) continue;
        // Done before the preload test, so screens that are not made now are still known to the
        // frame.
        frame->uiRegisterDict[v.name] = v;
        if (!v.isPreload) continue;
        if (engine::GameObject* go = InstantiateScreen(v.name)) {
            IUIScreenController* controller = FindScreenController(go);
            if (controller != nullptr) {
                frame->RegisterScreen(v.name, controller, go->transform());
                if (deactivateScreenGOs && go->activeSelf()) go->SetActive(false);
            } else {
                engine::Debug::LogError("[UIConfig] Screen doesn't contain a ScreenController! Skipping " +
                                        v.name);
            }
        }
        ++done;
        // A screen that could not be made counts as done too, so three preloaded entries report
        // 1/3, 2/3 and 1 in any case. The total is not zero here, since an entry that gets this
        // far was counted above.
        if (progress != nullptr) progress->SetProgress(progressSegment, static_cast<float>(done) / total);
        co_yield nullptr;
    }
}

}  // namespace Ombrel::UIFramework
