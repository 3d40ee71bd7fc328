/*
 * Holds one hero's starting numbers as a plain value that can be copied, compared and stored.
 * Fields hands each member with its JSON name to a visitor, so one list serves both reading and
 * writing: a const Self gives the writer read-only references, a mutable one lets the reader
 * assign. Nothing here checks ranges.
 */
#pragma once

/// The hero's base statistics, before upgrades, equipment and rebirth.
class HunterInfo {
public:
    HunterInfo() = default;
    HunterInfo(int id, float basePower, float baseHp, float baseRecovery, float moveSpeed, float attackSpeed,
               float criticalMultiple, float criticalPercent, int baseMana)
        : id(id), basePower(basePower), baseHp(baseHp), baseRecovery(baseRecovery), moveSpeed(moveSpeed),
          attackSpeed(attackSpeed), criticalMultiple(criticalMultiple), criticalPercent(criticalPercent),
          baseMana(baseMana) {}

    int Id() const { return id; }
    // Only id, power, HP and recovery have setters; the other values change through the
    // constructor, assignment or Fields.
    void SetId(int value) { id = value; }
    float BasePower() const { return basePower; }
    void SetBasePower(float value) { basePower = value; }
    float BaseHp() const { return baseHp; }
    void SetBaseHp(float value) { baseHp = value; }
    float BaseRecovery() const { return baseRecovery; }
    void SetBaseRecovery(float value) { baseRecovery = value; }
    float MoveSpeed() const { return moveSpeed; }
    float AttackSpeed() const { return attackSpeed; }
    /// Extra damage factor of a critical hit: a critical hit deals power x (1 + this).
    float CriticalMultiple() const { return criticalMultiple; }
    /// Chance of a critical hit in percent (0-100).
    float CriticalPercent() const { return criticalPercent; }
    int BaseMana() const { return baseMana; }

    // Floats compare exactly, so values one rounding step apart are unequal, and a NaN makes a
    // record unequal even to itself.
    bool operator==(const HunterInfo&) const = default;

    /// The persisted fields in their stored order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        // These strings are the JSON keys; renaming one makes a load that requires all members
        // fail on older files.
        visit("id", self.id);
        visit("basePower", self.basePower);
        visit("baseHp", self.baseHp);
        visit("baseRecovery", self.baseRecovery);
        visit("moveSpeed", self.moveSpeed);
        visit("attackSpeed", self.attackSpeed);
        visit("criticalMultiple", self.criticalMultiple);
        visit("criticalPercent", self.criticalPercent);
        visit("baseMana", self.baseMana);
    }

private:
    int id = 0;
    float basePower = 0;
    float baseHp = 0;
    float baseRecovery = 0;
    float moveSpeed = 0;
    float attackSpeed = 0;
    float criticalMultiple = 0;
    float criticalPercent = 0;
    int baseMana = 0;
};
