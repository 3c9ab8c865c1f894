#pragma once

#include <vector>

#include "battle/actors/ManagerEvents.h"
#include "engine/core/Object.h"

class BackgroundTile;

// What the ground-unit factories see of the map: the live tiles, oldest (lowest) first, and an event raised
// after every tile laid and every tile retired.
class IMapManager {
public:
    virtual ~IMapManager() = default;
    virtual ManagerEvents::TileChangedEvent& onMapTileChanged() = 0;
    virtual const std::vector<engine::Ptr<BackgroundTile>>& curTiles() const = 0;
};
