#pragma once

// The gem merge: three gems of one definition, picked from a grid of candidates (or put in by the
// window), merge into one gem of the next rating. After the server's answer the merge animation plays and
// the result panel compares the old gem with the new one row by row; closing it starts the window over.

#include <any>
#include <boost/describe/class.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "config/CombineAttr.h"
#include "data/GemData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

class GemSlot;
class GridView;
namespace engine {
class Animation;
class Button;
class GameObject;
class Material;
class Text;
}  // namespace engine

class GemMergeDonePanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(GemMergeDonePanel)
public:
    engine::Ptr<GemSlot> gemSlot;
    // Row 0 the rating row, rows 1 and on the attribute rows; each with "AttrNameText", "OldValueText",
    // "NewValueText" and the canvas group "AttrChangeBox".
    std::vector<engine::Ptr<engine::GameObject>> attrItems;
    engine::Ptr<engine::Button> closeBtn;
    engine::Ptr<engine::Text> title;
    engine::Ptr<engine::Text> closeTipsText;
    engine::Ptr<engine::Text> gemNameText;
    float fadeTime = 0.3f;

    // -- run-time state, for tests and tools --
    std::vector<CombineAttr> oldAttrs;
    std::vector<CombineAttr> newAttrs;
    std::optional<GemData::GemEntity> oldGemEntity;
    std::optional<GemData::GemEntity> newGemEntity;
    engine::TweenPtr revealSequence;

    void Refresh(const GemData::GemEntity& oldGem, const GemData::GemEntity& newGem, std::function<void()> onClose);
    void ResetState();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Reveal();
    void StopTweens();

    engine::TweenPtr tipsPulse_;
    float tipsAlpha_ = 1.0f;

    BOOST_DESCRIBE_CLASS(GemMergeDonePanel, (engine::MonoBehaviour),
                         (gemSlot, attrItems, closeBtn, title, closeTipsText, gemNameText, fadeTime), (), ())
};

class GemMergeVC : public Ombrel::UIFramework::AWindowControllerT<GemMergeProperties> {
    ENGINE_COMPONENT_DECLARED(GemMergeVC)
public:
    std::shared_ptr<engine::Material> uiGreyMat;
    std::vector<engine::Ptr<GemSlot>> readyToMergeSlots;
    engine::Ptr<engine::Button> backBtn;
    engine::Ptr<engine::Button> mergeBtn;
    engine::Ptr<engine::Button> quickPutinBtn;
    engine::Ptr<GridView> gemGridView;
    engine::Ptr<engine::GameObject> gemGridItem;
    engine::Ptr<engine::Animation> gemMergeAnimation;
    engine::Ptr<engine::GameObject> beforeMergePanel;
    engine::Ptr<GemMergeDonePanel> gemMergeDonePanel;
    engine::Ptr<engine::GameObject> composePanel;

    // -- run-time state, for tests and tools --
    std::vector<GemData::GemEntity> canMergeGems;
    std::vector<GemData::GemEntity> selectedGems;
    std::optional<GemData::GemEntity> tempOldGemEntity;

    void OnClickGemSlot(GemSlot* slot);
    void OnClickQuickPutInBtn();
    void OnClickMergeBtn();
    void OnClickBackBtn();
    void OnGemMergeEnd(const GemData::GemEntity& newGemEntity);
    void ShowMergeAnime(const GemData::GemEntity* oldGem, const GemData::GemEntity* newGem);
    void OnClickMergeDonePanel();
    engine::GameObject* OnCreateGemCell();
    void OnUpdateGemCell(engine::GameObject* cell, int32_t index);
    // The merge clip's events: "ShowComposePanel" reveals the compose panel, "ShowMergeDonePanel" the
    // result panel.
    bool ReceiveMessage(std::string_view method, const std::any& arg) override;

protected:
    void AddListeners() override;
    void OnPropertiesSet() override;
    void OnDestroy() override;

private:
    void RefreshUI();
    void RefreshGemGrid();
    void RefreshReadyToMergeGemSlots();
    void RefreshMergeBtnState();
    bool IsSelected(const GemData::GemEntity& gem) const;
    void ListenProxy(bool on);

    std::shared_ptr<IModelProxy> listened_;

    BOOST_DESCRIBE_CLASS(GemMergeVC, (Ombrel::UIFramework::AWindowControllerT<GemMergeProperties>),
                         (uiGreyMat, readyToMergeSlots, backBtn, mergeBtn, quickPutinBtn, gemGridView, gemGridItem,
                          gemMergeAnimation, beforeMergePanel, gemMergeDonePanel, composePanel),
                         (), ())
};
