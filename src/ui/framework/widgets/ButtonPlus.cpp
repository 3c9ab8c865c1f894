/*
 * Switches a button between its normal look and a grey one as its interactable state flips. Awake
 * collects the images and texts and records the text colours that SetBtnDisplay later restores;
 * DoStateTransition compares the current state with the last one seen and calls SetBtnDisplay on a
 * change. The grey material is shared by all buttons through two function-local statics, which
 * ResetGreyMat clears together.
 */
#include "ui/framework/widgets/ButtonPlus.h"

#include <memory>

#include "engine/core/RunScope.h"
#include "foundation/ResourceManager.h"

namespace {
bool& greyLoaded() {
    static bool loaded = false;
    return loaded;
}
engine::Material*& greyMaterial() {
    static engine::Material* mat = nullptr;
    return mat;
}
// The grey material is the run's asset catalog's: the next run loads its own.
const engine::RunScope::Entry greyEntry("ButtonPlus::greyMat", &ButtonPlus::ResetGreyMat,
                                        [] { return greyLoaded(); });
}  // namespace

engine::Material* ButtonPlus::greyMat() {
    if (!greyLoaded()) {
        // Set before the load, so a missing asset is remembered as null and not looked up again on
        // each call.
        greyLoaded() = true;
        greyMaterial() = Veltrane::ResourceManager::LoadAsset<engine::Material>(kGreyMaterialPath);
    }
    return greyMaterial();
}

void ButtonPlus::ResetGreyMat() {
    greyLoaded() = false;
    greyMaterial() = nullptr;
}

void ButtonPlus::Awake() {
    Button::Awake();
    greyMat();
    // Lists that were already filled are kept; only an empty one is collected from the children,
    // inactive ones included.
    if (images.empty())
        for (engine::Image* img : gameObject()->GetComponentsInChildren<engine::Image>(true))
            images.emplace_back(img);
    if (texts.empty())
        for (engine::Text* t : gameObject()->GetComponentsInChildren<engine::Text>(true)) texts.emplace_back(t);
    // Null texts must go before the colours are recorded, because texts[k] and
    // activeBtnTextColors[k] are paired by index.
    std::erase_if(texts, [](const engine::Ptr<engine::Text>& t) { return t.get() == nullptr; });
    activeBtnTextColors.clear();
    for (const auto& t : texts) activeBtnTextColors.push_back(t->color());
    // The id is read at click time, so a later SetId still takes effect.
    onClick().AddListener([this] { m_OnClick2.Invoke(m_Id); });
    lastInteractableState = interactable();
    // The disabled look comes from the material and text colours, not from tinting.
    engine::ColorBlock block = colors();
    block.disabledColor = engine::Color::white();
    SetColors(block);
}

void ButtonPlus::SetBtnDisplay(bool interactive) {
    // The asset layer owns the material: the images hold it without owning it.
    std::shared_ptr<engine::Material> grey(std::shared_ptr<void>(), interactive ? nullptr : greyMat());
    for (const auto& img : images)
        if (engine::Image* i = img.get()) i->SetMaterial(interactive ? nullptr : grey);
    for (size_t k = 0; k < texts.size(); ++k) {
        engine::Text* t = texts[k].get();
        if (t == nullptr) continue;
        t->SetColor(interactive && k < activeBtnTextColors.size() ? activeBtnTextColors[k] : deactiveBtnTextColor);
    }
}

void ButtonPlus::OnPointerDown(engine::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    m_OnPointerDown.Invoke();
}

void ButtonPlus::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    // Transitions also come for hover and press; the comparison keeps those from reassigning
    // materials and colours.
    if (changeByInteractive && interactable() != lastInteractableState) {
        SetBtnDisplay(interactable());
        lastInteractableState = interactable();
    }
}

ENGINE_COMPONENT_DEFINE(ButtonPlus)
