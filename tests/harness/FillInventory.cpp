/*
 * Pads the player's inventory with swords whose id, level and grade are derived from the list
 * index, so repeated runs build the same pieces.
 */
#include "tests/harness/FillInventory.h"

#include "game/model/GameBaseData.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"

void FillInventory(int count) {
    UserData& user = *DataManager::Instance()->UserData();
    const EquipBaseData& equips = GameBaseData::Instance().equipBaseData;
    // Starts at the current size, so existing pieces stay; index 37 gives id 2, level 8, grade 2.
    for (int i = static_cast<int>(user.myEquipList.size()); i < count; ++i) {
        MyEquipInfo item;
        item.type = Enum_EquipType::Sword;
        item.id = 1 + i % 12;
        item.level = 1 + i % 30;
        item.grade = static_cast<Enum_Grade>(i % 5);
        item.myId = user.GetNextEquipId();
        item.finalAbilityInfoList =
            equips.MakeFinalAbilityInfoList(item.type, *equips.GetEquipInfo(item.type, item.id), item.level, item.grade);
        user.myEquipList.push_back(item);
    }
}
