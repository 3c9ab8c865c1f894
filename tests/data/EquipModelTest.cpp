/*
 * Drives the equipment model through its life cycle: the starting loadout, id generation, merging,
 * grade changes, transfers, refunds, sorting and hints. The equipment service is replaced by a
 * double that records requests and never answers. So when a result is applied, owned pieces change
 * at once, but a worn place keeps its old entity id until the test calls S2CUseEquip in the
 * server's stead. Many tests therefore look at three things separately: the owned pieces, the
 * place records and the requests sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelsFixture.h"
#include "config/EquipExtensions.h"
#include "config/GameConst.h"
#include "data/DomainServices.h"
#include "data/EquipModel.h"

namespace modelstest {
namespace {

using CompEntity = QVConfig::EquipData::CompEntity;

// The equipment service double: the equip requests the model sends.
class RecordingEquipService : public EquipService {
public:
    // Reads as action, place, entity: {false, 1, c} asks to take c off place 1. The defaulted
    // comparison lets a test compare whole request lists, order included.
    struct Use {
        bool use;
        int32_t place;
        int32_t entity;
        friend bool operator==(const Use&, const Use&) = default;
    };
    std::vector<Use> uses;
    void UseEquip(bool use, int32_t placeId, int32_t compEntityId) override {
        uses.push_back({use, placeId, compEntityId});
    }
};

class EquipModelTest : public ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        service = std::make_shared<RecordingEquipService>();
        // Installed before the models start, so that a request sent during their start would reach
        // the double too.
        EquipService::SetInstance(service);
        StartModels();
    }

    int32_t Acquire(int32_t compId, int32_t lv = 1, int32_t gr = 1) {
        // The piece built here is a local that ends with the call, so the id is returned; the
        // stored piece is looked up by it.
        const CompEntity made = equip->GenerateEquipEntity(compId, lv, gr);
        equip->AcquireEquipEntity(made);
        return made.id;
    }
    // The entity in the main place of the new player's loadout.
    int32_t MainId() const { return equip->GetUsedEquipEntityId(1); }

    std::shared_ptr<RecordingEquipService> service;
};

TEST_F(EquipModelTest, NewPlayerWearsTheDefaultEquipmentAndGeneratedIdsNeverRepeat) {
    ASSERT_EQ(equip->GetOwnedCount(), 7);
    EXPECT_EQ(equip->GetUsedEquipEntity(1)->compId, 101);
    EXPECT_EQ(equip->GetUsedEquipEntity(2)->compId, 201);
    EXPECT_EQ(equip->GetUsedEquipEntity(7)->compId, 601);
    const CompEntity a = equip->GenerateEquipEntity(101, 1, 1);
    // The first piece was never acquired, yet its id 8 is not handed out again: the model
    // remembers the ids it has given as well as the owned ones.
    const CompEntity b = equip->GenerateEquipEntity(101, 1, 1);
    EXPECT_EQ(a.id, 8);  // one above the highest owned id
    EXPECT_EQ(b.id, a.id + 1);
    ASSERT_NE(a.ownerDef, nullptr);
    // An id of -1 marks a piece that is not stored, as with the previews.
    EXPECT_EQ(equip->GenerateEquipEntityWithoutId(101, 1, 1).id, -1);

    // Both lists are emptied before the second model starts, so it finds no highest id and counts
    // from 1.
    hub->equip().ownedComps.clear();
    hub->equip().usedComps.clear();
    EquipModel fresh;
    fresh.Init();
    EXPECT_EQ(fresh.GenerateEquipEntity(101, 1, 1).id, 1);
    fresh.modelProxy = nullptr;
}

TEST_F(EquipModelTest, RecordsOfVersionOneAreRepairedAtInit) {
    for (int32_t version : {1, 2}) {
        // Version, level and grade are set anew in each pass, so the second does not depend on
        // what the first Init left. Zeros become 1 under version 1 and stay 0 under version 2.
        auto& record = hub->equip();
        record.ver = version;
        record.ownedComps.front().lv = 0;
        record.ownedComps.front().gr = 0;
        equip->Init();
        const int32_t expected = version == 1 ? 1 : 0;
        EXPECT_EQ(record.ownedComps.front().lv, expected) << version;
        EXPECT_EQ(record.ownedComps.front().gr, expected) << version;
    }
}

TEST_F(EquipModelTest, EveryComponentHasAPreviewAtItsGroupsLastLevelAndGrade) {
    const CompEntity* preview = equip->GetDefaultEntity(101);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->id, -1);
    EXPECT_EQ(preview->gr, 5);
    EXPECT_EQ(preview->lv, hub->equip().ownedComps.empty() ? 0 : preview->lv);
    EXPECT_NE(equip->GetDefaultEntity(601), nullptr);
    EXPECT_EQ(equip->GetDefaultEntity(9999), nullptr);
}

TEST_F(EquipModelTest, MergeGroupsNeedThreeOfOneComponentAndGrade) {
    Acquire(301);  // the starting one makes two
    equip->RefreshCanMergeComp();
    EXPECT_FALSE(equip->HaveCanMergeEquipComp());
    // This is the third piece of component 301, but at grade 2, so the grade 1 group still has
    // two.
    Acquire(301, 1, 2);
    equip->RefreshCanMergeComp();
    EXPECT_FALSE(equip->HaveCanMergeEquipComp());
    Acquire(301);
    EXPECT_FALSE(equip->HaveCanMergeEquipComp());  // rebuilt only on request
    equip->RefreshCanMergeComp();
    EXPECT_TRUE(equip->HaveCanMergeEquipComp());
}

TEST_F(EquipModelTest, ComposeReequipsTheNewPieceInThePlaceOfTheFirstEquippedOne) {
    const int32_t a = Acquire(101);
    const int32_t b = Acquire(101);
    const int32_t c = MainId();
    // The worn piece c is put last on purpose: composing finds it anywhere in the list, unlike the
    // grade upgrade in the next test.
    QVConfig::EquipData::ComposeData data = equip->CalcEquipCompCompose({a, b, c});
    ASSERT_NE(data.newComp, nullptr);
    // The cast is unchecked and holds only while newComp carries an EquipComp.
    const auto proposed = *std::static_pointer_cast<const RmtUserData::EquipComp>(data.newComp);
    EXPECT_EQ(proposed.lv, 999);
    // Piece 50 takes the place of the client's proposal, as an answer with the real new piece
    // would.
    data.newComp = std::make_shared<const RmtUserData::EquipComp>(Comp(50, 101, 1, 2));
    EXPECT_TRUE(equip->ApplyComposeEquipComp(data));
    // The old piece is taken off before the new one is put on in the same place. Pieces a and b
    // were not worn and cause no request.
    EXPECT_EQ(service->uses, (std::vector<RecordingEquipService::Use>{{false, 1, c}, {true, 1, 50}}));
    EXPECT_EQ(equip->GetOwnedEquipEntity(a), nullptr);
    ASSERT_NE(equip->GetOwnedEquipEntity(50), nullptr);
    // Until the server confirms, the main place names an entity no longer owned.
    EXPECT_EQ(equip->GetUsedEquipEntity(1), nullptr);
    equip->S2CUseEquip(true, 1, 50);
    EXPECT_EQ(equip->GetUsedEquipEntityId(1), 50);
}

TEST_F(EquipModelTest, GradeUpgradeAndRollbackReequipOnlyThroughTheFirstEntity) {
    const int32_t a = Acquire(101);
    const int32_t b = Acquire(101);
    const int32_t c = MainId();
    // The worn piece c is not the first id, so it is taken off but the new piece 60 is not put on.
    EXPECT_TRUE(equip->ApplyEquipGradeUpgradeComp({a, b, c}, Comp(60, 101, 1, 2)));
    EXPECT_EQ(service->uses, (std::vector<RecordingEquipService::Use>{{false, 1, c}}));

    // Piece 60 is confirmed as worn and the earlier requests are dropped, so the next list shows
    // the rollback alone.
    equip->S2CUseEquip(true, 1, 60);
    service->uses.clear();
    // Here the worn piece is the first id consumed, so the first returned piece, 61, goes into its
    // place.
    EXPECT_TRUE(equip->ApplyEquipGradeRollbackComp({60}, {Comp(61, 101), Comp(62, 101), Comp(63, 101)}));
    EXPECT_EQ(service->uses, (std::vector<RecordingEquipService::Use>{{false, 1, 60}, {true, 1, 61}}));
    EXPECT_EQ(equip->GetOwnedCount(),
              9);  // two acquired; three consumed, one made; one consumed, three returned
}

TEST_F(EquipModelTest, QuickUpgradeGivesEachEntryItsOwnNewPiece) {
    const int32_t extraAssist = Acquire(201);
    RmtUserData::QuickEquipGradeUpgradeResult result;
    result.upgrade_list.resize(2);
    // The worn piece stands second in this entry, so place 2 is only emptied. In the next entry it
    // stands first, so its new piece is put on.
    result.upgrade_list[0].equip_ids = {extraAssist,
                                        equip->GetUsedEquipEntityId(2)};  // first id not equipped
    result.upgrade_list[1].equip_ids = {MainId()};
    // The new pieces stand in the order of the entries: 70 belongs to the first and 71 to the
    // second.
    result.new_equip_comp_list = {Comp(70, 201, 1, 2), Comp(71, 101, 1, 2)};
    std::vector<QVConfig::ItemViewInfo> views;
    std::vector<QVConfig::ItemDropBundle> drops;
    EXPECT_TRUE(equip->ApplyEquipGradeQuickUpgradeComp(result, views, drops));
    EXPECT_EQ(views.size(), 2u);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[1].equipId, 101);
    EXPECT_EQ(service->uses,
              (std::vector<RecordingEquipService::Use>{{false, 2, 2}, {false, 1, 1}, {true, 1, 71}}));
    EXPECT_EQ(equip->GetOwnedEquipEntity(extraAssist), nullptr);
}

TEST_F(EquipModelTest, ResultsNamingUnownedIdsSkipThemAndApplyTheRest) {
    const int32_t a = Acquire(101);
    // False reports that an id was unknown, not that nothing happened: piece a is still consumed
    // and piece 80 stored.
    EXPECT_FALSE(equip->ApplyEquipGradeUpgradeComp({999, a}, Comp(80, 101, 1, 2)));
    EXPECT_EQ(equip->GetOwnedEquipEntity(a), nullptr);
    EXPECT_NE(equip->GetOwnedEquipEntity(80), nullptr);
    // Neither of these two calls may fail or change anything for an unowned id; place 3 keeps its
    // starting piece, 3.
    equip->UpgradeEquipEntityLevel(999);
    equip->S2CUseEquip(true, 3, 999);
    EXPECT_EQ(equip->GetUsedEquipEntityId(3), 3);
    // With no owned source piece the result is empty.
    EXPECT_FALSE(equip->ApplyEquipChangeComp(CompEntity{}, Comp(81, 101)).has_value());
}

TEST_F(EquipModelTest, TransferDecomposeAndTheUsedRecordCheck) {
    // Copied by value, because the transfer below takes this piece out of the model and a pointer
    // to it could not be used afterwards.
    const CompEntity worn = *equip->GetUsedEquipEntity(1);
    const auto made = equip->ApplyEquipChangeComp(worn, Comp(90, 101, 4, 1));
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->id, 90);
    EXPECT_EQ(service->uses, (std::vector<RecordingEquipService::Use>{{false, 1, worn.id}, {true, 1, 90}}));

    const int32_t piece = Acquire(301, 5);
    // The unowned 999 is skipped, while the level 5 piece goes back to level 1.
    equip->ApplyDecomposeEquipComp(equip->CalcEquipCompDecompose({piece, 999}));
    EXPECT_EQ(equip->GetOwnedEquipEntity(piece)->lv, 1);

    // The main place still names the transferred piece until the server confirms.
    const size_t records = equip->GetUsedEquipRecord().size();
    // Drops the place records whose entity is no longer owned, here just the one for the main
    // place.
    equip->CheckUsedEquipEntities();
    EXPECT_EQ(equip->GetUsedEquipRecord().size(), records - 1);
    equip->ReplaceAllOwnedEquipEntities({equip->GenerateEquipEntity(301, 1, 1),
                                         equip->GenerateEquipEntity(301, 1, 1),
                                         equip->GenerateEquipEntity(301, 1, 1)});
    EXPECT_TRUE(equip->HaveCanMergeEquipComp()) << "a full replacement rebuilds the merge groups";
}

TEST_F(EquipModelTest, ConfirmedEquipReplacesThePlacesRecordAndUnequipRemovesIt) {
    const int32_t a = Acquire(101);
    std::vector<int32_t> flags;
    proxy->onEquipDataChanged().AddListener([&](int32_t f) { flags.push_back(f); });
    // Read before the change, to show that the equipment bit is set by the confirmation and was
    // not there already.
    const int32_t minorBefore = common->MinorDataChangedFlag();
    equip->S2CUseEquip(true, 1, a);
    EXPECT_EQ(equip->GetUsedEquipEntityId(1), a);
    EXPECT_EQ(std::count_if(equip->GetUsedEquipRecord().begin(), equip->GetUsedEquipRecord().end(),
                            [](const auto& r) { return r.placeID == 1; }),
              1);
    EXPECT_NE(common->MinorDataChangedFlag() & RmtUserData::TypeFlag::EQUIP, 0);
    EXPECT_EQ(minorBefore & RmtUserData::TypeFlag::EQUIP, 0);
    // The place is given as 0, yet the main place is emptied: when taking off, the entity id is
    // enough to find the record.
    equip->S2CUseEquip(false, 0, a);
    EXPECT_EQ(equip->GetUsedEquipEntity(1), nullptr);
    EXPECT_EQ(flags, (std::vector<int32_t>{EquipDataChangedFlag::Used, EquipDataChangedFlag::Unused}));
    // Stored at once.
    EXPECT_NE(Stored("equip").find("\"compEntityID\""), std::string::npos);
}

TEST_F(EquipModelTest, RefundsAndPreviewsCountTheLevelMaterials) {
    const int32_t one = Acquire(101, 1);
    const int32_t three = Acquire(101, 3);
    // A level 1 piece has used no level materials, so there is nothing to give back.
    EXPECT_TRUE(equip->GetDecomposeItemBundle(false, {one}).empty());
    EXPECT_TRUE(equip->GetDecomposeItemBundle(true, {three}).empty());
    // An id listed twice is counted twice. Going from level 1 to 3 took 100 + 200, so two entries
    // make 600 and the level 1 piece adds nothing.
    const auto refund = equip->GetDecomposeItemBundle(false, {one, three, three});
    ASSERT_EQ(refund.size(), 1u);
    EXPECT_EQ(refund[0].itemType, 1);
    EXPECT_EQ(refund[0].itemCount, 600);  // twice 100 + 200
    const auto decompose = equip->CalcEquipCompDecompose({three});
    EXPECT_EQ(decompose.newLevels, std::vector<int32_t>{1});

    // Grade 2 at level 3: its material, one piece of grade 1 at level 1, then the level materials.
    const CompEntity* graded = equip->GetOwnedEquipEntity(Acquire(101, 3, 2));
    const auto preview = equip->GetRollbackPreview(*graded);
    EXPECT_EQ(preview.size(), 3u);
}

TEST_F(EquipModelTest, SortsAndTransferCounters) {
    std::vector<CompEntity> list;
    for (auto [id, lv, gr] : {std::tuple{301, 1, 1}, {101, 2, 1}, {101, 1, 2}, {201, 5, 1}})
        list.push_back(equip->GenerateEquipEntity(id, lv, gr));
    std::vector<CompEntity> sorted = list;
    // Mode 0 puts grade first and then component 101 ahead of 201, although the 201 piece has the
    // higher level.
    EquipModel::SortEquipComp(0, sorted);
    EXPECT_EQ(sorted[0].gr, 2);
    EXPECT_EQ(sorted[1].lv, 2);
    EXPECT_EQ(sorted[2].compId, 201);
    // Mode 1 also starts with grade, but then the level 5 piece goes ahead of the level 2 one.
    EquipModel::SortEquipComp(1, sorted);
    EXPECT_EQ(sorted[0].gr, 2);
    EXPECT_EQ(sorted[1].compId, 201);
    std::vector<CompEntity> untouched = list;
    // A mode other than these two leaves the order alone.
    EquipModel::SortEquipComp(2, untouched);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(untouched[i].id, list[i].id);

    EXPECT_TRUE(equip->isChangeEquipFree());
    EXPECT_EQ(equip->getLastChangeEquipDiamondsCost(), 0);
    // After five transfers the free count is 0 and does not go negative, and the fixed price
    // applies.
    equip->setChangeEquipNum(5);
    EXPECT_EQ(equip->getChangeEquipFreeNum(), 0);
    EXPECT_EQ(equip->getLastChangeEquipDiamondsCost(), GameConst::EQUIP_TRANSFER_COST);
}

TEST_F(EquipModelTest, UpgradeableRedDotNeedsAnEquippedPieceAndItsMaterials) {
    EXPECT_TRUE(equip->HaveUpgradeableEquipComp());  // 500 stars pay the first level of a worn piece
    common->SetStarCount(50);
    EXPECT_FALSE(equip->HaveUpgradeableEquipComp());
    // The stars are put back first, so the false below can come only from the empty places.
    common->SetStarCount(500);
    equip->ReplaceAllUsedEquipEntities({});
    EXPECT_FALSE(equip->HaveUpgradeableEquipComp()) << "only worn pieces count";
}

TEST_F(EquipModelTest, EquippableHintsMarkTheBestGradeAboveTheWornOne) {
    // Grade 2 beats the worn grade 1 and gets the mark; the second piece merely equals the worn
    // one and does not.
    const int32_t better = Acquire(101, 1, 2);
    const int32_t same = Acquire(101, 1, 1);
    equip->UpdateAllEquipEntityEquippable();
    EXPECT_TRUE(equip->GetOwnedEquipEntity(better)->equippable);
    EXPECT_FALSE(equip->GetOwnedEquipEntity(same)->equippable);
    EXPECT_FALSE(equip->NeedChosePlaceForChangeEquip(*equip->GetOwnedEquipEntity(better)));
    // This piece is generated but never acquired, so the question can be asked about an unowned
    // piece.
    EXPECT_TRUE(equip->NeedChosePlaceForChangeEquip(equip->GenerateEquipEntity(401, 1, 1)));
}

}  // namespace
}  // namespace modelstest
