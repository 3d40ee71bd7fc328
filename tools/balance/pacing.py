"""Estimates the pacing of the shipped tables: minutes until a new player first stands past stage 10, 30, ...

    python3 tools/balance/pacing.py [hours] [seeds]

Two players per seed: one who crafts and wears the best items it can (from stage 11 on), one who only buys
upgrades. The model is coarse (see sim.py); the headless game run is the real measure.
"""
import multiprocessing as mp
import sys

import data
import sim

SKILLS = [dict(mana=15, factor=2.5, target=1), dict(mana=10, factor=3.0, target=0)]  # the two starting skills


def tables():
    return dict(hunter=data.hunter, monsters=data.monsters, boss=data.boss, stage=data.stage, equip=data.equip,
                base=data.base, add=data.add, recipes=data.recipes, battlepass=data.battlepass, rebirth=data.rebirth)


def job(args):
    seed, craft, hours = args
    marks, p, deaths, _ = sim.play(tables(), hours, seed, 0.5, SKILLS, craft=craft)
    return seed, craft, {k: round(v / 60, 1) for k, v in marks.items()}, deaths, p.maxstage, p.level


if __name__ == "__main__":
    hours = float(sys.argv[1]) if len(sys.argv) > 1 else 2.5
    seeds = int(sys.argv[2]) if len(sys.argv) > 2 else 6
    with mp.Pool() as pool:
        for seed, craft, marks, deaths, best, level in pool.imap(job, [(s, c, hours) for c in (True, False) for s in range(seeds)]):
            who = "crafts" if craft else "upgrades only"
            print(f"seed {seed} {who:13s} best stage {best:3d} level {level:2d} deaths {deaths:3d} minutes past stage: {marks}")
