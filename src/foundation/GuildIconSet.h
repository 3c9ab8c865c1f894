#pragma once

#include <boost/describe/class.hpp>
#include <string_view>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/render/Texture.h"

namespace Veltrane {

// The authored backgrounds and icons a guild badge is made of.
class GuildIconSet : public engine::ScriptableObject {
public:
    static constexpr std::string_view StaticTypeName() { return "GuildIconSet"; }
    std::string_view GetTypeName() const override { return "GuildIconSet"; }

    std::vector<engine::Ptr<engine::Sprite>> iconBgs;
    std::vector<engine::Ptr<engine::Sprite>> icons;

    BOOST_DESCRIBE_CLASS(GuildIconSet, (engine::ScriptableObject), (iconBgs, icons), (), ())
};

}  // namespace Veltrane
