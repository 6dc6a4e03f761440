"""Layout pieces shared by the menu and the level screens: a scrolling list
of rows, the colours buttons are drawn in, and drawn icons.

Units are canvas units of the 1280 x 720 reference screen. Every canvas
expands the reference to the window's shape (the whole 1280 x 720 always
fits, the canvas grows wider or taller), so a panel that fits the reference
fits every window, and what is anchored to an edge stays at that edge.
"""

from .builder import comp

# Button faces: the deep shade of each colour of the palette, so white
# captions reach a contrast of at least 4.5 : 1 (the bright shades give
# 2 to 3.8 : 1). Colours not in the table are taken as they are.
FACES = {
    "#ff9f43": "#b35400",  # orange
    "#e67e22": "#b34700",  # dark orange
    "#26a69a": "#00796b",  # teal
    "#4d96ff": "#1e6fd9",  # blue
    "#8e6cef": "#6a4bc4",  # purple
    "#ff6b9d": "#c2185b",  # pink
    "#2ecc71": "#18803f",  # green
    "#6fd16a": "#18803f",
    "#5ab0ff": "#1e6fd9",
    "#ffb25acc": "#b35400dd",
    "#1abc9c": "#00796b",  # the controls' teal
    "#9e9e9e": "#616161",  # grey
}


def face(colour):
    """The colour a button with a white caption is drawn in."""
    return FACES.get(colour.lower(), colour) if isinstance(colour, str) else colour


def _luminance(colour):
    h = colour.lstrip("#")
    channels = [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]
    lin = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]


def contrast(a, b):
    """The contrast ratio of two "#rrggbb" colours (1 to 21)."""
    la, lb = sorted((_luminance(a), _luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


# A level's screens held upright are laid out 720 units wide (and at least
# 1280 high): one unit a pixel on a phone, instead of the landscape layout
# shrunk to the width.
LEVEL_PORTRAIT = (720, 1280)


def upright(o, pos=None, size=None, anchor=None, pivot=None):
    """Gives the object o a place of its own while its canvas is upright
    (PortraitRect); what is not given stays as in the landscape layout."""
    f = next(c["fields"] for c in o["components"] if c["type"] == "RectTransform")
    o["components"].append(comp("PortraitRect", anchorMin=list(anchor or f.get("anchorMin", [0.5, 0.5])),
                                anchorMax=list(anchor or f.get("anchorMax", [0.5, 0.5])),
                                pivot=list(pivot or f.get("pivot", [0.5, 0.5])),
                                anchoredPosition=list(pos or f.get("anchoredPosition", [0, 0])),
                                sizeDelta=list(size or f.get("sizeDelta", [100, 100]))))
    return o


def scroll_list(name, ident, content_ident, pos, size, rows, gap=12, extra=(), make=None):
    """A scrolling list of rows, stacked from the top: rows is a list of
    (row object, height); each row's rectangle is re-anchored to the list's
    top centre. A list shorter than its view stands still; a longer one
    scrolls (drag it). make(name, components, children, ident) builds an
    object entry in the caller's style."""
    y = gap / 2
    placed = []
    for row, height in rows:
        for c in row.get("components", []):
            if c["type"] == "RectTransform":
                f = c.setdefault("fields", {})
                width = f.get("sizeDelta", [size[0], height])[0]
                f.update(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 0.5],
                         anchoredPosition=[0, -(y + height / 2)], sizeDelta=[width, height])
        placed.append(row)
        y += height + gap
    content = make("Rows", [comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                                 anchoredPosition=[0, 0], sizeDelta=[0, y - gap / 2])], placed, content_ident)
    return make(name, [comp("RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5],
                            anchoredPosition=list(pos), sizeDelta=list(size)),
                       comp("Image", color=[1, 1, 1, 0], raycastTarget=True),
                       comp("ScrollRect", content={"ref": content_ident, "component": "RectTransform"}), *extra],
                [content], ident)
