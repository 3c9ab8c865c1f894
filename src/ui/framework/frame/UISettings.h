#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "foundation/ProgressCollection.h"

namespace engine {
class Transform;
}

namespace Ombrel::UIFramework {

class UIFrame;

// One screen of the registry: created at start-up, and destroyed on request after it closed.
struct ViewData {
    std::string name;
    bool isPreload = true;
    bool isCloseDestroy = false;
    // A developer tool's screen: left out of a build without the developer tools.
    bool developerOnly = false;
    BOOST_DESCRIBE_CLASS(ViewData, (), (name, isPreload, isCloseDestroy, developerOnly), (), ())
};

// The frame settings asset: the frame template and the screen registry.
class UISettings : public engine::ScriptableObject {
public:
    static constexpr std::string_view StaticTypeName() { return "UISettings"; }
    std::string_view GetTypeName() const override { return StaticTypeName(); }

    // Where the screen templates live: this prefix + the screen id.
    static constexpr std::string_view kViewsPrefix = "UIPrefabs/Views/";

    // Whether this build has the developer tools' screens; without them the developer-only entries are
    // neither registered nor made. The screens' installer says so.
    static inline bool developerScreens = true;

    engine::Ptr<engine::GameObject> templateUIPrefab;
    bool deactivateScreenGOs = true;
    std::vector<ViewData> uiRegisterList;

    // The frame built from the template under `parent` (null without a template or frame).
    UIFrame* CreateUIInstance(engine::Transform* parent);
    // A new instance of "UIPrefabs/Views/" + id, or null when there is no such template.
    static engine::GameObject* InstantiateScreen(const std::string& screenId);
    // Registers every entry (but developer-only ones in a build without them) and creates the preloaded
    // screens, one a frame, reporting progress.
    engine::Routine InstantiateScreens(UIFrame* frame, Common::IProgressCollection* progress,
                                       int32_t progressSegment);

    BOOST_DESCRIBE_CLASS(UISettings, (engine::ScriptableObject),
                         (templateUIPrefab, deactivateScreenGOs, uiRegisterList), (), ())
};

}  // namespace Ombrel::UIFramework
