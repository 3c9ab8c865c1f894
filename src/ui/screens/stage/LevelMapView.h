#pragma once

// The scrolling map of the level window: one button per stage of the current level mode on the map's
// points, path lines between the points and the hidden-stage buttons. A fixed map lays one button on each
// of its points; a loop map draws many virtual parts with a few physical ones, moving them (and re-binding
// their buttons) to whichever virtual parts are in view.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "config/StageConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

class IModelProxy;
class BattleModel;
class LevelButton;
class LevelPoint;
class HiddenLevelButton;
class ISelectLevelBtn;
namespace engine {
class Image;
class ScrollRect;
class Transform;
class RectTransform;
}  // namespace engine

class LevelMapView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(LevelMapView)
public:
    enum class MapLoadMode : int32_t { Normal = 0, Loop = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(MapLoadMode, Normal, Loop)

    static constexpr float kAppearStepSec = 0.05f;

    using SelectAction = std::function<void(int32_t, bool)>;

    void Load(const std::vector<StageConfig::ConfPtr>& stageTemplates, std::shared_ptr<IModelProxy> userData,
              std::shared_ptr<BattleModel> battleModel);
    void LocateToLoopSelectedLevel(int32_t levelNumber);
    void SelectStage(int32_t id, bool isClick);
    void OnLevelButtonClick(int32_t id);
    void PrepareLevelButtonAnima(int32_t levelMode);
    engine::Vector3 GetButtonScreenPos(int32_t id, bool isHiddenBtn) const;
    void LocateToSelectedLevel(int32_t levelNumber, engine::ScrollRect* scrollRect);
    void ResetByLevelMode(int32_t levelMode);
    void SetSelectStageAction(SelectAction action) { SelectStageAction = std::move(action); }

    // -- read by the level window and the tools --
    std::vector<engine::Ptr<LevelPoint>>& levelPoints() { return m_LevelPoints; }
    const std::vector<engine::Ptr<LevelButton>>& LevelButtons() const { return levelButtons; }
    const std::map<int32_t, std::vector<engine::Ptr<LevelButton>>>& LoopLevelButtons() const {
        return loopLevelButtonDict;
    }
    const std::vector<engine::Ptr<HiddenLevelButton>>& HiddenLevelButtons() const { return hiddenLevelButtons; }
    const std::vector<engine::Vector3>& AllPointPositions() const { return allPointPositions; }
    const std::vector<StageConfig::ConfPtr>& StageTemplatesByMode() const { return stageTemplatesByMode; }
    const std::vector<int32_t>& InViewParts() const { return inViewParts; }
    bool inited() const { return inited_; }
    bool appearRunning() const { return appearRunning_; }
    int32_t locatedLevel() const { return locatedLevel_; }
    // The vertical position the last locate gave the scroll view (0 bottom, 1 top).
    float locatedPosition() const { return locatedPosition_; }
    // The map's frame work (locate, then load), also run at set-up and when the map goes inactive.
    void FrameUpdate();

    // -- editor-set --
    MapLoadMode mapLoadMode = MapLoadMode::Normal;
    engine::Ptr<engine::Transform> m_LevelPointCont;
    engine::Ptr<LevelButton> m_LevelBtnTemplate;
    engine::Ptr<LevelButton> m_EliteLevelBtnTemplate;
    std::vector<engine::Ptr<LevelPoint>> m_LevelPoints;
    std::vector<engine::Ptr<engine::Transform>> m_PartsLoop;
    int32_t m_PartCount = 25;
    float m_PartHeight = 1620.0f;
    int32_t perPartLevelCount = 10;
    std::vector<engine::Ptr<engine::Transform>> m_HiddenLevelPoints;
    engine::Ptr<HiddenLevelButton> m_HiddenLevelBtnTemplate;
    engine::Ptr<engine::Transform> m_LineCont;
    engine::Ptr<engine::Transform> m_LineTemplate;
    engine::Color lineColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<engine::Ptr<engine::Image>> bgs;
    engine::Color bgColor{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Setup();
    void MakeLine(const engine::Vector3& from, const engine::Vector3& to);
    void Locate();
    void DoLoad();
    void RebindFixedButtons();
    void RebindHiddenButtons();
    void UpdateInViewParts();
    void OnScrollChanged(engine::Vector2 value);
    void SetSelect(int32_t id);
    engine::Routine AppearRoutine(int32_t levelMode);
    engine::RectTransform* MapRect() const;

    std::vector<engine::Ptr<LevelButton>> levelButtons;
    std::map<int32_t, std::vector<engine::Ptr<LevelPoint>>> loopLevelPointDict;
    std::map<int32_t, std::vector<engine::Ptr<LevelButton>>> loopLevelButtonDict;
    std::vector<engine::Ptr<HiddenLevelButton>> hiddenLevelButtons;
    std::unordered_map<int32_t, int32_t> levelIdIndexDic;
    std::unordered_map<int32_t, int32_t> hiddenLevelIdIndexDic;
    std::vector<ISelectLevelBtn*> selectLevelButtons;
    std::vector<engine::Vector3> allPointPositions;
    std::vector<engine::Ptr<engine::Image>> lineImages;
    std::vector<int32_t> inViewParts;
    engine::Ptr<engine::ScrollRect> m_ScrollRect;
    std::vector<StageConfig::ConfPtr> stageTemplates;
    std::vector<StageConfig::ConfPtr> stageTemplatesByMode;
    std::weak_ptr<IModelProxy> userData;
    std::weak_ptr<BattleModel> battleModel;
    SelectAction SelectStageAction;
    bool appearRunning_ = false;
    int32_t appearToken_ = 0;
    bool inited_ = false;
    bool requiredDoLoad = false;
    bool requiredLocate = true;
    int32_t locatedLevel_ = 1;
    float locatedPosition_ = 0.0f;
    // The limits of the layout are logged once per map.
    bool loggedPointOverflow_ = false;
    bool loggedHiddenOverflow_ = false;

    BOOST_DESCRIBE_CLASS(LevelMapView, (engine::MonoBehaviour),
                         (mapLoadMode, m_LevelPointCont, m_LevelBtnTemplate, m_EliteLevelBtnTemplate, m_LevelPoints,
                          m_PartsLoop, m_PartCount, m_PartHeight, perPartLevelCount, m_HiddenLevelPoints,
                          m_HiddenLevelBtnTemplate, m_LineCont, m_LineTemplate, lineColor, bgs, bgColor),
                         (), ())
};
