#pragma once

// The battle loading panel ("BattleSceneLoading") shown while an endless run changes segment: the coming
// wave range, the loading's weighted progress as a percentage and a bar, and a small map on which the
// marker travels from the location just completed to the next one. The map's move comes first; when it
// is over the panel hands over to the stage, which loads the segment and hides the panel.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "stage/IBattleSceneLoading.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/ScreenController.h"

class TextLocalization;
namespace engine {
class Image;
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Veltrane::UI {

// One location of the loading panel's map.
class BattleMapLocationNode : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BattleMapLocationNode)
public:
    enum class State { Hidden, Target, JustCompleted, Completed };

    engine::Ptr<engine::Image> targetLocationImage;
    engine::Ptr<engine::Image> completeLocationImage;
    engine::Ptr<engine::ParticleSystem> stampEff;
    engine::Ptr<engine::RectTransform> rectTrans;

    void SetState(State state);
    State state() const { return state_; }

private:
    void SetEffect(bool on);
    engine::Routine ShowTargetLater();

    State state_ = State::Hidden;
    float targetAlpha_ = -1.0f;  // the target image's own alpha, read before its first blink

    BOOST_DESCRIBE_CLASS(BattleMapLocationNode, (engine::MonoBehaviour),
                         (targetLocationImage, completeLocationImage, stampEff, rectTrans), (), ())
};

class BattleSceneLoadingVC : public Ombrel::UIFramework::APanelControllerT<BattleSceneLoadingProperties> {
    ENGINE_COMPONENT_DECLARED(BattleSceneLoadingVC)
public:
    engine::Ptr<engine::Text> stageText;
    engine::Ptr<TextLocalization> waveRangeText;
    engine::Ptr<engine::Text> progressText;
    engine::Ptr<engine::Image> progressImage;
    engine::Ptr<engine::Transform> mapMoveAnchor;
    engine::Ptr<engine::Transform> mapLoopPoint;
    engine::Ptr<engine::Transform> mapGroup;
    std::vector<engine::Ptr<engine::RectTransform>> maps;

    // The opening animation's end: the marker moves on.
    void OnPopupAnimationEnd();
    // Developer operations, outside the game flow: one move that ends with the current location as the
    // last one; the locations set as the battle's segment index has them.
    void Test();
    void PrepareTest();
    void StarWithRandomPos() {}

    // -- run-time state, for tests and tools --
    std::deque<engine::Ptr<BattleMapLocationNode>> locationNodes;
    std::vector<engine::Ptr<BattleMapLocationNode>> locationNodesArray;
    engine::Ptr<BattleMapLocationNode> currLocationNode;
    engine::Ptr<BattleMapLocationNode> lastLocationNode;
    float mapMoveDistance = 0.0f;
    float moveTime = 1.0f;
    float currMoveDistance = 0.0f;
    float currMoveTime = 0.0f;
    bool movingMap = false;
    engine::Vector2 oriMap2Pos;

    // Registers the stage's loading panel: the UI front's "BattleSceneLoading" (first registration wins).
    static void Install();

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnPropertiesSet() override;
    void Update() override;
    void OnDisable() override;

private:
    void ResetView();
    void Move();
    void StepMap(float deltaTime);
    void OnShown(Ombrel::UIFramework::IUIScreenController*);

    BOOST_DESCRIBE_CLASS(BattleSceneLoadingVC,
                         (Ombrel::UIFramework::APanelControllerT<BattleSceneLoadingProperties>),
                         (stageText, waveRangeText, progressText, progressImage, mapMoveAnchor, mapLoopPoint,
                          mapGroup, maps, moveTime),
                         (), ())
};

// The stage's loading panel as the UI front shows it.
class BattleSceneLoadingFront : public IBattleSceneLoading {
public:
    void ShowBattleSceneLoading(Veltrane::Data::BattleData* battleData, Common::IProgressCollection* progressColl,
                                std::function<void()> onComplete) override;
    void HideBattleSceneLoading() override;
};

}  // namespace Veltrane::UI
