// The designer tables as start-up reads them (every member required); the first byte picks the table.
#include "fuzz/FuzzQuiet.h"
#include "game/model/AuraBaseData.h"
#include "game/model/BattlePassData.h"
#include "game/model/DungeonData.h"
#include "game/model/EquipBaseData.h"
#include "game/model/HunterBaseData.h"
#include "game/model/MaterialBaseData.h"
#include "game/model/ModelJson.h"
#include "game/model/MonsterBaseData.h"
#include "game/model/RecipeBaseData.h"
#include "game/model/SkillBaseData.h"
#include "game/stage/ShakeBoardData.h"
#include "game/stage/StageBgData.h"
#include "game/stage/StageRelatedData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Reads the text as one table type and, if it is accepted, writes it back to JSON, so the writer
// is exercised with whatever the reader lets through. Only DataLoadError counts as a normal
// refusal; an exception of another type leaves this function and ends the run as a finding.
template <class T>
void ReadTable(std::string_view text) {
    try {
        const ModelJson::Json j = ModelJson::Parse(text, "fuzz.json");
        // Missing members are refused here rather than left at their defaults, so an input must be
        // complete to reach the write step.
        ModelJson::Reader reader("fuzz.json", ModelJson::ReadOptions{.requireAllMembers = true, .warnUnknownMembers = true});
        T table;
        reader.ReadRoot(j, table);
        ModelJson::Json again;
        ModelJson::Write(again, table);
        (void)again.dump();
    } catch (const DataLoadError&) {
        // refused with a message: what start-up shows
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = FuzzQuiet();
    (void)quiet;
    // Without a first byte there is no table to pick, and size - 1 would wrap to a huge length.
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // A first byte of 14 gives 14 % 12 = 2, the equipment table; remainder 11 falls to the
    // default. A new table needs both a case and a larger divisor.
    switch (data[0] % 12) {
        case 0: ReadTable<HunterBaseData>(text); break;
        case 1: ReadTable<MonsterBaseData>(text); break;
        case 2: ReadTable<EquipBaseData>(text); break;
        case 3: ReadTable<RecipeBaseData>(text); break;
        case 4: ReadTable<SkillBaseData>(text); break;
        case 5: ReadTable<MaterialBaseData>(text); break;
        case 6: ReadTable<DungeonData>(text); break;
        case 7: ReadTable<AuraBaseData>(text); break;
        case 8: ReadTable<BattlePassData>(text); break;
        case 9: ReadTable<StageRelatedData>(text); break;
        case 10: ReadTable<StageBgData>(text); break;
        default: ReadTable<ShakeBoardData>(text); break;
    }
    return 0;
}
