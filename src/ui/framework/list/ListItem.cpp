/*
 * Implements list entries that announce their own changes, and the collection that holds them. A
 * setter compares first, stores the new value and then raises OnPropertyChanged, so listeners
 * already find the updated item. Position, selection and view are not stored in the item but asked
 * of its owner list at each call. The collection likewise changes its vector first and then raises
 * OnListChanged with a value on the stack, so a listener must not keep that pointer.
 */
#include "ui/framework/list/ListItem.h"

#include "ui/framework/list/UIListView.h"

namespace Kestrum::UI {

void ListItem::SetText(std::string& field, const std::string& v, const char* key) {
    if (field == v) return;
    std::string old = field;
    field = v;
    NotifyPropertyChanged(key, std::any(v), std::any(old));
}

void ListItem::SetIntTag(int32_t v) {
    if (intTag_ == v) return;
    int32_t old = intTag_;
    intTag_ = v;
    NotifyPropertyChanged("tag", std::any(v), std::any(old));
}

namespace {
// Custom objects are the same object when they are the same value of the same type, compared by their
// bytes' identity only for the kinds screens store (numbers, texts, shared records).
bool SameObject(const std::any& a, const std::any& b) {
    // Two empty objects count as the same, so clearing an already empty custom object notifies
    // nobody.
    if (a.has_value() != b.has_value()) return false;
    if (!a.has_value()) return true;
    // This check keeps the dereferenced casts of b below valid. The number 5 and the text "5" stop
    // here as different.
    if (a.type() != b.type()) return false;
    if (auto* x = std::any_cast<int32_t>(&a)) return *x == *std::any_cast<int32_t>(&b);
    if (auto* x = std::any_cast<std::string>(&a)) return *x == *std::any_cast<std::string>(&b);
    // Types other than int32_t and std::string end here, so setting one of them again raises the
    // event again.
    return false;
}
}  // namespace

void ListItem::SetCustomObject(std::any v) {
    if (SameObject(customObject_, v)) return;
    std::any old = std::move(customObject_);
    customObject_ = std::move(v);
    // v was moved from on the line above, so the event has to read the member.
    NotifyPropertyChanged("customObject", customObject_, old);
}

void ListItem::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    NotifyPropertyChanged("interactable", std::any(v), std::any(!v));
}

int32_t ListItem::ItemIndex() const { return owner == nullptr ? -1 : owner->ItemIndexOf(*this); }
// The layout index holds the column at 0 and the row at 1.
int32_t ListItem::RowIndex() const { return owner == nullptr ? -1 : owner->ItemLayoutIndexOf(*this)[1]; }
int32_t ListItem::ColIndex() const { return owner == nullptr ? -1 : owner->ItemLayoutIndexOf(*this)[0]; }
bool ListItem::Selected() const { return owner != nullptr && owner->ItemInSelection(*this); }
engine::GameObject* ListItem::viewObject() const {
    if (owner == nullptr) return nullptr;
    UIListItemViewBase* view = owner->ItemToView(*this);
    return view != nullptr ? view->gameObject() : nullptr;
}

std::string ListItem::ToString() const {
    return "{itemIndex:" + std::to_string(ItemIndex()) + ", caption:" + caption_ +
           ", interactable:" + (interactable_ ? "True" : "False") + "}";
}

void ListCollection::Add(ListItemPtr item) {
    push_back(item);
    ListChangedValue v{static_cast<int32_t>(size()) - 1, item};
    if (OnListChanged.Count() > 0) OnListChanged.Invoke(ListChangedKind::Add, &v);
}

void ListCollection::Insert(int32_t index, ListItemPtr item) {
    // An index equal to size() appends: with three items 0 to 3 are valid here, while RemoveAt
    // takes 0 to 2.
    if (index < 0 || index > static_cast<int32_t>(size())) throw ListRangeError("Insert: index out of range");
    insert(begin() + index, item);
    ListChangedValue v{index, item};
    if (OnListChanged.Count() > 0) OnListChanged.Invoke(ListChangedKind::Insert, &v);
}

void ListCollection::RemoveAt(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(size()))
        throw ListRangeError("RemoveAt: index out of range");
    // The value holds its own reference, so listeners can still read the item after the erase.
    ListChangedValue v{index, (*this)[static_cast<size_t>(index)]};
    erase(begin() + index);
    if (OnListChanged.Count() > 0) OnListChanged.Invoke(ListChangedKind::Remove, &v);
}

void ListCollection::Remove(const ListItemPtr& item) {
    int32_t index = item ? IndexOf(*item) : -1;
    if (index < 0) throw ListRangeError("Remove: the item is not in the list");
    RemoveAt(index);
}

void ListCollection::Clear() {
    clear();
    // There is no single item to report, so listeners must check the kind before they read the
    // pointer.
    if (OnListChanged.Count() > 0) OnListChanged.Invoke(ListChangedKind::Clear, nullptr);
}

int32_t ListCollection::IndexOf(const ListItem& item) const {
    for (size_t i = 0; i < size(); ++i)
        if ((*this)[i] && (*this)[i]->Equals(item)) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace Kestrum::UI
