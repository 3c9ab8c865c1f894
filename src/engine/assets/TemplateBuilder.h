#pragma once

// Templates and scenes from their JSON descriptions.
//
// A template is one object node; a scene is {"name": "...", "objects": [node, ...]}. A node:
//
//   {
//     "name": "Turret",                   // default: the template's catalog name, else "GameObject"
//     "active": true,
//     "tag": "Player",                    // default "Untagged"
//     "layer": "UI" | 5,                  // a layer name or number 0..31
//     "position": [0, 1, 0],              // local
//     "rotation": [0, 90, 0],             // local; Euler angles, or a quaternion [x, y, z, w]
//     "scale": [1, 1, 1] | 2,
//     "template": "Templates/Barrel",     // optional: the node starts as a copy of that template (its
//                                         // root name unless "name" is given), then takes the rest
//     "components": [
//       {"type": "Gun", "enabled": true, "fields": {"m_Damage": 5, "m_Muzzle": {"ref": "Muzzle/Tip"},
//                                                   "m_Glow": "Materials/Glow"}}
//     ],
//     "children": [ node, ... ]
//   }
//
// Components are added by registered type name (ComponentTypes). A transform type names the node's own
// transform when it already is one ("Transform" always), else it replaces it (a UI rect). Designer fields are
// read after the whole hierarchy exists, so references may point anywhere in it: in a template a path is
// relative to the root
// ("" is the root, "Muzzle/Tip" a grandchild); in a scene it starts with a root object's name.
//
// Templates are built once, outside every scene (GameObject::CreateTemplate): their components never run.
// Scene objects are built the same way and handed to the loading scene, which wakes them when it activates.
// Problems (unknown member, unknown component type, bad field, missing asset, unknown reference) are
// reported through the context and the rest is built: a template with a bad field still loads. Only a
// description that is not a JSON object gives none.

#include <boost/json/value.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/core/GameObject.h"

namespace engine {

// The template's root, or nullptr when the description is unusable.
GameObject* BuildTemplate(const boost::json::value& description, AssetLoadContext& context,
                          const std::string& defaultName);

// The root objects of a scene description, built as free objects (not in any scene yet); `ok` is false
// (and nothing is built) when the description is unusable.
std::vector<GameObject*> BuildSceneObjects(const boost::json::value& description, AssetLoadContext& context,
                                           bool& ok);

}  // namespace engine
