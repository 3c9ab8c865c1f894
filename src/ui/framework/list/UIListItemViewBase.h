/*
 * Declares what a list expects of the views that show its items. The base view is a layout
 * element, a pointer target and a listener of its item at the same time. Layout setters store a
 * value and ask for a rebuild only when it differs, and pointer handlers pass the event on
 * together with the bound item. Subclasses shape the view through the virtual hooks, while the
 * item, the subscription and the pooling flag stay private to the base. UIListItemViewStandard
 * shows the usual pattern.
 */
#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Text.h"
#include "ui/framework/list/ListItem.h"

namespace Kestrum::UI {

// Stores a value only when it differs; answers whether it did.
struct SetPropertyUtil {
    // Raising a width from -1 to 80 answers true, and setting 80 again answers false. A float NaN
    // never equals itself and so counts as a change each time.
    template <class T>
    static bool SetStruct(T& current, const T& value) {
        if (current == value) return false;
        current = value;
        return true;
    }
    // For pointer-like types: it compares the objects pointed to, not the addresses. When both are
    // equal the current pointer stays; when just one side is empty the value is replaced.
    template <class T>
    static bool SetClass(T& current, const T& value) {
        if (!current && !value) return false;
        if (current && value && *current == *value) return false;
        current = value;
        return true;
    }
};

// The canvas group in `cache`, else the one on the object, else a new one (kept in `cache`).
engine::CanvasGroup* CachedCanvasGroup(engine::Ptr<engine::CanvasGroup>& cache, engine::GameObject* go);

using ListItemPointerEvent = engine::Event<engine::PointerEventData&, const ListItemPtr&>;

// The base of every view a list shows for an item: binding, layout minimums, pointer events, pooling.
class UIListItemViewBase : public engine::MonoBehaviour,
                           public engine::ILayoutElement,
                           public engine::ILayoutIgnorer,
                           public engine::IPointerClickHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
public:
    // The item passed along is null until one is committed, so listeners of these four events must
    // allow for that.
    ListItemPointerEvent onPointerClick;
    ListItemPointerEvent onPointerEnter;
    ListItemPointerEvent onPointerExit;
    ListItemPointerEvent onPointerDown;

    // The reference follows the view: after the next commit it shows the new item. Copy the
    // pointer to keep the old one.
    const ListItemPtr& Data() const { return data_; }
    bool isReleased() const { return isReleased_; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    float Alpha() const;
    void SetAlpha(float a);
    engine::CanvasGroup* CanvasGroup();

    // Nothing needs computing, because the getters below return stored fields.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return m_MinWidth; }
    float preferredWidth() const override { return m_PreferredWidth; }
    float flexibleWidth() const override { return m_FlexibleWidth; }
    float minHeight() const override { return m_MinHeight; }
    float preferredHeight() const override { return m_PreferredHeight; }
    float flexibleHeight() const override { return m_FlexibleHeight; }
    int32_t layoutPriority() const override { return m_LayoutPriority; }
    bool ignoreLayout() const override { return m_IgnoreLayout; }
    void SetMinWidth(float v) { SetLayout(m_MinWidth, v); }
    void SetMinHeight(float v) { SetLayout(m_MinHeight, v); }
    void SetPreferredWidth(float v) { SetLayout(m_PreferredWidth, v); }
    void SetPreferredHeight(float v) { SetLayout(m_PreferredHeight, v); }
    void SetIgnoreLayout(bool v) {
        if (SetPropertyUtil::SetStruct(m_IgnoreLayout, v)) SetDirty();
    }
    // Counts the SetDirty calls made while the view was active and enabled. It only grows, so
    // compare two readings to detect a change.
    int32_t dirtyCount() const { return dirtyCount_; }

    void OnPointerClick(engine::PointerEventData& e) override { onPointerClick.Invoke(e, data_); }
    void OnPointerDown(engine::PointerEventData& e) override { onPointerDown.Invoke(e, data_); }
    void OnPointerEnter(engine::PointerEventData& e) override { onPointerEnter.Invoke(e, data_); }
    void OnPointerExit(engine::PointerEventData& e) override { onPointerExit.Invoke(e, data_); }

    // Runs only while the view is subscribed, which means active with an item committed. The base
    // does nothing.
    virtual void OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                                       const std::any& oldValue);
    // An override should call the base first, because data_ is set there and Data() returns the
    // previous item until then.
    virtual void OnCommitData(const ListItemPtr& item);
    // Read when SetInteractable(false) runs, so a changed answer shows only after the next such
    // call.
    virtual float NoninteractableAlpha() const { return 0.5f; }
    // The base ignores the item and answers zero for both sides, so a view whose size depends on
    // its content must override this.
    virtual engine::Vector2 MeasureSize(const ListItemPtr& item);
    // Overrides of OnRelease and OnRetrieve need the base call, since isReleased_ is private and
    // set only there.
    virtual void OnRelease();
    virtual void OnRetrieve();

    // Enter and exit animations: the view waits hidden once queued, then animates its animated object.
    // The scroll offset (previous minus current normalised position) and the tag let subclasses vary them.
    virtual engine::Transform* GetAnimObject() const;
    // The base versions of these three ignore both arguments, so the animation looks the same for
    // each offset and tag.
    virtual void InitForEnterAnim(engine::Vector2 scrollPosOffset, const std::string& tag);
    virtual void PlayEnterAnim(engine::Vector2 scrollPosOffset, const std::string& animTag);
    virtual void PlayExitAnim(engine::Vector2 scrollPosOffset, const std::string& animTag);

    // The list reaches the views by message: "OnCommitData", "OnItemSelect", "OnItemDeselect".
    bool ReceiveMessage(std::string_view method, const std::any& arg) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Marked before and after the move, so that the layout around the old parent and the one
    // around the new parent can both react.
    void OnBeforeTransformParentChanged() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }
    // Both selection hooks are reached through ReceiveMessage and do nothing unless overridden.
    virtual void OnItemSelect() {}
    virtual void OnItemDeselect() {}
    void SetDirty();

    bool m_IgnoreLayout = false;
    // A subclass that writes these fields directly must call SetDirty itself; the public setters
    // do so through SetLayout.
    float m_MinWidth = -1, m_MinHeight = -1, m_PreferredWidth = -1, m_PreferredHeight = -1;
    float m_FlexibleWidth = -1, m_FlexibleHeight = -1;
    int32_t m_LayoutPriority = 1;

private:
    // The comparison is exact, so SetMinWidth(-1) on a fresh view changes nothing and asks for no
    // rebuild.
    void SetLayout(float& field, float v) {
        if (SetPropertyUtil::SetStruct(field, v)) SetDirty();
    }
    void Subscribe();
    void Unsubscribe();

    // Filled by the first CanvasGroup() call; a view that never fades needs no group.
    engine::Ptr<engine::CanvasGroup> canvasGroup_;
    ListItemPtr data_;
    bool isReleased_ = false;
    bool interactable_ = true;
    // Changed only in Subscribe and Unsubscribe, so that it keeps matching the listener on data_.
    bool subscribed_ = false;
    int32_t dirtyCount_ = 0;

    // The lists stand for public, protected and private members in that order. The flexible sizes
    // and the layout priority are not described.
    BOOST_DESCRIBE_CLASS(UIListItemViewBase, (engine::MonoBehaviour), (),
                         (m_IgnoreLayout, m_MinWidth, m_MinHeight, m_PreferredWidth, m_PreferredHeight), ())
};

// The framework's standard view: a background that marks the selection and a caption.
class UIListItemViewStandard : public UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(UIListItemViewStandard)
public:
    // Either may stay empty; the view checks each one before it uses it.
    engine::Ptr<engine::Image> m_BgImage;
    engine::Ptr<engine::Text> m_CaptionText;

    void OnCommitData(const ListItemPtr& item) override;
    void OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                               const std::any& oldValue) override;

protected:
    void OnItemSelect() override;
    void OnItemDeselect() override;

    BOOST_DESCRIBE_CLASS(UIListItemViewStandard, (UIListItemViewBase), (m_BgImage, m_CaptionText), (), ())
};

}  // namespace Kestrum::UI
