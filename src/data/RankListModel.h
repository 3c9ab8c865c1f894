#pragma once

#include <cstdint>
#include <memory>

#include "data/ModelRef.h"
#include "foundation/ReflectionMapper.h"

class IModelProxy;
class CommonModel;

// The rank list of the players by combat power, asked for by the scripts' rank screen. The answer comes
// as the model proxy's onRankListReceived; the model keeps nothing of it.
class RankListModel {
public:
    ModelRef<IModelProxy> modelProxy;
    ModelRef<CommonModel> commonModel;
    static void DeclareInjection(InjectionTable<RankListModel>& t);

    void Init();
    void FetchRankList(int32_t power);
};
