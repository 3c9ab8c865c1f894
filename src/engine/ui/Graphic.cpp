/*
 * Keeps the colour, material and tint of a UI graphic and builds the mesh a canvas would draw.
 * Setters store a value and raise a dirty flag; changes that can affect the layout also go to
 * LayoutRebuilder. The enable, resize and reparent hooks call the same virtual Set...Dirty
 * methods, so a subclass overriding one changes what the hooks do too. GenerateMesh takes the fill
 * from OnPopulateMesh, then lets the object's mesh modifiers rework it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Graphic::SetColor(const Color& c) {
    if (m_Color.r == c.r && m_Color.g == c.g && m_Color.b == c.b && m_Color.a == c.a) return;
    m_Color = c;
    SetVerticesDirty();
}

Material* Graphic::material() const { return m_Material ? m_Material.get() : defaultGraphicMaterial(); }

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
    // Compares the pointer, not the content: setting the current material again after editing it
    // in place raises no flag.
    if (m_Material == m) return;
    m_Material = std::move(m);
    SetMaterialDirty();
}

Material* Graphic::defaultGraphicMaterial() {
    // Made on the first call and never deleted here, so callers may keep the raw pointer; a change
    // to it reaches every graphic without a material of its own.
    static Material* material = [] {
        auto* m = new Material(Shader::Find("UI/Default"));
        m->SetName("Default UI Material");
        return m;
    }();
    return material;
}

Canvas* Graphic::canvas() const {
    if (gameObject() == nullptr) return nullptr;
    for (Transform* t = transform(); t != nullptr; t = t->parent()) {
        Canvas* c = t->gameObject()->GetComponent<Canvas>();
        if (c != nullptr && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

int32_t Graphic::depth() const {
    // Draw order within the canvas: the pre-order index of the object under the canvas, -1 when not on one.
    Canvas* c = canvas();
    if (c == nullptr) return -1;
    int32_t index = 0;
    int32_t found = -1;
    // Counts the canvas as 0 and parents before children: with children A and B, and A1 under A, A
    // is 1, A1 is 2 and B is 3. Inactive objects count too.
    std::function<void(Transform*)> walk = [&](Transform* t) {
        if (found >= 0) return;
        if (t == transform()) {
            found = index;
            return;
        }
        ++index;
        for (Transform* child : t->children()) walk(child);
    };
    walk(c->transform());
    return found;
}

void Graphic::CrossFadeColor(const Color& targetColor, float duration, bool /*ignoreTimeScale*/,
                             bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    Color c = rendererColor_;
    if (useRGB) {
        c.r = targetColor.r;
        c.g = targetColor.g;
        c.b = targetColor.b;
    }
    if (useAlpha) c.a = targetColor.a;
    rendererColor_ = c;
    lastFadeDuration_ = duration;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The black goes unused: with useRGB false only the alpha reaches the renderer colour.
    CrossFadeColor(Color(0.0f, 0.0f, 0.0f, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::OnEnable() { SetAllDirty(); }

// Asks the rebuilder directly, since SetLayoutDirty does nothing for a graphic that is not active.
void Graphic::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    // A size set by the layout pass itself must not queue another pass.
    UISystem* ui = UISystem::Get();
    if (ui != nullptr && !ui->rebuildingLayout()) SetLayoutDirty();
}

void Graphic::OnTransformParentChanged() { SetAllDirty(); }

// Marks the layout while the old parent is still in place; OnTransformParentChanged marks it again
// under the new one.
void Graphic::OnBeforeTransformParentChanged() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

}  // namespace engine

namespace engine {

void Graphic::GenerateMesh(VertexHelper& vh) {
    vh.Clear();
    OnPopulateMesh(vh);
    if (gameObject() == nullptr) return;
    for (IMeshModifier* m : gameObject()->GetComponents<IMeshModifier>()) {
        // A modifier that is not a Behaviour has no enabled state to check, so it takes part
        // regardless.
        auto* behaviour = dynamic_cast<Behaviour*>(m);
        if (behaviour != nullptr && !behaviour->isActiveAndEnabled()) continue;
        m->ModifyMesh(vh);
    }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = rectTransform();
    const Rect r = rt != nullptr ? rt->rect() : Rect();
    const Color32 c(m_Color);
    vh.AddUIVertexQuad({UIVertex{Vector3(r.xMin(), r.yMin(), 0), c, Vector2(0, 0)},
                        UIVertex{Vector3(r.xMin(), r.yMax(), 0), c, Vector2(0, 1)},
                        UIVertex{Vector3(r.xMax(), r.yMax(), 0), c, Vector2(1, 1)},
                        UIVertex{Vector3(r.xMax(), r.yMin(), 0), c, Vector2(1, 0)}});
}

}  // namespace engine
