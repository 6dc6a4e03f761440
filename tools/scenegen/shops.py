"""The menu's shops: the furniture, plants and hats as templates built from
primitives, their places in the kitten's room, and the panels that sell
them (interior, hats, fur colours, upgrades), the gift box and the item
offer. menu.py calls the panel builders; build() writes the templates.

Item ids are positions in the lists below; the pictures of the shop buttons
and of the offer window are named as the offer names them (hats by
HAT_PICTURES, chairs c1...c8, carpets and plants 1...8)."""

from . import menu as m
from .builder import asset, call, comp, mesh, ref
from .builder import obj as tobj
from .materials import FURS, GROUPS

# ---- the items ------------------------------------------------------------------

CHAIR_PRICES = [50, 80, 120, 150, 200, 250, 300, 400]
CARPET_PRICES = [40, 60, 90, 120, 150, 180, 220, 300]
PLANT_PRICES = [30, 50, 70, 90, 120, 150, 180, 250]
# Hat number = position; the key is the one TemplateSwitcher and StaticValues.hatkey use.
HAT_PICTURES = ["Cowboy", "CYLINDER", "SHAXTA", "shower", "CROWN"]
HAT_PRICES = [100, 150, 200, 250, 500]
# Coins the gift box can give, with their weights.
GIFT_REWARDS = [("coins10", 10, 50), ("coins25", 25, 30), ("coins50", 50, 15), ("coins100", 100, 5)]


def chair_key(i):
    return f"chair_{i}"


def carpet_key(i):
    return f"carpet_{i}"


def plant_key(i):
    return f"plant_{i}"


def hat_key(name):
    return f"hat_{name.lower()}"


TEMPLATE_KEYS = ([chair_key(i) for i in range(8)] + [carpet_key(i) for i in range(8)] +
                 [plant_key(i) for i in range(8)] + [hat_key(h) for h in HAT_PICTURES])


def part(name, shape, material, pos, scale, rot=(0, 0, 0)):
    return tobj(name, pos, rot, scale, comps=[mesh(shape, material)])


def chair(i):
    """Chair i, standing on its origin, facing -z (the camera)."""
    legs = lambda mat, h, w=0.07, spread=0.36: [
        part(f"Leg{n}", "Box", mat, (x * spread, h / 2, z * spread), (w, h, w))
        for n, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    if i == 0:  # the kitchen chair
        kids = [part("Seat", "Box", "chair_wood", (0, 0.55, 0), (0.9, 0.1, 0.9)),
                part("Cushion", "Box", "chair_cushion", (0, 0.64, 0), (0.8, 0.08, 0.8)),
                part("Back", "Box", "chair_wood", (0, 1.1, 0.42), (0.9, 1.0, 0.1)), *legs("chair_wood", 0.55)]
    elif i == 1:  # a round stool
        kids = [part("Seat", "Cylinder", "shop_red", (0, 0.6, 0), (0.7, 0.08, 0.7)),
                part("Post", "Cylinder", "shop_steel", (0, 0.3, 0), (0.1, 0.3, 0.1)),
                part("Foot", "Cylinder", "shop_steel", (0, 0.02, 0), (0.55, 0.02, 0.55))]
    elif i == 2:  # an armchair
        kids = [part("Base", "Box", "shop_green", (0, 0.3, 0), (1.1, 0.5, 0.9)),
                part("Back", "Box", "shop_green", (0, 0.85, 0.38), (1.1, 0.7, 0.2)),
                part("ArmL", "Box", "shop_green_dark", (-0.5, 0.65, 0), (0.16, 0.3, 0.9)),
                part("ArmR", "Box", "shop_green_dark", (0.5, 0.65, 0), (0.16, 0.3, 0.9)),
                part("Cushion", "Box", "shop_cream", (0, 0.58, -0.05), (0.8, 0.1, 0.7))]
    elif i == 3:  # a beanbag
        kids = [part("Bag", "Sphere", "shop_purple", (0, 0.35, 0), (1.0, 0.7, 1.0)),
                part("Dent", "Sphere", "shop_purple_light", (0, 0.62, -0.08), (0.6, 0.2, 0.6))]
    elif i == 4:  # a rocking chair
        kids = [part("Seat", "Box", "shop_walnut", (0, 0.5, 0), (0.8, 0.08, 0.8)),
                part("Back", "Box", "shop_walnut", (0, 1.0, 0.38), (0.8, 0.9, 0.08), (-8, 0, 0)),
                part("RockerL", "Cylinder", "shop_walnut", (-0.36, 0.08, 0), (0.1, 0.55, 0.1), (90, 0, 0)),
                part("RockerR", "Cylinder", "shop_walnut", (0.36, 0.08, 0), (0.1, 0.55, 0.1), (90, 0, 0)),
                *legs("shop_walnut", 0.45, 0.06)]
    elif i == 5:  # a royal throne
        kids = [part("Seat", "Box", "shop_gold", (0, 0.55, 0), (1.0, 0.14, 0.9)),
                part("Velvet", "Box", "shop_red", (0, 0.64, 0), (0.86, 0.06, 0.78)),
                part("Back", "Box", "shop_gold", (0, 1.35, 0.42), (1.0, 1.5, 0.12)),
                part("Panel", "Box", "shop_red", (0, 1.3, 0.35), (0.7, 1.1, 0.04)),
                part("Jewel", "Sphere", "shop_blue", (0, 2.0, 0.34), (0.16, 0.16, 0.08)),
                *legs("shop_gold", 0.55, 0.12, 0.4)]
    elif i == 6:  # a modern tub chair
        kids = [part("Tub", "Cylinder", "shop_white", (0, 0.6, 0), (0.9, 0.25, 0.9)),
                part("Cushion", "Cylinder", "shop_orange", (0, 0.78, 0), (0.75, 0.05, 0.75)),
                part("Back", "Cylinder", "shop_white", (0, 1.05, 0.3), (0.9, 0.3, 0.3)),
                part("Stem", "Cylinder", "shop_steel", (0, 0.2, 0), (0.12, 0.2, 0.12))]
    else:  # a cat tree with a lookout
        kids = [part("Base", "Box", "shop_cream", (0, 0.05, 0), (1.0, 0.1, 1.0)),
                part("Post", "Cylinder", "shop_sisal", (0, 0.8, 0), (0.22, 0.75, 0.22)),
                part("Deck", "Cylinder", "shop_cream", (0, 1.0, 0), (0.8, 0.06, 0.8)),
                part("Post2", "Cylinder", "shop_sisal", (0.25, 1.5, 0), (0.18, 0.5, 0.18)),
                part("Top", "Cylinder", "shop_cream", (0.25, 2.0, 0), (0.7, 0.06, 0.7)),
                part("Ball", "Sphere", "shop_red", (-0.3, 0.9, -0.2), (0.18, 0.18, 0.18))]
    return tobj(f"Chair{i}", children=kids)


def carpet(i):
    """Carpet i, lying on its origin."""
    flat = lambda name, shape, mat, pos, size, h=0.02: part(name, shape, mat, (pos[0], h / 2, pos[1]), (size[0], h, size[1]))
    if i == 0:
        kids = [flat("Rug", "Cylinder", "carpet_round", (0, 0), (2.6, 2.0))]
    elif i == 1:
        kids = [flat("Rug", "Box", "shop_blue", (0, 0), (2.8, 2.0)), flat("Inner", "Box", "shop_cream", (0, 0), (2.2, 1.4), 0.03)]
    elif i == 2:
        kids = [flat("Rug", "Cylinder", "shop_green", (0, 0), (2.6, 2.6)),
                flat("Ring", "Cylinder", "shop_cream", (0, 0), (1.8, 1.8), 0.03),
                flat("Middle", "Cylinder", "shop_green", (0, 0), (1.0, 1.0), 0.04)]
    elif i == 3:
        kids = [flat(f"Stripe{n}", "Box", ["shop_red", "shop_cream"][n % 2], (0, -0.9 + 0.3 * n), (2.8, 0.3))
                for n in range(7)]
    elif i == 4:
        kids = [flat("Rug", "Cylinder", "shop_purple", (0, 0), (2.4, 2.4)),
                flat("Pad", "Cylinder", "shop_purple_light", (0, -0.2), (1.0, 0.9), 0.03),
                *[flat(f"Toe{n}", "Cylinder", "shop_purple_light", (x, 0.45 + y), (0.36, 0.36), 0.03)
                  for n, (x, y) in enumerate([(-0.45, 0), (-0.16, 0.2), (0.16, 0.2), (0.45, 0)])]]
    elif i == 5:
        kids = [flat("Rug", "Box", "shop_orange", (0, 0), (3.0, 2.0)),
                *[flat(f"Check{r}{c}", "Box", "shop_yellow", (-1.2 + 0.6 * c, -0.7 + 0.7 * r), (0.3, 0.35), 0.03)
                  for r in range(3) for c in range(5) if (r + c) % 2 == 0]]
    elif i == 6:
        kids = [flat("Rug", "Cylinder", "shop_teal", (0, 0), (3.0, 1.8)),
                flat("Wave", "Cylinder", "shop_white", (0, 0), (2.4, 0.5), 0.03)]
    else:
        kids = [flat("Rug", "Box", "shop_red", (0, 0), (3.0, 2.2)),
                flat("Border", "Box", "shop_gold", (0, 0), (2.7, 1.9), 0.03),
                flat("Field", "Box", "shop_red", (0, 0), (2.5, 1.7), 0.04),
                flat("Medal", "Cylinder", "shop_gold", (0, 0), (0.8, 0.8), 0.05)]
    return tobj(f"Carpet{i}", children=kids)


def plant(i):
    """Plant i in its pot, standing on its origin."""
    pot = [part("Pot", "Cylinder", "plant_pot", (0, 0.25, 0), (0.5, 0.25, 0.5)),
           part("Soil", "Cylinder", "shop_soil", (0, 0.5, 0), (0.44, 0.02, 0.44))]
    if i == 0:
        leaves = [part("Leaves", "Sphere", "plant_leaf", (0, 0.9, 0), (0.8, 0.8, 0.8)),
                  part("LeavesTop", "Sphere", "plant_leaf", (0.05, 1.35, 0), (0.5, 0.5, 0.5))]
    elif i == 1:  # a cactus
        leaves = [part("Stem", "Capsule", "shop_cactus", (0, 0.95, 0), (0.28, 0.45, 0.28)),
                  part("ArmL", "Capsule", "shop_cactus", (-0.22, 1.05, 0), (0.14, 0.2, 0.14)),
                  part("ArmR", "Capsule", "shop_cactus", (0.22, 0.9, 0), (0.14, 0.18, 0.14)),
                  part("Bloom", "Sphere", "shop_pink", (0, 1.42, 0), (0.12, 0.1, 0.12))]
    elif i == 2:  # a little tree
        leaves = [part("Trunk", "Cylinder", "shop_walnut", (0, 1.0, 0), (0.1, 0.5, 0.1)),
                  part("Crown", "Sphere", "shop_green_dark", (0, 1.75, 0), (0.9, 0.8, 0.9)),
                  part("Crown2", "Sphere", "plant_leaf", (0.2, 1.6, -0.2), (0.5, 0.5, 0.5))]
    elif i == 3:  # tulips
        leaves = [x for n, dx in enumerate([-0.12, 0, 0.12]) for x in [
            part(f"Stem{n}", "Cylinder", "plant_leaf", (dx, 0.8, 0), (0.04, 0.3, 0.04)),
            part(f"Bloom{n}", "Cone", ["shop_red", "shop_yellow", "shop_pink"][n], (dx, 1.15, 0), (0.16, 0.18, 0.16), (180, 0, 0))]]
    elif i == 4:  # a palm
        leaves = [part("Trunk", "Cylinder", "shop_sisal", (0, 1.0, 0), (0.12, 0.5, 0.12)),
                  *[part(f"Frond{n}", "Sphere", "plant_leaf", (0.35 * dx, 1.5, 0.35 * dz), (0.6, 0.08, 0.25), (0, ry, -15))
                    for n, (dx, dz, ry) in enumerate([(1, 0, 0), (-1, 0, 180), (0, 1, -90), (0, -1, 90)])]]
    elif i == 5:  # a succulent
        leaves = [part(f"Leaf{n}", "Sphere", "shop_teal", (0.15 * dx, 0.6, 0.15 * dz), (0.2, 0.12, 0.2))
                  for n, (dx, dz) in enumerate([(1, 0), (-1, 0), (0, 1), (0, -1), (0, 0)])]
    elif i == 6:  # bamboo
        leaves = [x for n, (dx, h) in enumerate([(-0.1, 0.7), (0.08, 0.9), (0.0, 0.55)]) for x in [
            part(f"Cane{n}", "Cylinder", "shop_bamboo", (dx, 0.5 + h, 0), (0.05, h, 0.05)),
            part(f"Leaf{n}", "Sphere", "plant_leaf", (dx + 0.1, 0.5 + 2 * h, 0), (0.22, 0.05, 0.1))]]
    else:  # a sunflower
        leaves = [part("Stem", "Cylinder", "plant_leaf", (0, 1.0, 0), (0.05, 0.5, 0.05)),
                  part("Petals", "Cylinder", "shop_yellow", (0, 1.55, -0.02), (0.55, 0.03, 0.55), (90, 0, 0)),
                  part("Heart", "Cylinder", "shop_walnut", (0, 1.55, -0.05), (0.25, 0.03, 0.25), (90, 0, 0))]
    return tobj(f"Plant{i}", children=pot + leaves)


def hat(name):
    """A hat sitting on its origin (the top of the kitten's head)."""
    kids = {
        "Cowboy": [part("Brim", "Cylinder", "shop_leather", (0, 0.01, 0), (0.62, 0.02, 0.62)),
                   part("Crown", "Cylinder", "shop_leather", (0, 0.1, 0), (0.3, 0.1, 0.3)),
                   part("Band", "Cylinder", "shop_red", (0, 0.05, 0), (0.31, 0.02, 0.31))],
        "CYLINDER": [part("Brim", "Cylinder", "shop_black", (0, 0.01, 0), (0.44, 0.02, 0.44)),
                     part("Crown", "Cylinder", "shop_black", (0, 0.2, 0), (0.28, 0.2, 0.28)),
                     part("Band", "Cylinder", "shop_red", (0, 0.06, 0), (0.29, 0.03, 0.29))],
        "SHAXTA": [part("Shell", "Sphere", "shop_yellow", (0, 0.0, 0), (0.46, 0.34, 0.46)),
                   part("Rim", "Cylinder", "shop_yellow", (0, -0.02, 0), (0.5, 0.02, 0.5)),
                   part("Lamp", "Cylinder", "shop_white", (0, 0.06, -0.22), (0.1, 0.03, 0.1), (90, 0, 0))],
        "shower": [part("Cap", "Sphere", "shop_pink", (0, 0.0, 0), (0.48, 0.28, 0.48)),
                   part("Frill", "Cylinder", "shop_white", (0, -0.03, 0), (0.5, 0.02, 0.5))],
        "CROWN": [part("Band", "Cylinder", "shop_gold", (0, 0.06, 0), (0.3, 0.06, 0.3)),
                  *[part(f"Spike{n}", "Cone", "shop_gold", (0.12 * dx, 0.17, 0.12 * dz), (0.07, 0.1, 0.07))
                    for n, (dx, dz) in enumerate([(1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, -0.7)])],
                  part("Ruby", "Sphere", "shop_red", (0, 0.07, -0.15), (0.06, 0.06, 0.03))],
    }[name]
    return tobj(f"Hat{name}", children=kids)


# ---- places in the kitten's room ---------------------------------------------------

CHAIR_POINT = (-2.2, 0, 2.2)
CARPET_POINT = (0.2, 0.0, 0.6)
PLANT_POINTS = [(3.0, 0, 3.2), (-3.5, 0, 3.7), (3.7, 0, 1.4), (-1.0, 0, 3.9),
                (1.0, 0, 3.9), (-3.6, 0, 1.0), (2.3, 0, 3.9), (3.7, 0, 2.5)]


def point(name, pos, rot=(0, 0, 0), ident=None):
    return m.obj(name, [], ident=ident, transform={"position": list(pos), "rotation": list(rot), "scale": [1, 1, 1]})


def room_points():
    """The empty places where the shops put their copies."""
    return [point("ChairPoint", CHAIR_POINT, (0, 20, 0), ident="chairpoint"),
            point("CarpetPoint", CARPET_POINT, ident="carpetpoint"),
            *[point(f"PlantPoint{i}", p, ident=f"plantpoint{i}") for i, p in enumerate(PLANT_POINTS)]]


# ---- the menu kitten's hat and fur -------------------------------------------------

HAT_POINT_ID = "hatpoint"


def hat_switcher(spawn_parent_ref):
    """The TemplateSwitcher that puts the worn (or tried) hat on a kitten."""
    return comp("TemplateSwitcher", defaultSpawnParent=spawn_parent_ref,
                templatesToLoad=[{"key": h, "assetReference": asset(hat_key(h))} for h in HAT_PICTURES])


# ---- the panels -----------------------------------------------------------------------

def picture(atlas_key, name):
    return {"asset": atlas_key, "sprite": name}


def item_button(name, pos, atlas_key, sprite, on_click, label_ident, size=(118, 104)):
    pic = comp("Image", color=m.WHITE, raycastTarget=False, preserveAspect=True, sprite=picture(atlas_key, sprite))
    return m.obj(name, [m.rect(pos, size), m.image([1, 1, 1, 0.9], 16, shadow=True),
                        comp("Button", pressScale=0.95, onClick=on_click)], [
        m.obj("Picture", [m.rect((0, 14), (72, 72)), pic]),
        m.obj("Price", [m.rect((0, 15 - size[1] / 2), (size[0] - 6, 28)), m.text("", 13, m.INK, bold=True)],
              ident=label_ident),
    ])


PICTURE_ATLASES = {"hat": "pictures_hats", "chair": "pictures_chairs", "carpet": "pictures_carpets",
                   "plants": "pictures_plants"}


def chair_picture(i):
    return f"c{i + 1}"


def numbered_picture(i):
    return str(i + 1)


def interior_panel(slide):
    """The interior shop: a row each of chairs, carpets and plants."""
    rows, shops = [], []
    specs = [("Chairs", "chairs", "ChairBuy", "chairshop", CHAIR_PRICES, "chair", chair_picture, chair_key),
             ("Carpets", "carpet", "CarpetBuy", "carpetshop", CARPET_PRICES, "carpet", numbered_picture, carpet_key),
             ("Plants", "plants", "PlantsBuy", "plantshop", PLANT_PRICES, "plants", numbered_picture, plant_key)]
    for r, (title, key, kind, shop_id, prices, atlas, pic, tkey) in enumerate(specs):
        # Eight items a row under the row's title, so the panel fits a window held upright too.
        y = 125 - r * 130
        items, buttons = [], []
        for i, price in enumerate(prices):
            lbl = m.oid(f"{shop_id}price{i}")
            buttons.append(item_button(f"{title}{i}", (-371 + i * 106, -10), PICTURE_ATLASES[atlas], pic(i),
                                        [call(shop_id, kind, "click", [i])], lbl, size=(100, 96)))
            item = {"id": i, "text_buy": ref(lbl, "Text"), "assetReference": asset(tkey(i)), "price": price}
            if kind == "CarpetBuy":
                item["point"] = ref("carpetpoint")
            elif kind == "PlantsBuy":
                item["point"] = ref(f"plantpoint{i}")
            items.append(item)
        rows.append(m.obj(title, [m.rect((0, y), (860, 130))], [
            m.label("Title", key, (-300, 52), (240, 26), font=20, bold=True, color=m.TITLE, align="MiddleLeft"),
            *buttons]))
        fields = {"ChairBuy": {"point": ref("chairpoint"), "chairs": items},
                  "CarpetBuy": {"carpets": items}, "PlantsBuy": {"chairs": items}}[kind]
        shops.append(m.obj(kind, [comp(kind, **fields)], ident=shop_id))
    panel = slide("Interior", [], rows, size=(880, 460))
    return panel, shops


# The hat and skin panels stand at the right edge, so the kitten trying things on stays in sight
# (in a window held upright as well).
SIDE_PANEL = dict(size=(520, 420), x=-270, right=True)


def hat_panel(slide):
    """The hat shop: a button per hat with its price, then buy or wear."""
    buy, wear, buy_text = m.oid("hatbuy"), m.oid("hatwear"), m.oid("hatbuytext")
    hats = []
    for i, (name, price) in enumerate(zip(HAT_PICTURES, HAT_PRICES)):
        lbl = m.oid(f"hatlabel{i}")
        b = item_button(f"Hat{i}", (-150 + (i % 3) * 150 + (75 if i >= 3 else 0), 75 - (i // 3) * 120),
                         PICTURE_ATLASES["hat"], name, [call("hatshop", "BuyHat", "select", [i])], lbl)
        b["children"][1]["components"][1]["fields"]["text"] = str(price)
        hats.append(b)
    buy_button = m.button("Buy", (0, -165), (300, 60), m.GREEN, [call("hatshop", "BuyHat", "buy_hat")],
                          caption="", font=20, caption_ident=buy_text, ident=buy)
    buy_button["active"] = False
    wear_button = m.button("Wear", (0, -165), (300, 60), m.BLUE, [call("hatshop", "BuyHat", "wear")],
                           key="apply", font=24, ident=wear)
    wear_button["active"] = False
    panel = slide("Hat", [m.label("Title", "hat", (-60, 170), (300, 50), font=34, bold=True, color=m.TITLE)],
                  [*hats, buy_button, wear_button], **SIDE_PANEL)
    shop = m.obj("BuyHat", [comp("BuyHat", hat=[{"key": k, "price": p} for k, p in zip(HAT_PICTURES, HAT_PRICES)],
                                  buy=ref(buy), apply=ref(wear), buyText=ref(buy_text, "Text"))], ident="hatshop")
    return panel, shop


FUR_SWATCHES = [GROUPS["kitten"][k] for k in FURS]


def skin_panel(slide, buy_label):
    """The skin panel: a swatch per fur colour, then buy (100 coins) or apply."""
    buy, apply_ = m.oid("skinbuy"), m.oid("skinapply")
    swatches = [m.obj(f"Colour{i}", [m.rect(((i % 3 - 1) * 130, 60 - (i // 3) * 120), (100, 100)),
                                     m.image(c, 50, shadow=True),
                                     comp("Button", pressScale=0.95, onClick=[call("skinshop", "Skin", "mat_set", [i])])])
                for i, c in enumerate(FUR_SWATCHES)]
    buy_button = m.button("BuySkin", (0, -150), (340, 64), m.GREEN, [call("skinshop", "Skin", "buy")],
                          caption="", font=20, caption_ident=buy_label, ident=buy)
    apply_button = m.button("ApplySkin", (0, -150), (340, 64), m.BLUE, [call("skinshop", "Skin", "apply")],
                            key="apply", font=24, ident=apply_)
    apply_button["active"] = False
    panel = slide("Skin", [], [m.obj("Swatches", [m.rect((0, 20), (420, 260))], swatches), buy_button, apply_button],
                  on_close=[call("skinshop", "Skin", "exit")], **SIDE_PANEL)
    shop = m.obj("Skin", [comp("Skin", cat=ref("menucat", "SkinnedMeshRenderer"), materials=[asset(k) for k in FURS],
                                buy_btn=ref(buy), Apply_btn=ref(apply_))], ident="skinshop")
    return panel, shop


def upgrade_panel(slide, health_label, speed_label):
    """The upgrade panel: health and speed steps, and the random upgrade for an advert."""
    health_cost, speed_cost = m.oid("healthcost"), m.oid("speedcost")
    window, won_text, won_image = m.oid("randomwindow"), m.oid("randomtext"), m.oid("randomimage")

    def column(name, x, label_ident, cost_ident, icon, method):
        return m.obj(name, [m.rect((x, 20), (260, 220)), m.image([1, 1, 1, 0.8], 24)], [
            m.obj("Label", [m.rect((0, 70), (240, 50)), m.text("", 28, m.INK, bold=True)], ident=label_ident),
            m.obj("Icon", [m.rect((0, 5), (70, 70)), comp("Image", color=m.WHITE, raycastTarget=False,
                                                           sprite=asset("shop_icons", icon))]),
            m.button("Buy", (0, -65), (220, 60), m.GREEN, [call("upgradeshop", "Upgrade", method)], caption="", font=22,
                     caption_ident=cost_ident)])

    won = m.obj("RandomWindow", [m.rect((0, 0), (500, 260)), m.image(m.CREAM, 30, shadow=True)], [
        m.obj("Image", [m.rect((0, 50), (90, 90)), m.image(m.WHITE, 45, raycast=False)], ident=won_image),
        m.obj("Text", [m.rect((0, -30), (440, 50)), m.text("", 30, m.INK, bold=True)], ident=won_text),
        m.button("Ok", (0, -95), (200, 60), m.GREEN, [call(window, "NoticeWindow", "close")], caption="OK", font=26),
    ], active=False, ident=window)
    won["components"].append(comp("NoticeWindow"))
    random_button = m.button("RandomUpgrade", (300, 20), (240, 160), m.PURPLE,
                             [call("randomupgrade", "RandomUpgrade", "show")], key="random_reward", font=22,
                             ident=m.oid("randombutton"))
    panel = slide("Up", [], [column("Health", -300, health_label, health_cost, "heart", "UpgradeHealth"),
                             column("Speed", 0, speed_label, speed_cost, "bolt", "UpgradeSpeed"),
                             random_button, won])
    shops = [m.obj("Upgrade", [comp("Upgrade", healthCostText=ref(health_cost, "Text"),
                                    speedCostText=ref(speed_cost, "Text"))], ident="upgradeshop"),
             m.obj("RandomUpgrade", [comp("RandomUpgrade", image=ref(won_image, "Image"), text=ref(won_text, "Text"),
                                          window=ref(window), hp=asset("shop_icons", "heart"),
                                          speed=asset("shop_icons", "bolt"))], ident="randomupgrade")]
    return panel, shops


def offer_window():
    """The item-offer window and the offer itself, with one picture atlas per kind."""
    picture_ = m.oid("offerpicture")
    window = m.obj("Offer", [m.rect((0, 0), (560, 380)), m.image(m.PANEL, 30, shadow=True)], [
        m.label("Title", "interior", (0, 140), (480, 60), font=34, bold=True, color=m.TITLE),
        m.obj("Picture", [m.rect((0, 10), (190, 190)), comp("Image", color=m.WHITE, raycastTarget=False,
                                                             preserveAspect=True)], ident=picture_),
        # Closing the offer brings the level list back, which the offer flattened.
        m.button("Close", (0, -140), (300, 70), m.GREEN, [call("animmenu", "AnimMenu", "ShowLevels")], key="menu", font=24),
    ], ident="offer", transform={"scale": [1, 0, 1]})
    loaders = [m.obj(f"Atlas_{kind}", [comp("AtlasLoader", atlasReference=asset(key))], ident=f"atlas_{kind}")
               for kind, key in PICTURE_ATLASES.items()]
    order = m.obj("Offer_order", [
        comp("Offer_order", hat=ref("atlas_hat", "AtlasLoader"), chair=ref("atlas_chair", "AtlasLoader"),
             carpet=ref("atlas_carpet", "AtlasLoader"), plants=ref("atlas_plants", "AtlasLoader"),
             offerImage=ref(picture_, "Image")),
        # Tried once the menu has settled, so the offer comes over the menu and not during its first frame.
        comp("MenuOpened", delay=1.0, onOpened=[call("offerorder", "Offer_order", "CheckChapterCondition")])],
        loaders, ident="offerorder")
    return window, order


def gift_box():
    """The gift box in the room: taps open it after 5 to 10, and it pays coins."""
    lid_anim = comp("Animator", parameters=[{"name": "Open", "type": "Trigger"}], states=[
        {"name": "Closed", "motions": [{"kind": "Squash", "target": "Lid", "amplitude": 0.04, "frequency": 1.2}]},
        {"name": "Opened", "motions": [{"kind": "Spin", "target": "Lid", "frequency": 0.5},
                                       {"kind": "Bob", "target": "Lid", "amplitude": 0.25, "frequency": 0.6}]}],
        anyStateTransitions=[{"to": "Opened", "conditions": [{"parameter": "Open", "mode": "If"}], "duration": 0.1}])
    return m.obj("GiftBox", [
        comp("BoxCollider2D", size=[1.1, 1.2], offset=[0, 0.45]),
        comp("ParticleSystem", burst=12, lifetime=0.6, speed=2.0, spread=60, radius=0.2, gravity=-3,
             color=[1, 0.85, 0.3, 1], size=0.08, playOnAwake=False),
        comp("GiftController", rewards=[{"rewardName": n, "amount": a, "dropChance": c} for n, a, c in GIFT_REWARDS],
             clickParticles=ref("giftbox", "ParticleSystem"), giftAnimator=ref("giftbox", "Animator"),
             onRewardSelected=[{"target": ref("giftprize", "GiftPrize"), "method": "pay"}]),
        lid_anim], [
        m.shape("Box", "Box", "shop_gift", [0, 0.3, 0], [0.8, 0.6, 0.8]),
        m.shape("RibbonV", "Box", "shop_gold", [0, 0.3, 0], [0.16, 0.62, 0.82]),
        m.obj("Lid", [], [m.shape("LidBox", "Box", "shop_gift_dark", [0, 0.0, 0], [0.9, 0.16, 0.9]),
                          m.shape("Bow", "Sphere", "shop_gold", [0, 0.14, 0], [0.3, 0.16, 0.2])],
              transform={"position": [0, 0.66, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]}),
    ], ident="giftbox", transform={"position": [-1.6, 0, 0.3], "rotation": [0, 20, 0], "scale": [0.7, 0.7, 0.7]})


def gift_prize_window():
    window, amount = m.oid("giftwindow"), m.oid("giftamount")
    return m.obj("GiftPrize", [m.rect(stretch=True), comp("GiftPrize", window=ref(window), text=ref(amount, "Text"))], [
        m.obj("Window", [m.rect((0, 0), (460, 260)), m.image(m.CREAM, 30, shadow=True), comp("NoticeWindow")], [
            m.label("Title", "gifts", (0, 80), (400, 50), font=32, bold=True, color=m.TITLE),
            m.obj("Coin", [m.rect((-70, 0), (70, 70)), m.image(m.WHITE, sprite="coin", raycast=False)]),
            m.obj("Amount", [m.rect((40, 0), (160, 60)), m.text("", 40, m.INK, bold=True)], ident=amount),
            m.button("Ok", (0, -85), (200, 60), m.GREEN, [call(window, "NoticeWindow", "close")], caption="OK", font=26),
        ], active=False, ident=window)], ident="giftprize")


# ---- pictures -------------------------------------------------------------------------

# The item pictures (PICTURE_ATLASES) are drawn from these templates by the
# game's renderer: tools/make-shop-pictures, with the lists in tools/pictures/.

ICONS = {"heart": [0, 0, 64, 64], "bolt": [64, 0, 64, 64]}


def icon_pixels(x, y):
    """The random upgrade's two pictures: a heart for health, a bolt for speed."""
    if x < 64:
        u, v = (x + 0.5 - 32) / 24, (32 - (y + 0.5)) / 24 + 0.25
        inside = (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
        return (232, 52, 78, 255) if inside else (0, 0, 0, 0)
    px, py = x - 64 + 0.5, y + 0.5
    bolt = [(38, 4), (14, 36), (30, 36), (22, 60), (50, 24), (34, 24), (44, 4)]
    inside = False
    j = len(bolt) - 1
    for i in range(len(bolt)):
        (xi, yi), (xj, yj) = bolt[i], bolt[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return (77, 150, 255, 255) if inside else (0, 0, 0, 0)


# ---- the files --------------------------------------------------------------------------

def build(out):
    for i in range(8):
        out.json(f"templates/{chair_key(i)}.json", {"format": 1, "root": chair(i)})
        out.json(f"templates/{carpet_key(i)}.json", {"format": 1, "root": carpet(i)})
        out.json(f"templates/{plant_key(i)}.json", {"format": 1, "root": plant(i)})
    for name in HAT_PICTURES:
        out.json(f"templates/{hat_key(name)}.json", {"format": 1, "root": hat(name)})
    out.json("atlases/shop_icons.json", {"image": "shop_icons.png", "sprites": ICONS})
    out.png("atlases/shop_icons.png", 128, 64, icon_pixels)
