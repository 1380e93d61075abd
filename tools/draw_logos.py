#!/usr/bin/env python3
"""Draws the three theme logos into assets/images (tiger.png, java.png, fusion.png).

Plain Python, no packages: every logo is a stack of simple filled shapes, rasterised with 4x4
supersampling and written as an 8-bit RGBA PNG. Run it again after changing a shape:
    python3 tools/draw_logos.py
"""

import math
import os
import struct
import zlib

SIZE = 256
SAMPLES = 4

ORANGE = (0xFF, 0x7F, 0x11, 255)
BLACK = (0x05, 0x04, 0x01, 255)
WHITE = (0xF5, 0xF5, 0xF5, 255)
BLUE = (0x05, 0x8E, 0xD9, 255)
DEEP_BLUE = (0x03, 0x5E, 0x91, 255)
RED = (0xAC, 0x39, 0x31, 255)
COFFEE = (0x4A, 0x2A, 0x14, 255)
CLEAR = (0, 0, 0, 0)


class Shape:
    """A filled region: a point test plus a bounding box that lets most samples skip it."""

    def __init__(self, test, box, colour):
        self.test = test
        self.box = box
        self.colour = colour

    def covers(self, x, y):
        x0, y0, x1, y1 = self.box
        return x0 <= x <= x1 and y0 <= y <= y1 and self.test(x, y)


def ellipse(cx, cy, rx, ry, colour):
    return Shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                 (cx - rx, cy - ry, cx + rx, cy + ry), colour)


def circle(cx, cy, r, colour):
    return ellipse(cx, cy, r, r, colour)


def ring(cx, cy, outer, inner, colour, keep=lambda x, y: True):
    def test(x, y):
        d = math.hypot(x - cx, y - cy)
        return inner <= d <= outer and keep(x, y)
    return Shape(test, (cx - outer, cy - outer, cx + outer, cy + outer), colour)


def polygon(points, colour):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]

    def test(x, y):
        inside = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside
    return Shape(test, (min(xs), min(ys), max(xs), max(ys)), colour)


def capsule(x0, y0, x1, y1, radius, colour):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def test(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= radius
    box = (min(x0, x1) - radius, min(y0, y1) - radius, max(x0, x1) + radius, max(y0, y1) + radius)
    return Shape(test, box, colour)


def wave(x, y_top, y_bottom, amplitude, radius, colour):
    """A wavy line of steam, made of short capsules along a sine."""
    steps = 12
    shapes = []
    for i in range(steps):
        ya = y_bottom + (y_top - y_bottom) * i / steps
        yb = y_bottom + (y_top - y_bottom) * (i + 1) / steps
        xa = x + amplitude * math.sin(i / steps * 2 * math.pi)
        xb = x + amplitude * math.sin((i + 1) / steps * 2 * math.pi)
        shapes.append(capsule(xa, ya, xb, yb, radius, colour))
    return shapes


def tiger():
    shapes = [
        circle(66, 66, 34, ORANGE), circle(190, 66, 34, ORANGE),
        circle(66, 66, 16, BLACK), circle(190, 66, 16, BLACK),
        ellipse(128, 142, 104, 94, ORANGE),
        # Forehead and side stripes.
        polygon([(128, 50), (114, 52), (122, 100), (134, 100), (142, 52)], BLACK),
        polygon([(96, 56), (84, 62), (102, 92), (110, 90)], BLACK),
        polygon([(160, 56), (172, 62), (154, 92), (146, 90)], BLACK),
        polygon([(24, 118), (28, 134), (70, 132)], BLACK),
        polygon([(26, 150), (34, 166), (72, 150)], BLACK),
        polygon([(232, 118), (228, 134), (186, 132)], BLACK),
        polygon([(230, 150), (222, 166), (184, 150)], BLACK),
        ellipse(98, 184, 44, 34, WHITE), ellipse(158, 184, 44, 34, WHITE),
        ellipse(128, 206, 22, 20, WHITE),
        ellipse(94, 128, 11, 15, BLACK), ellipse(162, 128, 11, 15, BLACK),
        circle(97, 123, 4, WHITE), circle(165, 123, 4, WHITE),
        polygon([(110, 160), (146, 160), (128, 182)], BLACK),
        capsule(128, 180, 128, 196, 3, BLACK),
        capsule(128, 196, 114, 204, 3, BLACK), capsule(128, 196, 142, 204, 3, BLACK),
    ]
    return shapes


def java():
    def right_of_cup(x, y):
        return x > 192

    shapes = [ellipse(128, 216, 100, 20, DEEP_BLUE), ellipse(128, 212, 84, 13, BLUE)]
    shapes.append(ring(196, 146, 34, 20, BLUE, right_of_cup))
    shapes += [
        polygon([(56, 106), (200, 106), (186, 196), (70, 196)], BLUE),
        ellipse(128, 196, 58, 14, BLUE),
        ellipse(128, 106, 72, 15, DEEP_BLUE),
        ellipse(128, 107, 62, 10, COFFEE),
        capsule(84, 132, 90, 178, 5, WHITE),
    ]
    shapes += wave(98, 30, 86, 8, 5, ORANGE)
    shapes += wave(128, 18, 86, 9, 6, ORANGE)
    shapes += wave(158, 30, 86, 8, 5, ORANGE)
    return shapes


def fusion():
    # A quill: a feather split along its spine into the red and blue of the themes, with a nib.
    start, end = (62, 206), (214, 42)
    axis = (end[0] - start[0], end[1] - start[1])
    length = math.hypot(*axis)
    ux, uy = axis[0] / length, axis[1] / length
    half_width = 44.0
    radius = (length * length / 4 + half_width * half_width) / (2 * half_width)

    def local(x, y):
        px, py = x - start[0], y - start[1]
        return px * ux + py * uy, -px * uy + py * ux

    def vane(side):
        def test(x, y):
            u, v = local(x, y)
            if v * side < 0:
                return False
            centre_v = -(radius - half_width) if v > 0 else (radius - half_width)
            return math.hypot(u - length / 2, v - centre_v) <= radius
        return test

    box = (0, 0, SIZE, SIZE)
    shapes = [Shape(vane(1), box, RED), Shape(vane(-1), box, BLUE)]

    # Notches along both edges make the barbs.
    for fraction, side in ((0.35, 1), (0.55, 1), (0.45, -1), (0.65, -1)):
        u0 = length * fraction
        def notch(x, y, u0=u0, side=side):
            u, v = local(x, y)
            return v * side > 8 and abs(u - u0 - (v * side - 8) * 0.9) < 3.5
        shapes.append(Shape(notch, box, CLEAR))

    shapes.append(capsule(start[0] + ux * 4, start[1] + uy * 4, end[0] - ux * 10, end[1] - uy * 10, 3, WHITE))
    nib_tip = (start[0] - ux * 44, start[1] - uy * 44)
    left = (start[0] - uy * 10 + ux * 6, start[1] + ux * 10 + uy * 6)
    right = (start[0] + uy * 10 + ux * 6, start[1] - ux * 10 + uy * 6)
    shapes.append(polygon([nib_tip, left, right], WHITE))
    shapes.append(capsule(nib_tip[0] + ux * 6, nib_tip[1] + uy * 6, start[0] - ux * 14, start[1] - uy * 14, 1.5, BLACK))
    return shapes


def rasterise(shapes):
    rows = []
    step = 1.0 / SAMPLES
    for py in range(SIZE):
        row = bytearray([0])  # PNG filter type "none"
        for px in range(SIZE):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                y = py + (sy + 0.5) * step
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) * step
                    for shape in reversed(shapes):
                        if shape.covers(x, y):
                            cr, cg, cb, ca = shape.colour
                            r += cr * ca
                            g += cg * ca
                            b += cb * ca
                            a += ca
                            break
            count = SAMPLES * SAMPLES
            if a == 0:
                row += bytes(4)
            else:
                row += bytes((round(r / a), round(g / a), round(b / a), round(a / count)))
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(pixels, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "images")
    os.makedirs(folder, exist_ok=True)
    for name, build in (("tiger", tiger), ("java", java), ("fusion", fusion)):
        write_png(os.path.join(folder, name + ".png"), rasterise(build()))


if __name__ == "__main__":
    main()
