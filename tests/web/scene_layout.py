"""Where a UI element of a shipped scene lies on a screen, worked out from the scene file
the way the game lays its canvases out (anchors, pivot, size, the position as the anchored
position, the local scale, and the canvas scaler with its fit for turned screens), so the
browser test can put a finger on a button without hard-coding pixels for one phone.

Screen points come back in CSS pixels from the top-left, as touch input takes them."""

import json
import math
import os


class Box:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    @property
    def centre(self):
        return (self.x + self.w / 2, self.y + self.h / 2)

    def __repr__(self):
        return "Box(%.1f, %.1f, %.1f x %.1f)" % (self.x, self.y, self.w, self.h)


def canvas_scale(canvas, screen_w, screen_h):
    ref = canvas.get("referenceResolution", [1280, 720])
    if not canvas.get("scaleWithScreenSize", True):
        return canvas.get("scaleFactor", 1.0) or 1.0
    by_w, by_h = screen_w / ref[0], screen_h / ref[1]
    if canvas.get("fitTurnedScreen", True) and (ref[0] >= ref[1]) != (screen_w >= screen_h):
        return min(by_w, by_h)
    match = min(1.0, max(0.0, canvas.get("matchWidthOrHeight", 0.5)))
    w, h = math.log2(by_w), math.log2(by_h)
    return 2 ** (w + (h - w) * match)


def _component(obj, cls):
    return next((c for c in obj.get("components", []) if c.get("class") == cls), None)


class _Space:
    """An element's rectangle in its own units; screen = offset + scale * local (y up)."""

    def __init__(self, local, offset, scale, pivot):
        self.local, self.offset, self.scale, self.pivot = local, offset, scale, pivot


def _child_space(parent, obj):
    rt = _component(obj, "RectTransform")
    px, py, pw, ph = parent.local
    if rt:
        amin = rt.get("anchorMin", [0.5, 0.5])
        amax = rt.get("anchorMax", [0.5, 0.5])
        piv = rt.get("pivot", [0.5, 0.5])
        size_delta = rt.get("sizeDelta", [100, 100])
        pos = obj.get("position", [0, 0, 0])
        lo = (px + pw * amin[0], py + ph * amin[1])
        hi = (px + pw * amax[0], py + ph * amax[1])
        pivot = (lo[0] + (hi[0] - lo[0]) * piv[0] + pos[0], lo[1] + (hi[1] - lo[1]) * piv[1] + pos[1])
        size = (pw * (amax[0] - amin[0]) + size_delta[0], ph * (amax[1] - amin[1]) + size_delta[1])
        local = (pivot[0] - size[0] * piv[0], pivot[1] - size[1] * piv[1], size[0], size[1])
    else:
        local, pivot = parent.local, (px + pw / 2, py + ph / 2)
    k = obj.get("scale", [1, 1, 1])
    scale = (parent.scale[0] * k[0], parent.scale[1] * k[1])
    offset = (parent.offset[0] + parent.scale[0] * pivot[0] * (1 - k[0]),
              parent.offset[1] + parent.scale[1] * pivot[1] * (1 - k[1]))
    return _Space(local, offset, scale, pivot)


def _find_chain(objects, names):
    chain, level = [], objects
    for name in names:
        obj = next((o for o in level if o.get("name") == name), None)
        if obj is None:
            raise KeyError("no object %s" % "/".join(names[:len(chain) + 1]))
        chain.append(obj)
        level = obj.get("children", [])
    return chain


def box_in_tree(objects, path, css_w, css_h, ratio):
    """The element at `path` (names from a root object down) of a scene's object list."""
    chain = _find_chain(objects, path.split("/"))
    start = max(i for i, o in enumerate(chain) if _component(o, "Canvas") is not None)
    canvas = _component(chain[start], "Canvas")
    sw, sh = css_w * ratio, css_h * ratio  # the game lays out at the drawable's pixels
    s = canvas_scale(canvas, sw, sh)
    space = _Space((0, 0, sw / s, sh / s), (0, 0), (s, s), (sw / s / 2, sh / s / 2))
    for obj in chain[start + 1:]:
        space = _child_space(space, obj)
    x, y, w, h = space.local
    x0 = space.offset[0] + space.scale[0] * x
    x1 = space.offset[0] + space.scale[0] * (x + w)
    y0 = space.offset[1] + space.scale[1] * y
    y1 = space.offset[1] + space.scale[1] * (y + h)
    # Bottom-left pixels to top-left CSS pixels.
    left, right = min(x0, x1) / ratio, max(x0, x1) / ratio
    bottom, top = min(y0, y1) / ratio, max(y0, y1) / ratio
    return Box(left, css_h - top, right - left, top - bottom)


class SceneLayout:
    """Boxes of a shipped scene's elements on a phone of css_w x css_h at `ratio`."""

    def __init__(self, content_dir, scene, css_w, css_h, ratio):
        with open(os.path.join(content_dir, "scenes", scene + ".json")) as f:
            self.objects = json.load(f)["objects"]
        self.size = (css_w, css_h, ratio)

    def box(self, path):
        return box_in_tree(self.objects, path, *self.size)

    def centre(self, path):
        return self.box(path).centre
