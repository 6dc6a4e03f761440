"""The settings' Controls section (ControlsPanel): one row per action with
its keys and its game controller button, a message line, Reset and Back; and the small button that opens
it from a settings panel. The menu's settings and a level's pause panel
each carry one, made here with ids of their own (prefix)."""

from .builder import call, comp, obj, ref
from .layout import face

# The rows in the order of the game's key bindings (engine::Action).
ACTIONS = ["walkUp", "walkDown", "walkLeft", "walkRight", "pawLeft", "pawRight", "pause"]

INK = "#3b2a1f"
CREAM = "#fff6e8"
GREEN = "#2ecc71"
ORANGE = "#ff9f43"
TEAL = "#1abc9c"
ROW = 54  # canvas units from one row to the next


def _rect(pos=(0, 0), size=(100, 100), stretch=False):
    if stretch:
        return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    return comp("RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=list(pos),
                sizeDelta=list(size))


def _text(size, color=INK, align="MiddleCenter", bold=False):
    f = {"text": "", "fontSize": size, "color": color, "alignment": align, "wrap": False, "raycastTarget": False}
    if bold: f["fontStyle"] = "Bold"
    return comp("Text", **f)


def _button(name, pos, size, colour, listeners, ident=None, label_id=None, font=26, shortcut=None, caption=""):
    fields = {"pressScale": 0.95, "onClick": listeners}
    if shortcut: fields["shortcut"] = shortcut
    label = comp("Text", text=caption, fontSize=font, color="#ffffff", alignment="MiddleCenter", wrap=False,
                 fontStyle="Bold", raycastTarget=False)
    return obj(name, id=ident, comps=[_rect(pos, size), comp("Image", color=face(colour), cornerRadius=18),
                                      comp("Button", **fields)],
               children=[obj("Label", id=label_id, comps=[_rect(stretch=True), label])])


def controls_button(prefix, pos, size=(64, 64)):
    """The button a settings panel shows to open its Controls section."""
    return _button("ControlsButton", pos, list(size), TEAL, [call(f"{prefix}controls", "ControlsPanel", "show")],
                   ident=f"{prefix}controlsbutton", caption="⌨", font=34)


def controls_section(prefix):
    """The Controls section, hidden until its button is pressed; it covers the
    settings under it, so their buttons and keys wait until Back."""
    p = lambda name: f"{prefix}{name}"
    rows = []
    for i, action in enumerate(ACTIONS):
        y = 170 - i * ROW
        rows.append(obj(f"Row_{action}", comps=[_rect((0, y), (680, 48))], children=[
            obj("Name", id=p(f"name_{action}"), comps=[_rect((-170, 0), (320, 44)), _text(26, align="MiddleLeft")]),
            _button("Keys", (110, 0), (200, 46), ORANGE, [call(p("controls"), "ControlsPanel", "listen", [i])],
                    ident=p(f"keys_{action}"), label_id=p(f"keyslabel_{action}"), font=24),
            _button("Pad", (280, 0), (120, 46), TEAL, [call(p("controls"), "ControlsPanel", "listen", [i])],
                    ident=p(f"pad_{action}"), label_id=p(f"padlabel_{action}"), font=22)]))
    # Above the centre, so that the advert banner along the bottom of the screen leaves Reset and Back free.
    card = obj("Card", comps=[_rect((0, 40), (760, 560)), comp("Image", color=CREAM, cornerRadius=30,
                                                              shadowColor="#00000055")], children=[
        obj("Title", id=p("controlstitle"), comps=[_rect((0, 236), (600, 52)), _text(34, "#a84300", bold=True)]),
        *rows,
        obj("Message", id=p("controlsmessage"), comps=[_rect((0, -198), (700, 36)), _text(22, "#c0392b")]),
        _button("Reset", (-150, -244), (240, 52), ORANGE, [call(p("controls"), "ControlsPanel", "reset")],
                ident=p("controlsreset"), label_id=p("controlsresetlabel")),
        _button("Back", (150, -244), (240, 52), GREEN, [call(p("controls"), "ControlsPanel", "close")],
                ident=p("controlsback"), label_id=p("controlsbacklabel"), shortcut="Escape")])
    section = obj("ControlsPanel", id=p("controlspanel"), active=False,
                  comps=[_rect(stretch=True), comp("Image", color="#1f1714cc")], children=[card])
    panel = comp("ControlsPanel", panel=ref(p("controlspanel")),
                 title=ref(p("controlstitle"), "Text"),
                 names=[ref(p(f"name_{a}"), "Text") for a in ACTIONS],
                 keys=[ref(p(f"keyslabel_{a}"), "Text") for a in ACTIONS],
                 pads=[ref(p(f"padlabel_{a}"), "Text") for a in ACTIONS],
                 message=ref(p("controlsmessage"), "Text"),
                 resetLabel=ref(p("controlsresetlabel"), "Text"),
                 backLabel=ref(p("controlsbacklabel"), "Text"))
    return obj("Controls", id=p("controls"), comps=[_rect(stretch=True), panel], children=[section])


def pause_shortcut():
    """Makes a button answer the pause key and pad button the player chose (BoundShortcut)."""
    return comp("BoundShortcut", action="pause")
