#pragma once

class AbstractModelProxy;
class ModelData;
class CommonModel;
class BattleModel;
class ProductModel;
class SevenDaysLoginModel;
class DailyMissionModel;
class FighterModel;
class TalentModel;
class EquipModel;
class GemModel;
class CombatPowerModel;
class RankListModel;

// The models of one set-up; any of them may be missing.
struct ModelSet {
    AbstractModelProxy* proxy = nullptr;
    ModelData* hub = nullptr;
    CommonModel* common = nullptr;
    BattleModel* battle = nullptr;
    ProductModel* product = nullptr;
    SevenDaysLoginModel* sevenDays = nullptr;
    DailyMissionModel* daily = nullptr;
    FighterModel* fighter = nullptr;
    TalentModel* talent = nullptr;
    EquipModel* equip = nullptr;
    GemModel* gem = nullptr;
    CombatPowerModel* power = nullptr;
    RankListModel* rankList = nullptr;
};

// The models hold one another through shared pointers (the proxy its models, each model the proxy and its
// neighbours); cutting those links lets a set-up's models go when their owners let them go.
void CutModelLinks(const ModelSet& models);
