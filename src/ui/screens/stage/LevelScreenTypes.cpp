#include "ui/screens/stage/LevelScreenTypes.h"

#include "engine/assets/ComponentFields.h"
#include "engine/render/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/screens/stage/BattleRevivalVC.h"
#include "ui/screens/stage/BattleRewardPops.h"
#include "ui/screens/stage/HiddenLevelButton.h"
#include "ui/screens/stage/LevelButton.h"
#include "ui/screens/stage/LevelMapView.h"
#include "ui/screens/stage/LevelSelectVC.h"

void RegisterLevelScreenTypes() {
    // The window's layout sizes its rectangles, its bubble's layout group and fade.
    engine::AttachComponentFieldReader<engine::RectTransform>();
    engine::AttachComponentFieldReader<engine::VerticalLayoutGroup>();
    engine::AttachComponentFieldReader<engine::CanvasGroup>();
    // The card panels lay their cards out in a row, each drawn above the battle window.
    engine::AttachComponentFieldReader<engine::HorizontalLayoutGroup>();
    engine::AttachComponentFieldReader<engine::Canvas>();
    engine::RegisterComponentType<LevelSelectVC>();
    engine::RegisterComponentType<LevelMapView>();
    engine::RegisterComponentType<LevelButton>();
    engine::RegisterComponentType<LevelPoint>();
    engine::RegisterComponentType<HiddenLevelButton>();
    engine::RegisterComponentType<HiddenLevelTips>();
    engine::RegisterComponentType<HiddenItemInfo>();
    engine::RegisterComponentType<Veltrane::UI::BattleRewardPart>();
    engine::RegisterComponentType<Veltrane::UI::BattleRewardPop>();
    engine::RegisterComponentType<Veltrane::UI::BattleRewardSurpPop>();
    engine::RegisterComponentType<Veltrane::UI::ChooseSkill>();
    engine::RegisterComponentType<Veltrane::UI::BattleMultiRewardView>();
    engine::RegisterComponentType<Veltrane::UI::BattleRewardMorePop>();
    engine::RegisterComponentType<Veltrane::UI::BattleRewardListItemView>();
    engine::RegisterComponentType<Veltrane::UI::BattleRevivalVC>();
}
