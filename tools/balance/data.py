"""The designer tables in one place: emit.py writes them to assets/data/ and the default save, sim.py plays them.

Edit the numbers here, then run `python3 tools/balance/emit.py assets` and `python3 tools/balance/pacing.py`.
"""
A,B,C,D,E,F,G,H = range(8)
TA,TB,TC,TD,TE = range(5)
BG_A,BG_B,BG_C,BG_D = 0,1,2,3

# A new player's purse: his first upgrade within seconds, so the pointing hand has something to show.
start_coins = 60

hunter = dict(id=1, basePower=10.0, baseHp=350.0, baseRecovery=12.0, moveSpeed=2.5, attackSpeed=1.0,
              criticalMultiple=0.5, criticalPercent=5.0, baseMana=50)

def mon(id_, tmpl, hp, pw, atk, mv, coin, drops, bgs, mn, rec=0.0):
    return dict(id=id_, template=tmpl, baseHp=float(hp), basePower=float(pw), baseRecovery=float(rec), moveSpeed=float(mv),
                attackSpeed=float(atk), coin=coin, drops=drops, stageBgTypes=bgs, minNumStage=mn)

# Kill coins: a kind's `coin` plus `additionalCoinValueMonster` per stage number, sized so that a minute of
# battle pays at least what a minute away pays at the same stage (the offline reward: 49 a stage + 501).
# The kinds that join later (stages 15, 25, 35, 45) take many swings each: their stages are the slow
# stretches, and the harpies from stage 45 are the wall a first rebirth breaks.
monsters = [
    mon(1, "Monster_A_Slime",     10, 2, 1.8, 0.9, 16, [(C,TA),(H,TE)], [BG_A], 0),
    mon(2, "Monster_A_Boar",      14, 3, 1.5, 1.3, 17, [(A,TA),(E,TD)], [BG_A], 0),
    mon(3, "Monster_B_Wolf",      12, 4, 1.4, 1.5, 17, [(B,TA),(A,TB)], [BG_B], 0),
    mon(4, "Monster_B_Beetle",    16, 3, 1.8, 0.9, 17, [(E,TA),(D,TD)], [BG_B], 0),
    mon(5, "Monster_C_Bat",        9, 3, 1.2, 1.6, 16, [(G,TA),(A,TC)], [BG_C], 0),
    mon(6, "Monster_C_Golem",     20, 5, 2.2, 0.7, 18, [(C,TA),(H,TE)], [BG_C], 0),
    mon(7, "Monster_D_Yeti",      18, 5, 2.0, 1.0, 18, [(B,TA),(E,TC)], [BG_D], 0),
    mon(8, "Monster_D_IceLizard", 13, 4, 1.5, 1.2, 17, [(D,TA),(B,TD)], [BG_D], 0),
    mon(9, "Monster_A_Goblin",   240, 8, 1.4, 1.3, 19, [(F,TA),(B,TC),(H,TE)], [BG_A,BG_B], 15),
    mon(10,"Monster_C_Skeleton",1800, 16, 1.6, 1.1, 20, [(F,TA),(A,TB),(H,TE)], [BG_C,BG_D], 25),
    mon(11,"Monster_B_Snake",   4000, 20, 1.2, 1.4, 20, [(D,TA),(F,TD)], [BG_B,BG_C], 35),
    mon(12,"Monster_D_Harpy",   9000, 28, 1.3, 1.7, 21, [(G,TA),(E,TC),(H,TE)], [BG_D,BG_A], 45),
]

# ---- equipment ----
GR = [1.0, 1.25, 1.6, 2.1, 3.0]   # grade factors Common..Epic
def mult(tier): return [round(tier*g, 3) for g in GR]
def ab(t, lvl=False): return dict(type=t, affectedByLevel=lvl)

SWORD_TIERS = [1.0, 1.4, 1.8, 2.3, 2.8, 3.4, 4.1, 4.9, 5.8, 6.8, 8.0, 9.5]
SWORD_NAMES = ["Squire's Blade", "Iron Longsword", "Tempered Longsword", "Knight's Sword", "Silver Sabre", "Runed Sword",
               "Sunsteel Blade", "Oathkeeper", "Dawnbringer", "Crusader's Edge", "Seraph Blade", "Brannoch, the Last Light"]
SWORD_SLOTS = ["01_01","02_01","02_02","03_01","03_02","03_03","04_01","04_02","04_03","05_01","05_02","05_03"]
def sword_abil(i):
    a = [ab('PowerAmount', True)]
    if i in (1,2): a.append(ab('CriticalPercent'))
    if i >= 3: a.append(ab('PowerPercent', True))
    if 6 <= i: a.append(ab('CriticalAmountPercent'))
    if i >= 9: a += [ab('CriticalPercent'), ab('PowerSpeedPercent')]
    return a
swords = [dict(id=i+1, name=SWORD_NAMES[i], type=1, abilityInfoList=sword_abil(i), multipleByGrade=mult(SWORD_TIERS[i]),
               img="item/Hero_Paladin_Sword_"+SWORD_SLOTS[i]) for i in range(12)]

SHIELD_TIERS = SWORD_TIERS
SHIELD_NAMES = ["Wooden Buckler", "Iron Buckler", "Round Shield", "Kite Shield", "Tower Shield", "Knight's Aegis",
                "Sunsteel Shield", "Warden's Wall", "Dawnguard", "Crusader's Bulwark", "Seraph Aegis", "Aegis of Brannoch"]
SHIELD_SLOTS = ["01_01","01_02","02_01","02_02","03_01","03_02","04_01","04_02","04_03","05_01","05_02","05_03"]
def shield_abil(i):
    a = [ab('HpAmount', True)]
    if i >= 3: a.append(ab('HpPercent', True))
    if i >= 9: a.append(ab('PowerPercent'))
    return a
shields = [dict(id=i+1, name=SHIELD_NAMES[i], type=2, abilityInfoList=shield_abil(i), multipleByGrade=mult(SHIELD_TIERS[i]),
                img="item/Hero_Paladin_Shield_"+SHIELD_SLOTS[i]) for i in range(12)]

HELM_TIERS = [1.0, 1.6, 2.3, 3.1, 4.0, 5.2, 6.6, 8.2]
HELM_NAMES = ["Leather Cap", "Iron Helm", "Steel Helm", "Visored Helm", "Winged Helm", "Runed Greathelm", "Sunsteel Crown", "Seraph Crown"]
def helm_abil(i):
    a = [ab('HpAmount', True), ab('CriticalPercent')]
    if i >= 3: a.append(ab('HpPercent', True))
    if i >= 6: a.append(ab('CriticalAmountPercent'))
    return a
helmets = [dict(id=i+1, name=HELM_NAMES[i], type=3, abilityInfoList=helm_abil(i), multipleByGrade=mult(HELM_TIERS[i]),
                img="item/helmet_%02d" % (i+1)) for i in range(8)]

ARMOR_TIERS = HELM_TIERS
ARMOR_NAMES = ["Padded Vest", "Chain Shirt", "Scale Mail", "Breastplate", "Knight's Plate", "Runed Plate", "Sunsteel Plate", "Seraph Raiment"]
def armor_abil(i):
    a = [ab('HpAmount', True)]
    if i >= 2: a.append(ab('HpPercent', True))
    if i >= 4: a.append(ab('MoveSpeedPercent'))
    if i >= 6: a.append(ab('PowerPercent'))
    return a
armors = [dict(id=i+1, name=ARMOR_NAMES[i], type=4, abilityInfoList=armor_abil(i), multipleByGrade=mult(ARMOR_TIERS[i]),
               img="item/armor_%02d" % (i+1)) for i in range(8)]

# rings: five levels; level 1 has three lines, levels 2-5 four (ids 16-19 are the level-5 rings)
RING_LV = [1.0, 1.6, 2.4, 3.4, 4.6]
RING_LINES = [("Ruby", [ab('PowerPercent', True), ab('CriticalPercent')]),
              ("Jade", [ab('HpPercent', True), ab('HpAmount', True)]),
              ("Topaz", [ab('PowerSpeedPercent', True), ab('MoveSpeedPercent')]),
              ("Onyx", [ab('CriticalAmountPercent', True), ab('CriticalPercent', True)])]
RING_TITLES = ["Ring", "Band", "Signet", "Seal", "Crown Ring"]
rings = []
for lv in range(5):
    for li, (gem, abil) in enumerate(RING_LINES):
        if lv == 0 and li == 3: continue
        rid = len(rings)+1
        rings.append(dict(id=rid, name="%s %s" % (gem, RING_TITLES[lv]), type=5, abilityInfoList=abil, multipleByGrade=mult(RING_LV[lv]),
                          img="item/ring_%s_%d" % (gem.lower(), lv+1)))

def av(t, v): return dict(type=t, value=v)
base = {
 'sword':  [av('PowerAmount', 3.0), av('PowerPercent', 0.03), av('CriticalPercent', 2.0), av('CriticalAmountPercent', 0.1), av('PowerSpeedPercent', 0.02)],
 'shield': [av('HpAmount', 20.0), av('HpPercent', 0.03), av('PowerPercent', 0.02)],
 'helmet': [av('HpAmount', 12.0), av('CriticalPercent', 1.5), av('HpPercent', 0.02), av('CriticalAmountPercent', 0.06)],
 'armor':  [av('HpAmount', 25.0), av('HpPercent', 0.03), av('MoveSpeedPercent', 0.03), av('PowerPercent', 0.02)],
 'ring':   [av('PowerPercent', 0.02), av('CriticalPercent', 1.5), av('HpPercent', 0.02), av('HpAmount', 10.0),
            av('PowerSpeedPercent', 0.02), av('MoveSpeedPercent', 0.04), av('CriticalAmountPercent', 0.06)],
}
add = {
 'sword':  [av('PowerAmount', 0.6), av('PowerPercent', 0.0015)],
 'shield': [av('HpAmount', 4.0), av('HpPercent', 0.0015)],
 'helmet': [av('HpAmount', 3.0), av('HpPercent', 0.001)],
 'armor':  [av('HpAmount', 5.0), av('HpPercent', 0.0015)],
 'ring':   [av('PowerPercent', 0.001), av('HpPercent', 0.001), av('HpAmount', 2.5), av('PowerSpeedPercent', 0.001),
            av('CriticalAmountPercent', 0.003), av('CriticalPercent', 0.04)],
}
equip = dict(sword=swords, shield=shields, helmet=helmets, armor=armors, ring=rings)

# ---- recipes: (unlock level, [(material, amount)...], [(equipType, id, amount)...]) per result item ----
def rec(name, lvl, mats, eqs, typ, rid):
    return dict(name=name, unlockEquipId=lvl, materialInfos=[dict(type=m, amount=a) for m, a in mats],
                materialEquipInfos=[dict(id=i, type=t, amount=a) for t, i, a in eqs],
                resultEquipInfo=dict(id=rid, type=typ, amount=1))
SW, SH, HE, AR, RI = 1, 2, 3, 4, 5
sword_rec = [
 (1,  [(A,5),(C,5)], []),
 (4,  [(A,10),(B,6)], []),
 (6,  [(B,12),(C,10)], [(SW,2,1)]),
 (8,  [(A,15),(E,10),(F,4)], []),
 (10, [(B,20),(D,10),(G,6)], []),
 (12, [(F,15),(H,2)], [(SW,5,1)]),
 (15, [(A,30),(E,20),(H,3)], []),
 (18, [(D,30),(G,20),(H,4)], [(SW,7,1)]),
 (21, [(B,45),(F,30),(H,6)], []),
 (24, [(A,55),(D,40),(H,8)], [(SW,9,1)]),
 (27, [(E,60),(G,45),(H,10)], []),
 (30, [(F,60),(H,15)], [(SW,11,2)]),
]
shield_rec = [
 (2,  [(C,6),(E,4)], []),
 (4,  [(C,10),(B,6)], []),
 (6,  [(E,12),(A,10)], [(SH,2,1)]),
 (8,  [(C,15),(D,10),(F,4)], []),
 (10, [(E,20),(G,10),(B,6)], []),
 (12, [(D,15),(H,2)], [(SH,5,1)]),
 (15, [(C,30),(F,20),(H,3)], []),
 (18, [(E,30),(G,20),(H,4)], [(SH,7,1)]),
 (21, [(C,45),(D,30),(H,6)], []),
 (24, [(B,55),(F,40),(H,8)], [(SH,9,1)]),
 (27, [(A,60),(E,45),(H,10)], []),
 (30, [(D,60),(H,15)], [(SH,11,2)]),
]
helmet_rec = [
 (3,  [(B,8),(C,4)], []),
 (5,  [(B,12),(E,8)], []),
 (8,  [(A,15),(G,8)], [(HE,2,1)]),
 (11, [(B,20),(F,12),(H,1)], []),
 (14, [(E,30),(D,15),(H,3)], [(HE,4,1)]),
 (18, [(G,30),(F,25),(H,5)], []),
 (22, [(B,50),(D,35),(H,7)], [(HE,6,1)]),
 (26, [(E,60),(G,45),(H,10)], []),
]
armor_rec = [
 (3,  [(C,8),(A,4)], []),
 (5,  [(C,12),(D,6)], []),
 (8,  [(E,15),(F,8)], [(AR,2,1)]),
 (11, [(C,20),(G,12),(H,1)], []),
 (14, [(D,30),(A,15),(H,3)], [(AR,4,1)]),
 (18, [(F,30),(E,25),(H,5)], []),
 (22, [(C,50),(G,35),(H,7)], [(AR,6,1)]),
 (26, [(D,60),(F,45),(H,10)], []),
]
RING_UNLOCK = [3, 7, 12, 18, 25]
RING_MATS = [[(A,6),(B,6)], [(C,14),(G,8),(H,1)], [(E,24),(D,16),(H,3)], [(F,36),(G,24),(H,6)], [(A,50),(D,40),(H,12)]]
ring_rec = []
for r in rings:
    lv = 0 if r['id'] <= 3 else (r['id'] - 4) // 4 + 1
    gem = r['name'].split()[0]
    prev = [p for p in rings if p['name'].split()[0] == gem and p['id'] < r['id']]
    eqs = [(RI, prev[-1]['id'], 1)] if prev else []
    ring_rec.append((RING_UNLOCK[lv], RING_MATS[lv], eqs))

recipes = {}
for kind, typ, table, items in (('sword',SW,sword_rec,swords),('shield',SH,shield_rec,shields),('helmet',HE,helmet_rec,helmets),
                                ('armor',AR,armor_rec,armors),('ring',RI,ring_rec,rings)):
    recipes[kind] = [rec(items[i]['name'], lvl, mats, eqs, typ, items[i]['id']) for i, (lvl, mats, eqs) in enumerate(table)]

# ---- battle pass ----
# 36 steps; every third step pays an item (kind cycles, tier and grade climb), the others coins sized to
# roughly two stages of kill income at the stage a player is expected to be on when the step completes.
BP_ITEMS = [(SW,2,1),(SH,2,1),(RI,1,1),(HE,2,1),(AR,2,1),(SW,4,2),(SH,4,2),(RI,5,2),(HE,4,2),(AR,4,3),(SW,7,3),(RI,13,4)]
def bp_build():
    out = []; kills = 0; item = 0
    for i in range(36):
        k = 30 + 25*i
        kills += k
        if i % 3 == 2:
            t, eid, g = BP_ITEMS[item]; item += 1
            out.append(dict(killCount=k, rewardType=1, coinAmount=0, equipType=t, equipId=eid, equipGrade=g))
        else:
            stage_est = max(1, kills // 24)
            coin = int(round(2 * 22 * (KILL_COIN_AVG + stage['additionalCoinValueMonster'] * stage_est), -1))
            out.append(dict(killCount=k, rewardType=0, coinAmount=coin, equipType=0, equipId=0, equipGrade=0))
    return out
# the average kind's kill coin before the per-stage part
KILL_COIN_AVG = sum(m['coin'] for m in monsters[:8]) / 8
rebirth = [30, 45, 60, 80, 100, 125, 150, 180, 210, 250]

# ---- stage tuning (final) ----
stage = dict(maxActiveMonsterOnStage=5, maxTotalMonsterOnStage=30, additionalPowerValueMonster=2,
             additionalHpValueMonster=13, additionalMoveSpeedValueMonster=0.0, additionalCoinValueMonster=3,
             additionalPowerValueBoss=16, additionalHpValueBoss=110, additionalCoinValueBoss=15)
battlepass = bp_build()
# The dragon: a long fight (2,350 HP at stage 10) under a breath every 5.7 s (345 at stage 10) that a hero
# must heal back between breaths. An even spender (42 HP a second at stage 10) falls to it once, then passes;
# a player who buys what the Upgrade tab's hand shows (HP Recovery, against this dragon) passes first time.
boss = mon(1, "Monster_Boss_Dragon", 1250, 185, 5.7, 1.2, 100, [(F,TA),(D,TA),(H,TC)], [], 0)

# ---- dungeons ----
dungeon_all = [
    mon(201, "Monster_Dungeon_Imp",   30, 6, 1.5, 1.4, 3, [(A,TB),(B,TB),(C,TB)], [], 0),
    mon(202, "Monster_Dungeon_Ghoul", 40, 8, 1.7, 1.1, 3, [(D,TB),(E,TB),(F,TB)], [], 0),
    mon(203, "Monster_Dungeon_Wisp",  25, 7, 1.3, 1.6, 3, [(G,TB),(H,TD)], [], 0),
]
dungeon_a = [mon(211, "Monster_Dungeon_Imp", 150, 15, 1.5, 1.3, 10, [(A,TA),(B,TA),(C,TA)], [], 0)]
dungeon_b = [mon(221, "Monster_Dungeon_Ghoul", 300, 30, 1.7, 1.1, 15, [(D,TA),(E,TA),(F,TA)], [], 0)]
dungeon_skill = [mon(301, "Monster_Boss_Lich", 500, 40, 5.7, 1.5, 0, [], [], 0)]
dungeon_rune = [mon(302, "Monster_Boss_Golem", 800, 60, 5.7, 1.5, 0, [], [], 0)]
dungeon_coin = [mon(303, "Monster_Boss_Mimic", 1, 0, 5.7, 1.5, 0, [], [], 0)]
# The endless run: the n-th monster carries n times the additions. The fixed parts are small; the parts that
# follow the hero who enters (per point of his attack, of his HP and of his recovery) make every hero fall after
# a few minutes; the balance report measures the runs.
monster_adds = dict(dungeonAllHpAdd=0, dungeonAllPowerAdd=0, dungeonSkillHpAdd=500, dungeonSkillPowerAdd=40,
                    dungeonRuneHpAdd=800, dungeonRunePowerAdd=60,
                    dungeonAllHpAddPerHeroPower=0.0074, dungeonAllPowerAddPerHeroHp=0.00031,
                    dungeonAllPowerAddPerHeroRecovery=0.0062)
CRAFT_ALL, SKILL, RUNE, COIN, CRAFT_ABC, CRAFT_DEF = range(6)
dungeons = [
    dict(img="dungeons/craft_abc", type=CRAFT_ABC, isRvPossible=True, coolTime=900, unlockLevel=8),
    dict(img="dungeons/skill", type=SKILL, isRvPossible=True, coolTime=1800, unlockLevel=9),
    dict(img="dungeons/craft_def", type=CRAFT_DEF, isRvPossible=True, coolTime=900, unlockLevel=10),
    dict(img="dungeons/coin", type=COIN, isRvPossible=True, coolTime=1800, unlockLevel=11),
    dict(img="dungeons/craft_all", type=CRAFT_ALL, isRvPossible=True, coolTime=3600, unlockLevel=13),
]

# ---- materials ----
materials = [
    ("Tooth", A, "tooth", "A sharp fang pulled from a beast. Boars, wolves and bats carry them."),
    ("Claw", B, "claw", "A curved claw from wolves, yetis and ice lizards. Blades and helms need it."),
    ("Stone", C, "stone", "A dense chunk of enchanted stone, left behind by slimes and golems."),
    ("Scales", D, "scales", "Hard, light scales of ice lizards and snakes. The dragon sheds them too."),
    ("Horns", E, "horns", "Thick horns from boars, beetles and yetis."),
    ("Bones", F, "bones", "Old bones from goblins, skeletons and the dragon, heavy with grave magic."),
    ("Wing", G, "wing", "A leathery wing from cave bats and snowfield harpies. Keeps gear light."),
    ("Crystal", H, "crystal", "A rare glowing crystal. Bosses leave one now and then; slimes, golems and later foes seldom do."),
]

# ---- skills: table order matters (the skill dungeon pays entry 10 always, one of 6-9, and three of 0-5;
# entry 11 is never paid, so it is a starting skill) ----
ONE, FRONT, SURR, ALL = range(4)
C_NONE, C_PROB, C_KILL = range(3)
B_NONE, B_AGAIN, B_HP, B_STUN, B_MANA, B_POWER = range(6)
def sk(t, key, name, desc, dmg, up, mana, tgt, cond, cval, buff, bval):
    return dict(id=t, type=t, name=name, desc=desc, damagePercent=float(dmg), damageUpgradePercent=float(up), mana=mana,
                targetType=tgt, conditionType=cond, conditionValue=cval, buffType=buff, buffValue=bval, iconImage="skills/"+key)
skills = [
    sk(1, "cutting_soul", "Cutting Soul", "Slashes the souls of every enemy in front of you.", 2.5, 0.25, 15, FRONT, C_NONE, 0, B_NONE, 0),
    sk(3, "shadow_blade", "Shadow Blade", "Shadow blades whirl around you. 30% chance to stun the enemies left standing.", 2.0, 0.2, 20, SURR, C_PROB, 30, B_STUN, 0),
    sk(5, "predator_hunt", "Predator Hunt", "Pounce on your target. A kill restores 8 mana.", 4.0, 0.4, 15, ONE, C_KILL, 0, B_MANA, 8),
    sk(6, "bloody_hunt", "Bloody Hunt", "A long bloody slash forward. A kill heals 10% of your HP.", 3.0, 0.3, 25, FRONT, C_KILL, 0, B_HP, 10),
    sk(9, "cutting_shadow", "Cutting Shadow", "A shadow cut forward. 25% chance to strike once more for free.", 2.4, 0.24, 20, FRONT, C_PROB, 25, B_AGAIN, 0),
    sk(11, "lucent_blow", "Lucent Blow", "A radiant blow forward. 40% chance to hit 50% harder.", 3.5, 0.35, 30, FRONT, C_PROB, 40, B_POWER, 50),
    sk(4, "frenzy_destroyer", "Frenzy Destroyer", "Smash everything around you. 35% chance to stun the enemies left standing.", 4.0, 0.4, 35, SURR, C_PROB, 35, B_STUN, 0),
    sk(7, "mortal_sword", "Mortal Sword", "A deadly thrust at your target. 30% chance to deal double damage.", 8.0, 0.8, 30, ONE, C_PROB, 30, B_POWER, 100),
    sk(8, "dark_attack", "Dark Attack", "Darkness strikes every enemy on the field. A kill restores 15 mana.", 3.0, 0.3, 40, ALL, C_KILL, 0, B_MANA, 15),
    sk(12, "divine_charge", "Divine Charge", "Holy power bursts around you. A kill heals 20% of your HP.", 5.0, 0.5, 45, SURR, C_KILL, 0, B_HP, 20),
    sk(10, "judgement_spear", "Judgement Spear", "A spear of judgement pierces your target. 20% chance to strike once more for free.", 6.0, 0.6, 25, ONE, C_PROB, 20, B_AGAIN, 0),
    sk(2, "soul_blade", "Soul Blade", "Drive a blade of light into your target.", 3.0, 0.3, 10, ONE, C_NONE, 0, B_NONE, 0),
]
skill_levels = [10, 10, 20, 30, 40, 60, 80, 100, 130, 160, 200]
START_SKILLS = [1, 2]   # Cutting Soul and Soul Blade, level 1, in the first deck

auras = [
    dict(id=1, name="Holy Halo", unlockLv=1, img="auras/holy_halo", fxTemplate="Fx_Aura_HolyHalo"),
    dict(id=2, name="Ember Ring", unlockLv=3, img="auras/ember_ring", fxTemplate="Fx_Aura_EmberRing"),
    dict(id=3, name="Frost Veil", unlockLv=5, img="auras/frost_veil", fxTemplate="Fx_Aura_FrostVeil"),
    dict(id=4, name="Verdant Wind", unlockLv=8, img="auras/verdant_wind", fxTemplate="Fx_Aura_VerdantWind"),
    dict(id=5, name="Storm Crown", unlockLv=12, img="auras/storm_crown", fxTemplate="Fx_Aura_StormCrown"),
    dict(id=6, name="Abyssal Flame", unlockLv=20, img="auras/abyssal_flame", fxTemplate="Fx_Aura_AbyssalFlame"),
]
stage_bg_normal = [(0, "backgrounds/stage_grassland"), (1, "backgrounds/stage_forest"), (2, "backgrounds/stage_cave"), (3, "backgrounds/stage_snowfield")]
stage_bg_dungeon = [(CRAFT_ALL, "backgrounds/dungeon_craft_all"), (SKILL, "backgrounds/dungeon_skill"), (RUNE, "backgrounds/dungeon_rune"),
                    (COIN, "backgrounds/dungeon_coin"), (CRAFT_ABC, "backgrounds/dungeon_craft_abc"), (CRAFT_DEF, "backgrounds/dungeon_craft_def")]

# ---- screen shake per skill (BoardShaker): seconds before the shake starts after the skill's effect appears (its
# impact), seconds of shaking, and the largest offset of the battlefield layers in world units (x, y). Light cuts
# shake a little and briefly, blows from above shake up and down, the big blasts shake hard and long. ----
shake_frequency = 0.03   # seconds between two offsets: about two frames
shakes = [  # (skill type, delay, duration, x, y)
    (1, 0.00, 0.25, 0.12, 0.05),    # Cutting Soul: a wide slash, sideways
    (2, 0.08, 0.25, 0.04, 0.14),    # Soul Blade: the blade lands point first
    (3, 0.00, 0.45, 0.07, 0.04),    # Shadow Blade: a long low whirl
    (4, 0.05, 0.60, 0.26, 0.20),    # Frenzy Destroyer: the ground breaks
    (5, 0.00, 0.20, 0.10, 0.06),    # Predator Hunt: a quick pounce
    (6, 0.00, 0.30, 0.16, 0.05),    # Bloody Hunt: a long rend, sideways
    (7, 0.05, 0.30, 0.20, 0.06),    # Mortal Sword: a heavy thrust
    (8, 0.00, 0.50, 0.12, 0.16),    # Dark Attack: darkness wells up everywhere
    (9, 0.00, 0.30, 0.12, 0.10),    # Cutting Shadow: two crossing cuts
    (10, 0.12, 0.40, 0.08, 0.22),   # Judgement Spear: the spear lands from the sky
    (11, 0.00, 0.30, 0.15, 0.15),   # Lucent Blow: a burst of light
    (12, 0.05, 0.55, 0.18, 0.18),   # Divine Charge: a pillar of light
]
