#pragma once

// Units sorted by where they live: sky objects with a fake shadow, ground units, ground loop units, and
// the add-ons of the player's craft.

#include <boost/describe/class.hpp>
#include <cstdint>

#include "battle/core/BattleItemPlace.h"
#include "battle/core/BattleUnit.h"

class SkyObject : public BattleUnit {
    ENGINE_COMPONENT_DECLARED(SkyObject)
public:
    static constexpr engine::Vector3 kDefaultShadowOffset{0.5f, 0.0f, -0.2f};

    engine::Ptr<engine::GameObject> modelRoot;
    Veltrane::Obj::FakeShadowParam m_FakeShadow;

    Veltrane::Obj::FakeShadowParam& fakeShadow() { return m_FakeShadow; }
    const engine::Vector3& shadowOffset() const { return shadowOffset_; }

    void InitProperties(const BattleObjectId& objId, const BattleObjectNodePath& nodePath, int32_t unitLevel,
                        const BattleUnitProperty& unitProperty) override;
    void UpdateState(float deltaTime) override;
    void Clear() override;
    void UpdateShadow();

    BOOST_DESCRIBE_CLASS(SkyObject, (BattleUnit), (modelRoot, m_FakeShadow), (), ())

private:
    engine::Vector3 shadowOffset_ = kDefaultShadowOffset;
};

class LandObject : public BattleUnit {
    ENGINE_COMPONENT_DECLARED(LandObject)
public:
    // Set by the unit manager to its own scene object when the unit is added.
    engine::Ptr<engine::GameObject> projectionRoot;
    bool isLandUnit() const override { return true; }

    BOOST_DESCRIBE_CLASS(LandObject, (BattleUnit), (), (), ())
};

// A ground unit of a looping map section; it behaves as a plain unit.
class LandLoopObject : public BattleUnit {
    ENGINE_COMPONENT_DECLARED(LandLoopObject)
public:
    BOOST_DESCRIBE_CLASS(LandLoopObject, (BattleUnit), (), (), ())
};

class BattleExtensionObj : public BattleUnit {
    ENGINE_COMPONENT_DECLARED(BattleExtensionObj)
public:
    enum class Type : int32_t { Unknown = 0, Satellite = 1, Shield = 2, RevivalShield = 3 };

    void Clear() override;
    virtual Type extType() const { return extType_; }
    virtual void SetExtType(Type value) { extType_ = value; }
    virtual void ToRun() {}
    virtual void StopRun() {}

    BOOST_DESCRIBE_CLASS(BattleExtensionObj, (BattleUnit), (), (), ())

private:
    Type extType_ = Type::Unknown;
};
