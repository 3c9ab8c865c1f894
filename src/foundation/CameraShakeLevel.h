#pragma once

// How hard a camera shake is; GameUtil::ToFinalLevel turns a level into the shake's strength.
enum class CameraShakeLevel { VeryLight = 1, Light = 2, Medium = 3, Heavy = 4, VeryHeavy = 5 };
