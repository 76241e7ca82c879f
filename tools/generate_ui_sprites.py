#!/usr/bin/env python3
"""Writes the interface's sprites (data/ui/<name>.png): panels, buttons, bars, the icons of
the counters and of the level-up cards, and the dialogue's header icons, named as the
interface data files use them ("ui/coin" is data/ui/coin.png).

Run from anywhere: python3 tools/generate_ui_sprites.py

Every picture is drawn here from signed distances of simple shapes (discs, rounded boxes,
strokes, polygons, arcs), each pixel covered in proportion to how far inside the edge it
lies, so edges are smooth at any size the interface stretches them to. The output is
8-bit RGBA PNG; the same script gives the same bytes.
"""

import math
import struct
import zlib
from pathlib import Path

UI = Path(__file__).resolve().parent.parent / "data" / "ui"

WHITE = (1.0, 1.0, 1.0, 1.0)
GOLD = (0.96, 0.77, 0.26, 1.0)
GOLD_DARK = (0.72, 0.48, 0.10, 1.0)
GOLD_LIGHT = (1.0, 0.92, 0.60, 1.0)


# --- shapes: signed distance in pixels, negative inside ---------------------------------

def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def box(cx, cy, hw, hh, radius=0.0):
    def distance(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return distance


def stroke(ax, ay, bx, by, width):
    def distance(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - dx * t, py - dy * t) - width / 2
    return distance


def polygon(points):
    edges = list(zip(points, points[1:] + points[:1]))

    def distance(x, y):
        nearest = min(stroke(ax, ay, bx, by, 0.0)(x, y) for (ax, ay), (bx, by) in edges)
        inside = False
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -nearest if inside else nearest
    return distance


def arc(cx, cy, r, width, start, end):
    """A stroke along the circle from angle `start` to `end` (degrees, counter-clockwise,
    0 pointing right, y up)."""
    def distance(x, y):
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
        if (angle - start) % 360 <= (end - start) % 360:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        ends = [(cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a))) for a in (start, end)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return distance


def star(cx, cy, outer, inner, points=5):
    corners = []
    for i in range(points * 2):
        angle = math.pi / 2 + i * math.pi / points
        r = outer if i % 2 == 0 else inner
        corners.append((cx + r * math.cos(angle), cy - r * math.sin(angle)))
    return polygon(corners)


def cut(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


# --- paint -----------------------------------------------------------------------------

def vertical(top, bottom, size):
    """A colour that goes from `top` to `bottom` down the picture."""
    def colour(x, y):
        t = y / max(size - 1, 1)
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return colour


def solid(colour):
    return lambda x, y: colour


def render(width, height, layers):
    """Layers are (shape, paint) pairs drawn in order, each over the ones before."""
    pixels = bytearray()
    for row in range(height):
        pixels.append(0)  # PNG filter: none
        for column in range(width):
            x, y = column + 0.5, row + 0.5
            r = g = b = a = 0.0
            for shape, paint in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(x, y)))
                if cover <= 0.0:
                    continue
                cr, cg, cb, ca = paint(x, y)
                alpha = ca * cover
                keep = 1.0 - alpha
                r, g, b = cr * alpha + r * keep, cg * alpha + g * keep, cb * alpha + b * keep
                a = alpha + a * keep
            if a > 0.0:
                r, g, b = r / a, g / a, b / a
            pixels.extend(round(max(0.0, min(1.0, v)) * 255) for v in (r, g, b, a))
    return bytes(pixels)


def write_png(path, width, height, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9))
    path.write_bytes(png + chunk(b"IEND", b""))


# --- the sprites -----------------------------------------------------------------------

# Panels are stretched some four times over: small corners here are round ones on screen.
def panel(fill_top, fill_bottom, border):
    s = 256
    return s, s, [
        (box(128, 130, 124, 122, 20), solid((0.0, 0.0, 0.0, 0.35))),
        (box(128, 126, 122, 122, 20), solid(border)),
        (box(128, 126, 116, 116, 15), vertical(fill_top, fill_bottom, s)),
    ]


def button(top, bottom, edge):
    w, h = 256, 128
    return w, h, [
        (box(128, 68, 124, 58, 36), solid(edge)),
        (box(128, 60, 124, 56, 36), vertical(top, bottom, h)),
        (box(128, 34, 104, 16, 14), solid((1.0, 1.0, 1.0, 0.22))),
    ]


def pill(fill, border):
    w, h = 256, 48
    return w, h, [(box(128, 24, 126, 22, 22), solid(border)), (box(128, 24, 121, 17, 17), solid(fill))]


def round_icon(fill, symbol, symbol_colour=WHITE):
    s = 128
    return s, s, [
        (disc(64, 66, 60), solid((0.0, 0.0, 0.0, 0.3))),
        (disc(64, 62, 60), solid(tuple(c * 0.75 for c in fill[:3]) + (1.0,))),
        (disc(64, 62, 53), solid(fill)),
    ] + [(shape, solid(symbol_colour)) for shape in symbol]


def coin():
    s = 128
    return s, s, [
        (disc(64, 66, 60), solid(GOLD_DARK)),
        (disc(64, 62, 60), solid(GOLD)),
        (ring(64, 62, 46, 6), solid(GOLD_DARK)),
        (star(64, 62, 30, 13), solid(GOLD_LIGHT)),
        (arc(64, 62, 54, 5, 100, 170), solid((1.0, 1.0, 1.0, 0.6))),
    ]


def gem():
    s = 128
    outline = [(34, 20), (94, 20), (120, 48), (64, 118), (8, 48)]
    return s, s, [
        (polygon(outline), solid((0.10, 0.55, 0.75, 1.0))),
        (polygon([(38, 26), (90, 26), (110, 48), (18, 48)]), solid((0.55, 0.92, 1.0, 1.0))),
        (polygon([(18, 52), (110, 52), (64, 110)]), solid((0.25, 0.78, 0.95, 1.0))),
        (polygon([(46, 52), (82, 52), (64, 104)]), solid((0.45, 0.88, 1.0, 1.0))),
    ]


# The shake power-up: the game's coin between the zigzags of a shake, on an orange badge.
def shake():
    s, _, layers = round_icon((0.95, 0.50, 0.12, 1.0), [])
    layers += [
        (disc(64, 65, 27), solid(GOLD_DARK)),
        (disc(64, 62, 26), solid(GOLD)),
        (ring(64, 62, 19, 4), solid(GOLD_DARK)),
        (star(64, 62, 13, 6), solid(GOLD_LIGHT)),
    ]
    for side in (-1, 1):
        x = 64 + side * 37
        zigzag = [(x, 34), (x + side * 9, 48), (x - side * 1, 62), (x + side * 9, 76), (x, 90)]
        layers += [(stroke(ax, ay, bx, by, 8), solid(WHITE)) for (ax, ay), (bx, by) in zip(zigzag, zigzag[1:])]
    return s, s, layers


# A prize from the collections: a wrapped gift with a gold ribbon and bow.
def prize():
    s = 128
    red = (0.86, 0.20, 0.26, 1.0)
    red_dark = (0.60, 0.10, 0.16, 1.0)
    return s, s, [
        (box(64, 86, 40, 30, 6), solid((0.0, 0.0, 0.0, 0.3))),
        (box(64, 84, 40, 30, 6), solid(red_dark)),
        (box(64, 82, 38, 28, 6), solid(red)),
        (box(64, 50, 48, 13, 6), solid(red_dark)),
        (box(64, 48, 46, 11, 6), solid(red)),
        (box(64, 72, 9, 42, 2), solid(GOLD)),
        (box(64, 48, 46, 5, 2), solid(GOLD_DARK)),
        (ring(48, 26, 11, 7), solid(GOLD)),
        (ring(80, 26, 11, 7), solid(GOLD)),
        (disc(64, 32, 8), solid(GOLD_DARK)),
    ]


def stars():
    w, h = 512, 160
    layers = []
    for cx, size in ((110, 58), (256, 74), (402, 58)):
        layers.append((star(cx, 84, size + 6, (size + 6) * 0.45), solid(GOLD_DARK)))
        layers.append((star(cx, 80, size, size * 0.45), solid(GOLD)))
    return w, h, layers


# The jackpot: a dark pot brimming with the game's coins, with a gold rim.
def jackpot():
    s = 128
    layers = [
        (box(64, 92, 46, 28, 20), solid((0.0, 0.0, 0.0, 0.3))),
        (box(64, 88, 46, 28, 20), solid((0.20, 0.10, 0.30, 1.0))),
        (box(64, 86, 40, 22, 16), solid((0.36, 0.18, 0.52, 1.0))),
    ]
    for cx, cy in ((42, 52), (86, 52), (64, 44), (52, 34), (76, 34), (64, 22)):
        layers += [(disc(cx, cy + 2, 14), solid(GOLD_DARK)), (disc(cx, cy, 14), solid(GOLD)),
                   (star(cx, cy, 8, 3.5), solid(GOLD_LIGHT))]
    layers += [(box(64, 62, 52, 8, 6), solid(GOLD_DARK)), (box(64, 60, 50, 6, 5), solid(GOLD))]
    return s, s, layers


# The glow behind a full jackpot: gold rays about a soft centre.
def jackpot_glow():
    s = 256
    layers = [(disc(128, 128, 70), solid((1.0, 0.85, 0.35, 0.35)))]
    for i in range(12):
        angle = math.radians(i * 30)
        layers.append((stroke(128, 128, 128 + 120 * math.cos(angle), 128 + 120 * math.sin(angle), 18),
                       solid((1.0, 0.80, 0.25, 0.45))))
    return s, s, layers


# A chest tier's picture: a box with a domed lid, metal bands and a lock; the metal tells
# the tier.
def chest(wood, wood_dark, metal):
    s = 128
    return s, s, [
        (box(64, 90, 52, 30, 6), solid((0.0, 0.0, 0.0, 0.3))),
        (box(64, 86, 52, 30, 6), solid(wood_dark)),
        (box(64, 84, 48, 26, 5), solid(wood)),
        (box(64, 50, 52, 20, 18), solid(wood_dark)),
        (box(64, 48, 48, 16, 15), solid(wood)),
        (box(64, 64, 54, 6, 2), solid(metal)),
        (box(30, 72, 6, 40, 2), solid(metal)),
        (box(98, 72, 6, 40, 2), solid(metal)),
        (box(64, 72, 11, 13, 3), solid(metal)),
        (disc(64, 70, 4), solid(wood_dark)),
    ]


# --- the Rozerov board: pegs and ball tinted by the game, pockets, targets, digits -------

# Segments of a seven-segment digit, as strokes in a 64 × 96 picture.
DIGIT_SEGMENTS = {
    "a": (18, 14, 46, 14), "b": (50, 18, 50, 44), "c": (50, 52, 50, 78), "d": (18, 82, 46, 82),
    "e": (14, 52, 14, 78), "f": (14, 18, 14, 44), "g": (18, 48, 46, 48),
}
DIGITS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]


def rozerov_digit(value):
    segments = [DIGIT_SEGMENTS[name] for name in DIGITS[value]]
    return 64, 96, ([(stroke(*points, 15), solid((0.10, 0.06, 0.20, 1.0))) for points in segments]
                    + [(stroke(*points, 9), solid(WHITE)) for points in segments])


def rozerov_peg():
    # White, so the peg's active and resting colours tint it.
    return 64, 64, [
        (disc(32, 34, 29), solid((0.0, 0.0, 0.0, 0.35))),
        (disc(32, 32, 28), vertical((1.0, 1.0, 1.0, 1.0), (0.72, 0.72, 0.78, 1.0), 64)),
        (disc(24, 23, 9), solid((1.0, 1.0, 1.0, 0.8))),
    ]


def rozerov_ball():
    return 64, 64, [
        (disc(32, 32, 30), solid((0.35, 0.38, 0.45, 1.0))),
        (disc(32, 32, 27), vertical((0.97, 0.98, 1.0, 1.0), (0.60, 0.64, 0.72, 1.0), 64)),
        (disc(23, 22, 8), solid((1.0, 1.0, 1.0, 0.95))),
    ]


def rozerov_bag():
    brown, dark = (0.72, 0.45, 0.20, 1.0), (0.45, 0.26, 0.10, 1.0)
    return 128, 128, [
        (disc(64, 82, 42), solid(dark)),
        (disc(64, 80, 38), solid(brown)),
        (polygon([(44, 30), (84, 30), (74, 48), (54, 48)]), solid(brown)),
        (box(64, 46, 20, 5, 3), solid(GOLD)),
    ]


def rozerov_target():
    return 128, 64, [
        (box(64, 34, 62, 28, 14), solid((0.22, 0.08, 0.35, 1.0))),
        (box(64, 32, 58, 25, 12), vertical((0.62, 0.32, 0.85, 1.0), (0.40, 0.16, 0.62, 1.0), 64)),
        (box(64, 16, 48, 5, 4), solid((1.0, 1.0, 1.0, 0.25))),
    ]


def rozerov_burst():
    return 128, 128, [(star(64, 64, 60, 22, 8), solid((1.0, 0.92, 0.55, 0.75))), (disc(64, 64, 20), solid(WHITE))]


def rozerov_sprites():
    sprites = {
        "rozerov_peg": rozerov_peg(),
        "rozerov_ball": rozerov_ball(),
        "rozerov_bag": rozerov_bag(),
        "rozerov_target": rozerov_target(),
        "rozerov_burst": rozerov_burst(),
        "rozerov_wall": (32, 128, [(box(16, 64, 16, 64), vertical((0.30, 0.36, 0.62, 1.0), (0.16, 0.20, 0.40, 1.0), 128))]),
        "rozerov_jaw": (32, 96, [(box(16, 48, 14, 46, 10), solid((0.20, 0.22, 0.30, 1.0))),
                                 (box(16, 46, 10, 42, 8), vertical((0.85, 0.88, 0.95, 1.0), (0.50, 0.55, 0.65, 1.0), 96))]),
        "rozerov_board": (64, 128, [(box(32, 64, 32, 64), vertical((0.10, 0.12, 0.30, 1.0), (0.04, 0.05, 0.14, 1.0), 128))]),
    }
    sprites.update({f"rozerov_digit_{value}": rozerov_digit(value) for value in range(10)})
    return sprites


def sprites():
    question = [arc(64, 48, 18, 11, -60, 180), stroke(64 + 9, 48 + 15.6, 64, 74, 11), disc(64, 92, 7)]
    exclamation = [stroke(64, 46, 64, 80, 12), disc(64, 98, 7)]
    info = [disc(64, 34, 8), stroke(64, 54, 64, 94, 13)]
    check = [stroke(38, 64, 56, 84, 13), stroke(56, 84, 92, 44, 13)]
    refresh = [arc(64, 62, 28, 10, 30, 300), polygon([(80, 20), (98, 50), (66, 50)])]
    alert = (
        128, 128,
        [(polygon([(64, 10), (122, 116), (6, 116)]), solid((0.80, 0.40, 0.05, 1.0))),
         (polygon([(64, 24), (110, 108), (18, 108)]), solid((1.0, 0.62, 0.12, 1.0)))]
        + [(shape, solid(WHITE)) for shape in exclamation])
    bulb = round_icon((0.20, 0.30, 0.50, 1.0),
                      [disc(64, 52, 24), box(64, 84, 12, 10, 3)], GOLD_LIGHT)
    movie = (128, 128, [
        (box(64, 66, 58, 46, 16), solid((0.30, 0.15, 0.45, 1.0))),
        (box(64, 62, 58, 46, 16), solid((0.55, 0.30, 0.80, 1.0))),
        (polygon([(50, 38), (88, 62), (50, 86)]), solid(WHITE)),
    ])
    no_internet = (128, 128, [
        (arc(64, 96, 70, 11, 45, 135), solid((0.55, 0.58, 0.62, 1.0))),
        (arc(64, 96, 46, 11, 45, 135), solid((0.55, 0.58, 0.62, 1.0))),
        (arc(64, 96, 22, 11, 45, 135), solid((0.55, 0.58, 0.62, 1.0))),
        (disc(64, 100, 8), solid((0.55, 0.58, 0.62, 1.0))),
        (stroke(20, 20, 108, 108, 12), solid((0.90, 0.20, 0.20, 1.0))),
    ])
    leaderboard = round_icon((0.20, 0.45, 0.85, 1.0), [])
    leaderboard[2].extend([
        (box(40, 76, 11, 16, 3), solid(WHITE)),
        (box(64, 66, 11, 26, 3), solid(GOLD_LIGHT)),
        (box(88, 82, 11, 10, 3), solid(WHITE)),
    ])
    return {
        "dialog_panel": panel((1.0, 0.98, 0.93, 1.0), (0.98, 0.91, 0.78, 1.0), (0.79, 0.54, 0.18, 1.0)),
        "reward_panel": panel((1.0, 0.96, 0.80, 1.0), (0.99, 0.86, 0.55, 1.0), (0.85, 0.55, 0.12, 1.0)),
        "top_bar": (256, 64, [(box(128, 0, 128, 64, 24), vertical((0.06, 0.09, 0.20, 0.9),
                                                                  (0.10, 0.14, 0.30, 0.75), 64))]),
        "counter": (256, 96, [(box(128, 48, 126, 46, 46), solid((0.75, 0.80, 0.95, 0.5))),
                              (box(128, 48, 121, 41, 41), solid((0.05, 0.08, 0.18, 0.8)))]),
        "bar_back": pill((0.05, 0.08, 0.18, 0.85), (0.75, 0.80, 0.95, 0.6)),
        "bar_xp": pill((0.42, 0.83, 0.35, 1.0), (0.25, 0.60, 0.20, 1.0)),
        "bar_coins": pill(GOLD, GOLD_DARK),
        "button_green": button((0.45, 0.85, 0.35, 1.0), (0.25, 0.65, 0.20, 1.0), (0.15, 0.42, 0.12, 1.0)),
        "button_red": button((0.95, 0.42, 0.38, 1.0), (0.80, 0.22, 0.20, 1.0), (0.52, 0.12, 0.12, 1.0)),
        "button_blue": button((0.40, 0.65, 0.98, 1.0), (0.20, 0.42, 0.85, 1.0), (0.10, 0.25, 0.55, 1.0)),
        "button_grey": button((0.78, 0.80, 0.84, 1.0), (0.58, 0.60, 0.66, 1.0), (0.38, 0.40, 0.45, 1.0)),
        "button_close": round_icon((0.88, 0.25, 0.22, 1.0), [stroke(42, 40, 86, 84, 13), stroke(86, 40, 42, 84, 13)]),
        "button_leaderboard": leaderboard,
        "coin": coin(),
        "gem": gem(),
        "star": (128, 128, [(star(64, 68, 60, 27), solid(GOLD_DARK)), (star(64, 64, 56, 25), solid(GOLD))]),
        "stars": stars(),
        "spinner": (128, 128, [(ring(64, 64, 48, 12), solid((1.0, 1.0, 1.0, 0.25))),
                               (arc(64, 64, 48, 12, 0, 110), solid(WHITE))]),
        "icon_question": round_icon((0.22, 0.50, 0.90, 1.0), question),
        "icon_alert": alert,
        "icon_info": round_icon((0.15, 0.60, 0.85, 1.0), info),
        "icon_block": round_icon((0.85, 0.20, 0.20, 1.0), [stroke(34, 34, 94, 90, 14)]),
        "icon_bulb": bulb,
        "icon_confirm": round_icon((0.30, 0.72, 0.30, 1.0), check),
        "icon_movie": movie,
        "icon_refresh": round_icon((0.15, 0.65, 0.62, 1.0), refresh),
        "icon_no_internet": no_internet,
        "icon_shake": shake(),
        "icon_prize": prize(),
        "jackpot": jackpot(),
        "jackpot_glow": jackpot_glow(),
        "jackpot_panel": panel((0.36, 0.16, 0.55, 0.92), (0.20, 0.08, 0.36, 0.92), GOLD),
        "chest_wood": chest((0.62, 0.40, 0.22, 1.0), (0.40, 0.24, 0.12, 1.0), (0.55, 0.56, 0.60, 1.0)),
        "chest_silver": chest((0.45, 0.28, 0.55, 1.0), (0.28, 0.16, 0.36, 1.0), (0.86, 0.88, 0.92, 1.0)),
        "chest_gold": chest((0.70, 0.16, 0.20, 1.0), (0.46, 0.08, 0.12, 1.0), GOLD),
        **rozerov_sprites(),
        **powerup_sprites(),
    }


# The power-ups' icons, each on a badge of its own colour; the coin is the game's coin.
def badge_coin(cx, cy, r):
    return [
        (disc(cx, cy + r * 0.12, r), solid(GOLD_DARK)),
        (disc(cx, cy, r), solid(GOLD)),
        (ring(cx, cy, r * 0.72, max(2.0, r * 0.14)), solid(GOLD_DARK)),
        (star(cx, cy, r * 0.5, r * 0.22), solid(GOLD_LIGHT)),
    ]


def powerup_sprites():
    def icon(fill, layers):
        s, _, base = round_icon(fill, [])
        return s, s, base + layers

    # The plate pushed far forward: a wide bar with an arrow under it.
    long_pusher = icon((0.20, 0.45, 0.90, 1.0), [
        (box(64, 38, 38, 9, 3), solid(WHITE)),
        (stroke(64, 52, 64, 84, 10), solid(WHITE)),
        (polygon([(46, 80), (82, 80), (64, 100)]), solid(WHITE)),
    ])
    # Two walls standing at the table's sides, a coin kept between them.
    side_walls = icon((0.25, 0.65, 0.30, 1.0), [
        (box(30, 62, 7, 34, 3), solid(WHITE)),
        (box(98, 62, 7, 34, 3), solid(WHITE)),
    ] + badge_coin(64, 66, 19))
    giant_coin = icon((0.50, 0.25, 0.70, 1.0), badge_coin(64, 62, 38))
    shower = [(stroke(x, y - 26, x, y - 12, 4), solid((1.0, 1.0, 1.0, 0.7))) for x, y in ((38, 58), (64, 46), (90, 62))]
    for x, y in ((38, 58), (64, 46), (90, 62), (50, 88), (78, 90)):
        shower += badge_coin(x, y, 11)
    coin_shower = icon((0.12, 0.62, 0.66, 1.0), shower)
    tower = []
    for level in range(5):
        y = 94 - level * 13
        tower += [(box(64, y + 2, 26, 6, 6), solid(GOLD_DARK)), (box(64, y, 26, 6, 6), solid(GOLD))]
    coin_tower = icon((0.85, 0.45, 0.15, 1.0), tower)
    return {
        "icon_long_pusher": long_pusher,
        "icon_side_walls": side_walls,
        "icon_giant_coin": giant_coin,
        "icon_coin_shower": coin_shower,
        "icon_coin_tower": coin_tower,
    }


def main():
    UI.mkdir(parents=True, exist_ok=True)
    for name, (width, height, layers) in sprites().items():
        write_png(UI / f"{name}.png", width, height, render(width, height, layers))
        print(f"data/ui/{name}.png {width}x{height}")


if __name__ == "__main__":
    main()
