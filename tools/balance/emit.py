"""Writes the designer tables (assets/data/*.json) and the default save from data.py."""
import json, os, sys
import data as d

AB = ['None','PowerAmount','PowerPercent','PowerSpeedAmount','PowerSpeedPercent','CriticalPercent','CriticalAmountPercent',
      'HpAmount','HpPercent','MoveSpeedAmount','MoveSpeedPercent','DoubleMaterialPercent','DoubleCoinPercent','ManaAmount','ManaRecoverySpeed']
def ab_id(name): return AB.index(name)

def monster(m):
    return {"id": m['id'], "basePower": m['basePower'], "baseHp": m['baseHp'], "baseRecovery": m['baseRecovery'],
            "moveSpeed": m['moveSpeed'], "attackSpeed": m['attackSpeed'], "coin": m['coin'],
            "_materialInfos": [{"type": t, "dropType": dt} for t, dt in m['drops']],
            "stageBgTypes": m['stageBgTypes'], "minNumStage": m['minNumStage'], "template": m['template']}

def equip(e):
    return {"id": e['id'], "name": e['name'], "type": e['type'],
            "abilityInfoList": [{"type": ab_id(a['type']), "affectedByLevel": a['affectedByLevel']} for a in e['abilityInfoList']],
            "multipleByGrade": [float(x) for x in e['multipleByGrade']], "img": e['img']}

def avs(lst): return [{"type": ab_id(a['type']), "value": float(a['value'])} for a in lst]

def hunter(h):
    return {k: h[k] for k in ("id","basePower","baseHp","baseRecovery","moveSpeed","attackSpeed","criticalMultiple","criticalPercent","baseMana")}

def recipe(r):
    return {"name": r['name'], "unlockEquipId": r['unlockEquipId'],
            "materialInfos": [{"type": m['type'], "amount": m['amount']} for m in r['materialInfos']],
            "materialEquipInfos": [{"id": m['id'], "type": m['type'], "amount": m['amount']} for m in r['materialEquipInfos']],
            "resultEquipInfo": {"id": r['resultEquipInfo']['id'], "type": r['resultEquipInfo']['type'], "amount": 1}}

def tables():
    K = ('sword','shield','helmet','armor','ring')
    t = {}
    t['HunterBaseData'] = {"hunterInfos": [hunter(d.hunter)]}
    t['MonsterBaseData'] = {"monsterInfos": [monster(m) for m in d.monsters], "bossInfos": [monster(d.boss)],
        "dungeonAllMonsterInfos": [monster(m) for m in d.dungeon_all], "dungeonAMonsterInfos": [monster(m) for m in d.dungeon_a],
        "dungeonBMonsterInfos": [monster(m) for m in d.dungeon_b], "dungeonSkillBossInfos": [monster(m) for m in d.dungeon_skill],
        "dungeonRuneBossInfos": [monster(m) for m in d.dungeon_rune], "dungeonCoinBossInfos": [monster(m) for m in d.dungeon_coin]}
    t['MonsterBaseData'].update(d.monster_adds)
    eq = {}
    for k in K: eq[k + "EquipInfos"] = [equip(e) for e in d.equip[k]]
    for k in K: eq[k + "BaseValue"] = avs(d.base[k])
    for k in K: eq[k + "AddValueByLevel"] = avs(d.add[k])
    t['EquipBaseData'] = eq
    t['RecipeBaseData'] = {k + "RecipeInfos": [recipe(r) for r in d.recipes[k]] for k in K}
    t['SkillBaseData'] = {"skillInfos": d.skills, "skillLevelManaData": {"amount": d.skill_levels}}
    t['MaterialBaseData'] = {"materialInfos": [{"name": n, "type": ty, "img": "icons/material_" + key, "desc": desc}
                                               for n, ty, key, desc in d.materials]}
    t['DungeonData'] = {"dungeonInfos": d.dungeons}
    t['AuraBaseData'] = {"rebirthLvUpPoint": d.rebirth, "auraInfos": d.auras}
    t['BattlePassData'] = {"battlePassInfos": d.battlepass}
    t['StageRelatedData'] = dict(d.stage)
    t['StageBgData'] = {"normalStageBgInfos": [{"stageBgType": ty, "sprite": s} for ty, s in d.stage_bg_normal],
                        "dungeonStageBgInfos": [{"stageBgType": ty, "sprite": s} for ty, s in d.stage_bg_dungeon]}
    t['ShakeBoardData'] = {"shakeFrequency": d.shake_frequency,
                           "shakeInfos": [{"target": ty, "delay": de, "duration": du, "shakeFactor": {"x": x, "y": y}}
                                          for ty, de, du, x, y in d.shakes]}
    return t

def item_abilities(typ, id_, level, grade):
    kind = {1:'sword',2:'shield',3:'helmet',4:'armor',5:'ring'}[typ]
    e = [x for x in d.equip[kind] if x['id'] == id_][0]
    base = {a['type']: a['value'] for a in d.base[kind]}
    out = []
    for a in e['abilityInfoList']:
        v = base.get(a['type'], 0.0)
        if a['affectedByLevel']:
            for x in d.add[kind]:
                if x['type'] == a['type']: v += x['value'] * (level - 1)
        out.append({"type": ab_id(a['type']), "affectedByLevel": False, "value": float(v * e['multipleByGrade'][grade])})
    return out

def default_save():
    h = hunter(d.hunter)
    sword = {"id": 1, "myId": 1, "type": 1, "level": 1, "grade": 0, "finalAbilityInfoList": item_abilities(1, 1, 1, 0)}
    shield = {"id": 1, "myId": 2, "type": 2, "level": 1, "grade": 0, "finalAbilityInfoList": item_abilities(2, 1, 1, 0)}
    def empty(typ): return {"id": -1, "myId": 0, "type": typ, "level": 0, "grade": 0, "finalAbilityInfoList": []}
    power = (h['basePower'] + sum(a['value'] for a in sword['finalAbilityInfoList'] if a['type'] == ab_id('PowerAmount')))
    hp = (h['baseHp'] + sum(a['value'] for a in shield['finalAbilityInfoList'] if a['type'] == ab_id('HpAmount')))
    return {
        "qv_uid": "", "level": 1, "currentLevelXp": 0, "coin": d.start_coins, "cash": 0, "powerLv": 1, "hpLv": 1, "recoveryLv": 1,
        "stageNum": 1, "stageNumMax": 1, "currentMaxStage": 1,
        "myHeroList": [h], "myEquipList": [sword, shield],
        "mySkillList": [{"type": t, "level": 1 if t in d.START_SKILLS else 0, "point": 0} for t in range(1, 13)],
        "activeHunterInfo": h,
        "activeSkillSetInfoList": [{"types": d.START_SKILLS + [0] * (4 - len(d.START_SKILLS))}, {"types": [0, 0, 0, 0]}, {"types": [0, 0, 0, 0]}],
        "activeSkillIndex": 0,
        "activeEquipInfoList": [sword, shield, empty(3), empty(4), empty(5), empty(5)],
        "myMaterialInfo": [{"type": t, "amount": 0} for t in range(8)],
        "autoSkillTime": 0,
        "myDungeonInfo": [{"type": t, "remainTime": 0, "remainRvCount": 0} for t in range(6)],
        "totalHp": float(hp), "totalRecovery": h['baseRecovery'], "totalPower": float(power), "totalAttackSpeed": h['attackSpeed'],
        "totalCriticalMultiple": h['criticalMultiple'], "totalCriticalPercent": h['criticalPercent'], "totalMoveSpeed": h['moveSpeed'],
        "volumeBGM": 0.7, "volumeSFX": 0.8, "coinAdIntervalTime": 1200, "rebirthLv": 0, "rebirthPoint": 0,
        "activeMyAuraInfo": {"id": 0}, "currentBattlePassKillCount": 0, "nextBattlePassIdx": 0, "myBattlePassRewardIdx": [],
        "isOverStage10": False, "isOverStage20": False, "isOverStage30": False, "lastUpdatedDate": 0, "offlineRewardTime": 0,
        "_equipIncreaseId": 2,
        "myStatisticsInfo": {k: 0 for k in ("playSeconds", "killCount", "bossKillCount", "deathCount", "dungeonRunCount",
                                            "rebirthCount", "skillCastCount", "coinByKill", "coinByDungeon", "coinByCoinBonus",
                                            "coinByOfflineReward", "coinByBattlePass", "coinByOther")},
        "latestSeenDate": 0,
        "myDungeonRunInfo": {"state": 0, "type": 0, "byAdvert": False, "bossKills": 0, "rewardCoin": 0,
                             "rewardMaterial": [], "rewardSkill": []},
    }

def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=2, ensure_ascii=False)
        f.write("\n")

IDS_HEAD = """# Art and template ids used by the designer data

Written by `tools/balance/emit.py` with the tables; do not edit by hand.

- An art id is a path under `assets/art/` without `.svg` (the build rasterises it to PNG).
- Sword and shield pictures are "item/" + the hero's skeleton slot name: the hero drops the first five
  characters to find the slot to show, and the character at index 25 (the look's tier, 1-5) names the
  sword-glow slots "ef00<tier>" and "ef00<tier>_B". Sword id n wears slot n of the hero's sword list.
- Monster templates are the ids the battle registers for `MonsterInfo.template`; aura effect templates are
  the ids for `AuraInfo.fxTemplate`.
"""


def ids_markdown(t):
    sections = []
    def add(title, ids):
        sections.append("## " + title + "\n\n" + "\n".join(("- `%s` %s" % tuple(i.split("  ", 1))) if "  " in i else "- `%s`" % i for i in ids) + "\n")
    eq = t['EquipBaseData']
    for k in ('sword', 'shield', 'helmet', 'armor', 'ring'):
        add("Item pictures: %s (`EquipBaseData.%sEquipInfos[].img`)" % (k, k),
            ["%s  (id %d, %s)" % (e['img'], e['id'], e['name']) for e in eq[k + 'EquipInfos']])
    add("Material icons (`MaterialBaseData.materialInfos[].img`)",
        ["%s  (%s)" % (m['img'], m['name']) for m in t['MaterialBaseData']['materialInfos']])
    add("Skill icons (`SkillBaseData.skillInfos[].iconImage`)",
        ["%s  (%s)" % (s['iconImage'], s['name']) for s in t['SkillBaseData']['skillInfos']])
    add("Aura pictures (`AuraBaseData.auraInfos[].img`)", [a['img'] for a in t['AuraBaseData']['auraInfos']])
    add("Dungeon pictures (`DungeonData.dungeonInfos[].img`)", [x['img'] for x in t['DungeonData']['dungeonInfos']])
    add("Backgrounds (`StageBgData`)", [x['sprite'] for x in t['StageBgData']['normalStageBgInfos'] + t['StageBgData']['dungeonStageBgInfos']])
    mb = t['MonsterBaseData']
    seen = []
    for member in ("monsterInfos", "bossInfos", "dungeonAllMonsterInfos", "dungeonAMonsterInfos", "dungeonBMonsterInfos",
                   "dungeonSkillBossInfos", "dungeonRuneBossInfos", "dungeonCoinBossInfos"):
        for m in mb[member]:
            entry = "%s  (%s)" % (m['template'], member)
            if not any(x.startswith(m['template'] + " ") for x in seen): seen.append(entry)
    add("Monster templates (`MonsterInfo.template`; bosses use the boss class, the others the normal monster class)", seen)
    add("Aura effect templates (`AuraInfo.fxTemplate`)", [a['fxTemplate'] for a in t['AuraBaseData']['auraInfos']])
    return IDS_HEAD + "\n" + "\n".join(sections)


if __name__ == "__main__":
    root = sys.argv[1]
    all_tables = tables()
    for name, t in all_tables.items(): write(os.path.join(root, "data", name + ".json"), t)
    with open(os.path.join(root, "data", "IDS.md"), "w", encoding="utf-8") as f:
        f.write(ids_markdown(all_tables))
    os.makedirs(os.path.join(root, "Velmora"), exist_ok=True)
    with open(os.path.join(root, "Velmora", "cacheUserInfo.dat"), "w", encoding="utf-8") as f:
        json.dump(default_save(), f, ensure_ascii=False, separators=(",", ":"))
