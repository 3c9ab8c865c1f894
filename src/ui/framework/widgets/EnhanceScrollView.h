/*
 * Declares a carousel, its items and the trigger that feeds it drags. Items keep their curve
 * offset and index and have empty hooks for depth, position and selection; the canvas item
 * overrides those hooks to draw itself. The view holds the item list and one horizontal value, and
 * its per-frame update steps a tween while enableLerpTween is set. Layout begins with Ready, which
 * Start calls when isRunInStart is true and which must otherwise be called from outside.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/UIEvent.h"
#include "ui/framework/widgets/QuadGraphic.h"

// Declared ahead because items point to the view while the view's own definition, further down,
// holds a list of items.
class EnhanceScrollView;

// An item of the carousel: placed along the view's curves by its offset from the centre.
class EnhanceItem : public engine::MonoBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(EnhanceItem)
public:
    int32_t CurveOffSetIndex() const { return curveOffSetIndex; }
    void SetCurveOffSetIndex(int32_t i) { curveOffSetIndex = i; }
    int32_t RealIndex() const { return curRealIndex; }
    void SetRealIndex(int32_t i) { curRealIndex = i; }
    float CenterOffSet() const { return dCurveCenterOffset; }
    void SetCenterOffSet(float o) { dCurveCenterOffset = o; }
    void SetScrollView(EnhanceScrollView* view);
    EnhanceScrollView* scrollView() const;

    void UpdateScrollViewItems(float xValue, float depthCurveValue, int32_t itemCount, float yValue,
                               float scaleValue);

    virtual void OnClickEnhanceItem();
    // The hooks from here to SetItemMix do nothing by default, so a subclass overrides just those
    // it draws with.
    virtual void OnStart() {}
    virtual void OnAwake() {}
    // The count is a float here although UpdateScrollViewItems takes an int32_t; an override must
    // repeat the float type or it will not match this signature.
    virtual void SetItemDepth(float /*depthCurveValue*/, float /*itemCount*/) {}
    virtual void SetSelectState(bool /*isCenter*/) {}
    virtual void SetItemMix(float /*xValue*/, float /*yValue*/, float /*scaleValue*/) {}

protected:
    // Subclasses start up through OnAwake and OnStart. One that overrides Awake or Start directly
    // cuts off this forwarding, and its hook no longer runs.
    void Awake() override { OnAwake(); }
    void Start() override { OnStart(); }

private:
    int32_t curveOffSetIndex = 0;
    engine::Ptr<EnhanceScrollView> enhanceScrollView;
    int32_t curRealIndex = 0;
    float dCurveCenterOffset = 0.0f;

    // The member lists are empty, so code that walks the description finds none of the item's
    // private state.
    BOOST_DESCRIBE_CLASS(EnhanceItem, (engine::MonoBehaviour), (), (), ())
};

// A horizontal carousel: one horizontal value slides every item along the position, scale and depth
// curves; clicks, the side buttons and drags bring another item to the middle.
class EnhanceScrollView : public engine::MonoBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(EnhanceScrollView)
public:
    class CenterEvent : public engine::UIEvent<int32_t> {};

    void AddItem(EnhanceItem* item);
    // With no items there is nothing to lay out.
    void Ready();
    void SetHorizontalTargetItemIndex(EnhanceItem* item);
    void OnBtnLeftClick();
    void OnBtnRightClick();
    void OnDragEnhanceViewMove(engine::Vector2 delta);
    void OnDragEnhanceViewEnd();
    void UpdateEnhanceScrollView(float fValue);
    float GetXPosValue(float sliderValue, float added) const;
    float GetScaleValue(float sliderValue, float added) const;
    int32_t GetMoveCurveFactorCount(EnhanceItem* preCenter, EnhanceItem* newCenter);
    void SortEnhanceItem();
    void OnTweenOver();
    void LerpTweenToTarget(float originValue, float targetValue, bool needTween);
    void TweenViewToTarget();

    EnhanceItem* centerItem() const { return curCenterItem.get(); }
    bool canChangeItem() const { return canChangeItem_; }
    bool isDraging() const { return isDraging_; }
    float dFactor() const { return dFactor_; }
    int32_t centerIndex() const { return mCenterIndex; }
    float curHorizontalValue() const { return curHorizontalValue_; }

    engine::AnimationCurve scaleCurve;
    engine::AnimationCurve positionCurve;
    // Rises from 0 at time 0 to 1 at 0.5 and falls back to 0 at 1, so depth peaks halfway and
    // drops evenly to both sides. The scale and position curves get no keys here.
    engine::AnimationCurve depthCurve{std::vector<engine::Keyframe>{
        engine::Keyframe(0.0f, 0.0f), engine::Keyframe(0.5f, 1.0f), engine::Keyframe(1.0f, 0.0f)}};
    int32_t startCenterIndex = 0;
    float cellWidth = 10.0f;
    float totalHorizontalWidth = 500.0f;
    float yFixedPositionValue = 46.0f;
    float lerpDuration = 0.2f;
    std::vector<engine::Ptr<EnhanceItem>> listEnhanceItems;
    float factor = 1.0f;
    bool isRunInStart = false;
    engine::Ptr<engine::Transform> root;
    engine::Ptr<engine::GameObject> centerObj;
    CenterEvent onCenter;

protected:
    // With isRunInStart left at false, items can be added first and Ready called once the list is
    // complete.
    void Start() override {
        if (isRunInStart) Ready();
    }
    // The flag starts out true, so the tween step runs from the first update unless something
    // clears the flag before then.
    void Update() override {
        if (enableLerpTween) TweenViewToTarget();
    }

private:
    float mCurrentDuration = 0.0f;
    int32_t mCenterIndex = 0;
    bool enableLerpTween = true;
    engine::Ptr<EnhanceItem> curCenterItem, preCenterItem;
    bool canChangeItem_ = true;
    float dFactor_ = 0.2f;
    float originHorizontalValue = 0.1f;
    // Starts at 0.5, the time at which the default depth curve peaks.
    float curHorizontalValue_ = 0.5f;
    std::vector<engine::Ptr<EnhanceItem>> listSortedItems;
    bool isDraging_ = false;

    // A public field is visible through the description only when named here; centerObj and
    // onCenter are not, so they have to be set in code.
    BOOST_DESCRIBE_CLASS(EnhanceScrollView, (engine::MonoBehaviour),
                         (scaleCurve, positionCurve, depthCurve, startCenterIndex, cellWidth,
                          totalHorizontalWidth, yFixedPositionValue, lerpDuration, listEnhanceItems, factor,
                          isRunInStart, root),
                         (), ())
};

// The game's carousel item on a canvas: a fighter preview (quad graphic) and a skeletal graphic that only
// the centre item animates and shows; its backgrounds fade with its scale.
class NormalUGUIEnhanceItem : public EnhanceItem {
public:
    ENGINE_COMPONENT_DECLARED(NormalUGUIEnhanceItem)
public:
    // Overrides the hook rather than Start, so the base item's Start still drives it.
    void OnStart() override;
    void SetItemDepth(float depthCurveValue, float itemCount) override;
    void SetItemMix(float xValue, float yValue, float scaleValue) override;
    void SetSelectState(bool isCenter) override;

    engine::SkeletonGraphic* skeletonGraphic();
    QuadGraphic* quadGraphic();
    engine::Image* BG1();
    engine::Image* BG2();
    engine::Color colorVal = engine::Color::white();

private:
    engine::Image* ChildImage(const char* name);

    engine::Ptr<engine::Button> m_Button;
    engine::Ptr<engine::Image> m_Image;
    engine::Ptr<engine::SkeletonGraphic> _skeletonGraphic;
    engine::Ptr<QuadGraphic> _quadGraphic;
    engine::Ptr<engine::Image> _bg1, _bg2;
    bool looked_ = false;

    BOOST_DESCRIBE_CLASS(NormalUGUIEnhanceItem, (EnhanceItem), (colorVal), (), ())
};

// Forwards drags on an item to its carousel.
class UDragEnhanceView : public engine::EventTrigger {
public:
    ENGINE_COMPONENT_DECLARED(UDragEnhanceView)
public:
    void SetScrollView(EnhanceScrollView* view);
    // Drag and end of drag are the two events overridden; the rest keep the base trigger's
    // handling.
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    engine::Ptr<EnhanceScrollView> enhanceScrollView;

    BOOST_DESCRIBE_CLASS(UDragEnhanceView, (engine::EventTrigger), (), (), ())
};
