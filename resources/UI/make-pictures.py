#!/usr/bin/env python3
"""Draws the flat pictures of the game's screens into this folder.

White shapes are tinted by the image colour in the game (panels, buttons,
the stick); the icons carry their own colours. Every picture is drawn with
the aspect it is shown at, so rounded ends stay round. Needs only the
standard library:

    python3 resources/UI/make-pictures.py [output folder]
"""
import math
import os
import struct
import sys
import zlib

SAMPLES = 3  # per axis, for smooth edges


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def render(width, height, paint):
    """paint(u, v) -> (r, g, b, a) in 0..1 with u, v in 0..1, v down."""
    pixels = []
    for y in range(height):
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) / width
                    v = (y + (sy + 0.5) / SAMPLES) / height
                    r, g, b, a = paint(u, v)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            a = acc[3] / n
            if a > 0:
                colour = [min(255, round(c / acc[3] * 255)) for c in acc[:3]]
            else:
                colour = [255, 255, 255]
            pixels.append(bytes(colour + [round(a * 255)]))
    return pixels


def rounded_box(px, py, half_w, half_h, radius):
    """Signed distance to a rounded box centred on the origin."""
    qx = abs(px) - half_w + radius
    qy = abs(py) - half_h + radius
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def inside_polygon(polygon, x, y):
    hit = False
    j = len(polygon) - 1
    for i, (xi, yi) in enumerate(polygon):
        xj, yj = polygon[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


WHITE = (1.0, 1.0, 1.0)
CLEAR = (1.0, 1.0, 1.0, 0.0)


def layers(*shapes):
    """Later shapes cover earlier ones; each is (test(u, v) -> bool, colour)."""
    def paint(u, v):
        result = CLEAR
        for test, colour in shapes:
            if test(u, v):
                result = colour if len(colour) == 4 else colour + (1.0,)
        return result
    return paint


def rounded_rect_picture(width, height, radius_px):
    aspect = width / height

    def test(u, v):
        return rounded_box((u - 0.5) * aspect, v - 0.5, aspect / 2, 0.5, radius_px / height) <= 0
    return layers((test, WHITE))


def skull():
    bone = (0.96, 0.96, 0.94)
    dark = (0.16, 0.16, 0.2)
    return layers(
        (lambda u, v: math.hypot(u - 0.5, (v - 0.42) * 1.05) < 0.36, bone),
        (lambda u, v: rounded_box(u - 0.5, v - 0.78, 0.2, 0.12, 0.05) <= 0, bone),
        (lambda u, v: math.hypot(u - 0.36, v - 0.45) < 0.095, dark),
        (lambda u, v: math.hypot(u - 0.64, v - 0.45) < 0.095, dark),
        (lambda u, v: inside_polygon([(0.5, 0.55), (0.45, 0.65), (0.55, 0.65)], u, v), dark),
        (lambda u, v: abs(u - 0.44) < 0.018 and 0.72 < v < 0.9, dark),
        (lambda u, v: abs(u - 0.56) < 0.018 and 0.72 < v < 0.9, dark),
    )


def flame_test(cx, cy, scale):
    # A drop turned point up: a round belly and a tip that leans a little.
    def test(u, v):
        x, y = (u - cx) / scale, (v - cy) / scale
        if math.hypot(x, y - 0.12) < 0.28:
            return True
        if -0.5 < y < 0.12:
            t = (y + 0.5) / 0.62
            half = 0.28 * math.sin(t * math.pi / 2) ** 1.5
            lean = 0.06 * (1 - t) ** 2
            return abs(x - lean) < half
        return False
    return test


def flame():
    return layers(
        (flame_test(0.5, 0.55, 1.0), (0.9, 0.33, 0.05)),
        (flame_test(0.5, 0.66, 0.6), (1.0, 0.7, 0.1)),
        (flame_test(0.5, 0.76, 0.28), (1.0, 0.93, 0.55)),
    )


def hand():
    skin = (0.99, 0.86, 0.72)
    rim = (0.35, 0.22, 0.15)

    def shape(grow):
        def test(u, v):
            finger = segment(u, v, 0.42, 0.14, 0.42, 0.55) < 0.075 + grow
            palm = rounded_box(u - 0.52, v - 0.68, 0.2, 0.2, 0.1) <= grow
            thumb = segment(u, v, 0.3, 0.62, 0.22, 0.5) < 0.06 + grow
            knuckles = any(segment(u, v, x, 0.5, x, 0.6) < 0.06 + grow for x in (0.56, 0.68))
            return finger or palm or thumb or knuckles
        return test
    return layers((shape(0.035), rim), (shape(0.0), skin))


def curved_arrow():
    # A shallow arc bowed upwards with a head at each end: drag either way.
    radius, centre_y, span = 1.6, 1.85, math.radians(28)
    aspect = 2.0  # the picture is twice as wide as it is high

    def arc(u, v):
        x, y = (u - 0.5) * aspect, v - centre_y
        angle = math.atan2(x, -y)
        return abs(math.hypot(x, y) - radius) < 0.075 and abs(angle) < span

    def head(side):
        ex, ey = side * radius * math.sin(span), centre_y - radius * math.cos(span)
        dx, dy = side * math.cos(span), math.sin(span)
        nx, ny = -dy, dx
        tip = (ex + 0.2 * dx, ey + 0.2 * dy)
        left = (ex - 0.05 * dx + 0.19 * nx, ey - 0.05 * dy + 0.19 * ny)
        right = (ex - 0.05 * dx - 0.19 * nx, ey - 0.05 * dy - 0.19 * ny)
        return lambda u, v: inside_polygon([tip, left, right], (u - 0.5) * aspect, v)
    return layers((arc, WHITE), (head(1), WHITE), (head(-1), WHITE))


def ring():
    return layers((lambda u, v: 0.40 < math.hypot(u - 0.5, v - 0.5) < 0.48, WHITE))


def disc():
    return layers((lambda u, v: math.hypot(u - 0.5, v - 0.5) < 0.48, WHITE))


def smile():
    yellow = (1.0, 0.84, 0.1)
    dark = (0.3, 0.18, 0.05)

    def mouth(u, v):
        r = math.hypot(u - 0.5, v - 0.48)
        return abs(r - 0.24) < 0.035 and v > 0.55
    return layers(
        (lambda u, v: math.hypot(u - 0.5, v - 0.5) < 0.48, dark),
        (lambda u, v: math.hypot(u - 0.5, v - 0.5) < 0.44, yellow),
        (lambda u, v: math.hypot((u - 0.37) * 1.4, v - 0.38) < 0.07, dark),
        (lambda u, v: math.hypot((u - 0.63) * 1.4, v - 0.38) < 0.07, dark),
        (mouth, dark),
    )


def star():
    """A five-pointed star, points up; tinted in the game (the wallet's stars)."""
    points = []
    for i in range(10):
        r = 0.48 if i % 2 == 0 else 0.2
        a = -math.pi / 2 + i * math.pi / 5
        points.append((0.5 + r * math.cos(a), 0.53 + r * math.sin(a)))
    return layers((lambda u, v: inside_polygon(points, u, v), WHITE))


def gear():
    # Eight square teeth round a ring with a hole: the settings sign.
    def test(u, v):
        x, y = u - 0.5, v - 0.5
        r = math.hypot(x, y)
        if r < 0.14:
            return False
        if r < 0.34:
            return True
        angle = math.atan2(y, x) % (math.pi / 4) - math.pi / 8
        return r < 0.47 and abs(r * math.sin(angle)) < 0.075
    return layers((test, WHITE))


def pause_bars():
    return layers((lambda u, v: rounded_box(abs(u - 0.5) - 0.19, v - 0.5, 0.1, 0.34, 0.05) <= 0, WHITE))


def app_icon():
    # The desktop's icon: the flame on the fire red of the game's warnings.
    red = (0.85, 0.22, 0.12)
    return layers(
        (lambda u, v: rounded_box(u - 0.5, v - 0.5, 0.47, 0.47, 0.1) <= 0, red),
        (flame_test(0.5, 0.55, 0.8), (1.0, 0.7, 0.1)),
        (flame_test(0.5, 0.66, 0.45), (1.0, 0.93, 0.55)),
    )


def key():
    """A golden key lying at a slant, bow at the lower left, bits down."""
    gold = (1.0, 0.8, 0.16)
    rim = (0.42, 0.27, 0.04)
    shine = (1.0, 0.93, 0.6)

    def turned(u, v):
        # A quarter turn less than upright: the key rises to the right.
        x, y = u - 0.5, v - 0.5
        c = math.cos(math.radians(-40))
        s = math.sin(math.radians(-40))
        return 0.5 + x * c - y * s, 0.5 + x * s + y * c

    def shape(grow):
        def test(u, v):
            x, y = turned(u, v)
            r = math.hypot(x - 0.24, y - 0.5)
            bow = 0.09 - grow < r < 0.19 + grow
            shaft = rounded_box(x - 0.62, y - 0.5, 0.25 + grow, 0.05 + grow, 0.03) <= 0
            bits = any(rounded_box(x - bx, y - 0.6, 0.035 + grow, 0.1 + grow, 0.015) <= 0 for bx in (0.72, 0.83))
            return bow or shaft or bits
        return test

    def glint(u, v):
        x, y = turned(u, v)
        return abs(math.hypot(x - 0.24, y - 0.5) - 0.15) < 0.02 and y < 0.45
    return layers((shape(0.035), rim), (shape(0.0), gold), (glint, shine))


def glow(u, v):
    """A soft round light, full in the middle and gone at the edge."""
    r = min(1.0, math.hypot(u - 0.5, v - 0.5) / 0.5)
    return (1.0, 1.0, 1.0, (1 - r) ** 2)


PICTURES = {
    # name: (width, height, painter)
    "Panel": (460, 650, rounded_rect_picture(460, 650, 44)),
    "Pill": (240, 100, rounded_rect_picture(240, 100, 50)),
    "Banner": (450, 100, rounded_rect_picture(450, 100, 36)),
    "Button": (300, 75, rounded_rect_picture(300, 75, 37)),
    "Skull": (128, 128, skull()),
    "Flame": (128, 128, flame()),
    "Hand": (160, 160, hand()),
    "CurvedArrow": (256, 128, curved_arrow()),
    "Ring": (160, 160, ring()),
    "Knob": (96, 96, disc()),
    "Smile": (128, 128, smile()),
    "Star": (128, 128, star()),
    "Gear": (128, 128, gear()),
    "PauseBars": (128, 128, pause_bars()),
    "AppIcon": (256, 256, app_icon()),
    "Key": (128, 128, key()),
    "Glow": (128, 128, glow),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out, exist_ok=True)
    for name, (w, h, paint) in PICTURES.items():
        write_png(os.path.join(out, name + ".png"), w, h, render(w, h, paint))
        print("wrote", os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
