/*
 * Applies the rules for wearing, discarding and comparing totals to the player's two item lists:
 * the owned pieces and the worn slots. The slots hold copies, so a worn piece is recognised by its
 * myId and not by its address. Equip is the single writer of the slots here, and AutoEquip goes
 * through it for each piece it picks. SellAll and SellAllCounts share one test, so the count shown
 * and the pieces removed follow the same rule.
 */
#include "game/rules/EquipRules.h"

#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"

#include <algorithm>
#include <cstddef>

int EquipRules::SlotOf(Enum_EquipType type, bool isSecondRing) {
    // The flag matters for rings alone; any other kind ignores it and gets its usual slot.
    if (type == Enum_EquipType::Ring && isSecondRing) return SecondRingSlot;
    return static_cast<int>(type) - 1;
}

namespace {

// Compares by myId because a slot holds a copy of the owned piece. A missing slot and an empty
// placeholder both count as not wearing it.
bool InSlot(const UserData& user, int slot, const MyEquipInfo& piece) {
    const MyEquipInfo* worn = user.GetActiveEquipInfo(slot);
    return worn != nullptr && !worn->IsEmpty() && worn->myId == piece.myId;
}

}  // namespace

bool EquipRules::IsWorn(const UserData& user, const MyEquipInfo& piece) {
    // Without this an empty piece could be matched by number although there is nothing to wear.
    if (piece.IsEmpty()) return false;
    if (piece.type == Enum_EquipType::Ring)
        return InSlot(user, FirstRingSlot, piece) || InSlot(user, SecondRingSlot, piece);
    return InSlot(user, SlotOf(piece.type), piece);
}

float EquipRules::AbilityValue(const MyEquipInfo& piece, Enum_AbilityType type) {
    float value = 0;
    // The loop runs to the end, so a later entry replaces an earlier one: entries of 3 and 5 for
    // the same ability give 5, not 8.
    for (const AbilityInfo& a : piece.finalAbilityInfoList)
        if (a.type == type) value = a.value;
    return value;
}

Enum_AbilityType EquipRules::AutoEquipAbility(Enum_EquipType type) {
    Enum_AbilityType wanted = Enum_AbilityType::None;
    switch (type) {
        case Enum_EquipType::Sword: wanted = Enum_AbilityType::PowerAmount; break;
        case Enum_EquipType::Shield: wanted = Enum_AbilityType::PowerSpeedAmount; break;
        case Enum_EquipType::Helmet: wanted = Enum_AbilityType::MoveSpeedAmount; break;
        case Enum_EquipType::Armor: wanted = Enum_AbilityType::HpAmount; break;
        // Rings end here; AutoEquip ranks them by level, id and grade instead of by an ability.
        default: return Enum_AbilityType::None;
    }
    const std::vector<EquipInfo>* catalogue = GameBaseData::Instance().equipBaseData.GetEquipInfos(type);
    if (catalogue == nullptr || catalogue->empty()) return wanted;
    // One catalogue item granting the wanted ability is enough to keep it, even if the player owns
    // no such item.
    for (const EquipInfo& info : *catalogue)
        for (const AbilityBaseInfo& a : info.abilityInfoList)
            if (a.type == wanted) return wanted;
    // Here no item of the kind grants the wanted ability, so each piece would normally score 0 and
    // AutoEquip, which needs more than 0, would pick none. The first item's leading ability gives
    // it something to compare.
    const EquipInfo& first = catalogue->front();
    return first.abilityInfoList.empty() ? wanted : first.abilityInfoList.front().type;
}

void EquipRules::Equip(UserData& user, int slot, const MyEquipInfo& piece) {
    auto& worn = user.activeEquipInfoList;
    if (slot < 0 || slot >= UserData::ActiveEquipSlotCount) return;
    if (worn.size() < static_cast<std::size_t>(UserData::ActiveEquipSlotCount)) {
        // Added slots must carry EmptyId so that readers see them as unworn. Growing the list
        // leaves the slots already there as they are.
        MyEquipInfo empty;
        empty.id = MyEquipInfo::EmptyId;
        worn.resize(UserData::ActiveEquipSlotCount, empty);
    }
    worn[static_cast<std::size_t>(slot)] = piece;
}

std::vector<int> EquipRules::AutoEquip(UserData& user) {
    // The numbers worn before any change, with EmptyId for a bare slot, so that the end of the
    // method can tell which slots differ.
    std::array<int, UserData::ActiveEquipSlotCount> before{};
    for (int i = 0; i < UserData::ActiveEquipSlotCount; ++i) {
        const MyEquipInfo* worn = user.GetActiveEquipInfo(i);
        before[static_cast<std::size_t>(i)] = worn != nullptr && !worn->IsEmpty() ? worn->myId : MyEquipInfo::EmptyId;
    }
    for (Enum_EquipType type : {Enum_EquipType::Sword, Enum_EquipType::Shield, Enum_EquipType::Helmet,
                                Enum_EquipType::Armor}) {
        const Enum_AbilityType ability = AutoEquipAbility(type);
        const MyEquipInfo* best = nullptr;
        // Starting at 0 means a piece without a positive value is not chosen; if none has one, the
        // slot keeps what it wears.
        float bestValue = 0;
        for (const MyEquipInfo& piece : user.myEquipList) {
            if (piece.type != type) continue;
            const float v = AbilityValue(piece, ability);
            if (v > bestValue) {  // strictly greater: the earlier of equal pieces wins
                best = &piece;
                bestValue = v;
            }
        }
        if (best != nullptr) Equip(user, SlotOf(type), *best);
    }
    // Pointers into the owned list stay valid because nothing in this method adds or removes owned
    // pieces.
    std::vector<const MyEquipInfo*> rings;
    for (const MyEquipInfo& piece : user.myEquipList)
        if (piece.type == Enum_EquipType::Ring) rings.push_back(&piece);
    // Level outranks everything: a level 12 ring comes before a level 10 ring of a higher grade.
    // Rings equal in all three keep their order in the inventory.
    std::stable_sort(rings.begin(), rings.end(), [](const MyEquipInfo* a, const MyEquipInfo* b) {
        if (a->level != b->level) return a->level > b->level;
        if (a->id != b->id) return a->id > b->id;
        return a->grade > b->grade;
    });
    // Copies first: Equip may grow the slot list, and the pieces live in the owned list, not in the slots.
    const std::vector<MyEquipInfo> chosen = [&rings] {
        std::vector<MyEquipInfo> c;
        for (std::size_t i = 0; i < rings.size() && i < 2; ++i) c.push_back(*rings[i]);
        return c;
    }();
    if (!chosen.empty()) Equip(user, FirstRingSlot, chosen[0]);
    if (chosen.size() >= 2) Equip(user, SecondRingSlot, chosen[1]);

    std::vector<int> changed;
    // Compared slot by slot, so two rings that merely trade places report both ring slots as
    // changed.
    for (int i = 0; i < UserData::ActiveEquipSlotCount; ++i) {
        const MyEquipInfo* worn = user.GetActiveEquipInfo(i);
        const int now = worn != nullptr && !worn->IsEmpty() ? worn->myId : MyEquipInfo::EmptyId;
        if (now != before[static_cast<std::size_t>(i)]) changed.push_back(i);
    }
    return changed;
}

bool EquipRules::Sell(UserData& user, int myId) {
    auto it = std::find_if(user.myEquipList.begin(), user.myEquipList.end(),
                           [myId](const MyEquipInfo& e) { return e.myId == myId; });
    if (it == user.myEquipList.end()) return false;
    user.myEquipList.erase(it);
    return true;
}

namespace {

// Whether SellAll takes the piece: of the kind, of a selected grade, and worn in no slot.
bool Discarded(const UserData& user, const MyEquipInfo& piece, Enum_EquipType type,
               const std::array<bool, EquipRules::GradeCount>& grades) {
    // The range test must come before grades is indexed. It also lets SellAllCounts use the grade
    // as an index without checking again.
    const auto g = static_cast<std::size_t>(piece.grade);
    if (piece.type != type || g >= grades.size() || !grades[g]) return false;
    // A piece worn in any slot stays, whatever its kind's slot.
    for (int slot = 0; slot < UserData::ActiveEquipSlotCount; ++slot)
        if (InSlot(user, slot, piece)) return false;
    return true;
}

}  // namespace

int EquipRules::SellAll(UserData& user, Enum_EquipType type, const std::array<bool, GradeCount>& grades) {
    const std::size_t before = user.myEquipList.size();
    // Collecting the pieces to keep, in place of erasing one by one, moves each piece at most once
    // more and preserves the inventory's order. The worn test reads the slots, not this list, so
    // it is unaffected by the rebuild.
    std::vector<MyEquipInfo> kept;
    kept.reserve(before);
    for (const MyEquipInfo& piece : user.myEquipList)
        if (!Discarded(user, piece, type, grades)) kept.push_back(piece);
    user.myEquipList = std::move(kept);
    return static_cast<int>(before - user.myEquipList.size());
}

std::array<int, EquipRules::GradeCount> EquipRules::SellAllCounts(const UserData& user, Enum_EquipType type,
                                                                 const std::array<bool, GradeCount>& grades) {
    // Grades that are not selected stay at 0, since the shared test refuses their pieces.
    std::array<int, GradeCount> counts{};
    for (const MyEquipInfo& piece : user.MyEquipList())
        if (Discarded(user, piece, type, grades)) counts[static_cast<std::size_t>(piece.grade)] += 1;
    return counts;
}

std::optional<HeroTotals> EquipRules::PreviewTotals(const UserData& user, const MyEquipInfo& piece, int slot) {
    // Works on a copy of the slots, so trying a piece leaves the player's equipment as it is.
    std::vector<MyEquipInfo> worn = user.activeEquipInfoList;
    // A slot outside the range gives the totals of what is worn now, without the piece.
    if (slot < 0 || slot >= UserData::ActiveEquipSlotCount) return user.ComputeTotals(worn);
    // Grows the copy only if the slot is not there yet; the new places are marked empty so that
    // they do not pass for worn items.
    if (worn.size() <= static_cast<std::size_t>(slot)) {
        MyEquipInfo empty;
        empty.id = MyEquipInfo::EmptyId;
        worn.resize(UserData::ActiveEquipSlotCount, empty);
    }
    worn[static_cast<std::size_t>(slot)] = piece;
    return user.ComputeTotals(worn);
}
