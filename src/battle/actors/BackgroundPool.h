#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/actors/BackgroundTile.h"
#include "battle/core/GameMonoPool.h"
#include "engine/routine/Routine.h"

// A pool of map tiles made from templates loaded by name under "Prefabs/Background/". The map lays the
// tiles of its scene and only empties this pool and forgets its templates.
class BackgroundPool : public GameMonoPool<BackgroundTile, BackgroundPool> {
    ENGINE_COMPONENT_DECLARED(BackgroundPool)
public:
    std::string resPathRoot = "Prefabs/Background/";

    // The template of that name, loaded once; none when there is no such template.
    engine::GameObject* GetPrefab(const std::string& resName);
    // A released tile of that template, else a new one; it is retrieved.
    BackgroundTile* GetTile(const std::string& resName);
    // Pre-creates createNum tiles of each named template, one a frame.
    engine::Routine CreatObjectsPool(std::vector<std::string> resNames, int32_t createNum);
    void ClearAllPrefabs();

    BOOST_DESCRIBE_CLASS(BackgroundPool, (engine::MonoBehaviour), (m_initializePoolList), (), ())

private:
    std::unordered_map<std::string, engine::Ptr<engine::GameObject>> resDic;
};
