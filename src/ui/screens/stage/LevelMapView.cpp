/*
 * Builds the stage map once, on its first enable, then keeps its buttons bound to stage rows. Load
 * and the loop locate only store their input and raise a flag; FrameUpdate does the work on the
 * next frame, locating before loading. A fixed map binds button k to row k of the current mode's
 * list, while a loop map recomputes the parts in view on each scroll change and rebinds the
 * buttons of the physical parts it moves there. Taps on stage and hidden buttons meet in
 * SelectStage, which updates the marks and then tells the owner through a callback.
 */
#include "ui/screens/stage/LevelMapView.h"

#include <algorithm>
#include <string>

#include "data/BattleModel.h"
#include "data/IModelProxy.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/ObjExtensions.h"
#include "ui/screens/stage/HiddenLevelButton.h"
#include "ui/screens/stage/LevelButton.h"

namespace {

// A copy of the template under `parent`, active, with a reset local transform.
template <class T>
T* PlaceCopy(const T* templ, engine::Transform* parent) {
    // A null result is still stored by the callers, which keeps button indices in step with point
    // indices.
    if (templ == nullptr || parent == nullptr) return nullptr;
    T* copy = engine::Instantiate(templ, parent);
    if (copy == nullptr) return nullptr;
    copy->gameObject()->SetActive(true);
    engine::Transform* t = copy->transform();
    t->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    return copy;
}

}  // namespace

engine::RectTransform* LevelMapView::MapRect() const { return dynamic_cast<engine::RectTransform*>(transform()); }

void LevelMapView::OnEnable() {
    if (!inited_) Setup();
}

void LevelMapView::OnDisable() {
    if (!inited_) return;
    // Locate lowers this flag again, so it stays raised only when no level above zero is set;
    // FrameUpdate then waits for one.
    requiredLocate = true;
    // Only the locate runs now: a pending load waits for the map's next showing, as the models it
    // reads may be going too (the map also goes inactive when the program ends).
    if (locatedLevel_ > 0) Locate();
}

void LevelMapView::OnDestroy() { levelButtons.clear(); }

void LevelMapView::Update() { FrameUpdate(); }

// The order matters: the loop lines need the recorded point positions, the selection list needs
// both kinds of button, and the closing FrameUpdate needs the scroll view and the final map
// height.
void LevelMapView::Setup() {
    inited_ = true;
    engine::Transform* self = transform();
    // Points, virtual part by virtual part.
    const int32_t physical = static_cast<int32_t>(m_PartsLoop.size());
    for (int32_t k = 0; k < physical; ++k) {
        // Indexing creates the entry even for a missing part, so each physical index has a list,
        // possibly an empty one.
        std::vector<engine::Ptr<LevelPoint>>& points = loopLevelPointDict[k];
        if (engine::Transform* part = m_PartsLoop[k].get())
            for (LevelPoint* p : part->gameObject()->GetComponentsInChildren<LevelPoint>(true)) points.emplace_back(p);
    }
    // Each virtual part is visited by moving its physical part there for a moment and recording
    // where its points land in the map's own space. With 3 physical parts and a height of 1620,
    // virtual part 4 borrows physical part 1 and stands at y 6480. The parts end up wherever the
    // last pass left them; UpdateInViewParts places them again.
    if (physical > 0)
        for (int32_t i = 0; i < m_PartCount; ++i) {
            engine::Transform* part = m_PartsLoop[i % physical].get();
            if (part == nullptr) continue;
            const engine::Vector3 at = part->localPosition();
            part->SetLocalPosition(engine::Vector3(at.x, m_PartHeight * static_cast<float>(i), 0.0f));
            for (const engine::Ptr<LevelPoint>& p : loopLevelPointDict[i % physical])
                if (p) allPointPositions.push_back(self->InverseTransformPoint(p->transform()->position()));
        }
    // Buttons.
    if (mapLoadMode == MapLoadMode::Normal) {
        // One entry per point, null where the point or the copy is missing, because
        // RebindFixedButtons pairs entry k with stage row k.
        for (const engine::Ptr<LevelPoint>& p : m_LevelPoints)
            levelButtons.emplace_back(p ? PlaceCopy(m_LevelBtnTemplate.get(), p->transform()) : nullptr);
    } else {
        for (auto& [k, points] : loopLevelPointDict) {
            std::vector<engine::Ptr<LevelButton>>& buttons = loopLevelButtonDict[k];
            for (const engine::Ptr<LevelPoint>& p : points)
                buttons.emplace_back(p ? PlaceCopy(m_LevelBtnTemplate.get(), p->transform()) : nullptr);
        }
    }
    // Path lines.
    if (mapLoadMode == MapLoadMode::Normal) {
        for (size_t i = 0; i + 1 < m_LevelPoints.size(); ++i)
            if (m_LevelPoints[i] && m_LevelPoints[i + 1])
                MakeLine(m_LevelPoints[i]->transform()->localPosition(),
                         m_LevelPoints[i + 1]->transform()->localPosition());
    } else {
        // The recorded positions run on from one virtual part to the next, so the path also
        // crosses the borders between parts.
        for (size_t i = 0; i + 1 < allPointPositions.size(); ++i)
            MakeLine(allPointPositions[i], allPointPositions[i + 1]);
    }
    // Hidden buttons.
    for (const engine::Ptr<engine::Transform>& point : m_HiddenLevelPoints)
        hiddenLevelButtons.emplace_back(point ? PlaceCopy(m_HiddenLevelBtnTemplate.get(), point.get()) : nullptr);
    // SetSelect walks this list on a fixed map. The pointers are raw and do not own the buttons; a
    // loop map leaves the list empty and walks its own button lists.
    if (mapLoadMode == MapLoadMode::Normal) {
        for (const engine::Ptr<LevelButton>& b : levelButtons)
            if (b) selectLevelButtons.push_back(b.get());
        for (const engine::Ptr<HiddenLevelButton>& b : hiddenLevelButtons)
            if (b) selectLevelButtons.push_back(b.get());
    }
    // Backgrounds.
    if (mapLoadMode == MapLoadMode::Normal) {
        for (const engine::Ptr<engine::Image>& bg : bgs)
            if (bg) bg->SetColor(bgColor);
    } else {
        for (const engine::Ptr<engine::Transform>& part : m_PartsLoop)
            if (part)
                if (auto* bg = ObjExtensions::FindAChild<engine::Image>(part.get(), "Bg")) bg->SetColor(bgColor);
    }
    m_ScrollRect = gameObject()->GetComponentInParent<engine::ScrollRect>(true);
    // The content height covers all virtual parts plus a margin of 600: with the default 25 parts
    // of 1620 that is 41100. Locate divides by this height less the viewport, so it has to be set
    // before the first locate.
    if (mapLoadMode == MapLoadMode::Loop)
        if (engine::RectTransform* rect = MapRect())
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                            m_PartHeight * static_cast<float>(m_PartCount) + 600.0f);
    // Runs at once instead of waiting for Update, so a Load made before the map was first enabled
    // takes effect during set-up.
    FrameUpdate();
}

void LevelMapView::MakeLine(const engine::Vector3& from, const engine::Vector3& to) {
    if (!m_LineTemplate || !m_LineCont) return;
    engine::GameObject* line = engine::Instantiate(m_LineTemplate->gameObject(), m_LineCont.get());
    if (line == nullptr) return;
    line->SetActive(true);
    engine::Transform* t = line->transform();
    t->SetLocalScale(engine::Vector3::one());
    // Both ends are taken as positions local to the line container.
    t->SetLocalPosition(from);
    // The line is stretched to the distance between the points: from (0, 0) to (300, 400) it
    // becomes 500 wide.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t))
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, engine::Vector3::Distance(from, to));
    const engine::Vector3 dir = to - from;
    // LookRotation turns the z axis toward the target, and the extra -90 degrees about y brings
    // the x axis, along which the line is stretched, onto that direction. Two points at the same
    // place give no direction, so the rotation is skipped.
    if (dir.magnitude() > 0.0f)
        t->SetLocalRotation(engine::Quaternion::LookRotation(dir) * engine::Quaternion::Euler(0.0f, -90.0f, 0.0f));
    if (auto* image = line->GetComponent<engine::Image>()) {
        image->SetColor(lineColor);
        lineImages.emplace_back(image);
    }
}

// Stores the input only. Several calls before the next frame cost a single load, which uses the
// last input. The stage rows are shared with this view, but the models are held weakly.
void LevelMapView::Load(const std::vector<StageConfig::ConfPtr>& templates, std::shared_ptr<IModelProxy> proxy,
                        std::shared_ptr<BattleModel> battle) {
    stageTemplates = templates;
    userData = proxy;
    battleModel = battle;
    requiredDoLoad = true;
}

void LevelMapView::LocateToLoopSelectedLevel(int32_t levelNumber) {
    locatedLevel_ = levelNumber;
    requiredLocate = true;
}

// Locating comes first so that the load works out the parts in view from the scroll position just
// set. Each step lowers its own flag, so a frame with nothing requested does nothing.
void LevelMapView::FrameUpdate() {
    if (requiredLocate && locatedLevel_ > 0) Locate();
    if (requiredDoLoad) DoLoad();
}

void LevelMapView::Locate() {
    // Lowered before the checks, so a locate that has no scroll view or no points is dropped
    // rather than tried again each frame.
    requiredLocate = false;
    engine::ScrollRect* scroll = m_ScrollRect.get();
    engine::RectTransform* map = MapRect();
    if (scroll == nullptr || map == nullptr || allPointPositions.empty()) return;
    // Level numbers start at 1 and the callers let only numbers above zero through, so the
    // subtraction cannot wrap.
    size_t index = static_cast<size_t>(locatedLevel_ - 1);
    if (index >= allPointPositions.size()) {
        if (!loggedPointOverflow_) {
            loggedPointOverflow_ = true;
            engine::Debug::LogError("<color=red>LevelMapView " + gameObject()->name() + ": stage point " +
                                    std::to_string(locatedLevel_) + " is past the map's " +
                                    std::to_string(allPointPositions.size()) + " points; the last is located</color>");
        }
        index = allPointPositions.size() - 1;
    }
    const engine::RectTransform* viewport = scroll->viewRect();
    const float viewHeight = viewport != nullptr ? viewport->rect().height : 0.0f;
    const float mapHeight = map->rect().height;
    const float y = allPointPositions[index].y;
    // The point is centred in the viewport, but not below the map's bottom. For y 5000, a viewport
    // of 1920 and a map of 41100, the offset is 5000 - 960 = 4040 and the range 39180, which gives
    // a position of about 0.10. Near the top the quotient is capped at 1.
    const float offset = std::max(y - viewHeight * 0.5f, 0.0f);
    const float range = mapHeight - viewHeight;
    // A map no taller than its viewport cannot scroll: it stands at its bottom.
    locatedPosition_ = range > 0.0f ? std::min(offset / range, 1.0f) : 0.0f;
    scroll->SetVerticalNormalizedPosition(locatedPosition_);
}

void LevelMapView::DoLoad() {
    requiredDoLoad = false;
    const std::shared_ptr<IModelProxy> proxy = userData.lock();
    // If the proxy is already gone, the map loads as the normal mode.
    const int32_t mode = proxy ? static_cast<int32_t>(proxy->levelMode()) : static_cast<int32_t>(StageMode::Normal);
    // This list has to be rebuilt before the rebinding below, which looks up its rows by index.
    stageTemplatesByMode = ObjExtensions::GetStageTemplatesByMode(stageTemplates, mode);
    RebindFixedButtons();
    RebindHiddenButtons();
    UpdateInViewParts();
    if (engine::ScrollRect* scroll = m_ScrollRect.get()) {
        using Listener = engine::ScrollRect::ScrollRectEvent::Listener;
        // Removing the binding before adding it keeps a second load from making each scroll change
        // run the handler twice.
        scroll->onValueChanged().RemoveListener(Listener::Bind<&LevelMapView::OnScrollChanged>(this));
        scroll->onValueChanged().AddListener(Listener::Bind<&LevelMapView::OnScrollChanged>(this));
    }
}

void LevelMapView::RebindFixedButtons() {
    if (mapLoadMode != MapLoadMode::Normal) return;
    const std::shared_ptr<IModelProxy> proxy = userData.lock();
    const int32_t mode = proxy ? static_cast<int32_t>(proxy->levelMode()) : static_cast<int32_t>(StageMode::Normal);
    using Listener = LevelButton::LevelButtonClickedEvent::Listener;
    for (size_t k = 0; k < levelButtons.size(); ++k) {
        LevelButton* button = levelButtons[k].get();
        if (button == nullptr) continue;
        // PrepareLevelButtonAnima may have left the button inactive if its sequence was cut short.
        button->gameObject()->SetActive(true);
        // The models go in before the row, since SetLevelData reads them at once to decide the
        // lock.
        button->SetModels(proxy, battleModel.lock());
        // More points than stages: the spare buttons stay visible but locked, with no row to
        // report.
        if (k >= stageTemplatesByMode.size()) {
            button->SetAsNotAvaliable();
            continue;
        }
        const StageConfig::ConfPtr& row = stageTemplatesByMode[k];
        button->SetNumber(StageUtil::GetLevelNumber(row->id));
        button->SetLevelData(row);
        button->SetAppearanceByModel(mode);
        // The same buttons are bound again on each load or mode reset, so old listeners go first
        // and one tap makes one call.
        button->onClickWithNumber().RemoveAllListeners();
        button->onClickWithNumber().AddListener(Listener::Bind<&LevelMapView::OnLevelButtonClick>(this));
        levelIdIndexDic.try_emplace(row->id, static_cast<int32_t>(k));
    }
}

void LevelMapView::RebindHiddenButtons() {
    std::vector<StageConfig::ConfPtr> hidden;
    // Hidden stages are picked from the full table, not from the current mode's list, so they are
    // bound whichever mode is on.
    for (const StageConfig::ConfPtr& row : stageTemplates)
        if (row && row->levelMode() == StageMode::Hidden) hidden.push_back(row);
    using Listener = HiddenLevelButton::ClickWithIdEvent::Listener;
    for (size_t k = 0; k < hiddenLevelButtons.size(); ++k) {
        HiddenLevelButton* button = hiddenLevelButtons[k].get();
        if (button == nullptr) continue;
        if (k >= hidden.size()) {
            // A point the table has no hidden stage for keeps its button hidden.
            if (!loggedHiddenOverflow_) {
                loggedHiddenOverflow_ = true;
                engine::Debug::LogError("<color=red>LevelMapView " + gameObject()->name() + ": " +
                                        std::to_string(hiddenLevelButtons.size()) +
                                        " hidden points, but the stage table has " + std::to_string(hidden.size()) +
                                        " hidden stages; the rest stay hidden</color>");
            }
            button->SetData(nullptr, userData.lock(), battleModel.lock());
            continue;
        }
        button->SetData(hidden[k], userData.lock(), battleModel.lock());
        button->onClickWithId().RemoveAllListeners();
        button->onClickWithId().AddListener(Listener::Bind<&LevelMapView::OnLevelButtonClick>(this));
        // GetButtonScreenPos finds the button through this index; an id that is already stored
        // keeps its first index.
        hiddenLevelIdIndexDic.try_emplace(hidden[k]->id, static_cast<int32_t>(k));
    }
}

void LevelMapView::OnScrollChanged(engine::Vector2) { UpdateInViewParts(); }

// Works out which virtual parts overlap the viewport, then moves a physical part to each and binds
// its buttons to that part's stages. It runs on load and on each scroll change, so everything it
// sets must bear being set again.
void LevelMapView::UpdateInViewParts() {
    if (mapLoadMode != MapLoadMode::Loop || m_PartsLoop.empty()) return;
    engine::ScrollRect* scroll = m_ScrollRect.get();
    const engine::RectTransform* content = scroll != nullptr ? scroll->content() : MapRect();
    const engine::RectTransform* viewport = scroll != nullptr ? scroll->viewRect() : nullptr;
    const float c = content != nullptr ? content->anchoredPosition().y : 0.0f;
    const float h = viewport != nullptr ? viewport->rect().height : 0.0f;
    const float s = transform()->localScale().y;
    inViewParts.clear();
    for (int32_t i = 0; i < m_PartCount; ++i) {
        // In scaled map space the viewport spans from -c to h - c. With c = -4000, h = 1920, scale
        // 1 and parts of 1620, that is 4000 to 5920: parts 0 and 1 end below it, part 4 starts at
        // 6480 above it, so parts 2 and 3 are in view. A part that just touches an edge counts as
        // in view.
        const bool below = m_PartHeight * static_cast<float>(i + 1) * s < -c;
        const bool above = h - c < m_PartHeight * static_cast<float>(i) * s;
        if (!below && !above) inViewParts.push_back(i);
    }
    const int32_t physical = static_cast<int32_t>(m_PartsLoop.size());
    const int32_t n = static_cast<int32_t>(inViewParts.size());
    const std::shared_ptr<IModelProxy> proxy = userData.lock();
    const std::shared_ptr<BattleModel> battle = battleModel.lock();
    using Listener = LevelButton::LevelButtonClickedEvent::Listener;
    for (int32_t j = 0; j < n; ++j) {
        const int32_t i = inViewParts[j];
        // The remainder picks the physical part, so consecutive virtual parts get different ones
        // as long as no more are in view than there are physical parts. With 3, virtual parts 2
        // and 3 use physical parts 2 and 0.
        engine::Transform* part = m_PartsLoop[i % physical].get();
        if (part == nullptr) continue;
        // Lower parts get the higher sibling index, so they are drawn over the part above them.
        part->SetSiblingIndex(n - 1 - j);
        const engine::Vector3 at = part->localPosition();
        part->SetLocalPosition(engine::Vector3(at.x, m_PartHeight * static_cast<float>(i), 0.0f));
        if (auto* label = ObjExtensions::FindAChild<engine::Text>(part, "Text")) label->SetText(std::to_string(i));
        std::vector<engine::Ptr<LevelButton>>& buttons = loopLevelButtonDict[i % physical];
        const int32_t count = static_cast<int32_t>(buttons.size());
        for (int32_t b = 0; b < count; ++b) {
            LevelButton* button = buttons[b].get();
            if (button == nullptr) continue;
            button->gameObject()->SetActive(true);
            button->SetModels(proxy, battle);
            // Each virtual part takes the next run of rows, as many as it has buttons: with 10
            // buttons, button 4 of part 3 shows row 34. This relies on all physical parts holding
            // the same number of buttons.
            const size_t r = static_cast<size_t>(b + i * count);
            if (r >= stageTemplatesByMode.size()) {
                button->SetAsNotAvaliable();
                continue;
            }
            const StageConfig::ConfPtr& row = stageTemplatesByMode[r];
            button->SetNumber(StageUtil::GetLevelNumber(row->id));
            button->SetLevelData(row);
            // The button may have served another virtual part a moment ago; clearing keeps a tap
            // from being handled more than once.
            button->onClickWithNumber().RemoveAllListeners();
            button->onClickWithNumber().AddListener(Listener::Bind<&LevelMapView::OnLevelButtonClick>(this));
            levelIdIndexDic.try_emplace(row->id, b);
        }
    }
}

// The marks change before the callback runs, so the owner sees the map already updated. The flag
// tells it a player's tap from a selection made by code.
void LevelMapView::SelectStage(int32_t id, bool isClick) {
    SetSelect(id);
    if (SelectStageAction) SelectStageAction(id, isClick);
}

void LevelMapView::OnLevelButtonClick(int32_t id) { SelectStage(id, true); }

void LevelMapView::SetSelect(int32_t id) {
    if (mapLoadMode == MapLoadMode::Loop) {
        // All physical buttons are told, in view or not; one that scrolls in later gets its mark
        // from the model when it is rebound.
        for (auto& [k, buttons] : loopLevelButtonDict)
            for (const engine::Ptr<LevelButton>& b : buttons)
                if (b) b->Select(id);
        return;
    }
    for (ISelectLevelBtn* b : selectLevelButtons) b->Select(id);
}

void LevelMapView::PrepareLevelButtonAnima(int32_t levelMode) {
    // A new token makes a sequence that is still waiting stop at its next step. This happens for
    // each mode, including those that start no new sequence.
    ++appearToken_;
    appearRunning_ = false;
    if (levelMode == static_cast<int32_t>(StageMode::Elite)) {
        // The buttons are hidden first so that the routine can bring them back one at a time.
        // Elite uses the loop map's buttons and normal the fixed map's.
        for (auto& [k, buttons] : loopLevelButtonDict)
            for (const engine::Ptr<LevelButton>& b : buttons)
                if (b) b->gameObject()->SetActive(false);
    } else if (levelMode == static_cast<int32_t>(StageMode::Normal)) {
        for (const engine::Ptr<LevelButton>& b : levelButtons)
            if (b) b->gameObject()->SetActive(false);
    } else {
        return;
    }
    StartCoroutine(AppearRoutine(levelMode));
}

engine::Routine LevelMapView::AppearRoutine(int32_t levelMode) {
    // The routine keeps its own copy of the token and compares it after each wait to learn whether
    // a newer call has replaced it.
    const int32_t token = appearToken_;
    appearRunning_ = true;
    std::vector<engine::Ptr<LevelButton>> order;
    if (levelMode == static_cast<int32_t>(StageMode::Normal)) {
        for (size_t k = 0; k < m_LevelPoints.size() && k < levelButtons.size(); ++k) order.push_back(levelButtons[k]);
    } else {
        // The map is ordered by key, so the buttons appear physical part by physical part, in
        // point order within each.
        for (auto& [k, buttons] : loopLevelButtonDict) order.insert(order.end(), buttons.begin(), buttons.end());
    }
    for (const engine::Ptr<LevelButton>& b : order) {
        // Leaves without touching appearRunning_, which by now belongs to the call that changed
        // the token.
        if (token != appearToken_) co_return;
        if (LevelButton* button = b.get()) {
            button->gameObject()->SetActive(true);
            button->ShowAnimation(levelMode);
        }
        // The wait comes after missing buttons too, so the pace depends on the number of entries:
        // 10 entries take about half a second.
        co_yield engine::WaitForSeconds{kAppearStepSec};
    }
    if (token == appearToken_) appearRunning_ = false;
}

// Answers from the indices filled while binding, so an id that has not been bound yet gives the
// zero vector, as does a missing button. Callers cannot tell that from a button standing at the
// origin.
engine::Vector3 LevelMapView::GetButtonScreenPos(int32_t id, bool isHiddenBtn) const {
    if (isHiddenBtn) {
        const auto it = hiddenLevelIdIndexDic.find(id);
        if (it == hiddenLevelIdIndexDic.end() || it->second >= static_cast<int32_t>(hiddenLevelButtons.size()))
            return engine::Vector3::zero();
        const HiddenLevelButton* b = hiddenLevelButtons[it->second].get();
        return b != nullptr ? b->transform()->position() : engine::Vector3::zero();
    }
    const auto it = levelIdIndexDic.find(id);
    if (it == levelIdIndexDic.end() || it->second >= static_cast<int32_t>(levelButtons.size()))
        return engine::Vector3::zero();
    const LevelButton* b = levelButtons[it->second].get();
    return b != nullptr ? b->transform()->position() : engine::Vector3::zero();
}

// The fixed map's counterpart of Locate: it acts at once, on the scroll view passed in, and
// ignores a level without a point instead of falling back to the last one.
void LevelMapView::LocateToSelectedLevel(int32_t levelNumber, engine::ScrollRect* scrollRect) {
    if (mapLoadMode != MapLoadMode::Normal || scrollRect == nullptr) return;
    const size_t index = static_cast<size_t>(levelNumber - 1);
    if (levelNumber < 1 || index >= m_LevelPoints.size() || !m_LevelPoints[index]) return;
    const engine::RectTransform* viewport = scrollRect->viewRect();
    const engine::RectTransform* map = MapRect();
    const float viewHeight = viewport != nullptr ? viewport->rect().height : 0.0f;
    const float range = (map != nullptr ? map->rect().height : 0.0f) - viewHeight;
    // Points may sit under other parents, so the position goes through world space into the map's
    // own space before it is compared with the map's height.
    const float y = transform()->InverseTransformPoint(m_LevelPoints[index]->transform()->position()).y;
    const float offset = std::max(y - viewHeight * 0.5f, 0.0f);
    scrollRect->SetVerticalNormalizedPosition(range > 0.0f ? std::min(offset / range, 1.0f) : 0.0f);
}

// Filters the rows of the last load again without a new Load. Hidden buttons and the scroll
// position stay as they are, and on a loop map only the list changes, since the rebinding returns
// at once there.
void LevelMapView::ResetByLevelMode(int32_t levelMode) {
    stageTemplatesByMode = ObjExtensions::GetStageTemplatesByMode(stageTemplates, levelMode);
    RebindFixedButtons();
}

ENGINE_COMPONENT_DEFINE(LevelMapView)
