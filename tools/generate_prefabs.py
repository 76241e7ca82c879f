#!/usr/bin/env python3
"""Writes the table's prefabs (data/prefabs/*.json) and the collectable models
(data/Collections/<collection>/<collectable>.json) from the numbers below.

Run from anywhere: python3 tools/generate_prefabs.py

Prefab format (read by engine::PrefabLoader, described in docs/ARCHITECTURE.md): an
object tree. Each node may have name, tag, layer, active (default true), position {x,y,z},
rotation {x,y,z} (Euler degrees), scale {x,y,z}, components [{"type": ..., fields}] and
children [...]. Below, nodes are written with the shorthand keys rigidbody, collider,
camera and mesh, which write() turns into the components Rigidbody, BoxCollider /
SphereCollider / CylinderCollider, Camera and MeshRenderer.
"""

import json
import math
from pathlib import Path

DATA = Path(__file__).resolve().parent.parent / "data"

LAYER_TABLE_SURFACE = 8
LAYER_COINS = 9
LAYER_PUSHER = 10
LAYER_TRIGGERS = 11
LAYER_WALLS = 12
# The minigame board's layer: its own camera draws it over the table's, which leaves it out.
LAYER_BOARD = 20

# The table, in world units: a box whose top is at y = 0, thin side walls that end short of
# the front edge (in front of them coins can fall off the sides), and a pusher plate sliding
# along z under a fixed back wall that scrapes coins off the plate's top as it retracts.
TABLE_WIDTH = 7.0
TABLE_FRONT_Z = -3.0
TABLE_BACK_Z = 7.5
TABLE_THICKNESS = 1.0
WALL_THICKNESS = 0.1
WALL_FRONT_Z = -1.5
WALL_TOP = 1.5
# The plate and the walls reach down into the table, so a coin pressed against their lower
# edge meets a face that pushes it away, never a bottom face that presses it into the table.
SUNK_DEPTH = 0.5
PUSHER_HALF = (3.49, 0.5, 2.5)
PUSHER_REST_Z = 4.5
BACK_WALL_Z = 5.15
BACK_WALL_THICKNESS = 0.3
BACK_WALL_GAP = 0.03  # thinner than a coin
BACK_WALL_TOP = 2.5
# The pusher's stroke: forward to this z of the table (lower is longer), at this speed in
# units a second, resting this many seconds at each end.
PUSHER_THRESHOLD_Z = 2.5
PUSHER_SPEED = 1.2
PUSHER_REST_SECONDS = 0.5

CAMERA_PITCH = 60.0
CAMERA_DISTANCE = 18.0
CAMERA_LOOK_AT = (0.0, 0.0, 2.0)


def vec(x, y, z):
    return {"x": round(x, 4), "y": round(y, 4), "z": round(z, 4)}


def box(name, center, size, layer, look=None, trigger=False, friction=0.5, bounciness=0.1, children=None):
    node = {"name": name, "layer": layer, "position": vec(*center),
            "collider": {"type": "box", "size": vec(*size), "isTrigger": trigger}}
    if not trigger:
        node["collider"]["friction"] = friction
        node["collider"]["bounciness"] = bounciness
    if look:
        node["mesh"] = {"kind": "box", "size": vec(*size), **look}
    if children:
        node["children"] = children
    return node


def asset(name):
    return {"asset": name}


# The game component each kind of coin carries, with the channels it raises.
COIN_COMPONENTS = {
    "SilverCoin": {"type": "Coin", "ObjectsType": 0},
    "GoldenCoin": {"type": "Coin", "ObjectsType": 1},
    "XpCoin": {"type": "Coin", "ObjectsType": 2},
    "TrophyCoin": {"type": "Coin", "ObjectsType": 3},
    "PowerUpCoin": {"type": "PowerUpCoin", "ObjectsType": 4, "_onPowerUpCollectEvent": asset("PowerUpCollectEvent"),
                    "_icon": "Icon"},
    "CollectableCoin": {"type": "CollectableCoin", "ObjectsType": 5,
                        "_onCollectableCoinCollect": asset("CollectableCoinCollectEvent")},
    "GiantCoin": {"type": "Coin", "ObjectsType": 6, "_shakeTheTableWhenDropped": True},
}
for component in COIN_COMPONENTS.values():
    if component["type"] == "Coin":
        component.update({"_collectEvent": asset("CollectEvent"), "_tableShake": asset("TableShakeEvent")})


def coin(name, radius, height, mass, colour, rim, metallic):
    return {
        "name": name, "layer": LAYER_COINS, "components": [COIN_COMPONENTS[name]],
        "rigidbody": {"mass": mass, "linearDamping": 0.1, "angularDamping": 0.3, "continuousCollision": True},
        "mesh": {"kind": "cylinder", "radius": radius, "height": height, "colour": colour, "rimColour": rim,
                 "metallic": metallic},
        "children": [{
            "name": "Collider", "tag": "Droppable", "layer": LAYER_COINS,
            "collider": {"type": "cylinder", "radius": radius, "height": height, "friction": 0.5, "bounciness": 0.1},
        }],
    }


# The look: a slate-blue playfield that every coin colour stands out on, a red lacquered
# cabinet, a polished steel pusher.
PLAYFIELD = {"colour": "#3A6294", "metallic": 0.3}
CABINET = {"colour": "#B0262F", "metallic": 0.15}
CABINET_BACK = {"colour": "#7A1B24", "metallic": 0.15}
STEEL = {"colour": "#D5DAE1", "metallic": 0.75}


# What a side loss shows: a burst of flame that rises past the table's edge while the
# effect is on.
FIRE_BURST = {"type": "ParticleSystem", "playOnEnable": True, "duration": 0.5, "burstCount": 24,
              "emissionRate": 40.0, "maxParticles": 80, "startLifetime": 0.6, "startSpeed": 1.4,
              "startSize": 0.4, "startColour": "#FF5A1AB3", "shapeRadius": 0.3, "gravity": vec(0, 3.0, 0),
              "seed": 7, "material": {"tint": "#FFB060", "additive": True}}


def table():
    wood = CABINET
    pusher_top = 2 * PUSHER_HALF[1] - SUNK_DEPTH
    surface = box("Surface", (0, -TABLE_THICKNESS / 2, (TABLE_FRONT_Z + TABLE_BACK_Z) / 2),
                  (TABLE_WIDTH, TABLE_THICKNESS, TABLE_BACK_Z - TABLE_FRONT_Z), LAYER_TABLE_SURFACE, PLAYFIELD)
    walls = [box(f"{side}Wall", (sx * (TABLE_WIDTH / 2 + WALL_THICKNESS / 2), (WALL_TOP - SUNK_DEPTH) / 2,
                                  (WALL_FRONT_Z + TABLE_BACK_Z) / 2),
                 (WALL_THICKNESS, WALL_TOP + SUNK_DEPTH, TABLE_BACK_Z - WALL_FRONT_Z), LAYER_WALLS, wood, friction=0.2)
             for side, sx in (("Left", -1), ("Right", 1))]
    back_height = BACK_WALL_TOP - (pusher_top + BACK_WALL_GAP)
    back_wall = box("BackWall", (0, pusher_top + BACK_WALL_GAP + back_height / 2, BACK_WALL_Z),
                    (TABLE_WIDTH, back_height, BACK_WALL_THICKNESS), LAYER_WALLS, CABINET_BACK, friction=0.2)
    rear_wall = box("RearWall", (0, (BACK_WALL_TOP - SUNK_DEPTH) / 2, TABLE_BACK_Z + WALL_THICKNESS / 2),
                    (TABLE_WIDTH + 2 * WALL_THICKNESS, BACK_WALL_TOP + SUNK_DEPTH, WALL_THICKNESS), LAYER_WALLS, CABINET_BACK,
                    friction=0.2)
    size = vec(*(2 * h for h in PUSHER_HALF))
    pusher = {
        "name": "Pusher", "layer": LAYER_PUSHER, "position": vec(0, PUSHER_HALF[1] - SUNK_DEPTH, PUSHER_REST_Z),
        "components": [{"type": "Dozer", "CoinPusherMovementThreshold": PUSHER_THRESHOLD_Z,
                        "_coinPusherSpeed": PUSHER_SPEED, "_coinPusherDelay": PUSHER_REST_SECONDS}],
        "rigidbody": {"mass": 50.0, "isKinematic": True},
        "mesh": {"kind": "box", "size": size, **STEEL},
        "collider": {"type": "box", "size": size, "friction": 0.2, "bounciness": 0.0},
    }
    # Below the front edge the win trigger; beside and below the table the loss triggers,
    # wide enough to catch whatever a shake throws off.
    front_trigger = box("FrontTrigger", (0, -2.25, TABLE_FRONT_Z - 2.0), (TABLE_WIDTH, 1.5, 4.0), LAYER_TRIGGERS,
                        trigger=True)
    front_trigger["components"] = [{"type": "TableCollisionDetection"}]
    side_front, side_back = TABLE_FRONT_Z - 4.0, TABLE_BACK_Z + 2.5
    side_triggers = [box(f"{side}LossTrigger", (sx * (TABLE_WIDTH / 2 + 2.75), -2.25, (side_front + side_back) / 2),
                         (5.5, 1.5, side_back - side_front), LAYER_TRIGGERS, trigger=True)
                     for side, sx in (("Left", -1), ("Right", 1))]
    # Far below everything, the last catch: what a shake threw past the others is lost, not
    # left falling for ever out of the pool's reach.
    side_triggers.append(box("FallenTrigger", (0, -12.0, 0), (60.0, 2.0, 60.0), LAYER_TRIGGERS, trigger=True))
    for trigger in side_triggers:
        trigger["components"] = [{"type": "SideTablesCollider"}]
    # The effect triggers sit beside the open part of each side, above the loss triggers, so
    # a falling object meets them first.
    effects = []
    for side, sx in (("Left", -1), ("Right", 1)):
        burst = {"name": "FireBurst", "active": False, "position": vec(0, -0.2, 0), "components": [FIRE_BURST]}
        effect = box(f"{side}EffectTrigger", (sx * (TABLE_WIDTH / 2 + 0.9), -0.6, (TABLE_FRONT_Z + WALL_FRONT_Z) / 2),
                     (1.6, 0.8, WALL_FRONT_Z - TABLE_FRONT_Z + 0.6), LAYER_TRIGGERS, trigger=True, children=[burst])
        effect["components"] = [{"type": "SideTableVisualCollider", "_visualEffect": f"{side}EffectTrigger/FireBurst"}]
        effects.append(effect)
    return {"name": "Table",
            "children": [surface] + walls + [back_wall, rear_wall, pusher, front_trigger] + side_triggers + effects
            + [power_up_walls(), decor()]}


# The side-walls power-up: walls along the open front of each side, from a little in front of
# the front edge (a coin tipping over a front corner falls to the win, not past the wall's
# end) to a little past the fixed walls' ends. Authored at height 0, their tops just below the
# table top, and hidden; the Walls effect raises them through the physics step by the fixed
# walls' height, as one kinematic body, so they lift what lies over them.
POWER_UP_WALL_OVERLAP = 0.3
POWER_UP_WALL_HIDDEN_TOP = -0.05
# Gold, so the raised walls read as the power-up and not as the cabinet's red sides.
POWER_UP_WALL_LOOK = {"colour": "#E9B949", "metallic": 0.8}


def power_up_walls():
    front = TABLE_FRONT_Z - POWER_UP_WALL_OVERLAP
    length = WALL_FRONT_Z + POWER_UP_WALL_OVERLAP - front
    height = WALL_TOP + SUNK_DEPTH
    sides = [box(f"{side}", (sx * (TABLE_WIDTH / 2 + WALL_THICKNESS / 2), -height / 2, front + length / 2),
                 (WALL_THICKNESS, height, length), LAYER_WALLS, POWER_UP_WALL_LOOK, friction=0.2)
             for side, sx in (("Left", -1), ("Right", 1))]
    return {"name": "PowerUpWalls", "active": False, "layer": LAYER_WALLS,
            "position": vec(0, POWER_UP_WALL_HIDDEN_TOP, 0), "rigidbody": {"mass": 10.0, "isKinematic": True},
            "children": sides}


GOLD_TRIM = {"colour": "#E9B949", "metallic": 1.0}
BULB_COLOURS = ("#FFE59A", "#FF7A5C")
BULB_RADIUS = 0.11


def look(name, kind, position, colour, **shape):
    """An object that is only seen: no collider, no body, nothing the game reads."""
    mesh = {"kind": kind, **colour}
    mesh.update({k: (vec(*v) if isinstance(v, tuple) else v) for k, v in shape.items()})
    return {"name": name, "position": vec(*position), "mesh": mesh}


def bulb(name, position, index):
    return look(name, "sphere", position, {"colour": BULB_COLOURS[index % 2], "emissive": True}, radius=BULB_RADIUS)


def decor():
    # The cabinet around the playfield: a marquee behind the rear wall with a lit sign, gold
    # trim along the wall tops and the front edge, and a row of bulbs on each side.
    wall_x = TABLE_WIDTH / 2 + WALL_THICKNESS / 2
    wall_length = TABLE_BACK_Z - WALL_FRONT_Z
    marquee_z = TABLE_BACK_Z + WALL_THICKNESS + 0.3
    children = [
        look("Marquee", "box", (0, 3.0, marquee_z), {"colour": "#5E1119", "metallic": 0.15}, size=(7.8, 6.0, 0.6)),
        look("Sign", "box", (0, 4.3, marquee_z - 0.32), {"colour": "#FFC53D", "emissive": True}, size=(5.4, 1.3, 0.04)),
        look("SignFrame", "box", (0, 4.3, marquee_z - 0.31), GOLD_TRIM, size=(5.8, 1.7, 0.03)),
        look("FrontTrim", "box", (0, -0.06, TABLE_FRONT_Z - 0.06), GOLD_TRIM, size=(TABLE_WIDTH + 0.2, 0.12, 0.12)),
        # Below the front edge, the cabinet's front with the chute that won coins fall into.
        look("CabinetFront", "box", (0, -1.9, TABLE_FRONT_Z - 2.1), CABINET, size=(TABLE_WIDTH + 0.8, 1.2, 4.0)),
        look("Chute", "box", (0, -1.29, TABLE_FRONT_Z - 0.9), {"colour": "#16080A"}, size=(TABLE_WIDTH, 0.02, 1.4)),
        look("ChuteTrim", "box", (0, -1.28, TABLE_FRONT_Z - 1.65), GOLD_TRIM, size=(TABLE_WIDTH, 0.03, 0.1)),
    ]
    for side, sx in (("Left", -1), ("Right", 1)):
        children.append(look(f"{side}WallTrim", "box", (sx * wall_x, WALL_TOP + 0.02, (WALL_FRONT_Z + TABLE_BACK_Z) / 2),
                             GOLD_TRIM, size=(WALL_THICKNESS + 0.06, 0.04, wall_length)))
        count = 10
        for i in range(count):
            z = WALL_FRONT_Z + 0.4 + i * (wall_length - 0.8) / (count - 1)
            children.append(bulb(f"{side}Bulb{i}", (sx * wall_x, WALL_TOP + 0.04 + BULB_RADIUS, z), i))
    for i in range(9):
        x = -3.2 + i * 0.8
        children.append(bulb(f"MarqueeBulb{i}", (x, 5.75, marquee_z - 0.32), i))
    return {"name": "Decor", "children": children}


def camera():
    # The view of a player holding the phone upright: the front edge near the bottom of the
    # screen, the pusher near the top. A tap's ray starts 17 units out along the finger's
    # line of sight and goes on along the drop pointer's forward (the camera's): with the
    # tap area 17 to 19 units away the coin lands within 0.4 units of the finger.
    pitch = math.radians(CAMERA_PITCH)
    position = (CAMERA_LOOK_AT[0], CAMERA_LOOK_AT[1] + CAMERA_DISTANCE * math.sin(pitch),
                CAMERA_LOOK_AT[2] - CAMERA_DISTANCE * math.cos(pitch))
    return {"name": "Main Camera", "tag": "MainCamera", "position": vec(*position), "rotation": vec(CAMERA_PITCH, 0, 0),
            "camera": {"fieldOfView": 55.0, "nearClipPlane": 0.3, "farClipPlane": 100.0,
                       "cullingMask": [layer for layer in range(32) if layer != LAYER_BOARD]}}


def pointer():
    # The tap ray is cast from the point under the finger along the pointer's forward; it
    # follows the camera's, so the coin drops where the finger is.
    return {"name": "DropPointer", "rotation": vec(CAMERA_PITCH, 0, 0)}


# The power-up token carries its power-up's icon on its upper face, a little above it so the
# face does not hide it; the token sets the picture when it is handed out.
def power_up_coin():
    token = coin("PowerUpCoin", 0.35, 0.1, 1.1, "#F04438", "#FFE066", 0.5)
    icon = {"name": "Icon", "layer": LAYER_COINS, "position": vec(0, 0.051, 0), "rotation": vec(90, 0, 0),
            "components": [{"type": "SpriteRenderer", "size": {"x": 0.5, "y": 0.5}}]}
    token["children"].append(icon)
    return token


# Each kind told apart at a glance: metal silver and gold, coloured enamel faces in a
# contrasting border for the special coins, the giant a large bright gold.
COINS = {
    "SilverCoin": coin("SilverCoin", 0.35, 0.08, 1.0, "#DDE1E6", "#A3AAB3", 1.0),
    "GoldenCoin": coin("GoldenCoin", 0.35, 0.08, 1.0, "#F7C843", "#C98E1A", 1.0),
    "XpCoin": coin("XpCoin", 0.35, 0.08, 1.0, "#38BDF5", "#E8F6FF", 0.5),
    "TrophyCoin": coin("TrophyCoin", 0.4, 0.1, 1.3, "#A95BEB", "#F7C843", 0.5),
    "PowerUpCoin": power_up_coin(),
    "CollectableCoin": coin("CollectableCoin", 0.35, 0.08, 1.0, "#3DD27A", "#F5F5F5", 0.5),
    "GiantCoin": coin("GiantCoin", 0.7, 0.16, 6.0, "#FFD84A", "#D49A12", 1.0),
}


def part(kind, colour, position=(0, 0, 0), rotation=(0, 0, 0), **size):
    node = {"name": kind.capitalize(), "position": vec(*position), "rotation": vec(*rotation),
            "mesh": {"kind": kind, "colour": colour}}
    # A prize's cylinders are one colour all over; only coins have a rim of their own.
    if kind == "cylinder":
        node["mesh"]["rimColour"] = colour
    node["mesh"].update({k: (vec(*v) if isinstance(v, tuple) else v) for k, v in size.items()})
    return node


def model(name, collider, mass, parts):
    # The model carries the body and the collider on its root, tagged "Droppable": the
    # triggers find the prize through the collider's parent, which is the prize itself.
    shape = {k: (vec(*v) if isinstance(v, tuple) else v) for k, v in collider.items()}
    return {"name": name, "tag": "Droppable", "layer": LAYER_COINS,
            "rigidbody": {"mass": mass, "linearDamping": 0.2, "angularDamping": 0.5, "continuousCollision": True},
            "collider": dict(shape, friction=0.6, bounciness=0.05), "children": parts}


# Three collections of four prizes, each made of a few primitives.
COLLECTIONS = [
    [  # fruit
        model("Apple", {"type": "sphere", "radius": 0.3}, 1.5,
              [part("sphere", "#D8312B", radius=0.3), part("cylinder", "#6B4226", (0, 0.32, 0), radius=0.03, height=0.12)]),
        model("Orange", {"type": "sphere", "radius": 0.32}, 1.6, [part("sphere", "#F39A1E", radius=0.32)]),
        model("Banana", {"type": "box", "size": (0.7, 0.16, 0.22)}, 1.2,
              [part("box", "#F4D03F", size=(0.7, 0.16, 0.22)), part("box", "#6B4226", (0.37, 0, 0), size=(0.06, 0.08, 0.08))]),
        model("Watermelon", {"type": "cylinder", "radius": 0.35, "height": 0.25}, 2.2,
              [part("cylinder", "#2E8B3D", radius=0.35, height=0.25), part("cylinder", "#E8434D", (0, 0.13, 0), radius=0.3, height=0.02)]),
    ],
    [  # toys
        model("Block", {"type": "box", "size": (0.4, 0.4, 0.4)}, 1.5,
              [part("box", "#3A7BD5", size=(0.4, 0.4, 0.4)), part("box", "#F2F2F2", (0, 0.21, 0), size=(0.2, 0.02, 0.2))]),
        model("Ball", {"type": "sphere", "radius": 0.28}, 1.0,
              [part("sphere", "#E84393", radius=0.28), part("cylinder", "#FFFFFF", radius=0.285, height=0.06)]),
        model("Duck", {"type": "box", "size": (0.45, 0.4, 0.35)}, 1.3,
              [part("sphere", "#F9D71C", (0, -0.05, 0), radius=0.2), part("sphere", "#F9D71C", (0.12, 0.12, 0), radius=0.12),
               part("box", "#F39A1E", (0.26, 0.12, 0), size=(0.1, 0.04, 0.08))]),
        model("Car", {"type": "box", "size": (0.65, 0.3, 0.35)}, 1.8,
              [part("box", "#C0392B", size=(0.65, 0.18, 0.35)), part("box", "#ECF0F1", (0, 0.13, 0), size=(0.35, 0.1, 0.3)),
               part("cylinder", "#222222", (0.2, -0.1, 0), (90, 0, 0), radius=0.07, height=0.38),
               part("cylinder", "#222222", (-0.2, -0.1, 0), (90, 0, 0), radius=0.07, height=0.38)]),
    ],
    [  # gems
        model("Diamond", {"type": "box", "size": (0.36, 0.36, 0.36)}, 1.4,
              [part("box", "#BDEBFF", size=(0.36, 0.36, 0.36))]),
        model("Ruby", {"type": "cylinder", "radius": 0.22, "height": 0.22}, 1.3,
              [part("cylinder", "#C0143C", radius=0.22, height=0.22)]),
        model("Emerald", {"type": "box", "size": (0.3, 0.2, 0.42)}, 1.3,
              [part("box", "#1E9E5A", size=(0.3, 0.2, 0.42))]),
        model("Pearl", {"type": "sphere", "radius": 0.2}, 0.9, [part("sphere", "#F4F1EA", radius=0.2)]),
    ],
]


COLLIDERS = {"box": "BoxCollider", "sphere": "SphereCollider", "cylinder": "CylinderCollider"}


def components(node):
    """The node with its shorthand keys turned into the components list, children too."""
    node = dict(node)
    listed = []
    if "rigidbody" in node:
        listed.append({"type": "Rigidbody", **node.pop("rigidbody")})
    if "collider" in node:
        collider = dict(node.pop("collider"))
        listed.append({"type": COLLIDERS[collider.pop("type")], **collider})
    if "camera" in node:
        listed.append({"type": "Camera", **node.pop("camera")})
    if "mesh" in node:
        mesh = dict(node.pop("mesh"))
        listed.append({"type": "MeshRenderer", "mesh": mesh.pop("kind"), **mesh})
    listed += node.pop("components", [])
    children = [components(child) for child in node.pop("children", [])]
    if listed:
        node["components"] = listed
    if children:
        node["children"] = children
    return node


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(components(data), indent=2) + "\n")


def main():
    prefabs = DATA / "prefabs"
    write(prefabs / "Table.json", table())
    write(prefabs / "MainCamera.json", camera())
    write(prefabs / "DropPointer.json", pointer())
    for name, data in COINS.items():
        write(prefabs / f"{name}.json", data)
    write(prefabs / "Collectable.json", {
        "name": "Collectable", "layer": LAYER_COINS,
        "components": [{"type": "Collectable", "_collectableOnCollect": asset("CollectableCollectEvent")}]})
    for collection, models in enumerate(COLLECTIONS):
        for index, data in enumerate(models):
            write(DATA / "Collections" / str(collection) / f"{index}.json", data)


if __name__ == "__main__":
    main()
