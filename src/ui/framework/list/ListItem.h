#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class GameObject;
}

namespace Kestrum::UI {

class UIListView;

// An index outside a list's data.
class ListRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};
// A list item's custom object read as a type it does not hold.
class ListCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// (key, newValue, oldValue)
using PropertyChanged = engine::Event<const std::string&, const std::any&, const std::any&>;

// One list entry; items are equal when their unique ids are.
class ListItem {
public:
    static inline int32_t lastUniqueId = 0;
    PropertyChanged OnPropertyChanged;
    UIListView* owner = nullptr;

    explicit ListItem(int32_t uid) : uniqueId_(uid) {}

    int32_t uniqueId() const { return uniqueId_; }
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& v) { SetText(tag_, v, "tag"); }
    int32_t IntTag() const { return intTag_; }
    void SetIntTag(int32_t v);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v) { SetText(caption_, v, "caption"); }
    const std::string& Content() const { return content_; }
    void SetContent(const std::string& v) { SetText(content_, v, "content"); }
    const std::any& CustomObject() const { return customObject_; }
    void SetCustomObject(std::any v);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v);

    int32_t ItemIndex() const;
    int32_t RowIndex() const;
    int32_t ColIndex() const;
    bool Selected() const;
    engine::GameObject* viewObject() const;

    bool Equals(const ListItem& other) const { return uniqueId_ == other.uniqueId_; }
    void NotifyPropertyChanged(const std::string& key, const std::any& newValue, const std::any& oldValue) {
        if (OnPropertyChanged.Count() > 0) OnPropertyChanged.Invoke(key, newValue, oldValue);
    }

    // The custom object as T: T's default with none, a ListCastError for another type.
    template <class T>
    T CustomObjectAs() const {
        if (!customObject_.has_value()) return T{};
        if (const T* v = std::any_cast<T>(&customObject_)) return *v;
        throw ListCastError(std::string("CustomObjectAs: the item holds a ") + customObject_.type().name());
    }

    std::string ToString() const;

private:
    void SetText(std::string& field, const std::string& v, const char* key);
    int32_t uniqueId_;
    std::string tag_;
    int32_t intTag_ = 0;
    std::string caption_;
    std::string content_;
    std::any customObject_;
    bool interactable_ = true;
};

using ListItemPtr = std::shared_ptr<ListItem>;

enum class ListChangedKind : int32_t { Add = 0, Insert = 1, Remove = 2, Clear = 3 };

struct ListChangedValue {
    int32_t index = -1;
    ListItemPtr data;
};

// The items of a list; Add, Insert, RemoveAt, Remove and Clear report the change.
class ListCollection : public std::vector<ListItemPtr> {
public:
    engine::Event<ListChangedKind, const ListChangedValue*> OnListChanged;

    void Add(ListItemPtr item);
    void Insert(int32_t index, ListItemPtr item);
    void RemoveAt(int32_t index);
    void Remove(const ListItemPtr& item);
    void Clear();
    // The position of the first item with the same unique id, or -1.
    int32_t IndexOf(const ListItem& item) const;
};

}  // namespace Kestrum::UI
