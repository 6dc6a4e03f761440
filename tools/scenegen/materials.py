"""Every material the scene tool writes (assets/materials/KEY.json), in one
table. A value is the material's colour ("#rrggbb", or [r, g, b] from 0 to 1),
or the whole material when it has more than a colour (a transparent one:
{"color": [r, g, b, a], "transparent": True}).

The groups keep the catalogue's order (catalogue.py lists them by name);
a new material goes into the group of the scenes that use it."""

GROUPS = {
    # The kitten's fur colours in shop order (the colour number is the position), its face, the test room.
    "kitten": {
        "fur_ginger": "#f29a45", "fur_grey": "#8d939c", "fur_black": "#2e2b2c",
        "fur_white": "#f4f1ea", "fur_cream": "#e8cf9f", "fur_brown": "#7a4f32",
        "cat_pink": "#f0989e", "cat_eye": "#1f2a22", "cat_inner_ear": "#f3b8b8", "cat_white": "#f4f1ea",
        "room_tiles": "#c9bba4", "room_plaster": "#e9e2d2", "prop_crate": "#b07a42",
        "prop_vase": "#4f7fbf", "prop_fire": "#ff6a1f", "coin_gold": "#ffcc33",
        "sausage_red": "#c8462f", "heart_red": "#e8344e", "exit_green": "#6fd16a",
        # What a hit flashes the kitten in.
        "kitten_flash": "#fff1ec",
    },
    # The menu's room, its sitting kitten, and the pause check scene.
    "menu": {
        "room_floor": [0.80, 0.62, 0.44],
        "room_wall": [0.98, 0.90, 0.80],
        "room_wall_side": [0.93, 0.84, 0.96],
        "room_skirting": [1.0, 1.0, 1.0],
        "room_window": [0.62, 0.84, 1.0],
        "room_frame": [1.0, 1.0, 1.0],
        "carpet_round": [0.90, 0.36, 0.42],
        "chair_wood": [0.62, 0.40, 0.24],
        "chair_cushion": [0.30, 0.64, 0.86],
        "plant_pot": [0.86, 0.46, 0.30],
        "plant_leaf": [0.30, 0.70, 0.36],
        "kitten_fur": [1.0, 0.62, 0.26],
        "kitten_belly": [1.0, 0.93, 0.84],
        "kitten_nose": [1.0, 0.50, 0.62],
        "kitten_eye": [0.12, 0.10, 0.10],
        "test_floor": [0.55, 0.6, 0.65],
        "test_ball": [0.95, 0.35, 0.3],
    },
    # The menu's shops: chairs, carpets, plants, hats and the gift box.
    "shops": {
        "shop_red": "#d94a4a", "shop_steel": "#a7adb5", "shop_green": "#4f9d69", "shop_green_dark": "#2f6b45",
        "shop_cream": "#f3e6cc", "shop_purple": "#8e6cef", "shop_purple_light": "#c4b2f7", "shop_walnut": "#6b4428",
        "shop_gold": "#f2c230", "shop_blue": "#3a78d6", "shop_white": "#f7f7f2", "shop_orange": "#ff9f43",
        "shop_sisal": "#c9a66b", "shop_yellow": "#ffd84a", "shop_teal": "#2fa3a0", "shop_soil": "#4a3222",
        "shop_cactus": "#5a9e4b", "shop_pink": "#ff7eb0", "shop_bamboo": "#a8c75a", "shop_leather": "#8a5a32",
        "shop_black": "#262426", "shop_gift": "#e8344e", "shop_gift_dark": "#b8233a",
    },
    # The enemies and their vision cones.
    "enemies": {
        "enemy_robot": "#3b3f46", "enemy_robot_top": "#9aa3ad", "enemy_robot_brush": "#2f7fd8",
        "enemy_robot_light": "#ff3b30", "enemy_skin": "#f2c7a5", "enemy_boy_shirt": "#e8452c",
        "enemy_boy_pants": "#2e4f8f", "enemy_hair_brown": "#5a3a22", "enemy_girl_dress": "#c75bd1",
        "enemy_hair_blond": "#e9c46a", "enemy_shoe": "#222222", "enemy_rat_fur": "#7d746d",
        "enemy_rat_pink": "#f0a3b1", "enemy_dog_fur": "#b07a3f", "enemy_dog_dark": "#4a3222",
        "enemy_eye": "#111111",
        "enemy_cone": {"color": [1.0, 0.85, 0.2, 0.45], "transparent": True},
        "enemy_cone_far": {"color": [1.0, 0.6, 0.2, 0.3], "transparent": True},
    },
    # The home levels' rooms, furniture and props.
    "home": {
        "home_floor_wood": "#c8976a", "home_floor_tiles": "#e2dccf", "home_floor_carpet": "#a9bfd9",
        "home_floor_child": "#e9d08a", "home_wall": "#f1e7d6", "home_wall_kitchen": "#d5ebe7",
        "home_wall_child": "#f6d6e1", "home_wall_living": "#f3dcc0", "home_skirting": "#8b6b4e",
        "home_wood": "#a0703f", "home_wood_dark": "#6b4a30", "home_wood_light": "#d8b07c",
        "home_fabric_blue": "#4f6fa8", "home_fabric_red": "#b5484a", "home_fabric_green": "#6a9a5b",
        "home_fabric_yellow": "#e8c25a", "home_white": "#f6f5f1", "home_metal": "#a7adb4",
        "home_black": "#2a2a2e", "home_door": "#9a6a42", "home_grate": "#4d5157", "home_button": "#e03b3b",
        "home_food": "#f2b134", "home_bowl": "#3f8fd8", "home_laptop": "#3d4452", "home_screen": "#63c1ff",
        "home_pot": "#c46a3a", "home_leaf": "#4c9a45", "home_flower": "#f06292", "home_rug": "#c9564f",
        "home_toy": "#ff8f3a", "home_book": "#5c7cc4", "home_ash": "#3b3330",
        "home_trap": "#e0c341", "home_glass": {"color": [0.7, 0.9, 1.0, 0.35], "transparent": True},
        "home_fire": {"color": [1.0, 0.42, 0.08, 0.8], "transparent": True},
        "home_smoke": {"color": [0.25, 0.22, 0.22, 0.35], "transparent": True},
        # The front door's lit EXIT sign and the daylight spilling in at it.
        "exit_sign": "#19d94f", "exit_letters": "#ffffff",
        "exit_glow": {"color": [0.55, 1.0, 0.55, 0.35], "transparent": True},
    },
    # The escape run's street: road, pavements, houses, obstacles and cars.
    "escape": {
        "escape_asphalt": "#3d4047", "escape_line": "#f4f1e6", "escape_pavement": "#b9b3a8",
        "escape_kerb": "#8e8a84", "escape_wall_brick": "#b5553c", "escape_wall_cream": "#ecd9b0",
        "escape_wall_blue": "#6f9ccf", "escape_wall_green": "#86b38a", "escape_wall_pink": "#e7a3b8",
        "escape_roof_dark": "#4a3f3c", "escape_roof_red": "#a8402f", "escape_roof_grey": "#6d737a",
        "escape_window": "#2d4c6e", "escape_door": "#5b3a24", "escape_barrier_red": "#d8312a",
        "escape_white": "#f7f7f2", "escape_cone_orange": "#ff7a1a", "escape_bin_green": "#2f7d4a",
        "escape_bin_lid": "#245f38", "escape_roadworks_yellow": "#f2c230", "escape_paint_red": "#d9383a",
        "escape_paint_blue": "#2f6fd6", "escape_paint_white": "#e9ecef", "escape_tyre": "#1c1c1e",
        "escape_ghost": {"color": [0.78, 0.88, 1.0, 0.38], "transparent": True},
        "escape_headlight": "#fff6c4",
    },
    # The traps of home level 5: the spreading glue and the iron's heat.
    "home_traps": {
        "home_glue": {"color": [0.93, 0.95, 0.85, 0.85], "transparent": True},
        "home_heat": {"color": [1.0, 0.35, 0.1, 0.45], "transparent": True},
    },
    # The city levels' streets, houses and cars.
    "city": {
        "city_asphalt": "#55585e", "city_pavement": "#c9c3b8", "city_kerb": "#e6e2da", "city_line": "#f4f4ef",
        "city_grass": "#7fbf5a", "city_roof": "#8a4b3a", "city_window": "#9fd3ef", "city_trunk": "#7a5234",
        "city_bin": "#3f7f4f", "city_bus": "#f0b429", "city_taxi": "#f7d13c",
        "city_house_cream": "#f3e3c3", "city_house_blue": "#a9c6e8", "city_house_pink": "#f2bfc8",
        "city_house_green": "#bfe0b4", "city_house_brick": "#c8745a",
        "city_shop_red": "#d9483b", "city_shop_teal": "#2fa3a0", "city_shop_yellow": "#f2c230",
        "city_car_red": "#d63a35", "city_car_blue": "#3a6fd6", "city_car_white": "#eeeeea",
        "city_glow": {"color": [1.0, 0.9, 0.3, 0.5], "transparent": True},
    },
}

MATERIALS = {k: v for group in GROUPS.values() for k, v in group.items()}
FURS = [k for k in GROUPS["kitten"] if k.startswith("fur_")]


def document(value):
    return value if isinstance(value, dict) else {"color": value}


def build(out):
    for key, value in MATERIALS.items():
        out.json(f"materials/{key}.json", document(value))
