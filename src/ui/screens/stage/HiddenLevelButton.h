#pragma once

// The hidden stages of the normal map: the button that shows up once its stage is earned (with an appear
// animation played once per stage for the life of the saved data), and the drop bubble that lists what
// the selected hidden stage can drop.

#include <boost/describe/class.hpp>
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/StageConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"
#include "ui/screens/stage/LevelButton.h"

class IModelProxy;
class BattleModel;
namespace engine {
class Animation;
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine

class HiddenLevelButton : public engine::Button, public ISelectLevelBtn {
    ENGINE_COMPONENT_DECLARED(HiddenLevelButton)
public:
    class ClickWithIdEvent : public engine::UIEvent<int32_t> {};
    // The delay before a newly shown button plays its appear animation.
    static constexpr float kAppearDelaySec = 1.0f;

    ClickWithIdEvent& onClickWithId() { return m_OnClickWithId; }
    const StageConfig::ConfPtr& Stmpl() const { return curStmpl; }

    void SetData(StageConfig::ConfPtr row, std::shared_ptr<IModelProxy> proxy, std::shared_ptr<BattleModel> battle);
    void Refresh();
    void PlayAnim();
    void Select(int32_t selectId) override;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    bool ReceiveMessage(std::string_view method, const std::any& arg) override;

    engine::Ptr<engine::Transform> m_Flag;
    engine::Ptr<engine::Transform> m_Point;
    engine::Ptr<engine::Transform> m_SelectEft;
    engine::Ptr<engine::Transform> m_UnLockBg;
    engine::Ptr<engine::Image> m_LevelNumberImage;
    engine::Ptr<engine::Animation> m_AppearAnim;
    engine::Ptr<engine::Text> m_NumberText;

    // How the button stands: hidden, waiting for its appear animation, or shown at its end state.
    enum class AppearState { Hidden, Waiting, Played, AtEnd };
    AppearState appearState() const { return appearState_; }

protected:
    void Awake() override;

private:
    ClickWithIdEvent m_OnClickWithId;
    StageConfig::ConfPtr curStmpl;
    std::weak_ptr<IModelProxy> userData;
    std::weak_ptr<BattleModel> battleModel;
    AppearState appearState_ = AppearState::Hidden;

    friend class LevelMapView;

    BOOST_DESCRIBE_CLASS(HiddenLevelButton, (engine::Button), (m_AppearAnim, m_NumberText), (), ())
};

// One line of the drop bubble: an item's icon and name.
class HiddenItemInfo : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(HiddenItemInfo)
public:
    void SetInfo(const std::string& iconName, const std::string& textKey);

    engine::Ptr<engine::Image> icon;
    engine::Ptr<engine::Text> text;

    BOOST_DESCRIBE_CLASS(HiddenItemInfo, (engine::MonoBehaviour), (icon, text), (), ())
};

// The drop bubble of the selected hidden stage: one line per item, sized to its lines, fading out near the
// top and bottom of the screen.
class HiddenLevelTips : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(HiddenLevelTips)
public:
    void RefreshItemGroup(const std::vector<int32_t>& itemIds);
    void UpdateAlpha(const engine::Camera* uiCamera);
    // The fade from the viewport heights of the top and bottom points (0 bottom, 1 top).
    void UpdateAlphaAt(float topViewportY, float bottomViewportY);

    engine::Ptr<engine::VerticalLayoutGroup> verticalLayoutGroup;
    engine::Ptr<engine::RectTransform> curRectTrans;
    engine::Ptr<engine::RectTransform> contentRectTrans;
    engine::Ptr<engine::RectTransform> topRectTrans;
    engine::Ptr<engine::RectTransform> groupItemTrans;
    engine::Ptr<engine::CanvasGroup> canvasGroup;
    float alphaSpeed = 1.0f;
    float topYStartAlpha = 0.8f;
    float bottomYStartAlpha = 0.3f;
    float alphaDis = 0.2f;
    engine::Ptr<engine::Transform> topPoint;
    engine::Ptr<engine::Transform> bottomPoint;

    engine::Vector2 size;
    float itemCount = 0.0f;
    std::vector<engine::Ptr<HiddenItemInfo>> itemList;

    BOOST_DESCRIBE_CLASS(HiddenLevelTips, (engine::MonoBehaviour),
                         (verticalLayoutGroup, curRectTrans, contentRectTrans, topRectTrans, groupItemTrans,
                          canvasGroup, alphaSpeed, topYStartAlpha, bottomYStartAlpha, alphaDis, topPoint,
                          bottomPoint),
                         (), ())
};
