/*
 * Holds the run's designer tables in one function-local static and finds skills by scanning from
 * the front, so the first entry of a type wins.
 */
#include "game/model/GameBaseData.h"

namespace {

std::unique_ptr<GameBaseData>& Current() {
    static std::unique_ptr<GameBaseData> current;
    return current;
}

}  // namespace

int GameBaseData::GetMySkillIdByType(Enum_SkillType type) const {
    const SkillInfo* info = GetSkillInfo(type);
    return info != nullptr ? info->id : -1;
}

const SkillInfo* GameBaseData::GetSkillInfo(Enum_SkillType type) const {
    for (const SkillInfo& info : skillBaseData.skillInfos)
        if (info.type == type) return &info;
    return nullptr;
}

const GameBaseData& GameBaseData::Instance() {
    static const GameBaseData empty;
    const auto& current = Current();
    return current ? *current : empty;
}

bool GameBaseData::HasInstance() { return Current() != nullptr; }

// Destroys the previous tables, so references into them must not be kept across this call.
void GameBaseData::SetInstance(std::unique_ptr<GameBaseData> data) { Current() = std::move(data); }
