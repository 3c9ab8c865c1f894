/*
 * Holds the numbers of the assist skills, one class per kind behind a common base. Code that has
 * only a base pointer can ask type() which concrete class it points to before casting. The
 * describe lists expose the members by name, so a reader can fill them without code for each
 * field.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

// The values are written out and the underlying type is fixed, so reordering the entries changes
// no stored number.
enum class BattleAssistSkillType : int32_t {
    Unknown = 0,
    Satellite = 1,
    HornetPet = 2,
    Shield = 3,
    Banshee = 4,
    Phantom = 5,
};

// The numbers of an assist skill (rows of "assist_skill_config", each a type and a config object). A
// member the text leaves out keeps the default given here.
class AssistSkillConfig {
public:
    // Virtual because the derived classes own strings: deleting one through a base pointer needs
    // its own destructor to run.
    virtual ~AssistSkillConfig() = default;
    // Not pure, so a derived class that forgets the override still compiles and answers Unknown.
    virtual BattleAssistSkillType type() const { return BattleAssistSkillType::Unknown; }

protected:
    // Protected, so outside code can neither create a bare base object nor slice a skill by
    // copying it through the base, while the derived classes stay copyable.
    AssistSkillConfig() = default;
    AssistSkillConfig(const AssistSkillConfig&) = default;
    AssistSkillConfig& operator=(const AssistSkillConfig&) = default;
};

class SatelliteConfig : public AssistSkillConfig {
public:
    BattleAssistSkillType type() const override { return BattleAssistSkillType::Satellite; }

    int32_t bulletCount = 0;
    float rotSpeed = 0.0f;
    float size = 0.0f;
    std::string bulletRes;
    float bulletAtk = 0.0f;
};
// A new member has to be added to this list too, or code that walks the described members will not
// see it. The base list is empty; AssistSkillConfig has no data members to describe.
BOOST_DESCRIBE_STRUCT(SatelliteConfig, (), (bulletCount, rotSpeed, size, bulletRes, bulletAtk))

class PetConfig : public AssistSkillConfig {
public:
    BattleAssistSkillType type() const override { return BattleAssistSkillType::HornetPet; }

    int32_t uniqueId = 0;
    std::string petRes;
    float lockDist = 2.0f;
    float lockDistMin = 1.0f;
    float trackingSmoothTime = 45.0f;
    float trackingMaxSpeed = 3.0f;
    float trackingTurnSpeed = 500.0f;
    float backSmoothTime = 30.0f;
    float backMaxSpeed = 5.0f;
    float turnSpeed = 500.0f;
};
BOOST_DESCRIBE_STRUCT(PetConfig, (),
                      (uniqueId, petRes, lockDist, lockDistMin, trackingSmoothTime, trackingMaxSpeed,
                       trackingTurnSpeed, backSmoothTime, backMaxSpeed, turnSpeed))

// The two-form skill: the blood form drains HP for attack, the berserker form is the other.
class BansheeSkillConfig : public AssistSkillConfig {
public:
    BattleAssistSkillType type() const override { return BattleAssistSkillType::Banshee; }

    float hpSuckRatio = 0.01f;
    float hpLosePerSec = 0.01f;
    float minimumHpPct = 0.1f;
    float attBuffPerPct = 0.02f;
    float transformCd = 2.0f;
    std::string bloodFormActiveIcon = "jn_img4";
    std::string bloodFormDeactiveIcon = "jn_img6";
    std::string berserkerFormActiveIcon = "jn_img7";
    std::string berserkerFormDeactiveIcon = "jn_img8";
};
BOOST_DESCRIBE_STRUCT(BansheeSkillConfig, (),
                      (hpSuckRatio, hpLosePerSec, minimumHpPct, attBuffPerPct, transformCd,
                       bloodFormActiveIcon, bloodFormDeactiveIcon, berserkerFormActiveIcon,
                       berserkerFormDeactiveIcon))

class PhantomSkillConfig : public AssistSkillConfig {
public:
    BattleAssistSkillType type() const override { return BattleAssistSkillType::Phantom; }

    std::string phantomUnitRes = "player07_1";
    float phantomDuration = 15.0f;
    float phantomAtkRatio = 0.5f;
    float phantomCd = 15.0f;
    std::string phantomActiveIcon = "jn_img2";
    std::string phantomDeactiveIcon = "jn_img5";
};
BOOST_DESCRIBE_STRUCT(PhantomSkillConfig, (),
                      (phantomUnitRes, phantomDuration, phantomAtkRatio, phantomCd, phantomActiveIcon,
                       phantomDeactiveIcon))
