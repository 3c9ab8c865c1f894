#pragma once

// One stage button of the level map, the marker that places it, and the selection mark the map sets on
// its stage and hidden-stage buttons alike.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>

#include "config/StageConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

class IModelProxy;
class BattleModel;
namespace engine {
class Animation;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// A button that shows itself as the selected one of the map, or not.
class ISelectLevelBtn {
public:
    virtual ~ISelectLevelBtn() = default;
    virtual void Select(int32_t selectId) = 0;
};

// A stage point the map's layout places; the map lays its buttons on them.
class LevelPoint : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(LevelPoint)
public:
    int32_t number() const { return m_Numbrer; }
    void SetNumber(int32_t n) { m_Numbrer = n; }

    int32_t m_Numbrer = 0;
    float m_GizmoSize = 20.0f;

    BOOST_DESCRIBE_CLASS(LevelPoint, (engine::MonoBehaviour), (m_Numbrer, m_GizmoSize), (), ())
};

// One stage of the map: locked until its previous stage is finished, marked when it is the mode's
// selected stage, and raising the stage id when the player taps it.
class LevelButton : public engine::Button, public ISelectLevelBtn {
    ENGINE_COMPONENT_DECLARED(LevelButton)
public:
    class LevelButtonClickedEvent : public engine::UIEvent<int32_t> {};

    LevelButtonClickedEvent& onClickWithNumber() { return m_OnClickWithNumber; }
    int32_t number() const { return m_Number; }
    void SetNumber(int32_t n);
    const StageConfig::ConfPtr& Stmpl() const { return curStmpl; }
    bool IsLock() const { return islock; }
    engine::RectTransform* RectTrans() const;

    void SetModels(std::shared_ptr<IModelProxy> proxy, std::shared_ptr<BattleModel> battle);
    void SetLevelData(StageConfig::ConfPtr row);
    void RefreshlockStatus();
    void Select(int32_t selectId) override;
    void SetAsNotAvaliable();
    void SetAppearanceByModel(int32_t levelMode);
    void ShowAnimation(int32_t levelMode);
    // Animation events of the appear clip.
    void ShowAppearEffectEvent();
    void SetAppearEffect00(bool value);

    void OnPointerClick(engine::PointerEventData& eventData) override;

    engine::Ptr<engine::Text> m_NumberText;
    engine::Ptr<engine::Image> m_LockBgImage;
    engine::Ptr<engine::Image> m_UnLockBgImage;
    engine::Ptr<engine::Image> m_UnLockImage;
    engine::Ptr<engine::Image> m_SelectImage;
    engine::Ptr<engine::Image> m_SelectEffImg;
    engine::Ptr<engine::GameObject> m_SelectEft;
    engine::Ptr<engine::Animation> m_AppearAnim;
    engine::Ptr<engine::GameObject> m_AppearEffectNode;
    engine::Ptr<engine::GameObject> m_AppearEffectNode_00;

    // How many times the appear clip was started (what a headless run sees of the animation).
    int32_t appearPlays = 0;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowSelected(bool selected);

    LevelButtonClickedEvent m_OnClickWithNumber;
    int32_t m_Number = 0;
    std::weak_ptr<IModelProxy> userData;
    std::weak_ptr<BattleModel> battleModel;
    StageConfig::ConfPtr curStmpl;
    bool islock = true;

    BOOST_DESCRIBE_CLASS(LevelButton, (engine::Button),
                         (m_NumberText, m_LockBgImage, m_UnLockBgImage, m_UnLockImage, m_SelectImage,
                          m_SelectEffImg, m_SelectEft, m_AppearAnim, m_AppearEffectNode, m_AppearEffectNode_00),
                         (), ())
};
