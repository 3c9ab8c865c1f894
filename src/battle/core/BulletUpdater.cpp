/*
 * Steps a battle's bullets each frame, removes those that leave the active range, and lays out
 * beams and the lines that link bullets. The bullet list and the store's dense arrays run in
 * parallel, a bullet's updaterSlot_ indexing both. A frame goes through the store's dense step, a
 * backward walk that applies its findings and steps the remaining bullets, then compaction, and
 * last the beams and chains. Removal leaves a hole in the list, so slots hold still until Compact
 * closes them all at once.
 */
#include "battle/core/BulletUpdater.h"

#include <algorithm>

#include "battle/core/BattleBullet.h"
#include "battle/core/Emitter.h"
#include "battle/core/GameTimer.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector4.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/text/Format.h"

std::string BulletKey::ToString() const {
    return engine::Format("emitterId={0} wayIndex={1} loopIndex={2}", emitterId, wayIndex, loopIndex);
}

BulletUpdater::BulletUpdater() {
    // These reserves save growth during play; they set no limit.
    m_bulletList.reserve(2048);
    // A chain or beam is one emitter's way in one burst: a few dozen live at once, of a few bullets and
    // segments each.
    m_bulletDicOrdered.reserve(128, 16);
    lineRendererDic.reserve(128, 4);
    usedLineRendererDic.reserve(128);
    m_allInLineDic.reserve(128);
    tempBulletKeys.reserve(128);
}

namespace {
// Exactly the identity: a parent placing its children unchanged, to the last bit.
bool Identity(const engine::Matrix4x4& m) {
    // Compared without tolerance: a parent that is off by the smallest amount makes PlaceTransform
    // write the transform at once instead of leaving the write owed.
    return m.m00 == 1.0f && m.m11 == 1.0f && m.m22 == 1.0f && m.m33 == 1.0f && m.m10 == 0.0f &&
           m.m20 == 0.0f && m.m30 == 0.0f && m.m01 == 0.0f && m.m21 == 0.0f && m.m31 == 0.0f &&
           m.m02 == 0.0f && m.m12 == 0.0f && m.m32 == 0.0f && m.m03 == 0.0f && m.m13 == 0.0f && m.m23 == 0.0f;
}
}  // namespace

void BulletUpdater::Awake() { m_BulletPlane = engine::Plane(engine::Vector3::up(), m_bulletPlaneHeight); }

void BulletUpdater::OnEnable() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // From here the physics step can ask the store for the balls of the bullets it moved. Without
    // an engine, or while it is tearing down, nothing is registered.
    if (e != nullptr && !e->tearingDown()) engine::PhysicsWorld::Get().AddBulletBallSource(&store_);
}

void BulletUpdater::OnDisable() {
    if (engine::PhysicsWorld* w = engine::PhysicsWorld::Find()) w->RemoveBulletBallSource(&store_);
    // The transforms still owing their places get them now: none may outlive the store owing a write.
    for (size_t i = 0; i < m_bulletList.size(); ++i)
        if (m_bulletList[i].get() != nullptr) store_.Settle(static_cast<uint32_t>(i));
}

// The slot number alone is not enough, as it may lie past the end or name an entry that now holds
// another bullet, so the entry must point back. Raw() still matches a bullet whose object is
// already destroyed, where get() would give null.
bool BulletUpdater::Contains(const BattleBulletBase* bullet) const {
    const int32_t slot = bullet->updaterSlot_;
    return slot >= 0 && static_cast<size_t>(slot) < m_bulletList.size() &&
           m_bulletList[static_cast<size_t>(slot)].Raw() == bullet;
}

void BulletUpdater::AddBullet(BattleBulletBase* bullet) {
    if (bullet == nullptr) return;
    if (Contains(bullet)) {
        engine::Debug::LogWarning("This bullet is already added in m_bulletList.");
        return;
    }
    // Both arrays grow by one here and shrink together in Compact, which is what makes the store's
    // slot the index in m_bulletList as well.
    bullet->updaterSlot_ = static_cast<int32_t>(store_.Add(bullet));
    bullet->store_ = &store_;
    m_bulletList.emplace_back(bullet);
}

// Can be called in the middle of the walk in UpdateBullets: entries are nulled, not erased, so no
// other bullet changes its slot.
void BulletUpdater::RemoveBullet(BattleBulletBase* bullet) {
    if (bullet == nullptr) return;
    if (bullet->inLine || !m_bulletDicOrdered.empty()) {
        for (auto& [key, list] : m_bulletDicOrdered) {
            auto it =
                std::find_if(list.begin(), list.end(), [bullet](const auto& p) { return p.Raw() == bullet; });
            // The null stays in the chain list, where UpdateChain reads it as a break in the line;
            // erasing it would join the bullets on either side.
            if (it != list.end()) *it = nullptr;
        }
    }
    if (!Contains(bullet)) return;
    // LeaveStore needs the slot and store pointer that are cleared below. Release must follow it,
    // since Release drops a write still owed and ends the handle.
    bullet->LeaveStore();
    store_.Release(static_cast<uint32_t>(bullet->updaterSlot_));
    m_bulletList[static_cast<size_t>(bullet->updaterSlot_)] = nullptr;
    bullet->updaterSlot_ = -1;
    bullet->store_ = nullptr;
    ++holes_;
}

// Closes the holes while keeping the order. With A, hole, C, the bullet C goes from slot 2 to slot
// 1, and Move repoints its handle, so handles kept elsewhere still resolve.
void BulletUpdater::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < m_bulletList.size(); ++r) {
        BattleBulletBase* b = m_bulletList[r].get();
        if (b == nullptr) continue;
        b->updaterSlot_ = static_cast<int32_t>(w);
        if (w != r) {
            m_bulletList[w] = std::move(m_bulletList[r]);
            store_.Move(static_cast<uint32_t>(r), static_cast<uint32_t>(w));
        }
        ++w;
    }
    m_bulletList.resize(w);
    store_.Resize(w);
    holes_ = 0;
}

void BulletUpdater::AddBulletForChain(BattleBulletBase* bullet) {
    Emitter* emitter = bullet != nullptr ? bullet->parentEmitter() : nullptr;
    if (emitter == nullptr) return;
    // Bullets are appended as they are added, so the back of a list is the newest. The beam and
    // chain passes rely on this and read from the back.
    m_bulletDicOrdered[BulletKey(emitter->id, bullet->wayIndex, bullet->loopIndex)].emplace_back(bullet);
}

// Answers the live list, not a copy, or null when the key has none.
const std::vector<engine::Ptr<BattleBulletBase>>* BulletUpdater::OrderedBullets(const BulletKey& key) const {
    auto it = m_bulletDicOrdered.find(key);
    return it != m_bulletDicOrdered.end() ? &it->second : nullptr;
}

const std::vector<engine::LineRenderer*>* BulletUpdater::ChainRenderers(const BulletKey& key) const {
    auto it = lineRendererDic.find(key);
    return it != lineRendererDic.end() ? &it->second : nullptr;
}

void BulletUpdater::PrefetchAhead(size_t i) const {
    // The bullets lie scattered in memory and each step is short, so the walk waits on memory more than
    // it computes: the handle and bullet are fetched a few bullets ahead, then (read from the bullet, by
    // then at hand) its transform.
    // A bullet the store steps needs only its handle and transform (kept in its state), not the bullet.
    constexpr size_t kFetchBullet = 12, kFetchTransform = 6;
    // The walk runs downwards, so "ahead" means lower slots: at i = 20 this fetches for slot 8 and
    // the block below for slot 14. It affects speed alone, never the result.
    if (i >= kFetchBullet) {
        const size_t at = i - kFetchBullet;
        const engine::Ptr<BattleBulletBase>& ahead = m_bulletList[at];
        if (ahead.Block() != nullptr) __builtin_prefetch(ahead.Block());
        const BulletState& s = store_.state(static_cast<uint32_t>(at));
        if (s.travel == BulletTravel::Self || s.event == BulletStepEvent::Moved)
            engine::Prefetch(ahead.Raw(), 512);
        else if (!s.owed)  // a transform owing its place is not read this frame
            __builtin_prefetch(s.transform);
    }
    if (i >= kFetchTransform) {
        const size_t at = i - kFetchTransform;
        const BulletState& s = store_.state(static_cast<uint32_t>(at));
        if (s.travel == BulletTravel::Self || s.event == BulletStepEvent::Moved)
            if (const BattleBulletBase* ahead = m_bulletList[at].get())
                if (const engine::Transform* t = ahead->transformCache()) engine::Prefetch(t, 256);
    }
}

void BulletUpdater::UpdateBullets(float deltaTime) {
    // A pause skips the whole frame, so beams and chain lines also stay as they were last laid
    // out.
    if (isPause) return;
    engine::Camera* camera = m_bulletCamera.get();
    // The camera's matrices once a frame; each bullet then takes the camera's own viewport arithmetic.
    engine::Matrix4x4 view, projection;
    if (camera != nullptr) {
        view = camera->worldToCameraMatrix();
        projection = camera->projectionMatrix();
    }
    // The range is in viewport units, where 0 to 1 spans the screen. An x of -0.1 with a width of
    // 1.2 keeps bullets from -0.1 up to, but not including, 1.1.
    const float x0 = m_bulletActiveRange.x, y0 = m_bulletActiveRange.y;
    const float x1 = x0 + m_bulletActiveRange.width, y1 = y0 + m_bulletActiveRange.height;
    // Bullets added during the walk sit above its start and wait for the next frame.
    const size_t count = m_bulletList.size();
    // The straight and turning bullets move first, in one dense pass that touches nothing else; their
    // removals, life effects and writes then run in the walk below, in the same order as the others'
    // steps, so a battle flies as if each bullet had stepped itself in turn.
    store_.StepDense(count, deltaTime, GameTimer::CurrentDeltaFrameCount(),
                     camera != nullptr ? &view : nullptr, camera != nullptr ? &projection : nullptr, x0, y0,
                     x1, y1);
    const engine::Transform* parent = nullptr;
    bool parentOk = true;
    for (size_t i = count; i-- > 0;) {
        PrefetchAhead(i);
        BattleBulletBase* bullet = m_bulletList[i].get();
        if (bullet == nullptr) {
            if (m_bulletList[i].Raw() != nullptr) {  // destroyed with its scene object
                m_bulletList[i] = nullptr;
                // Ends the handle too, so one still held for the destroyed bullet resolves to
                // none.
                store_.Release(static_cast<uint32_t>(i));
                ++holes_;
            }
            continue;
        }
        // This reference points into the store's array, which may move when a bullet is added, so
        // it must not be read after a call that can add one.
        BulletState& s = store_.state(static_cast<uint32_t>(i));
        // Must come before the travel test: StepDense did not move this bullet, so it has to join
        // those that step themselves in this same frame.
        if (s.event == BulletStepEvent::Moved) bullet->LeaveStore();
        if (s.travel != BulletTravel::Self) {
            // StepDense tests the area before it moves a bullet, so a culled one has no new place
            // to write.
            if (s.event == BulletStepEvent::Culled) {
                bullet->RemoveThisImmediate();
                continue;
            }
            // The bullets share a few parents (their pools), so each is checked once a frame.
            if (s.parent != parent) {
                parent = s.parent;
                parentOk = parent == nullptr || Identity(parent->localToWorldMatrix());
            }
            // Placed before the life calls below, so that whatever they read from the transform is
            // this frame's position.
            store_.PlaceTransform(static_cast<uint32_t>(i), parentOk);
            // An age of 2 against a lifeValue of 4 passes 0.5 to StepStoredLife; from 4 on,
            // EndStoredLife runs instead. For an unlimited life the store works out no life value,
            // so there is nothing to pass.
            if (s.event == BulletStepEvent::LifeEnded)
                bullet->EndStoredLife();
            else if (s.lifeEffects && s.lifeWay != static_cast<uint8_t>(LifeWay::Unlimited))
                bullet->StepStoredLife(s.life);
            continue;
        }
        bool inside = true;
        // The same test as in StepDense, taken on the position before the move. Dividing by w
        // gives -1 to 1 across the screen, which is mapped to 0 to 1, so 0 becomes 0.5. A w of
        // zero is replaced to avoid the division.
        if (camera != nullptr) {
            const engine::Vector3 c = view.MultiplyPoint3x4(bullet->transformCache()->position());
            const engine::Vector4 clip = projection * engine::Vector4(c.x, c.y, c.z, 1.0f);
            const float w = clip.w != 0.0f ? clip.w : 1e-7f;
            const float vx = (clip.x / w + 1.0f) * 0.5f, vy = (clip.y / w + 1.0f) * 0.5f;
            inside = vx >= x0 && vx < x1 && vy >= y0 && vy < y1;
        }
        if (inside)
            bullet->UpdateMove(deltaTime);
        else
            bullet->RemoveThisImmediate();
    }
    // The order matters: slots may close up only after the walk, trimming gives the later passes
    // lists with live ends, and beams are placed before UpdateChain reads bullet positions.
    Compact();
    TrimBulletDicOrdered();
    UpdateForAllInLine();
    UpdateChain();
}

engine::Vector3 BulletUpdater::GetPosInBulletPlane(const engine::Vector3& worldPos) const {
    engine::Camera* camera = m_bulletCamera.get();
    // With the projection switched off, without a camera, or when the ray misses the plane, the
    // point comes back unchanged.
    if (!bulletToPlane_ || camera == nullptr) return worldPos;
    const engine::Ray ray = camera->ViewportPointToRay(camera->WorldToViewportPoint(worldPos));
    float enter = 0.0f;
    if (m_BulletPlane.Raycast(ray, enter)) return ray.GetPoint(enter);
    return worldPos;
}

engine::Quaternion BulletUpdater::GetAllInLineRotation(int32_t emitterId, int32_t wayIndex,
                                                       int32_t loopIndex) const {
    auto it = m_allInLineDic.find(BulletKey(emitterId, wayIndex, loopIndex));
    return it != m_allInLineDic.end() ? it->second.rot : engine::Quaternion::identity();
}

void BulletUpdater::ClearChain(int32_t emitterId) {
    // Keys are gathered first and erased afterwards, so the dictionary is not changed while it is
    // being iterated.
    tempBulletKeys.clear();
    for (const auto& [key, list] : m_bulletDicOrdered)
        if (key.emitterId == emitterId) tempBulletKeys.push_back(key);
    for (const BulletKey& key : tempBulletKeys) {
        m_bulletDicOrdered.erase(key);
        ClearChainOf(key);
    }
}

void BulletUpdater::ClearChainOf(const BulletKey& key) {
    auto it = lineRendererDic.find(key);
    if (it == lineRendererDic.end()) return;
    // The renderers are hidden and wait, under the updater, for the segments of a later chain.
    for (engine::LineRenderer* r : it->second) {
        // No positions means nothing is drawn. The object itself is kept, and the spare mark lets
        // TakeSpareLine hand it to another chain.
        r->SetPositionCount(0);
        for (ChainLine& made : lineObjects_)
            if (made.line == r) made.spare = true;
    }
    lineRendererDic.erase(it);
}

void BulletUpdater::TrimBulletDicOrdered() {
    if (m_bulletDicOrdered.empty()) return;
    tempBulletKeys.clear();
    for (auto& [key, list] : m_bulletDicOrdered) {
        // Trims the ends alone: null, A, null, B, null becomes A, null, B. The inner null stays
        // because it marks a gap in the line.
        auto front = std::find_if(list.begin(), list.end(), [](const auto& p) { return p.get() != nullptr; });
        list.erase(list.begin(), front);
        while (!list.empty() && list.back().get() == nullptr) list.pop_back();
        if (list.empty()) tempBulletKeys.push_back(key);
    }
    for (const BulletKey& key : tempBulletKeys) {
        m_bulletDicOrdered.erase(key);
        m_allInLineDic.erase(key);
        ClearChainOf(key);
    }
}

// Lays each beam's bullets out along one ray from the emitter, at the distance each has travelled,
// and sets their lengths to match.
void BulletUpdater::UpdateForAllInLine() {
    std::vector<BattleBulletBase*>& beam = beamScratch_;
    for (auto& [key, list] : m_bulletDicOrdered) {
        if (list.empty() || list.front().get() == nullptr || !list.front()->inLine) continue;
        beam.clear();
        // Collects the latest burst, newest bullet first. With shot indices 0, 1, 2, 0, 1 in the
        // list, it takes the last 1 and 0 and stops there.
        for (size_t i = list.size(); i-- > 0;) {
            BattleBulletBase* b = list[i].get();
            if (b == nullptr) continue;
            beam.push_back(b);
            if (b->shotIndex == 0) break;
        }
        if (beam.empty()) continue;
        BattleBulletBase* head = beam.front();
        Emitter* emitter = head->parentEmitter();
        if (emitter == nullptr) continue;
        const engine::Vector3 e = GetPosInBulletPlane(emitter->emitTransform()->position());
        const BulletKey beamKey(emitter->id, head->wayIndex, head->loopIndex);
        auto it = m_allInLineDic.find(beamKey);
        if (it == m_allInLineDic.end()) {
            // The aim point is fixed when the beam is first seen, six units ahead of the emitter.
            // Later frames turn the beam towards this same point as the emitter moves.
            const engine::Vector3 aim = e + head->transformCache()->forward() * 6.0f;
            m_allInLineDic[beamKey] = AllInLineData(
                head->loopIndex, aim, engine::Quaternion::LookRotation((aim - e).normalized()), e);
            it = m_allInLineDic.find(beamKey);
        }
        AllInLineData& data = it->second;
        // While the newest bullet has travelled less than the full length, the beam is still
        // attached and follows the emitter. After that the origin and rotation stay frozen, and
        // the beam flies on as it was.
        if (head->selfDistance() < head->totalLength()) {
            data.rot = engine::Quaternion::LookRotation((data.aimPos - e).normalized());
            data.emitPos = e;
        }
        for (size_t i = beam.size(); i-- > 0;) {
            BattleBulletBase* b = beam[i];
            engine::Transform* t = b->transformCache();
            // The rotation goes first, because the next line reads forward() from the transform.
            b->SetRotationDirect(data.rot);
            t->SetPosition(data.emitPos + t->forward() * b->selfDistance());
            // The length grows with the distance up to the full length: for a total of 5, a
            // distance of 2 gives 2 and a distance of 7 gives 5.
            b->SetLength(b->selfDistance() < b->totalLength() ? b->selfDistance() : b->totalLength());
        }
    }
}

// Rebuilds the line points of every linking chain from its bullets' current positions, splitting
// the line into segments where a bullet is missing or has refracted.
void BulletUpdater::UpdateChain() {
    // The counts are kept from frame to frame, so a chain that goes on reuses its entry; one unused for a
    // frame reads as none (as a missing one does) and goes.
    for (auto it = usedLineRendererDic.begin(); it != usedLineRendererDic.end();) {
        if (it->second == 0) {
            it = usedLineRendererDic.erase(it);
        } else {
            it->second = 0;
            ++it;
        }
    }
    for (auto& [key, list] : m_bulletDicOrdered) {
        if (list.empty() || list.front().get() == nullptr) continue;
        Emitter* emitter = list.front()->parentEmitter();
        if (emitter == nullptr || !emitter->param().m_linkBullets) continue;
        // The segments' buffers stay from frame to frame; only the first chainSegmentCount_ are this
        // frame's.
        chainSegmentCount_ = 0;
        // Adding a segment can move the earlier ones in memory, so the loop below indexes
        // chainSegments afresh instead of keeping the returned reference.
        auto nextSegment = [this]() -> std::vector<engine::Vector3>& {
            if (chainSegmentCount_ == chainSegments.size()) chainSegments.emplace_back().reserve(16);
            std::vector<engine::Vector3>& seg = chainSegments[chainSegmentCount_++];
            seg.clear();
            return seg;
        };
        // The first segment starts at the emitter, and the newest bullet comes next.
        nextSegment().push_back(emitter->emitTransform()->position());
        bool gap = false;
        for (size_t i = list.size(); i-- > 0;) {
            BattleBulletBase* b = list[i].get();
            auto* bullet = dynamic_cast<BattleBullet*>(b);
            // A gap opens a new segment only once another usable bullet follows, so several in a
            // row count as one. From the newest, D, null, null, B, A gives the segments emitter, D
            // and B, A.
            if (b == nullptr || (bullet != nullptr && bullet->HasRefracted())) {
                gap = true;
                continue;
            }
            if (gap) {
                nextSegment();
                gap = false;
            }
            chainSegments[chainSegmentCount_ - 1].push_back(b->transformCache()->position());
        }
        usedLineRendererDic[key] = static_cast<int32_t>(chainSegmentCount_);
        SetLineRendererPositions(*emitter, key);
    }
    ClearUnusedChain();
}

void BulletUpdater::SetLineRendererPositions(Emitter& emitter, const BulletKey& key) {
    for (size_t s = 0; s < chainSegmentCount_; ++s) {
        std::vector<engine::Vector3>& seg = chainSegments[s];
        if (seg.size() <= 1) continue;
        // The first segment runs on past its last bullet. With its last two points at z = 0 and z
        // = 2 and m_capOver at 0.5, a point at z = 2.5 is added. The size check above guarantees
        // those two points.
        if (s == 0) {
            const engine::Vector3 last = seg[seg.size() - 1];
            const engine::Vector3 before = seg[seg.size() - 2];
            seg.push_back(last + (last - before).normalized() * emitter.param().m_chainParam.m_capOver);
        }
        engine::LineRenderer* r = GetChainLineRenderer(emitter, key, static_cast<int32_t>(s));
        r->SetPositionCount(static_cast<int32_t>(seg.size()));
        r->SetPositions(seg);
    }
}

void BulletUpdater::ClearUnusedChain() {
    for (auto& [key, renderers] : lineRendererDic) {
        auto used = usedLineRendererDic.find(key);
        // A key with no count reads as 0, which hides all its renderers. With three renderers and
        // a count of 2, the third alone is emptied, and it stays in the list for when the chain
        // breaks again.
        const size_t from =
            used != usedLineRendererDic.end() ? static_cast<size_t>(std::max(used->second, 0)) : 0;
        for (size_t i = from; i < renderers.size(); ++i) renderers[i]->SetPositionCount(0);
    }
}

// Made on first need and again if it has been destroyed. It serves as the template for chains
// without a line prefab, and holds no positions itself.
engine::GameObject* BulletUpdater::chainNullLineRenderer() {
    if (!m_chainNullLineRenderer) {
        engine::GameObject* go = engine::GameObject::Create("NullLineRenderer");
        go->transform()->SetParent(transform(), false);
        auto* line = go->AddComponent<engine::LineRenderer>();
        line->SetWidthMultiplier(0.05f);
        line->SetPositionCount(0);
        m_chainNullLineRenderer = go;
    }
    return m_chainNullLineRenderer.get();
}

engine::LineRenderer* BulletUpdater::GetChainLineRenderer(Emitter& emitter, const BulletKey& key,
                                                          int32_t segmentIndex) {
    std::vector<engine::LineRenderer*>& list = lineRendererDic[key];
    while (static_cast<int32_t>(list.size()) <= segmentIndex) {
        const auto& chain = emitter.param().m_chainParam;
        // The template depends on the segment asked for: m_linePrefab for the first,
        // m_breakedLinePrefab for those after a gap.
        engine::GameObject* prefab =
            segmentIndex == 0 ? chain.m_linePrefab.get() : chain.m_breakedLinePrefab.get();
        if (prefab == nullptr) prefab = chainNullLineRenderer();
        // A hidden line from a cleared chain is used up before a new object is made.
        if (engine::LineRenderer* spare = TakeSpareLine(prefab)) {
            list.push_back(spare);
            continue;
        }
        engine::GameObject* go = engine::Instantiate(prefab, transform());
        go->transform()->SetPosition(engine::Vector3::zero());
        go->transform()->SetLocalScale(engine::Vector3::one());
        go->SetActive(true);
        auto* line = go->GetComponent<engine::LineRenderer>();
        if (line == nullptr) line = go->AddComponent<engine::LineRenderer>();
        // The template is recorded as the source, so that a spare is reused just for chains that
        // want the same one.
        lineObjects_.push_back({engine::Ptr<engine::GameObject>(go), line, prefab, false});
        list.push_back(line);
    }
    return list[static_cast<size_t>(segmentIndex)];
}

engine::LineRenderer* BulletUpdater::TakeSpareLine(const engine::GameObject* source) {
    for (ChainLine& made : lineObjects_) {
        if (!made.spare || made.source != source) continue;
        // A renderer destroyed from outside (its scene going) is never handed out again.
        if (!engine::IsAlive(made.object.get())) continue;
        // Cleared before handing out, or two chains would write to the same renderer.
        made.spare = false;
        return made.line;
    }
    return nullptr;
}

ENGINE_COMPONENT_DEFINE(BulletUpdater)
