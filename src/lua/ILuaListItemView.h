#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

// A list item view whose behaviour the scripts write: each event of the view reaches the script object
// made for it, as a method call of the same name. Main thread only.
class ILuaListItemView {
public:
    virtual ~ILuaListItemView() = default;
    // Once, right after the factory made the object.
    virtual void Awake() = 0;
    // The list entry bound to the view (as the scripts see it: converted by ArgFromAny).
    virtual void OnCommitData(const std::any& item) = 0;
    // A property of the bound entry changed.
    virtual void OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                                       const std::any& oldValue) = 0;
    // The size the entry takes in the list.
    virtual engine::Vector2 MeasureSize(const std::any& item) = 0;
    // Every frame, when the view asks for it.
    virtual void OnUpdate() = 0;
    virtual void OnDestroy() = 0;
    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
    virtual void OnItemSelect() = 0;
    virtual void OnItemDeselect() = 0;
    // The view leaves the pool.
    virtual void OnRetrieve() = 0;
    // The view enters the pool.
    virtual void OnRelease() = 0;
};

// The scripts' factory of list item objects: the global table "ListItemViewFactory".
class ILuaListItemViewFactory {
public:
    virtual ~ILuaListItemViewFactory() = default;
    // The script object of class `className` for the view at `itemRoot`; none when the scripts make none.
    virtual std::shared_ptr<ILuaListItemView> Create(const std::string& className,
                                                     engine::Transform* itemRoot) = 0;
};
