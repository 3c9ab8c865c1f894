#include "engine/ui/RectTransform.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Rect RectOfParent(const Transform* parent) {
    auto* p = dynamic_cast<const RectTransform*>(parent);
    return p != nullptr ? p->rect() : Rect();
}

bool SameRect(const Rect& a, const Rect& b) { return a == b; }
}  // namespace

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

RectTransform* RectTransform::parentRectTransform() const { return dynamic_cast<RectTransform*>(parent()); }

Rect RectTransform::ParentRect() const { return RectOfParent(parent()); }

Rect RectTransform::RectIn(const Rect& p) const {
    const float aMinX = p.x + m_AnchorMin.x * p.width;
    const float aMinY = p.y + m_AnchorMin.y * p.height;
    const float aMaxX = p.x + m_AnchorMax.x * p.width;
    const float aMaxY = p.y + m_AnchorMax.y * p.height;
    const float w = aMaxX - aMinX + m_SizeDelta.x;
    const float h = aMaxY - aMinY + m_SizeDelta.y;
    return Rect(-m_Pivot.x * w, -m_Pivot.y * h, w, h);
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& p) const {
    const float aMinX = p.x + m_AnchorMin.x * p.width;
    const float aMinY = p.y + m_AnchorMin.y * p.height;
    const float aMaxX = p.x + m_AnchorMax.x * p.width;
    const float aMaxY = p.y + m_AnchorMax.y * p.height;
    return Vector2(aMinX + (aMaxX - aMinX) * m_Pivot.x, aMinY + (aMaxY - aMinY) * m_Pivot.y);
}

void RectTransform::RefreshIn(const Rect& parentRect) const {
    const Vector3 lp = localPosition();
    if (lp.x == syncedLocal_.x && lp.y == syncedLocal_.y) return;
    const Vector2 ref = AnchorReferenceIn(parentRect);
    m_AnchoredPosition = Vector2(lp.x - ref.x, lp.y - ref.y);
    syncedLocal_ = Vector2(lp.x, lp.y);
    syncedRef_ = ref;
}

void RectTransform::ApplyIn(const Rect& parentRect, bool force) {
    const Vector2 ref = AnchorReferenceIn(parentRect);
    // Re-deriving an unchanged position would drift it by rounding, so it is left alone.
    if (!force && ref.x == syncedRef_.x && ref.y == syncedRef_.y) return;
    const Vector2 target(ref.x + m_AnchoredPosition.x, ref.y + m_AnchoredPosition.y);
    const Vector3 lp = localPosition();
    if (lp.x != target.x || lp.y != target.y) SetLocalPosition(Vector3(target.x, target.y, lp.z));
    syncedLocal_ = target;
    syncedRef_ = ref;
}

void RectTransform::Collect(RectTransform* node, const Rect& parentRect, bool refresh,
                            std::vector<Snapshot>& out) {
    if (refresh) node->RefreshIn(parentRect);
    const Rect old = node->RectIn(parentRect);
    out.push_back(Snapshot{Ptr<RectTransform>(node), old});
    for (Transform* child : node->children()) {
        auto* rc = dynamic_cast<RectTransform*>(child);
        if (rc != nullptr && !rc->IsDestroyed()) Collect(rc, old, true, out);
    }
}

void RectTransform::Settle(std::vector<Snapshot>& snapshot, bool forceRoot) {
    // Every position first, so that a dimension callback already sees the whole subtree in place.
    for (size_t i = 0; i < snapshot.size(); ++i) {
        RectTransform* node = snapshot[i].rt.get();
        if (node != nullptr) node->ApplyIn(node->ParentRect(), i == 0 && forceRoot);
    }
    for (auto& s : snapshot) {
        RectTransform* node = s.rt.get();
        if (node != nullptr && !SameRect(node->rect(), s.oldRect)) node->NotifyDimensionsChanged();
    }
}

void RectTransform::NotifyDimensionsChanged() {
    GameObject* go = gameObject();
    if (go == nullptr || !go->activeInHierarchy()) return;
    std::vector<Ptr<MonoBehaviour>> receivers;
    for (MonoBehaviour* mb : go->GetComponents<MonoBehaviour>()) receivers.emplace_back(mb);
    for (auto& p : receivers) {
        MonoBehaviour* mb = p.get();
        if (mb == nullptr || !mb->IsAwake()) continue;
        try {
            mb->OnRectTransformDimensionsChange();
        } catch (const std::exception& ex) {
            Debug::LogException(ex, mb);
        }
    }
}

template <class F>
void RectTransform::ChangeRect(F&& mutate) {
    std::vector<Snapshot> snapshot;
    Collect(this, ParentRect(), true, snapshot);
    mutate();
    Settle(snapshot, true);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    ChangeRect([&] { m_AnchorMin = v; });
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    ChangeRect([&] { m_AnchorMax = v; });
}
void RectTransform::SetPivot(const Vector2& v) {
    ChangeRect([&] { m_Pivot = v; });
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    ChangeRect([&] { m_SizeDelta = v; });
}

Vector2 RectTransform::anchoredPosition() const {
    Refresh();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    // The rect itself does not change, so neither do the children: only this position moves.
    const Rect parentRect = ParentRect();
    RefreshIn(parentRect);
    m_AnchoredPosition = v;
    ApplyIn(parentRect, true);
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return Vector3(a.x, a.y, localPosition().z);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    SetAnchoredPosition(Vector2(v.x, v.y));
    const Vector3 lp = localPosition();
    if (lp.z != v.z) SetLocalPosition(Vector3(lp.x, lp.y, v.z));
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 a = anchoredPosition();
    return Vector2(a.x - m_SizeDelta.x * m_Pivot.x, a.y - m_SizeDelta.y * m_Pivot.y);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    ChangeRect([&] {
        const Vector2 current(m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x,
                              m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y);
        const Vector2 offset(v.x - current.x, v.y - current.y);
        m_SizeDelta = Vector2(m_SizeDelta.x - offset.x, m_SizeDelta.y - offset.y);
        m_AnchoredPosition = Vector2(m_AnchoredPosition.x + offset.x * (1.0f - m_Pivot.x),
                                     m_AnchoredPosition.y + offset.y * (1.0f - m_Pivot.y));
    });
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 a = anchoredPosition();
    return Vector2(a.x + m_SizeDelta.x * (1.0f - m_Pivot.x), a.y + m_SizeDelta.y * (1.0f - m_Pivot.y));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    ChangeRect([&] {
        const Vector2 current(m_AnchoredPosition.x + m_SizeDelta.x * (1.0f - m_Pivot.x),
                              m_AnchoredPosition.y + m_SizeDelta.y * (1.0f - m_Pivot.y));
        const Vector2 offset(v.x - current.x, v.y - current.y);
        m_SizeDelta = Vector2(m_SizeDelta.x + offset.x, m_SizeDelta.y + offset.y);
        m_AnchoredPosition =
            Vector2(m_AnchoredPosition.x + offset.x * m_Pivot.x, m_AnchoredPosition.y + offset.y * m_Pivot.y);
    });
}

void RectTransform::SetLayout(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                              const Vector2& anchoredPosition, const Vector2& sizeDelta) {
    ChangeRect([&] {
        m_AnchorMin = anchorMin;
        m_AnchorMax = anchorMax;
        m_Pivot = pivot;
        m_AnchoredPosition = anchoredPosition;
        m_SizeDelta = sizeDelta;
    });
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    // The position may have been written from outside; the world matrix reads the transform directly,
    // so no refresh is needed here.
    for (auto& c : corners) c = TransformPoint(c);
    return corners;
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    const auto c = GetLocalCorners();
    for (size_t i = 0; i < 4; ++i) corners[i] = c[i];
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const auto c = GetWorldCorners();
    for (size_t i = 0; i < 4; ++i) corners[i] = c[i];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect p = ParentRect();
    const float parentSize = i == 0 ? p.width : p.height;
    Vector2 sd = m_SizeDelta;
    sd[i] = size - parentSize * (m_AnchorMax[i] - m_AnchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    ChangeRect([&] {
        m_AnchorMin[axis] = anchor;
        m_AnchorMax[axis] = anchor;
        m_SizeDelta[axis] = size;
        m_AnchoredPosition[axis] =
            end ? -inset - size * (1.0f - m_Pivot[axis]) : inset + size * m_Pivot[axis];
    });
}

void RectTransform::ForceUpdateRectTransforms() {
    std::vector<Snapshot> snapshot;
    Collect(this, ParentRect(), true, snapshot);
    for (auto& s : snapshot)
        if (RectTransform* node = s.rt.get()) node->ApplyIn(node->ParentRect(), true);
}

void RectTransform::OnParentLinked(Transform* oldParent, bool worldPositionStays) {
    std::vector<Snapshot> snapshot;
    // The subtree's old rects come from the old parent. Keeping the world position has already moved
    // this element's local position, so only then is its anchored position derived anew, against the
    // new parent; otherwise its layout is kept and its local position follows.
    Collect(this, RectOfParent(oldParent), !worldPositionStays, snapshot);
    if (worldPositionStays) {
        syncedLocal_ = Vector2(kNaN, kNaN);
        Refresh();
    }
    Settle(snapshot, !worldPositionStays);
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::RectTransform)
