/*
 * Shows the state of one transported box on its scene parts and moves it along local z. The
 * setters test each part before using it, so a box template may leave some out. SetDir and
 * SetSpeed supply what Step needs, and Update calls Step every frame; the box moves only while the
 * direction is not zero and the speed is positive.
 */
#include "stage/TugBoxView3D.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/text/Format.h"
#include "foundation/ResourceManager.h"
#include "stage/TugController.h"

namespace {

void SetShown(engine::Transform* t, bool shown) {
    if (t != nullptr) t->gameObject()->SetActive(shown);
}
void SetShown(engine::Component* c, bool shown) {
    if (c != nullptr) c->gameObject()->SetActive(shown);
}

void SetAtlasedSprite(engine::SpriteRenderer* renderer, std::string_view path) {
    if (renderer == nullptr) return;
    // A path that loads nothing puts a null sprite on the renderer, so the previous picture does
    // not stay.
    engine::Sprite* sprite = Veltrane::ResourceManager::LoadAtlasedSprite(path);
    // The asset layer owns its sprites; the renderer only shows one.
    renderer->SetSprite(sprite != nullptr ? std::shared_ptr<engine::Sprite>(sprite, [](engine::Sprite*) {})
                                          : nullptr);
}

// One side's fighter model onto its anchor.
void PlaceFighter(engine::Transform* anchor, engine::GameObject* model, int32_t fighterId) {
    if (anchor == nullptr) return;
    if (model != nullptr) {
        // Has to happen before the new model is attached, while child 0 can only be an old one.
        // Done afterwards on an empty anchor, it would destroy the new model.
        if (anchor->childCount() > 0) engine::Object::Destroy(anchor->GetChild(0)->gameObject());
        engine::Transform* t = model->transform();
        t->SetParent(anchor, false);
        // SetParent with false keeps the model's own local pose, so the pose is reset to make it
        // sit exactly on the anchor.
        t->SetLocalRotation(engine::Quaternion::identity());
        t->SetLocalPosition(engine::Vector3::zero());
        t->SetLocalScale(engine::Vector3::one());
    } else if (fighterId == 0 && anchor->childCount() > 0) {
        engine::Object::Destroy(anchor->GetChild(0)->gameObject());
    }
}

}  // namespace

void TugBoxView3D::SetId(int32_t id) {
    if (Button3D* b = m_BoxButton.get()) b->SetId(id);
}

int32_t TugBoxView3D::GetId() const {
    const Button3D* b = m_BoxButton.get();
    return b != nullptr ? b->id() : 0;
}

void TugBoxView3D::SetDir(int32_t value) {
    // Both arrows go off first, so at most one is shown and a value other than 1 or -1 shows none.
    SetShown(m_MyDirArrow.get(), false);
    SetShown(m_RobDirArrow.get(), false);
    if (value == 1)
        SetShown(m_RobDirArrow.get(), true);
    else if (value == -1)
        SetShown(m_MyDirArrow.get(), true);
    dir = value;
}

void TugBoxView3D::SetTransLine(bool isShow) { SetShown(m_MyLine.get(), isShow); }
void TugBoxView3D::SetRobLine(bool isShow) { SetShown(m_RobLine.get(), isShow); }
void TugBoxView3D::SetIcon(std::string_view path) { SetAtlasedSprite(m_IconSpriteRenderer.get(), path); }
void TugBoxView3D::SetIconBg(std::string_view path) { SetAtlasedSprite(m_IconBgSpriteRenderer.get(), path); }
void TugBoxView3D::SetIconTop(std::string_view path) {
    SetAtlasedSprite(m_IconTopSpriteRenderer.get(), path);
}

void TugBoxView3D::SetLevel(int32_t level) {
    if (engine::StyledText* t = m_LvText.get()) t->SetText(std::to_string(level));
}

void TugBoxView3D::SetFighters(engine::GameObject* myFighter, int32_t myFighterId,
                               engine::GameObject* robFighter, int32_t robFighterId) {
    PlaceFighter(m_MyFighterAnchor.get(), myFighter, myFighterId);
    PlaceFighter(m_RobFighterAnchor.get(), robFighter, robFighterId);
}

void TugBoxView3D::SetPowerAndEndTime(int32_t endTime, int32_t transPower, int32_t robPower) {
    engine::StyledText* transTime = m_TransTime.get();
    engine::StyledText* robTime = m_RobTime.get();
    engine::StyledText* transLabel = m_TransPower.get();
    engine::StyledText* robLabel = m_RobPower.get();
    if (endTime < 0) {
        for (engine::StyledText* t : {transTime, robTime, transLabel, robLabel}) SetShown(t, false);
        return;
    }
    // 3725 seconds reads 01:02:05. Hours do not wrap at a day, so 90000 seconds reads 25:00:00.
    sbTemp = engine::Format(kTimeFormat, endTime / 3600, endTime % 3600 / 60, endTime % 60);
    // The time stands on the stronger side only: 300 against 500 uses the robbing label, and equal
    // powers use the transport label.
    engine::StyledText* shown = transPower < robPower ? robTime : transTime;
    engine::StyledText* hidden = shown == robTime ? transTime : robTime;
    if (shown != nullptr) shown->SetText(sbTemp);
    SetShown(shown, true);
    SetShown(hidden, false);

    const auto power = [this](engine::StyledText* label, int32_t value) {
        if (label == nullptr) return;
        // A power of 0 or less hides the label and leaves its old text in place.
        if (value > 0) {
            sbTemp = engine::Format(kPowerFormat, value);
            label->SetText(sbTemp);
        }
        SetShown(label, value > 0);
    };
    power(transLabel, transPower);
    power(robLabel, robPower);
}

void TugBoxView3D::Step(float deltaTime) {
    if (speed <= 0.0f || dir == 0) return;
    // Asked for only after the early return, so a standing box needs no controller instance.
    const float limit = TugController::Instance()->m_TransportDistLimit;
    // Starts from the transform and not from localPos, so a position set from outside since the
    // last frame is respected.
    engine::Vector3 p = transform()->localPosition();
    // With a limit of 10, a box at z 9.9 with speed 2 and direction 1 would reach 10.1 after 0.1
    // seconds and is held at 10. The direction is not reset there.
    p.z = engine::Mathf::Clamp(p.z + deltaTime * speed * static_cast<float>(dir), -limit, limit);
    localPos = p;
    transform()->SetLocalPosition(localPos);
}

void TugBoxView3D::Update() { Step(engine::Time::deltaTime()); }

ENGINE_COMPONENT_DEFINE(TugBoxView3D)
