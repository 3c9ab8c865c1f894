#pragma once

#include <boost/describe/class.hpp>
#include <string_view>

#include "engine/assets/AssetTypes.h"
#include "engine/math/Vector3.h"

// How a stage's battle camera frames the battle: the width it must be able to show, its sideways travel and
// smoothing, and where and how far the parkour runner and its camera move. One default asset sits on the
// viewport controller; a stage may bring its own.
class BattleViewportSetting : public engine::ScriptableObject {
public:
    static constexpr std::string_view StaticTypeName() { return "BattleViewportSetting"; }
    std::string_view GetTypeName() const override { return "BattleViewportSetting"; }

    // Half-width of the battle area the camera must be able to show over its sideways travel.
    float limit = 5.5f;
    // Least sideways camera travel, each way.
    float scrollMin = 0.97f;
    bool useSmooth = true;
    float smoothTime = 0.35f;
    float maxSpeed = 9.0f;
    // Viewport point at which the runner starts; its y is also the screen row the runner is steered on.
    engine::Vector3 parkourActorInitPos{0.5f, 0.3f, 0.0f};
    // Distance of the plane the runner starts on (normal up: the plane y = -distance).
    float parkourInitPlaneDist = 9.9f;
    float parkourMoveLimit = 0.5f;
    float parkourCameraLimit = 0.4f;
    float parkourCameraSmoothTime = 0.05f;

    BOOST_DESCRIBE_CLASS(BattleViewportSetting, (engine::ScriptableObject),
                         (limit, scrollMin, useSmooth, smoothTime, maxSpeed, parkourActorInitPos,
                          parkourInitPlaneDist, parkourMoveLimit, parkourCameraLimit,
                          parkourCameraSmoothTime),
                         (), ())
};
