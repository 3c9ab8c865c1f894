#pragma once

// The battle-scene loading panel of the UI front, shown while an endless run changes segment. The panel
// calls the completion action once its show animation is over. Without a registered panel the stage runs
// the action itself on the next frame, so a segment change never waits for a missing screen.

#include <functional>

namespace Common {
class IProgressCollection;
}
namespace Veltrane::Data {
class BattleData;
}

class IBattleSceneLoading {
public:
    virtual ~IBattleSceneLoading() = default;
    virtual void ShowBattleSceneLoading(Veltrane::Data::BattleData* battleData,
                                        Common::IProgressCollection* progressColl,
                                        std::function<void()> onComplete) = 0;
    virtual void HideBattleSceneLoading() = 0;
};
