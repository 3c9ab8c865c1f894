#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

// A pilot-piece definition ("actor_piece_def"), held by the base table by id.
struct ActorPieceDef {
    int32_t id = 0;
    std::string name;  // name key
    std::string icon;
    std::string cornerIcon;
    int32_t rarity = 0;
    std::string desc;
    std::string source;
};
BOOST_DESCRIBE_STRUCT(ActorPieceDef, (), (id, name, icon, cornerIcon, rarity, desc, source))
