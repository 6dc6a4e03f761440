"""The house adverts the local advertising network serves: the game's own
promotions (the escape run, the city chapter, a hat, the gift box), in
every language the game speaks, and the small stages their pictures are
drawn from.

    ad_creatives       the template the network reads: its AdCreatives
                       component lists each promotion (title, line, call to
                       action, picture, colours) and the network's own words
                       (the "Ad" badge, the advertiser line, the countdowns,
                       what each reward place gives)
    ad_stage_*         the game's models posed for a picture; tools/make-atlas
                       draws them with the game's renderer into
                       assets/atlases/ad_pictures.png (tools/pictures/ad_pictures.txt)

Texts are given in the order ru, en, de, fr, it, as the game's own table
keeps them."""

import math

from .builder import asset, comp, mesh, obj
from .city.common import car_body
from .kitten import kitten_model

STAGES = ["ad_stage_escape", "ad_stage_city", "ad_stage_hat", "ad_stage_gift"]


def texts(ru, en, de, fr, it):
    return {"ru": ru, "en": en, "de": de, "fr": fr, "it": it}


# ---- the stages ------------------------------------------------------------------

def crown(y, z):
    """A gold crown of five points sitting on a head whose top is at height y."""
    points = []
    for i in range(5):
        a = math.radians(90 + i * 72)
        points.append(obj(f"Point{i}", [0.09 * math.cos(a), 0.07, 0.09 * math.sin(a)], scale=[0.06, 0.09, 0.06],
                          comps=[mesh("Cone", "coin_gold")]))
    return obj("Crown", [0, y, z], [-12, 0, 0], children=[
        obj("Band", scale=[0.22, 0.035, 0.22], comps=[mesh("Cylinder", "coin_gold")]),
        obj("Jewel", [0, 0.0, 0.11], scale=[0.04, 0.04, 0.02], comps=[mesh("Sphere", "heart_red")]),
        *points])


def coin(name, pos, tilt=0):
    return obj(name, pos, [90, tilt, 0], [0.34, 0.035, 0.34], comps=[mesh("Cylinder", "coin_gold")])


def stage(key, children):
    return {"format": 1, "root": obj(key, children=children)}


def stages():
    kitten = kitten_model()
    escape = stage("ad_stage_escape", [
        obj("Kitten", [0, 0, 0], [0, -25, 0], children=[kitten]),
        obj("Cone", [-0.6, 0.22, 0.4], scale=[0.32, 0.45, 0.32], comps=[mesh("Cone", "escape_cone_orange")]),
        coin("CoinA", [0.3, 0.85, -0.3], 20), coin("CoinB", [-0.2, 0.98, -0.35], -15)])
    city = stage("ad_stage_city", [
        obj("Car", [-0.7, 0, -0.35], [0, 60, 0], [0.36, 0.36, 0.36], children=car_body("city_car_red")),
        obj("Kitten", [0.3, 0, 0.35], [0, -20, 0], children=[kitten_model()])])
    hat = stage("ad_stage_hat", [
        obj("Kitten", children=[kitten_model()]), crown(0.86, 0.34)])
    gift = stage("ad_stage_gift", [
        obj("Box", [0, 0.3, 0], [0, 20, 0], children=[
            obj("Base", scale=[0.6, 0.5, 0.6], comps=[mesh("Box", "prop_vase")]),
            obj("Lid", [0, 0.28, 0], scale=[0.66, 0.1, 0.66], comps=[mesh("Box", "prop_vase")]),
            obj("RibbonX", [0, 0.02, 0], scale=[0.68, 0.56, 0.1], comps=[mesh("Box", "coin_gold")]),
            obj("RibbonZ", [0, 0.02, 0], scale=[0.1, 0.56, 0.68], comps=[mesh("Box", "coin_gold")]),
            obj("BowL", [-0.1, 0.38, 0], [0, 0, 35], [0.2, 0.12, 0.1], comps=[mesh("Sphere", "coin_gold")]),
            obj("BowR", [0.1, 0.38, 0], [0, 0, -35], [0.2, 0.12, 0.1], comps=[mesh("Sphere", "coin_gold")])]),
        coin("CoinA", [0.5, 0.17, 0.3], 10), coin("CoinB", [-0.48, 0.17, 0.35], -30)])
    return [escape, city, hat, gift]


# ---- the creatives ------------------------------------------------------------------

def creative(name, title, line, action, sprite, background, accent, **formats):
    c = {"name": name, **formats, "title": title, "line": line, "action": action,
         "picture": asset("ad_pictures", sprite), "background": background, "accent": accent}
    return c


def creatives():
    play = texts("Играть", "Play", "Spielen", "Jouer", "Gioca")
    return [
        creative("escape_run",
                 texts("Режим побега", "Escape mode", "Fluchtmodus", "Mode évasion", "Modalità fuga"),
                 texts("Беги как можно дальше, собирай монетки и ставь рекорды!",
                       "Run as far as you can, collect coins and set new records!",
                       "Lauf so weit du kannst, sammle Münzen und stelle Rekorde auf!",
                       "Cours le plus loin possible, ramasse des pièces et bats des records !",
                       "Corri più lontano che puoi, raccogli monete e batti i record!"),
                 play, "escape_run", "#fff1d6", "#f28a2e"),
        creative("city_chapter",
                 texts("Глава 2: Город", "Chapter 2: City", "Kapitel 2: Stadt", "Chapitre 2\u00a0: Ville",
                       "Capitolo 2: Città"),
                 texts("Котёнок в большом городе: машины, собаки и колбаска где-то рядом.",
                       "A kitten in the big city: cars, dogs and a sausage somewhere near.",
                       "Ein Kätzchen in der großen Stadt: Autos, Hunde und irgendwo eine Wurst.",
                       "Un chaton dans la grande ville : voitures, chiens et une saucisse pas loin.",
                       "Un gattino nella grande città: auto, cani e una salsiccia da qualche parte."),
                 play, "city_chapter", "#e3f1ff", "#2f7fd0"),
        creative("crown_hat",
                 texts("Корона для котёнка", "A crown for your kitten", "Eine Krone für dein Kätzchen",
                       "Une couronne pour ton chaton", "Una corona per il tuo gattino"),
                 texts("Загляни в магазин шляп в меню и выбери свою.",
                       "Visit the hat shop in the menu and pick yours.",
                       "Schau im Hutladen im Menü vorbei und such dir einen aus.",
                       "Passe à la boutique de chapeaux du menu et choisis le tien.",
                       "Passa al negozio di cappelli nel menu e scegli il tuo."),
                 texts("В магазин", "To the shop", "Zum Laden", "À la boutique", "Al negozio"),
                 "crown_hat", "#fff6d0", "#c99a12"),
        creative("gift_box",
                 texts("Подарок в меню", "A gift in the menu", "Ein Geschenk im Menü", "Un cadeau dans le menu",
                       "Un regalo nel menu"),
                 texts("Стучи по коробке с подарком, пока она не откроется: внутри монетки!",
                       "Tap the gift box until it opens: there are coins inside!",
                       "Tippe auf die Geschenkbox, bis sie aufgeht: Münzen warten darin!",
                       "Tape sur la boîte cadeau jusqu'à ce qu'elle s'ouvre : des pièces t'attendent !",
                       "Tocca la scatola regalo finché non si apre: dentro ci sono monete!"),
                 texts("Открыть", "Open it", "Öffnen", "Ouvrir", "Apri"),
                 "gift_box", "#ffe4ea", "#d8405e"),
    ]


def ad_creatives():
    fields = {
        "creatives": creatives(),
        "badge": texts("Ad", "Ad", "Ad", "Ad", "Ad"),  # the stores' own mark, the same in every language
        "advertiser": texts("{} · реклама самой игры, показана на этом компьютере",
                            "{} · the game's own advert, served on this computer",
                            "{} · Werbung des Spiels selbst, auf diesem Computer gezeigt",
                            "{} · pub du jeu lui-même, affichée sur cet ordinateur",
                            "{} · annuncio del gioco stesso, mostrato su questo computer"),
        "rewardIn": texts("Награда через {} с", "Reward in {} s", "Belohnung in {} s", "Récompense dans {} s",
                          "Ricompensa tra {} s"),
        "rewardEarned": texts("Награда получена: закройте рекламу", "Reward earned: close the advert",
                              "Belohnung verdient: Anzeige schließen", "Récompense gagnée : ferme la pub",
                              "Ricompensa ottenuta: chiudi l'annuncio"),
        "closeIn": texts("{} с", "{} s", "{} s", "{} s", "{} s"),
        "mayClose": texts("Рекламу можно закрыть", "You may close the advert", "Du kannst die Anzeige schließen",
                          "Tu peux fermer la pub", "Puoi chiudere l'annuncio"),
        "welcomeBack": texts("С возвращением!", "Welcome back!", "Willkommen zurück!", "Bon retour !",
                             "Bentornato!"),
        "rewards": [
            {"place": "x3", "gives": texts("Досмотри до конца: монеты за уровень ×3",
                                           "Watch to the end: this level's coins ×3",
                                           "Bis zum Ende ansehen: Münzen des Levels ×3",
                                           "Regarde jusqu'au bout : pièces du niveau ×3",
                                           "Guarda fino alla fine: monete del livello ×3")},
            {"place": "RandomRew", "gives": texts("Досмотри до конца: случайное улучшение",
                                                  "Watch to the end: a random upgrade",
                                                  "Bis zum Ende ansehen: eine zufällige Verbesserung",
                                                  "Regarde jusqu'au bout : une amélioration aléatoire",
                                                  "Guarda fino alla fine: un potenziamento casuale")},
        ],
    }
    return {"format": 1, "root": obj("AdCreatives", comps=[comp("AdCreatives", **fields)])}


def build(out):
    for doc in stages():
        out.json(f"templates/{doc['root']['name']}.json", doc)
    out.json("templates/ad_creatives.json", ad_creatives())
