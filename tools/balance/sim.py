import random, math, json, sys

def gen_material_amount(t, stage, rnd):
    r = rnd.randrange(10_000_000); s = 5*stage*stage
    if t == 0:
        if r >= 5_000_000: return 0
        if r < 2*s: return 3
        if r < 2*s+100_000: return 2
        return 1
    if t == 1:
        if r >= 3_000_000: return 0
        if r < s: return 3
        if r < s+100_000: return 2
        return 1
    if t == 2: return 1 if r < 5_000_000 else 0
    if t == 3: return 1 if r < 2_000_000 else 0
    if t == 4: return 1 if r < 100_000 else 0

class Player:
    def __init__(s, D):
        s.D = D; h = D['hunter']
        s.level = 1; s.xp = 0; s.coin = 0
        s.pl = s.hl = s.rl = 1
        s.stage = 1; s.maxstage = 1
        s.rebirthLv = 0; s.rebirthPoint = 0
        s.mats = [0]*8
        s.items = []  # (slot, abil dict)
        s.worn = [None]*6
        s.bp_idx = 0; s.bp_count = 0
    def sums(s):
        S = {}
        for it in s.worn:
            if it:
                for k,v in it['abil'].items(): S[k] = S.get(k,0)+v
        return S
    def totals(s):
        h = s.D['hunter']; S = s.sums(); R = 1 + 0.05*s.rebirthLv
        hp = (h['baseHp'] + s.hl*50-50 + S.get('HpAmount',0))*(1+S.get('HpPercent',0))*R
        rec = h['baseRecovery'] + s.rl*5-5
        pw = (h['basePower'] + s.pl*5-5 + S.get('PowerAmount',0))*(1+S.get('PowerPercent',0))*R
        asp = (h['attackSpeed'] + S.get('PowerSpeedAmount',0))*(1+S.get('PowerSpeedPercent',0))
        cm = h['criticalMultiple'] + S.get('CriticalAmountPercent',0)
        cp = h['criticalPercent'] + S.get('CriticalPercent',0)
        ms = (h['moveSpeed'] + S.get('MoveSpeedAmount',0))*(1+S.get('MoveSpeedPercent',0))
        return dict(hp=hp, rec=rec, pw=pw, asp=asp, cm=cm, cp=cp, ms=ms)
    def add_xp(s):
        s.xp += 1
        up = False
        if s.xp >= s.level*10+20:
            s.level += 1; s.xp = 0; up = True
        bp = s.D['battlepass']
        if s.bp_idx < len(bp):
            goal = bp[s.bp_idx]['killCount']
            if s.bp_count < goal: s.bp_count += 1
        return up
    def spend(s, policy):
        # buy upgrades: keep power, hp levels close, recovery ~ ratio
        while True:
            opts = [('pl', s.pl*100), ('hl', s.hl*100), ('rl', s.rl*100 if s.rl < max(2, s.pl*policy) else 10**12)]
            k, c = min(opts, key=lambda x: x[1])
            if c > s.coin: break
            s.coin -= c; setattr(s, k, getattr(s, k)+1)
    def claim_bp(s):
        bp = s.D['battlepass']
        while s.bp_idx < len(bp) and s.bp_count >= bp[s.bp_idx]['killCount']:
            st = bp[s.bp_idx]
            if st['rewardType'] == 0: s.coin += st['coinAmount']
            else:
                it = make_item(s.D, st['equipType'], st['equipId'], s.level+5, st['equipGrade'])
                s.items.append(it)
            s.bp_idx += 1; s.bp_count = 0
        s.equip_best()
    def score(s, it):
        a = it['abil']; t = s.totals()
        return (a.get('PowerAmount',0)*(1+0)/max(t['pw'],1)*1.0 + a.get('PowerPercent',0) + a.get('HpAmount',0)/max(t['hp'],1)*0.8
                + a.get('HpPercent',0)*0.8 + a.get('CriticalPercent',0)/100*0.5*(1+t['cm']) + a.get('CriticalAmountPercent',0)*t['cp']/100
                + a.get('PowerSpeedPercent',0) + a.get('MoveSpeedPercent',0)*0.2)
    def equip_best(s):
        for slot in range(6):
            typ = slot+1 if slot < 5 else 5
            cands = [it for it in s.items if it['type']==typ and all(it is not s.worn[o] for o in range(6) if o != slot)]
            if not cands: continue
            best = max(cands, key=s.score)
            if s.worn[slot] is None or s.score(best) > s.score(s.worn[slot]): s.worn[slot] = best
    def craft(s, rnd):
        if s.maxstage <= 10: return 0
        made = 0
        for kind in ['sword','shield','helmet','armor','ring']:
            recs = s.D['recipes'][kind]
            # craft the best (last) unlocked affordable recipe, once per pass
            for r in reversed(recs):
                if s.level < r['unlockEquipId']: continue
                if not all(s.mats[m['type']] >= m['amount'] for m in r['materialInfos']): continue
                need = [(e['type'], e['id'], e['amount']) for e in r['materialEquipInfos'] if e['type'] != 0]
                ok = True
                for (t,i,a) in need:
                    spare = [it for it in s.items if it['type']==t and it['id']==i and it not in s.worn]
                    if len(spare) < a: ok = False
                if not ok: continue
                # only craft if it would be an upgrade or we have few items
                for m in r['materialInfos']: s.mats[m['type']] -= m['amount']
                for (t,i,a) in need:
                    spare = sorted([it for it in s.items if it['type']==t and it['id']==i and it not in s.worn], key=lambda x: x['level'])
                    for it in spare[:a]: s.items.remove(it)
                res = r['resultEquipInfo']
                g = rnd.randrange(100); g = 0 if g<50 else 1 if g<80 else 2 if g<90 else 3 if g<96 else 4
                s.items.append(make_item(s.D, res['type'], res['id'], s.level, g)); made += 1
                break
        s.equip_best()
        # keep inventory small: drop junk of kinds not used as material
        return made

KINDS = {1:'sword',2:'shield',3:'helmet',4:'armor',5:'ring'}
def make_item(D, typ, id_, level, grade):
    kind = KINDS[typ]; E = [e for e in D['equip'][kind] if e['id']==id_][0]
    base = {a['type']:a['value'] for a in D['base'][kind]}
    add = D['add'][kind]
    ab = {}
    for a in E['abilityInfoList']:
        v = base.get(a['type'],0)
        if a['affectedByLevel']:
            for e in add:
                if e['type']==a['type']: v += e['value']*(level-1)
        ab[a['type']] = ab.get(a['type'],0) + v*E['multipleByGrade'][grade]
    return dict(type=typ, id=id_, level=level, grade=grade, abil=ab)

def bg_of(n):
    return {1:0,2:1,3:3,0:2}[n%4]

def run_stage(p, n, rnd, skills, boss=False, log=None):
    D = p.D; SR = D['stage']; t = p.totals()
    hp = t['hp']; mana = D['hunter']['baseMana']; maxmana = mana
    swing = 1.025 / t['asp']  # D=1
    T = 0.0; dt = 0.05
    if boss:
        b = D['boss']
        mons = [dict(hp=b['baseHp']+n*SR['additionalHpValueBoss'], pw=b['basePower']+n*SR['additionalPowerValueBoss'],
                     coin=b['coin']+n*SR['additionalCoinValueBoss'], eng=8/(b['moveSpeed']+t['ms']), atk=1.3, boss=True, drops=b['drops'])]
        total = 1; spawned = 1
    else:
        kinds = [m for m in D['monsters'] if bg_of(n) in m['stageBgTypes'] and m['minNumStage'] < n]
        total = min(n//10+20, SR['maxTotalMonsterOnStage']); spawned = 0; mons = []
    killed = 0; spawn_t = 1.0; swing_t = swing; sk_cd = [0]*len(skills)
    while True:
        T += dt
        if not boss:
            spawn_t -= dt
            if spawn_t <= 0:
                spawn_t += 1.0
                if spawned < total and len(mons) < SR['maxActiveMonsterOnStage']:
                    k = kinds[rnd.randrange(len(kinds))]
                    mons.append(dict(hp=k['baseHp']+n*SR['additionalHpValueMonster'], pw=k['basePower']+n*SR['additionalPowerValueMonster'],
                        coin=k['coin']+n*SR['additionalCoinValueMonster'], eng=rnd.uniform(5,7)/(k['moveSpeed']+t['ms']*0.5), atk=k['attackSpeed'], ai=k['attackSpeed'], boss=False, drops=k['drops']))
                    spawned += 1
        eng = []
        for m in mons:
            if m['eng'] > 0: m['eng'] -= dt
            else: eng.append(m)
        # monster attacks
        for m in eng:
            m['atk'] -= dt
            if m['atk'] <= 0:
                m['atk'] += 5.7 if m['boss'] else m['ai']
                hp -= m['pw']
        hp = min(t['hp'], hp + t['rec']*dt)
        mana = min(maxmana, mana + dt)
        if hp <= 0:
            return 'dead', T + 3.0, killed
        dead = []
        def hit(m, dmg):
            if m in dead: return
            m['hp'] -= dmg
            if m['hp'] <= 0: dead.append(m)
        if eng:
            swing_t -= dt
            if swing_t <= 0:
                swing_t += swing
                crit = rnd.randrange(100) < t['cp']
                dmg = t['pw']*(1+t['cm'] if crit else 1)
                hit(eng[0], dmg)
                for m in eng[1:]:
                    if rnd.random() < 0.45: hit(m, dmg)
            # skills
            for i, sk in enumerate(skills):
                if mana >= sk['mana']:
                    mana -= sk['mana']
                    dmg = sk['factor']*t['pw']
                    tt = sk['target']
                    if tt == 0: hit(eng[0], dmg)
                    elif tt == 1: [hit(m,dmg) for m in eng if rnd.random()<0.6]
                    elif tt == 2: [hit(m,dmg) for m in eng]
                    else: [hit(m,dmg) for m in mons]
                    break
        else:
            swing_t = min(swing_t, 0.3)
        for m in dead:
            if m not in mons: continue
            mons.remove(m); killed += 1
            p.coin += m['coin']
            for (mt, dt_) in m['drops']:
                p.mats[mt] += gen_material_amount(dt_, n, rnd)
            if p.add_xp():
                hp = t['hp']; mana = maxmana
                for o in list(mons):
                    mons.remove(o); killed += 1; p.coin += o['coin']
                    for (mt, dt_) in o['drops']: p.mats[mt] += gen_material_amount(dt_, n, rnd)
                    p.add_xp()
        if killed >= total:
            return 'clear', T + 1.0, killed
        if T > 600: return 'dead', T, killed

def play(D, hours=3.0, seed=1, policy=0.5, skills=None, rebirth_at=None, verbose=False, craft=True):
    rnd = random.Random(seed); p = Player(D)
    t = 0.0; marks = {}; n = 1; deaths = 0; rebirths = []
    lastlog = -1
    while t < hours*3600:
        boss = n % 10 == 0
        res, dtime, k = run_stage(p, n, rnd, skills or [], boss)
        t += dtime
        if res == 'clear':
            n += 1
            if n > p.maxstage:
                p.maxstage = n
                for m in (5, 9, 10, 20, 30, 31, 40, 45, 50, 60, 80, 100):
                    if n == m+1 and m not in marks: marks[m] = t
        else:
            deaths += 1; n = max(1, n-1)
        p.claim_bp()
        p.spend(policy)
        if craft: p.craft(rnd)
        p.spend(policy)
        if rebirth_at and p.maxstage > 31 and n >= rebirth_at and not rebirths:
            pts = n + 30*(n//30); p.rebirthPoint += pts
            tab = D['rebirth']
            while True:
                c = tab[p.rebirthLv] if p.rebirthLv < len(tab) else (p.rebirthLv-len(tab))*50+tab[-1]+50
                if p.rebirthPoint < c: break
                p.rebirthPoint -= c; p.rebirthLv += 1
            rebirths.append((t, n, p.rebirthLv)); p.pl=p.hl=p.rl=1; n = 1
        if verbose and int(t/600) != lastlog:
            lastlog = int(t/600); tt = p.totals()
            print(f"{t/60:6.1f}m stage {n:3d} max {p.maxstage:3d} lv {p.level:3d} coin {p.coin:7d} up {p.pl}/{p.hl}/{p.rl} pw {tt['pw']:.0f} hp {tt['hp']:.0f} rec {tt['rec']:.0f} deaths {deaths} items {len(p.items)} mats {p.mats}")
    return marks, p, deaths, rebirths
