#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/core/BulletStore.h"
#include "battle/core/MulticoreMono.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

class BattleBulletBase;
class Emitter;

// The bullets of one chain or beam: one emitter's way in one of its bursts.
struct BulletKey {
    int32_t emitterId = 0;
    int32_t wayIndex = 0;
    int32_t loopIndex = 0;
    BulletKey() = default;
    BulletKey(int32_t emitterId_, int32_t wayIndex_, int32_t loopIndex_)
        : emitterId(emitterId_), wayIndex(wayIndex_), loopIndex(loopIndex_) {}
    friend bool operator==(const BulletKey& a, const BulletKey& b) = default;
    std::string ToString() const;
};

struct BulletKeyComparer {
    size_t operator()(const BulletKey& k) const {
        return static_cast<size_t>(static_cast<uint32_t>(k.emitterId ^ k.wayIndex ^ k.loopIndex));
    }
    bool operator()(const BulletKey& a, const BulletKey& b) const { return a == b; }
};

// A beam's geometry: where it aims, its rotation, its loop and its origin in the bullet plane.
struct AllInLineData {
    engine::Vector3 aimPos;
    engine::Quaternion rot;
    int32_t loop = 0;
    engine::Vector3 emitPos;
    AllInLineData() = default;
    AllInLineData(int32_t loop_, const engine::Vector3& aimPos_, const engine::Quaternion& rot_,
                  const engine::Vector3& emitPos_)
        : aimPos(aimPos_), rot(rot_), loop(loop_), emitPos(emitPos_) {}
};

// The per-battle stepper of bullets: keeps the active bullets, steps those inside the camera's active area
// and drops the others, hands out bullet ids, projects onto the flat bullet plane, lays out all-in-line
// beams and draws the lines between chained bullets. Stepped by the shot timer.
class BulletUpdater : public MulticoreMono<BulletUpdater> {
    ENGINE_COMPONENT_DECLARED(BulletUpdater)
public:
    engine::Ptr<engine::Camera> m_bulletCamera;
    // The plane is the points p with p.y + height = 0.
    float m_bulletPlaneHeight = 0.0f;
    // Viewport units; left and bottom edges inside, right and top edges outside.
    engine::Rect m_bulletActiveRange{-0.1f, -0.1f, 1.2f, 1.2f};

    BulletUpdater();

    int32_t GenerateBulletId() { return ++bulletId; }
    void AddBullet(BattleBulletBase* bullet);
    void RemoveBullet(BattleBulletBase* bullet);
    void AddBulletForChain(BattleBulletBase* bullet);
    void UpdateBullets(float deltaTime);
    engine::Vector3 GetPosInBulletPlane(const engine::Vector3& worldPos) const;
    engine::Quaternion GetAllInLineRotation(int32_t emitterId, int32_t wayIndex, int32_t loopIndex) const;
    void ClearChain(int32_t emitterId);
    void SetPause(bool value) { isPause = value; }
    bool paused() const { return isPause; }

    engine::Camera* bulletCamera() const { return m_bulletCamera.get(); }
    void SetBulletCamera(engine::Camera* camera) { m_bulletCamera = camera; }
    bool bulletToPlane() const { return bulletToPlane_; }
    void SetBulletToPlane(bool value) { bulletToPlane_ = value; }
    float battleForwardSpeed() const { return battleForwardSpeed_; }
    void SetBattleForwardSpeed(float value) { battleForwardSpeed_ = value; }
    int32_t activeBulletCount() const { return static_cast<int32_t>(m_bulletList.size()) - holes_; }
    // In order of addition.
    const std::vector<engine::Ptr<BattleBulletBase>>& activeBulletList() {
        Compact();
        return m_bulletList;
    }
    bool Contains(const BattleBulletBase* bullet) const;
    // The listed bullet a handle names; none once it has left the list (gone back to its pool).
    BattleBulletBase* Resolve(const BulletHandle& handle) const { return store_.Resolve(handle); }
    const BulletStore& store() const { return store_; }
    const engine::Plane& bulletPlane() const { return m_BulletPlane; }
    // The ordered slots of a chain or beam (none for an unknown key); a removed bullet leaves an empty slot.
    const std::vector<engine::Ptr<BattleBulletBase>>* OrderedBullets(const BulletKey& key) const;
    // The renderers of a chain's segments and how many of them drew this frame.
    const std::vector<engine::LineRenderer*>* ChainRenderers(const BulletKey& key) const;
    engine::GameObject* chainNullLineRenderer();

    BOOST_DESCRIBE_CLASS(BulletUpdater, (engine::MonoBehaviour),
                         (m_bulletCamera, m_bulletPlaneHeight, m_bulletActiveRange), (), ())

protected:
    void Awake() override;
    // While on, the physics step reads the straight bullets' balls from the store.
    void OnEnable() override;
    void OnDisable() override;

private:
    void TrimBulletDicOrdered();
    void UpdateForAllInLine();
    void UpdateChain();
    void SetLineRendererPositions(Emitter& emitter, const BulletKey& key);
    void ClearUnusedChain();
    void ClearChainOf(const BulletKey& key);
    engine::LineRenderer* GetChainLineRenderer(Emitter& emitter, const BulletKey& key, int32_t segmentIndex);

    // A map of bursts whose erased entries keep their node, and the value's buffers, for the next key:
    // every burst of a chain or beam comes under a new key, so a map that gave its nodes back would
    // allocate a node and a list for each burst. Keys come and go in the same order as in a plain map.
    template <class V>
    class KeyMap {
        using Map = std::unordered_map<BulletKey, V, BulletKeyComparer, BulletKeyComparer>;

    public:
        using iterator = typename Map::iterator;
        using const_iterator = typename Map::const_iterator;
        // Room for n keys, with n spare nodes made now (each value with room for `values` entries where it
        // is a list), so the bursts up to that many at once take nodes made before the battle.
        void reserve(size_t n, size_t values = 0) {
            map_.reserve(n);
            spare_.reserve(n);
            for (size_t i = spare_.size(); i < n; ++i) {
                const BulletKey key(-1, -1, -1 - static_cast<int32_t>(i));
                auto at = map_.try_emplace(key).first;
                if constexpr (requires(V & v) { v.reserve(values); }) at->second.reserve(values);
                spare_.push_back(map_.extract(at));
            }
        }
        iterator begin() { return map_.begin(); }
        iterator end() { return map_.end(); }
        const_iterator begin() const { return map_.begin(); }
        const_iterator end() const { return map_.end(); }
        bool empty() const { return map_.empty(); }
        iterator find(const BulletKey& key) { return map_.find(key); }
        const_iterator find(const BulletKey& key) const { return map_.find(key); }
        // The key's value; a new key gets an empty one (a vector keeps the capacity its node had).
        V& operator[](const BulletKey& key) {
            auto it = map_.find(key);
            if (it != map_.end()) return it->second;
            if (spare_.empty()) return map_.try_emplace(key).first->second;
            typename Map::node_type node = std::move(spare_.back());
            spare_.pop_back();
            node.key() = key;
            if constexpr (requires(V & v) { v.clear(); })
                node.mapped().clear();
            else
                node.mapped() = V{};
            return map_.insert(std::move(node)).position->second;
        }
        iterator erase(iterator it) {
            const iterator next = std::next(it);
            spare_.push_back(map_.extract(it));
            return next;
        }
        void erase(const BulletKey& key) {
            auto it = map_.find(key);
            if (it != map_.end()) erase(it);
        }

    private:
        Map map_;
        std::vector<typename Map::node_type> spare_;
    };

    void Compact();
    void PrefetchAhead(size_t i) const;

    // The active bullets in order of addition. A removed bullet only empties its slot (each bullet knows
    // its slot, which doubles as the membership test), and the slots close up once a frame, so removing
    // stays cheap with thousands of bullets and the walk is never disturbed.
    std::vector<engine::Ptr<BattleBulletBase>> m_bulletList;
    // The listed bullets' per-frame state, slot for slot with m_bulletList.
    BulletStore store_;
    int32_t holes_ = 0;
    KeyMap<std::vector<engine::Ptr<BattleBulletBase>>> m_bulletDicOrdered;
    KeyMap<std::vector<engine::LineRenderer*>> lineRendererDic;
    KeyMap<int32_t> usedLineRendererDic;
    std::vector<std::vector<engine::Vector3>> chainSegments;
    size_t chainSegmentCount_ = 0;
    std::vector<BattleBulletBase*> beamScratch_;
    KeyMap<AllInLineData> m_allInLineDic;
    std::vector<BulletKey> tempBulletKeys;
    engine::Plane m_BulletPlane;
    bool isPause = false;
    int32_t bulletId = 0;
    bool bulletToPlane_ = true;
    float battleForwardSpeed_ = 0.8f;
    engine::Ptr<engine::GameObject> m_chainNullLineRenderer;
    // Every segment renderer made, with the template it was made from. A cleared chain's renderers are
    // hidden and kept for the next chain's segments of the same template.
    struct ChainLine {
        engine::Ptr<engine::GameObject> object;
        engine::LineRenderer* line = nullptr;
        const engine::GameObject* source = nullptr;
        bool spare = false;
    };
    std::vector<ChainLine> lineObjects_;
    engine::LineRenderer* TakeSpareLine(const engine::GameObject* source);
};
