#pragma once

#include <cstdint>
#include <string_view>

// The four collision layers of battle, looked up by name at every call (-1 while unnamed).
class LayerUtil {
public:
    static constexpr std::string_view PLAYER = "Player";
    static constexpr std::string_view ENEMY = "Enemy";
    static constexpr std::string_view PLAYER_BULLET = "Player_Bullet";
    static constexpr std::string_view ENEMY_BULLET = "Enemy_Bullet";

    static int32_t playLayer();
    static int32_t enemyLayer();
    static int32_t playerBulletLayer();
    static int32_t enemyBulletLayer();
};
