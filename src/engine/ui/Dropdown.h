#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A selectable that chooses one of its options. value is the chosen option's index, kept inside the
// options (0 while there are none); onValueChanged is raised with the new index whenever it changes. The
// caption text and image show the chosen option. Headless there is no list to open: callers set the
// value, and the value is what they observe.
class Dropdown : public Selectable {
public:
    ENGINE_COMPONENT_DECLARED(Dropdown)
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    class DropdownEvent : public UIEvent<int32_t> {};

    const std::vector<OptionData>& options() const { return m_Options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    // Removes every option; the value goes back to 0 (without notification).
    void ClearOptions();

    int32_t value() const { return m_Value; }
    void SetValue(int32_t v) { Set(v, true); }
    void SetValueWithoutNotify(int32_t v) { Set(v, false); }

    Text* captionText() const { return m_CaptionText.get(); }
    void SetCaptionText(Text* t);
    Image* captionImage() const { return m_CaptionImage.get(); }
    void SetCaptionImage(Image* i);
    // Shows the chosen option in the caption (empty when there is none).
    void RefreshShownValue();

    DropdownEvent& onValueChanged() { return m_OnValueChanged; }
    const DropdownEvent& onValueChanged() const { return m_OnValueChanged; }

protected:
    void Awake() override;

private:
    void Set(int32_t v, bool notify);

    std::vector<OptionData> m_Options;
    int32_t m_Value = 0;
    Ptr<Text> m_CaptionText;
    Ptr<Image> m_CaptionImage;
    DropdownEvent m_OnValueChanged;

    BOOST_DESCRIBE_CLASS(Dropdown, (Selectable), (), (),
                         (m_Options, m_Value, m_CaptionText, m_CaptionImage, m_OnValueChanged))
};
BOOST_DESCRIBE_STRUCT(Dropdown::OptionData, (), (text, image))

}  // namespace engine
