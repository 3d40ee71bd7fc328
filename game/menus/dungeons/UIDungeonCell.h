#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/text/TextKey.h"
#include "game/model/DungeonInfo.h"
#include "game/player/RecordRef.h"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UserData;

class BotUIController;

/// One dungeon of the dungeons tab: locked below its level, else its name with Enter, or during its
/// cool-down the countdown and the advert entries left (at most five per cool-down).
class UIDungeonCell final : public engine::Component {
public:
    /// The bottom menu its list is in: the tab protocol and the battle's services.
    engine::Ref<BotUIController> botUIController;
    /// The registered template the dungeons tab creates its cells from.
    static constexpr const char* TemplateId = "ui/dungeon_cell";
    static constexpr int AdEntriesPerCoolDown = 5;
    static constexpr float CellHeight = 200;
    /// The name's insets in the cell (left, right, and below and above it).
    static constexpr float NameLeft = 204, NameRight = 330, NameInset = 16;

    engine::Ref<engine::GameObject> _basicObject;
    engine::Ref<engine::GameObject> _specialObject;
    engine::Ref<engine::ui::Image> _imgIcon;
    engine::Ref<engine::ui::Text> _txtDungeon;
    /// Under the name: what the dungeon pays for (the skill dungeon: the sword's kills only).
    engine::Ref<engine::GameObject> _objNote;
    engine::Ref<engine::GameObject> _block;
    engine::Ref<engine::GameObject> _objTimer;
    engine::Ref<engine::ui::Text> _txtTimer;
    engine::Ref<engine::GameObject> _objAd;
    engine::Ref<engine::ui::Text> _txtAdCount;
    engine::Ref<engine::GameObject> _objEnter;
    DungeonInfo _dungeonInfo;
    /// The player record; empty: the data manager's.
    RecordRef userData;

    void SetData(const DungeonInfo& dungeonInfo);
    void ClickEnter();
    void ClickAd();
    void RewardADResult(bool result);
    void EnterByAd();
    void OnEnable() override;

    /// The lock text: the level the dungeon needs.
    static engine::text::TextKey LockText(int unlockLevel);
    /// Registers the cell template (idempotent).
    static void RegisterTemplate();

private:
    /// The advert's outcome for an entry into `type`, also when the cell is gone by then.
    static void AdResult(DungeonType type, UserData* user, BotUIController* bot, bool result);
    static void EnterByAd(DungeonType type, UserData* user, BotUIController* bot);
    engine::Routine SetTimeText();
    /// Shows the cool-down of the player's record; false once it is over (Enter shown instead).
    bool RefreshCoolDown();
    UserData* User() const;
    bool _isUnlocked = false;
};
