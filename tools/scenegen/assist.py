"""The settings' "Assist and accessibility" panel: the best run's ghost on or
off, assist mode on or off, and the vision cones' palette. AssistPanel (on
the panel's root) saves each change at once and writes the rows' texts.

The settings panel takes the two pieces assist_settings() returns: the
button for its card and the panel to put beside its own."""

from .menu import BLUE, CREAM, DIM, GREEN, INK, ORANGE, TITLE, WHITE, button, call, comp, image, label, obj, \
    oid, rect, ref, text

def _row(root, name, key, y, state_ident, method):
    """A row: its label on the left, a button on the right showing the state."""
    return obj(name, [rect((0, y), (560, 64))], [
        label("Label", key, (-90, 0), (360, 56), font=22, align="MiddleLeft"),
        button("Switch", (190, 0), (160, 56), ORANGE, [call(root, "AssistPanel", method)], caption="", font=22,
               caption_ident=state_ident),
    ])


def assist_settings(button_pos, button_size=(210, 64)):
    """The settings card's button, and the panel it opens (hidden until then)."""
    root = oid("assistpanel")
    ghost_text, assist_text, palette_text = oid("assistghosttext"), oid("assistmodetext"), oid("assistpalettetext")
    panel = oid("assistcard")
    palette = obj("Palette", [rect((0, -70), (560, 110))], [
        label("Label", "assist_cones", (0, 30), (540, 40), font=22),
        obj("Choice", [rect((0, -22), (520, 60)), image([1, 1, 1, 0.9], 20)], [
            button("Left", (-220, 0), (64, 56), ORANGE, [call(root, "AssistPanel", "previousPalette")], caption="◀",
                   font=24, radius=18),
            obj("Name", [rect((0, 0), (360, 56)), text("", 22, INK, bold=True)], ident=palette_text),
            button("Right", (220, 0), (64, 56), ORANGE, [call(root, "AssistPanel", "nextPalette")], caption="▶",
                   font=24, radius=18),
        ]),
    ])
    card = obj("Card", [rect((0, 0), (640, 470)), image(CREAM, 30, shadow=True)], [
        label("Title", "assist_title", (0, 190), (580, 56), font=30, bold=True, color=TITLE),
        _row(root, "Ghost", "assist_ghost", 110, ghost_text, "toggleGhost"),
        _row(root, "AssistMode", "assist_mode", 35, assist_text, "toggleAssist"),
        palette,
        button("Done", (0, -185), (240, 70), GREEN, [call(root, "AssistPanel", "close")], key="assist_done", font=24),
    ])
    opener = button("Assist", button_pos, button_size, BLUE, [call(root, "AssistPanel", "show")], key="assist_title",
                    font=18)
    return opener, obj("AssistPanel", [rect(stretch=True),
                                       comp("AssistPanel", panel=ref(panel), ghostText=ref(ghost_text, "Text"),
                                            assistText=ref(assist_text, "Text"), paletteText=ref(palette_text, "Text"))],
                       [obj("Panel", [rect(stretch=True), image(DIM)], [card], active=False, ident=panel)], ident=root)
