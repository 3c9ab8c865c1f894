/*
 * Sets to null the pointers that a set-up's models hold to one another, one model per block. Each
 * block checks its own entry first, so a partly filled set works. The set holds plain pointers: if
 * a link cut in an early block was the last share of a model, a later block would touch a
 * destroyed object, so the caller keeps every model alive until the call returns.
 */
#include "data/ModelLinks.h"

#include "data/AbstractModelProxy.h"
#include "data/BattleModel.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/DailyMissionModel.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/ModelData.h"
#include "data/ProductModel.h"
#include "data/RankListModel.h"
#include "data/SevenDaysLoginModel.h"
#include "data/TalentModel.h"

// A new owning link between two models needs its line here too; otherwise that pair can keep each
// other alive after their owners let go.
void CutModelLinks(const ModelSet& m) {
    if (m.proxy) {
        m.proxy->commonModel = nullptr;
        m.proxy->sevenDaysLoginModel = nullptr;
        m.proxy->dailyMissionModel = nullptr;
        m.proxy->productModel = nullptr;
        m.proxy->battleModel = nullptr;
        m.proxy->equipModel = nullptr;
        m.proxy->fighterModel = nullptr;
    }
    if (m.common) {
        m.common->modelProxy = nullptr;
        m.common->fighterModel = nullptr;
        m.common->equipModel = nullptr;
    }
    if (m.battle) {
        m.battle->equipModel = nullptr;
        m.battle->gemModel = nullptr;
        m.battle->modelProxy = nullptr;
        m.battle->commonModel = nullptr;
    }
    if (m.product) {
        m.product->fighterModel = nullptr;
        m.product->equipModel = nullptr;
        m.product->talentModel = nullptr;
        m.product->gemModel = nullptr;
        m.product->modelProxy = nullptr;
        m.product->battleModel = nullptr;
    }
    if (m.daily) {
        m.daily->modelProxy = nullptr;
        m.daily->productModel = nullptr;
        m.daily->commonModel = nullptr;
    }
    if (m.sevenDays) m.sevenDays->modelProxy = nullptr;
    if (m.fighter) {
        m.fighter->modelProxy = nullptr;
        m.fighter->commonModel = nullptr;
    }
    if (m.talent) {
        m.talent->modelProxy = nullptr;
        m.talent->commonModel = nullptr;
    }
    if (m.equip) {
        m.equip->modelProxy = nullptr;
        m.equip->commonModel = nullptr;
        m.equip->talentModel = nullptr;
        m.equip->fighterModel = nullptr;
    }
    if (m.power) {
        m.power->equipModel = nullptr;
        m.power->talentModel = nullptr;
        m.power->fighterModel = nullptr;
        // The two entity members are cleared along with the model links, although ModelSet has no
        // entry for them.
        m.power->fighterEntities = nullptr;
        m.power->gemModel = nullptr;
        m.power->gemEntities = nullptr;
    }
    if (m.gem) m.gem->modelProxy = nullptr;
    if (m.rankList) {
        m.rankList->modelProxy = nullptr;
        m.rankList->commonModel = nullptr;
    }
    // The hub comes last, but no block reads a link that another block clears, so the order
    // carries no meaning.
    if (m.hub) {
        m.hub->productModel = nullptr;
        m.hub->battleModel = nullptr;
    }
}
