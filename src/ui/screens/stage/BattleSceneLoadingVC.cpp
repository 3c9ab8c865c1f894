/*
 * Shows the progress panel between battle segments and slides a looping map from one location
 * marker to the next. Setting the properties registers the progress segments and the wave range
 * text; the end of the opening transition then calls Move, which picks the next marker and
 * measures the distance to it. Update draws the progress and steps the map each frame until the
 * move time is used up, then calls the completion callback. Markers circulate in a queue shared by
 * Move, ResetView and OnDisable, and OnDisable hands the current marker over as the last one. The
 * front object at the end forwards the stage's requests to the UI manager.
 */
#include "ui/screens/stage/BattleSceneLoadingVC.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CoroutineStarter.h"
#include "foundation/GameContext.h"
#include "foundation/ProgressCollection.h"
#include "stage/BattleData.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/screens/common/ScreenTexts.h"

namespace Veltrane::UI {

namespace {

using Segment = Common::BattleSceneProgressSegment;

// The loading steps in the order the panel registers them, with their weights: the map's tiles weigh as
// much as three pool steps.
constexpr std::pair<Segment, float> kSegments[] = {
    {Segment::MapPath, 1.0f},          {Segment::BulletPoolLoad, 1.0f}, {Segment::BulletPoolUnload, 1.0f},
    {Segment::EffectPoolLoad, 1.0f},   {Segment::EffectPoolUnload, 1.0f}, {Segment::UnitPoolLoad, 1.0f},
    {Segment::UnitPoolUnload, 1.0f},   {Segment::MapScene, 3.0f},
};

constexpr float kTargetShowDelay = 1.0f;
constexpr float kBlinkSeconds = 1.0f;
constexpr float kBlinkFromAlpha = 0.1f;
// An odd count matters with a yoyo tween: 0.1 to full, back to 0.1, then to full again, so the
// blink ends on the full alpha.
constexpr int32_t kBlinkLoops = 3;

void SetImageOn(engine::Image* image, bool on) {
    if (image != nullptr) image->SetEnabled(on);
}

}  // namespace

// ---- location nodes ----

void BattleMapLocationNode::SetState(State state) {
    // A delayed reveal or a running blink from the previous state is cancelled first; otherwise it
    // could switch the target image on again after a state that turned it off.
    state_ = state;
    StopAllCoroutines();
    if (engine::Image* target = targetLocationImage.get()) engine::DOKill(target);
    switch (state) {
        case State::Target:
            gameObject()->SetActive(true);
            SetImageOn(targetLocationImage.get(), false);
            SetImageOn(completeLocationImage.get(), false);
            SetEffect(false);
            // The coroutine needs an active hierarchy, so a node under an inactive parent keeps
            // its target image off.
            if (gameObject()->activeInHierarchy()) StartCoroutine(ShowTargetLater());
            break;
        case State::JustCompleted:
            gameObject()->SetActive(true);
            SetImageOn(targetLocationImage.get(), false);
            SetImageOn(completeLocationImage.get(), false);
            SetEffect(true);
            break;
        case State::Completed:
            gameObject()->SetActive(true);
            SetImageOn(targetLocationImage.get(), false);
            SetImageOn(completeLocationImage.get(), true);
            SetEffect(false);
            break;
        case State::Hidden:
            SetEffect(false);
            gameObject()->SetActive(false);
            break;
    }
}

void BattleMapLocationNode::SetEffect(bool on) {
    engine::ParticleSystem* effect = stampEff.get();
    if (effect == nullptr) return;
    effect->gameObject()->SetActive(on);
    if (on)
        effect->Play();
    else
        effect->Stop();
}

engine::Routine BattleMapLocationNode::ShowTargetLater() {
    co_yield engine::WaitForSeconds{kTargetShowDelay};
    engine::Image* image = targetLocationImage.get();
    if (image == nullptr) co_return;
    engine::Color color = image->color();
    // The image's own alpha is read once, with a negative value meaning not read yet. A blink
    // killed halfway leaves the image at a lower alpha, which a later run would otherwise take as
    // its goal.
    if (targetAlpha_ < 0.0f) targetAlpha_ = color.a;
    color.a = kBlinkFromAlpha;
    image->SetColor(color);
    image->SetEnabled(true);
    engine::DOFade(image, targetAlpha_, kBlinkSeconds)
        ->SetLoops(kBlinkLoops, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear);
}

// ---- the panel ----

void BattleSceneLoadingVC::AddListeners() {
    // Taken before the map has moved, because StepMap sends pieces that pass the loop point back
    // to this place.
    if (maps.size() > 1 && maps[1]) oriMap2Pos = maps[1]->anchoredPosition();
    ResetView();
    InTransitionFinished().AddListener<&BattleSceneLoadingVC::OnShown>(this);
}

void BattleSceneLoadingVC::RemoveListeners() {
    InTransitionFinished().RemoveListener<&BattleSceneLoadingVC::OnShown>(this);
}

void BattleSceneLoadingVC::OnShown(Ombrel::UIFramework::IUIScreenController*) { OnPopupAnimationEnd(); }

// Rebuilds the queue with every node hidden. The search includes inactive objects because hidden
// nodes are inactive themselves.
void BattleSceneLoadingVC::ResetView() {
    locationNodes.clear();
    locationNodesArray.clear();
    currLocationNode = nullptr;
    lastLocationNode = nullptr;
    if (engine::Transform* group = mapGroup.get())
        for (BattleMapLocationNode* node : group->gameObject()->GetComponentsInChildren<BattleMapLocationNode>(true))
            locationNodesArray.emplace_back(node);
    for (const auto& node : locationNodesArray) {
        node->SetState(BattleMapLocationNode::State::Hidden);
        locationNodes.push_back(node);
    }
    if (locationNodes.empty()) return;
    // The first node counts as already reached and goes to the back. With nodes A, B, C the queue
    // becomes B, C, A, so the first Move targets B and stamps A.
    lastLocationNode = locationNodes.front();
    locationNodes.pop_front();
    locationNodes.push_back(lastLocationNode);
}

void BattleSceneLoadingVC::OnPropertiesSet() {
    const std::shared_ptr<BattleSceneLoadingProperties>& p = Properties();
    if (Common::IProgressCollection* progress = p->progressCollection) {
        // Cleared first so that segments of an earlier opening don't add up. The weights sum to
        // 10, of which the map scene holds 3.
        progress->Clear();
        for (const auto& [segment, weight] : kSegments) progress->RegisterSegment(static_cast<int32_t>(segment), weight);
    }
    movingMap = false;
    currMoveDistance = 0.0f;
    currMoveTime = 0.0f;
    Veltrane::Data::BattleData* battle = p->battleData.get();
    if (battle == nullptr) return;
    // The range spans as many waves as currWaves holds: index 9 with 10 waves gives 11 to 20.
    const int32_t first = battle->currWaveIndex + 2;
    const int32_t last = battle->currWaveIndex + static_cast<int32_t>(battle->currWaves.size()) + 1;
    screentexts::SetKeyText(waveRangeText.get(), "infinite_wave_range", {first, last});
    // The first segment change of a battle starts the marker from the first location again.
    if (battle->currInfSegmentIndex() == 1) ResetView();
}

void BattleSceneLoadingVC::OnPopupAnimationEnd() {
    if (showing()) Move();
}

void BattleSceneLoadingVC::Move() {
    // Without nodes the map stands still, but the move timer still runs, so the completion
    // callback still comes.
    if (locationNodes.empty()) {
        currLocationNode = nullptr;
        mapMoveDistance = 0.0f;
    } else {
        currLocationNode = locationNodes.front();
        locationNodes.pop_front();
        locationNodes.push_back(currLocationNode);
        currLocationNode->SetState(BattleMapLocationNode::State::Target);
        // With a single node the last and the current one are the same, and stamping it would undo
        // the target state just set.
        if (lastLocationNode && lastLocationNode != currLocationNode)
            lastLocationNode->SetState(BattleMapLocationNode::State::JustCompleted);
        const float anchorX = mapMoveAnchor ? mapMoveAnchor->position().x : 0.0f;
        // World units, clamped because the map moves only left: a node at 500 with the anchor at
        // 200 gives 300, and one already left of the anchor gives 0.
        mapMoveDistance = std::max(0.0f, currLocationNode->transform()->position().x - anchorX);
    }
    currMoveDistance = 0.0f;
    currMoveTime = 0.0f;
    movingMap = true;
}

void BattleSceneLoadingVC::Update() {
    const std::shared_ptr<BattleSceneLoadingProperties>& p = Properties();
    const float total = p->progressCollection != nullptr ? p->progressCollection->GetTotalProgress() : 0.0f;
    if (engine::Text* text = progressText.get()) text->SetText(engine::Format("{0:P0}", total));
    if (engine::Image* bar = progressImage.get()) bar->SetFillAmount(total);
    if (!movingMap) return;
    const float dt = engine::Time::deltaTime();
    // Time alone ends the move; the loading progress has no say in it.
    if (currMoveTime < moveTime) {
        currMoveTime += dt;
        StepMap(dt);
        return;
    }
    // Cleared before the callback, so a Move started from inside it isn't overwritten afterwards.
    movingMap = false;
    currMoveDistance = 0.0f;
    currMoveTime = 0.0f;
    // The stage may hide the panel, or show it again, from inside the completion.
    if (auto done = p->onAnimationComplete) done();
}

void BattleSceneLoadingVC::StepMap(float deltaTime) {
    if (currMoveDistance > mapMoveDistance || moveTime <= 0.0f) return;
    // A distance of 300 over 2 seconds gives 3 units for a frame of 0.02 seconds.
    const float step = mapMoveDistance / moveTime * deltaTime;
    const float loopX = mapLoopPoint ? mapLoopPoint->position().x : 0.0f;
    for (const auto& piece : maps) {
        if (!piece) continue;
        engine::Vector3 pos = piece->position();
        pos.x -= step;
        piece->SetPosition(pos);
        // The test uses world x, while the jump back uses the anchored position saved in
        // AddListeners. Nodes on the piece are hidden so that old marks don't come round again.
        if (mapLoopPoint && pos.x < loopX) {
            piece->SetAnchoredPosition(oriMap2Pos);
            for (BattleMapLocationNode* node : piece->gameObject()->GetComponentsInChildren<BattleMapLocationNode>(true))
                node->SetState(BattleMapLocationNode::State::Hidden);
        }
    }
    currMoveDistance += step;
}

void BattleSceneLoadingVC::OnDisable() {
    // Continuing with A, B, C: after B was the target, A becomes completed and B the last node, so
    // the next Move targets C and stamps B. After a reset there is no current node and nothing
    // changes.
    if (currLocationNode && lastLocationNode) {
        lastLocationNode->SetState(BattleMapLocationNode::State::Completed);
        lastLocationNode = currLocationNode;
    }
}

void BattleSceneLoadingVC::Test() {
    Move();
    // Does the handover of OnDisable without closing the panel, so repeated calls walk along the
    // markers.
    lastLocationNode = currLocationNode;
}

void BattleSceneLoadingVC::PrepareTest() {
    ResetView();
    const Veltrane::Data::BattleData* battle = Properties()->battleData.get();
    const int32_t index = battle != nullptr ? battle->currInfSegmentIndex() : 0;
    // Replays index - 1 handovers: at index 3, A and B are completed in the loop and C after it.
    // Without a battle just the first node is completed.
    for (int32_t i = 1; i < index && !locationNodes.empty(); ++i) {
        engine::Ptr<BattleMapLocationNode> next = locationNodes.front();
        locationNodes.pop_front();
        locationNodes.push_back(next);
        if (lastLocationNode) lastLocationNode->SetState(BattleMapLocationNode::State::Completed);
        lastLocationNode = next;
    }
    if (lastLocationNode) lastLocationNode->SetState(BattleMapLocationNode::State::Completed);
}

// ---- the stage's panel ----

void BattleSceneLoadingVC::Install() {
    // An implementation registered earlier is kept, so calling this again has no effect.
    if (!GameContext::Main().Contains<IBattleSceneLoading>())
        GameContext::Register<IBattleSceneLoading>(std::make_shared<BattleSceneLoadingFront>());
}

void BattleSceneLoadingFront::ShowBattleSceneLoading(Veltrane::Data::BattleData* battleData,
                                                     Common::IProgressCollection* progressColl,
                                                     std::function<void()> onComplete) {
    Veltrane::UIManager* front = Veltrane::UIManager::main();
    if (front == nullptr) {
        // Nothing can show the panel: the segment goes on a frame later rather than wait for ever.
        CoroutineStarter::StartCoroutine([](std::function<void()> action) -> engine::Routine {
            // The callback is a parameter, not a capture, because the coroutine frame keeps its
            // parameters while the temporary lambda is gone by the time it resumes.
            co_yield nullptr;
            if (action) action();
        }(std::move(onComplete)));
        return;
    }
    // The panel reads the running battle's record; the stage's own handle when it is that one.
    std::shared_ptr<Veltrane::Data::BattleData> shared = ViewConst::battleData();
    // This handle shares no ownership and deletes nothing, so the caller must keep the record
    // alive while the panel uses it.
    if (shared.get() != battleData) shared = std::shared_ptr<Veltrane::Data::BattleData>(std::shared_ptr<void>(), battleData);
    front->ShowBattleSceneLoading(std::move(shared), progressColl, std::move(onComplete));
}

void BattleSceneLoadingFront::HideBattleSceneLoading() {
    if (Veltrane::UIManager* front = Veltrane::UIManager::main()) front->HideBattleSceneLoading();
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleMapLocationNode)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleSceneLoadingVC)
