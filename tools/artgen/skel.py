"""Builds skeleton JSON in the game's format from compact Python descriptions."""
import os

from common import SKELETONS, write_json

PX = 100.0  # pixels per world unit


class Skeleton:
    def __init__(self, name):
        self.name = name
        self.bones = [{"name": "root"}]
        self.setup = {"root": 0.0}
        self.slots = []
        self.skin = {}
        self.animations = {}

    def bone(self, name, parent, x, y, rotation=0.0, length=0.0):
        b = {"name": name, "parent": parent, "x": round(x, 3), "y": round(y, 3), "rotation": rotation,
             "scaleX": 1, "scaleY": 1}
        if length:
            b["length"] = length
        self.bones.append(b)
        self.setup[name] = rotation

    def slot(self, name, bone, image, w_px, h_px, x=0.0, y=0.0, rotation=0.0, visible=True, attachment=None,
             color="FFFFFFFF"):
        """An attachment of the picture `image`, w_px × h_px pixels, centred at (x, y) in the bone's space."""
        att = attachment or name
        s = {"name": name, "bone": bone, "color": color}
        s["attachment"] = att if visible else None
        self.slots.append(s)
        self.skin.setdefault(name, {})[att] = {
            "image": image, "x": round(x, 3), "y": round(y, 3), "rotation": rotation,
            "width": round(w_px / PX, 3), "height": round(h_px / PX, 3), "scaleX": 1, "scaleY": 1}

    def extra_attachment(self, slot, att, image, w_px, h_px, x=0.0, y=0.0, rotation=0.0):
        self.skin.setdefault(slot, {})[att] = {
            "image": image, "x": round(x, 3), "y": round(y, 3), "rotation": rotation,
            "width": round(w_px / PX, 3), "height": round(h_px / PX, 3), "scaleX": 1, "scaleY": 1}

    def anim(self, name, duration, poses, curve="smooth", events=None, translate=None, scale=None, slots=None):
        """poses: {bone: [(time, angle added to setup), ...]}; translate/scale: {bone: [(t, x, y), ...]}.
        A key at `duration` closes every timeline so loops and holds have an explicit end."""
        bones = {}
        for b, keys in poses.items():
            bones.setdefault(b, {})["rotate"] = [
                {"time": round(t, 3), "angle": round(a, 2), "curve": curve} for t, a in keys]
        for b, keys in (translate or {}).items():
            bones.setdefault(b, {})["translate"] = [
                {"time": round(t, 3), "x": round(x, 3), "y": round(y, 3), "curve": curve} for t, x, y in keys]
        for b, keys in (scale or {}).items():
            bones.setdefault(b, {})["scale"] = [
                {"time": round(t, 3), "x": round(x, 3), "y": round(y, 3), "curve": curve} for t, x, y in keys]
        a = {"bones": bones}
        if slots:
            a["slots"] = slots
        if events:
            a["events"] = [{"time": round(t, 3), "name": n} for t, n in events]
        for bn in bones:
            assert bn in self.setup, (self.name, name, bn)
        # Keep the duration explicit: a key at the end on the root.
        bones.setdefault("root", {}).setdefault("rotate", [])
        rk = bones["root"]["rotate"]
        if not rk or rk[-1]["time"] < duration:
            if not rk:
                rk.append({"time": 0, "angle": 0, "curve": curve})
            rk.append({"time": round(duration, 3), "angle": rk[-1]["angle"], "curve": curve})
        self.animations[name] = a

    def save(self):
        obj = {"name": self.name, "bones": self.bones, "slots": self.slots,
               "skins": {"default": self.skin}, "animations": self.animations}
        write_json(os.path.join(SKELETONS, self.name + ".json"), obj)


def loop(*keys, period):
    """Keys for a looping timeline: repeats the first value at `period`."""
    ks = list(keys)
    ks.append((period,) + tuple(ks[0][1:]))
    return ks
