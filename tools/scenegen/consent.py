"""Sharing the location: the analytics object of the boot scene with its
consent card, and the "Share my location" row of the settings panels.

The settings panels call share_location_row() for their row; the boot scene
holds analytics_object(). Layout units are canvas units of a 1280 x 720
reference screen.
"""

from .builder import call, comp, ref
from .layout import face

INK = "#4a3b35"
CREAM = "#fff6e8"
GREEN = "#2ecc71"
GREY = "#9e9e9e"
WHITE = "#ffffff"
OFF = [0.75, 0.72, 0.68, 1]
DIM = [0.12, 0.09, 0.08, 0.62]


def _obj(ident, name, comps=(), children=(), active=True):
    o = {"id": ident, "name": name}
    if not active:
        o["active"] = False
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def _rect(pos=(0, 0), size=(100, 100), stretch=False):
    if stretch:
        return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    return comp("RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5],
                anchoredPosition=list(pos), sizeDelta=list(size))


def _image(color, radius=0, raycast=True, shadow=False):
    f = {"color": color, "raycastTarget": raycast}
    if radius:
        f["cornerRadius"] = radius
    if shadow:
        f["shadowColor"] = [0, 0, 0, 0.25]
        f["shadowOffset"] = [0, -5]
        f["shadowBlur"] = 12
    return comp("Image", **f)


def _text(size, color=INK, align="MiddleCenter", bold=False, wrap=True):
    f = {"text": "", "fontSize": size, "color": color, "alignment": align, "wrap": wrap, "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    return comp("Text", **f)


def share_location_row(prefix, pos, width=600, font=22):
    """The "Share my location" label and its switch: a track with a knob
    that slides right while the player shares the location. prefix makes
    the row's object ids (unique within the scene)."""
    track, knob = f"{prefix}sharelocationtrack", f"{prefix}sharelocationknob"
    return _obj(f"{prefix}sharelocation", "ShareLocation", [_rect(pos, (width, 44))], [
        _obj(f"{prefix}sharelocationlabel", "Label",
             [_rect((-60, 0), (width - 160, 40)), _text(font, align="MiddleLeft"),
              comp("translate", Value="share_location")]),
        _obj(track, "Switch", [_rect((width / 2 - 70, 0), (80, 40)), _image(OFF, 20),
                               comp("Button", pressScale=0.95),
                               comp("ShareLocationSwitch", button=ref(track, "Button"), track=ref(track, "Image"),
                                    knob=ref(knob, "RectTransform"), travel=20)], [
            _obj(knob, "Knob", [_rect((-20, 0), (32, 32)), _image(WHITE, 16, raycast=False, shadow=True)]),
        ]),
    ])


def _card_button(ident, name, pos, color, method, label_ident):
    return _obj(ident, name, [_rect(pos, (290, 70)), _image(face(color), 22, shadow=True),
                              comp("Button", pressScale=0.95, onClick=[call("analytics", "LocationConsent", method)])], [
        _obj(label_ident, "Label", [_rect((0, 0), (274, 62)), _text(24, WHITE, bold=True)]),
    ])


def analytics_object():
    """The analytics start-up, kept across scene loads, with the small card
    that asks the player once whether the game may send the location."""
    card, question = "locationcard", "locationquestion"
    yes_label, no_label = "locationyeslabel", "locationnolabel"
    return _obj("analytics", "Analytics", [
        comp("AnalyticsSetup"),
        comp("LocationConsent", card=ref(card), question=ref(question, "Text"), yesLabel=ref(yes_label, "Text"),
             noLabel=ref(no_label, "Text")),
    ], [
        # Over the menu and its privacy notice, under the loading overlay.
        _obj("locationcanvas", "ConsentCanvas", [
            comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5, sortOrder=90)], [
            _obj(card, "Card", [_rect(stretch=True), _image(DIM)], [
                _obj("locationbox", "Box", [_rect((0, 0), (760, 250)), _image(CREAM, 30, shadow=True)], [
                    _obj(question, "Question", [_rect((0, 45), (700, 130)), _text(22)]),
                    _card_button("locationyes", "Yes", (-165, -70), GREEN, "Yes", yes_label),
                    _card_button("locationno", "NotNow", (165, -70), GREY, "NotNow", no_label),
                ]),
            ], active=False),
        ]),
    ])
