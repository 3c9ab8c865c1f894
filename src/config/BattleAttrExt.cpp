/*
 * Gives numeric attributes access by name and uses it to convert an ExtAttr into battle and emit
 * values. Each set type gets one table, built on first use from its described fields, that maps a
 * name to a getter and a setter working in doubles. The conversion reads and writes through those
 * tables, collects its results in two static scratch sets and then adds them to the targets, so
 * two conversions must not overlap, on one thread or several. The branch lookups and the
 * parent-bullet merge use the branch map directly.
 */
#include "config/BattleAttrExt.h"

#include <array>
#include <boost/mp11/algorithm.hpp>
#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "config/Wrapping.h"
#include "engine/json/Fields.h"
#include "engine/math/Math.h"

BattleAttr BattleAttrExt::tmpBattleAttr;
EmitAttr BattleAttrExt::tmpEmitAttr;

namespace {

// The fields that also answer to an accessor name, "d" and the capitalised field name.
constexpr std::array<std::string_view, 13> kBattleAttrAccessors = {
    "hpMAX",    "hpMAXP",     "atk",      "atkP",          "def",         "defP",
    "crit",     "critDamage", "dmgRatio", "dmgReductionP", "rndDmgRatio", "rndDmgRatioProb",
    "dodgeProb"};
// The count must match the names: a larger one leaves empty names at the end, which match no field
// and make the table constructor throw.
constexpr std::array<std::string_view, 10> kEmitAttrAccessors = {
    "bulletSpeed",    "bulletSpeedP", "firingInt",  "firingIntRate", "emitterInt",
    "emitterIntRate", "bulletNum",    "bulletNumP", "bulletWayNum",  "bulletWayNumP"};

template <class M>
double Read(const M& member) {
    if constexpr (std::is_same_v<M, bool>) {
        return member ? 1.0 : 0.0;
    } else {
        // A double has 53 significant bits, so a large int64_t loses its last digits:
        // 9007199254740993 reads as 9007199254740992.
        return static_cast<double>(member);
    }
}

template <class M>
void Write(M& member, double value) {
    if constexpr (std::is_same_v<M, bool>) {
        // Any nonzero value sets the flag, so 0.4 gives true here although it would round to 0 in
        // an integer member.
        member = value != 0.0;
    } else if constexpr (std::is_same_v<M, float>) {
        member = static_cast<float>(value);
    } else if constexpr (std::is_same_v<M, int32_t>) {
        member = engine::Math::ConvertToInt32(value);
    } else {
        // The table instantiates this for each arithmetic field, so a described field of another
        // type, such as double, stops the build here until it gets a branch.
        static_assert(std::is_same_v<M, int64_t>, "a numeric member of the sets");
        member = engine::Math::SaturatingToInt64(engine::Math::Round(value));
    }
}

// The numeric members of a set by name, built once from its field declarations.
template <class T>
class MemberTable {
public:
    // The object is passed in on each call, so one table serves all objects of type T.
    struct Entry {
        std::function<double(const T&)> get;
        std::function<void(T&, double)> set;
    };

    static const MemberTable& Instance() {
        // Initialised once even when threads race to the first call; if the constructor throws,
        // the next call tries again.
        static const MemberTable table;
        return table;
    }

    // The pointer stays valid for the rest of the run, because entries_ does not change after
    // construction.
    const Entry* Find(std::string_view name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }

private:
    MemberTable() {
        boost::mp11::mp_for_each<engine::json::detail::FieldList<T>>([this](auto d) {
            using D = decltype(d);
            constexpr auto pointer = D::pointer;
            using M = std::remove_cvref_t<decltype(std::declval<T&>().*pointer)>;
            // Strings, lists and nested sets such as armor get no entry, so their names count as
            // unknown.
            if constexpr (std::is_arithmetic_v<M>) {
                entries_.emplace(D::name, Entry{[](const T& obj) { return Read(obj.*pointer); },
                                                [](T& obj, double value) { Write(obj.*pointer, value); }});
            }
        });
        // Runs after the fields are in, since each alias copies an existing entry. BattleAttr
        // lists hpMAX, so FieldList has to cover inherited fields too.
        for (std::string_view field : Accessors()) {
            auto it = entries_.find(field);
            // A listed accessor without its field is a mistake in the lists above.
            if (it == entries_.end()) throw std::logic_error("no attribute field " + std::string(field));
            std::string accessor = "d" + std::string(field);
            // "atk" has become "datk" and now turns into "dAtk". The cast is needed because
            // std::toupper is undefined for negative char values.
            accessor[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(accessor[1])));
            Entry alias = it->second;
            entries_.emplace(std::move(accessor), std::move(alias));
        }
    }

    static std::span<const std::string_view> Accessors() {
        if constexpr (std::is_same_v<T, BattleAttr>) {
            return kBattleAttrAccessors;
        } else if constexpr (std::is_same_v<T, EmitAttr>) {
            return kEmitAttrAccessors;
        } else {
            // ExtAttr ends up here, so it answers to its plain field names only.
            return {};
        }
    }

    // Looked up by string_view, so attribute assembly allocates no key text per pair.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // Both the transparent hash and std::equal_to<> are needed for find to accept a string_view.
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
};

template <class T>
std::optional<double> GetMember(const T& obj, std::string_view name) {
    const auto* entry = MemberTable<T>::Instance().Find(name);
    if (entry == nullptr) return std::nullopt;
    return entry->get(obj);
}

template <class T>
bool SetMember(T& obj, std::string_view name, double value) {
    const auto* entry = MemberTable<T>::Instance().Find(name);
    if (entry == nullptr) return false;
    entry->set(obj, value);
    return true;
}

const BranchAttr* Branch(const BattleAttr::BranchMap& map, UnitBranch branch) {
    auto it = map.find(branch);
    // A null pointer stored under the key looks the same to callers as a missing key. The map
    // keeps ownership of the result.
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

int32_t BattleAttrExt::BranchAtk(const BattleAttr::BranchMap& branchAttrDic, UnitBranch unitBranch) {
    const BranchAttr* entry = Branch(branchAttrDic, unitBranch);
    return entry != nullptr ? entry->atk : 0;
}

float BattleAttrExt::BranchAtkP(const BattleAttr::BranchMap& branchAttrDic, UnitBranch unitBranch) {
    const BranchAttr* entry = Branch(branchAttrDic, unitBranch);
    return entry != nullptr ? entry->atkP : 0.0f;
}

float BattleAttrExt::BranchDmgReductionP(const BattleAttr::BranchMap& branchAttrDic, UnitBranch unitBranch) {
    const BranchAttr* entry = Branch(branchAttrDic, unitBranch);
    return entry != nullptr ? entry->dmgReductionP : 0.0f;
}

void BattleAttrExt::AddFromParentBullet(BattleAttr& attr, const BattleAttr* parentAttr) {
    if (parentAttr == nullptr) return;
    attr.atk = wrapping::Add(attr.atk, parentAttr->atk);
    attr.atkP += parentAttr->atkP;
    attr.crit += parentAttr->crit;
    attr.critDamage += parentAttr->critDamage;
    // A branch that attr lacks gets a new entry before the parent's is added into it, so the two
    // maps share no objects.
    Add(attr.branchAttrDic, parentAttr->branchAttrDic);
}

std::optional<double> BattleAttrExt::GetMemberValue(const ExtAttr& obj, std::string_view memberName) {
    return GetMember(obj, memberName);
}
std::optional<double> BattleAttrExt::GetMemberValue(const BattleAttr& obj, std::string_view memberName) {
    return GetMember(obj, memberName);
}
std::optional<double> BattleAttrExt::GetMemberValue(const EmitAttr& obj, std::string_view memberName) {
    return GetMember(obj, memberName);
}
bool BattleAttrExt::SetMemberValue(ExtAttr& obj, std::string_view memberName, double value) {
    return SetMember(obj, memberName, value);
}
bool BattleAttrExt::SetMemberValue(BattleAttr& obj, std::string_view memberName, double value) {
    return SetMember(obj, memberName, value);
}
bool BattleAttrExt::SetMemberValue(EmitAttr& obj, std::string_view memberName, double value) {
    return SetMember(obj, memberName, value);
}

void BattleAttrExt::AddToBattleAndEmitAttr(const ExtAttr& extAttr, BattleAttr& battleAttr, EmitAttr& emitAttr,
                                           std::span<const AttrConvertKV> kvMap) {
    // Pairs write only the members they name, so leftovers of the previous call would otherwise be
    // added again. Neither target may be a scratch set, as it would be emptied here.
    tmpBattleAttr.Clear();
    tmpEmitAttr.Clear();
    for (const AttrConvertKV& pair : kvMap) {
        const std::optional<double> value = GetMemberValue(extAttr, pair.from);
        if (!value) continue;
        // The results are ignored because a target name may exist in one set, in both or in
        // neither.
        SetMemberValue(tmpBattleAttr, pair.to, *value);
        SetMemberValue(tmpEmitAttr, pair.to, *value);
    }
    // Pairs overwrite and only this step sums: two pairs writing 3 and then 5 to atk leave 5 in
    // the scratch, which takes a battleAttr.atk of 10 to 15.
    battleAttr.Add(&tmpBattleAttr);
    emitAttr.Add(&tmpEmitAttr);
}
