"""UI building blocks: rectangles, images, texts, buttons, on a 1920x1080 reference canvas."""

from .node import Call, Node

WHITE = [1, 1, 1, 1]
CLEAR = [0, 0, 0, 0]
INK = [0.08, 0.09, 0.11, 1]
PANEL = [0.12, 0.14, 0.19, 0.97]
CARD = [0.18, 0.2, 0.26, 1]
DIM = [0.7, 0.74, 0.8, 1]
GREEN = [0.23, 0.7, 0.45, 1]
RED = [0.88, 0.33, 0.33, 1]
BLUE = [0.24, 0.49, 0.85, 1]
YELLOW = [0.95, 0.76, 0.31, 1]
ORANGE = [0.95, 0.55, 0.2, 1]
GREY = [0.3, 0.33, 0.4, 1]
TEAL = [0.18, 0.77, 0.71, 1]

ANCHORS = {
    "center": ([0.5, 0.5], [0.5, 0.5]),
    "stretch": ([0, 0], [1, 1]),
    "top": ([0.5, 1], [0.5, 1]),
    "bottom": ([0.5, 0], [0.5, 0]),
    "left": ([0, 0.5], [0, 0.5]),
    "right": ([1, 0.5], [1, 0.5]),
    "topleft": ([0, 1], [0, 1]),
    "topright": ([1, 1], [1, 1]),
    "bottomleft": ([0, 0], [0, 0]),
    "bottomright": ([1, 0], [1, 0]),
    "topstretch": ([0, 1], [1, 1]),
    "bottomstretch": ([0, 0], [1, 0]),
}


def rect(anchor="center", size=(100, 100), pos=(0, 0), pivot=None):
    lo, hi = ANCHORS[anchor]
    out = {"type": "RectTransform"}
    if anchor != "center":
        out["anchorMin"] = lo
        out["anchorMax"] = hi
    if pivot is not None:
        out["pivot"] = list(pivot)
    out["sizeDelta"] = list(size)
    if tuple(pos) != (0, 0):
        out["anchoredPosition"] = list(pos)
    return out


def image(color=WHITE, sprite=None, raycast=True, fill=None, preserve=False):
    """fill: (method, origin, amount) for a filled image (bars and timers)."""
    out = {"type": "Image", "color": list(color)}
    if sprite:
        out["sprite"] = sprite
    if not raycast:
        out["raycastTarget"] = False
    if preserve:
        out["preserveAspect"] = True
    if fill:
        method, origin, amount = fill
        out.update({"imageType": "Filled", "fillMethod": method, "fillOrigin": origin,
                    "fillAmount": amount})
    return out


def text(value, size=36, color=WHITE, align="MiddleCenter", bold=False):
    out = {"type": "Text", "text": value, "fontSize": size, "color": list(color),
           "alignment": align, "raycastTarget": False}
    if bold:
        out["fontStyle"] = "Bold"
    return out


def button(click=None, down=None, up=None, interactable=None):
    out = {"type": "Button"}
    if click:
        out["onClick"] = click if isinstance(click, list) else [click]
    if down:
        out["onPointerDown"] = down if isinstance(down, list) else [down]
    if up:
        out["onPointerUp"] = up if isinstance(up, list) else [up]
    if interactable is not None:
        out["interactable"] = interactable
    return out


def key(name):
    return {"type": "KeyShortcut", "key": name}


def outline(color=(1, 0.9, 0.3, 1), width=4, enabled=False):
    out = {"type": "Outline", "outlineColor": list(color), "outlineWidth": width}
    if not enabled:
        out["enabled"] = False
    return out


def ui(name, anchor="center", size=(100, 100), pos=(0, 0), comps=(), children=(), active=None,
       pivot=None):
    return Node(name, active=active, comps=[rect(anchor, size, pos, pivot), *comps],
                children=children)


def label(name, value, anchor="center", size=(400, 60), pos=(0, 0), font=36, color=WHITE,
          align="MiddleCenter", bold=False, active=None):
    return ui(name, anchor, size, pos, [text(value, font, color, align, bold)], active=active)


def fill_all(name, comps=(), children=(), active=None, inset=0):
    return ui(name, "stretch", (-2 * inset, -2 * inset), (0, 0), comps, children, active)


def pic(name, sprite, size, pos=(0, 0), anchor="center", color=WHITE, active=None):
    return ui(name, anchor, size, pos, [image(color, sprite, raycast=False, preserve=True)],
              active=active)


# --- template instances --------------------------------------------------------------------------

def button_inst(name, caption, click, anchor="center", size=(380, 110), pos=(0, 0), color=BLUE,
                font=40, shortcut=None, active=None):
    """An instance of ui/Button with its caption, colour and click."""
    comps = [rect(anchor, size, pos), image(color), button(click)]
    if shortcut:
        comps.append(key(shortcut))
    n = Node(name, template="ui/Button", active=active, comps=comps)
    n.override("Label", comps=[{"type": "Text", "text": caption, "fontSize": font}])
    return n


def icon_button_inst(name, caption, icon, anchor, pos, size=(150, 150), color=PANEL, click=None,
                     down=None, up=None, shortcut=None, active=None, font=26):
    comps = [rect(anchor, size, pos), image(color), button(click, down, up)]
    if shortcut:
        comps.append(key(shortcut))
    n = Node(name, template="ui/IconButton", active=active, comps=comps)
    n.override("Icon", comps=[{"type": "Image", "sprite": icon}])
    n.override("Label", comps=[{"type": "Text", "text": caption, "fontSize": font}])
    return n


def action_inst(name, caption, icon, pos, color, click=None, down=None, up=None, shortcut=None):
    """One of the round-cornered action buttons on the right (clean, wash, collect...)."""
    comps = [rect("bottomright", (190, 190), pos), image(color), button(click, down, up)]
    if shortcut:
        comps.append(key(shortcut))
    n = Node(name, template="ui/ActionButton", active=False, comps=comps)
    n.override("Icon", comps=[{"type": "Image", "sprite": icon}])
    n.override("Label", comps=[{"type": "Text", "text": caption}])
    return n


def call(target, component, method, *arg):
    return Call(target, component, method, *arg)
