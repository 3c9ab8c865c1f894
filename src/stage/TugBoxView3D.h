#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/StyledText.h"
#include "stage/Button3D.h"

namespace engine {
class GameObject;
}

// The 3-D view of one box of the box-transport scene: the box with its icon and level, the escorting and
// the robbing side's fighter, line and arrow, the anchors where the scripts put their screen labels, and
// the world-space time and power labels. It moves itself along its lane.
class TugBoxView3D : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(TugBoxView3D)
public:
    static constexpr std::string_view kTimeFormat = "{0:D2}:{1:D2}:{2:D2}";
    // Sprite 1 of the label's sprite set is the power icon.
    static constexpr std::string_view kPowerFormat = "<sprite=1>{0}";

    engine::Ptr<Button3D> m_BoxButton;
    engine::Ptr<engine::Transform> m_MyFighterAnchor;
    engine::Ptr<engine::Transform> m_RobFighterAnchor;
    engine::Ptr<engine::Transform> m_MyLine;
    engine::Ptr<engine::Transform> m_RobLine;
    engine::Ptr<engine::Transform> m_MyDirArrow;
    engine::Ptr<engine::Transform> m_RobDirArrow;
    engine::Ptr<engine::Transform> m_MyInfoAnchor;
    engine::Ptr<engine::Transform> m_RobInfoAnchor;
    engine::Ptr<engine::SpriteRenderer> m_IconSpriteRenderer;
    engine::Ptr<engine::SpriteRenderer> m_IconBgSpriteRenderer;
    engine::Ptr<engine::SpriteRenderer> m_IconTopSpriteRenderer;
    engine::Ptr<engine::StyledText> m_LvText;
    engine::Ptr<engine::Transform> m_popViewAnchor;
    engine::Ptr<engine::StyledText> m_TransTime;
    engine::Ptr<engine::StyledText> m_RobTime;
    engine::Ptr<engine::StyledText> m_TransPower;
    engine::Ptr<engine::StyledText> m_RobPower;

    bool isMyBox = false;
    int32_t transFighterId = 0;
    int32_t robFighterId = 0;
    // 1 toward +z (the robbing side's arrow), -1 toward -z (the own side's arrow), 0 standing.
    int32_t dir = 0;
    // World units per second along the lane.
    float speed = 0.0f;
    engine::Vector3 localPos;
    std::string sbTemp;

    Button3D* boxButton() const { return m_BoxButton.get(); }
    engine::Transform* myInfoAnchor() const { return m_MyInfoAnchor.get(); }
    engine::Transform* robInfoAnchor() const { return m_RobInfoAnchor.get(); }
    engine::Transform* popViewAnchor() const { return m_popViewAnchor.get(); }

    void SetId(int32_t id);
    int32_t GetId() const;
    void SetDir(int32_t value);
    void SetSpeed(float value) { speed = value; }
    void SetTransLine(bool isShow);
    void SetRobLine(bool isShow);
    // Full atlased sprite paths: the atlas before the last "/", the sprite name after it.
    void SetIcon(std::string_view path);
    void SetIconBg(std::string_view path);
    void SetIconTop(std::string_view path);
    void SetLevel(int32_t level);
    // Places the fighter models given (either may be none): a model replaces the side's old one; no model
    // with an id of 0 clears the side; no model with another id leaves it as it is.
    void SetFighters(engine::GameObject* myFighter, int32_t myFighterId, engine::GameObject* robFighter,
                     int32_t robFighterId);
    // A negative end time hides every label.
    void SetPowerAndEndTime(int32_t endTime, int32_t transPower, int32_t robPower);
    // Moves the box along its lane by a frame, within the scene's lane half length.
    void Step(float deltaTime);

    BOOST_DESCRIBE_CLASS(TugBoxView3D, (engine::MonoBehaviour),
                         (m_BoxButton, m_MyFighterAnchor, m_RobFighterAnchor, m_MyLine, m_RobLine,
                          m_MyDirArrow, m_RobDirArrow, m_MyInfoAnchor, m_RobInfoAnchor, m_IconSpriteRenderer,
                          m_IconBgSpriteRenderer, m_IconTopSpriteRenderer, m_LvText, m_popViewAnchor,
                          m_TransTime, m_RobTime, m_TransPower, m_RobPower),
                         (), ())

protected:
    void Update() override;
};
