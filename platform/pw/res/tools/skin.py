#!/usr/bin/env python3
"""Draws the store's skin: every picture listed in pictures.txt, from one
drawing per family in one palette. A drawing is a list of filled shapes
(polygons in picture pixels, nonzero winding, a colour or a vertical
gradient); the same shapes are written as SVG paths or rasterised into PNG
(".pwt" textures are PNG inside), JPEG and GIF files. FAMILIES maps a picture
name to its family and the family's word for the state (normal, hover,
pressed, disabled, selected); README.md beside the tree lists the families.

    python3 platform/pw/res/tools/skin.py            # writes every listed picture
    python3 platform/pw/res/tools/skin.py --out DIR  # writes them under DIR instead
    python3 platform/pw/res/tools/skin.py --check    # lists names without a family"""
import math
import os
import re
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PREFIXES = {"@lumenkitres:": "lumenkit", "platformres:": "platform", "sysres:": "sys"}
DEFAULT = {".svg": (24, 24), ".png": (24, 24), ".pwt": (16, 16), ".gif": (32, 32), ".jpg": (200, 120)}

# The store's colours, as the layouts use them.
PALETTE = {
    "ground": (0x1F, 0x1F, 0x1F),    # page background
    "panel": (0x2C, 0x2D, 0x30),     # cards and panels
    "raised": (0x35, 0x35, 0x3C),    # button faces
    "edge": (0x40, 0x40, 0x4A),      # lines, hovered faces
    "accent": (0xFF, 0x5C, 0x38),    # the selected tab's orange-red
    "accent_dark": (0xE0, 0x4B, 0x2A),
    "rose": (0xFF, 0x31, 0x50),      # hovered album buttons, live marks
    "amber": (0xFF, 0x92, 0x0B),
    "gold": (0xFF, 0xDC, 0x14),
    "text": (0xEE, 0xEE, 0xEE),
    "white": (0xFF, 0xFF, 0xFF),
    "muted": (0x99, 0x99, 0x99),
    "dim": (0x66, 0x66, 0x66),
    "black": (0x00, 0x00, 0x00),
}

# Glyph colour of each state on a dark ground.
GLYPH = {"normal": "text", "hover": "accent", "pressed": "accent_dark", "disabled": "dim", "selected": "accent"}
# Face colour of each state of a button drawn as a plate.
FACE = {"normal": "raised", "hover": "edge", "pressed": "accent_dark", "disabled": "panel", "selected": "accent"}


def state_of(stem):
    s = stem.lower().replace("download", "")
    for words, state in ((("disable", "none"), "disabled"), (("select", "_on", "active"), "selected"),
                         (("click", "down", "press"), "pressed"), (("hover",), "hover")):
        if any(w in s for w in words):
            return state
    return "normal"


# --- geometry -------------------------------------------------------------------
# A shape is (subpaths, paint); a subpath is a list of points; paint is
# (rgb, alpha) or ("grad", (rgb, alpha), (rgb, alpha), axis) with axis "v" or "h".

def area(points):
    return sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
               for i in range(len(points))) / 2


def oriented(points, outer=True):
    return points if (area(points) >= 0) == outer else points[::-1]


def arc_points(cx, cy, r, a0, a1, steps=None):
    steps = steps or max(6, int(abs(a1 - a0) / (math.pi / 16)) + 1)
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / steps), cy + r * math.sin(a0 + (a1 - a0) * i / steps))
            for i in range(steps + 1)]


def rect(x, y, w, h):
    return [oriented([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])]


def rrect(x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    if r == 0:
        return rect(x, y, w, h)
    pts = []
    for cx, cy, a in ((x + w - r, y + r, -math.pi / 2), (x + w - r, y + h - r, 0), (x + r, y + h - r, math.pi / 2),
                      (x + r, y + r, math.pi)):
        pts += arc_points(cx, cy, r, a, a + math.pi / 2, 8)
    return [oriented(pts)]


def circle(cx, cy, r):
    return [oriented(arc_points(cx, cy, r, 0, 2 * math.pi, 48)[:-1])]


def ring(cx, cy, r, width):
    return circle(cx, cy, r) + [oriented(arc_points(cx, cy, r - width, 0, 2 * math.pi, 48)[:-1], False)]


def frame(x, y, w, h, width, r=0.0):
    inner = rrect(x + width, y + width, w - 2 * width, h - 2 * width, max(0.0, r - width))[0]
    return rrect(x, y, w, h, r) + [oriented(inner, False)]


def poly(points):
    return [oriented(list(points))]


def stroke(points, width, closed=False):
    """A polyline of that width with round joins and ends."""
    subs = []
    pts = list(points) + ([points[0]] if closed else [])
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1.0
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        subs.append(oriented([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)]))
    for p in pts:
        subs += circle(p[0], p[1], width / 2)
    return subs


def arc_stroke(cx, cy, r, a0, a1, width):
    return stroke(arc_points(cx, cy, r, a0, a1), width)


# --- families ---------------------------------------------------------------------
# Each draws (w, h, state, stem) -> shapes. Icons are designed on a 24 x 24
# grid and scaled into the middle of the picture.

def paint(name, alpha=1.0):
    return (PALETTE[name], alpha)


def grad(top, top_alpha, bottom, bottom_alpha, axis="v"):
    return ("grad", (PALETTE[top], top_alpha), (PALETTE[bottom], bottom_alpha), axis)


def icon(glyph):
    def draw(w, h, state, stem):
        s = min(w, h) / 24.0
        ox, oy = (w - 24 * s) / 2, (h - 24 * s) / 2
        shapes = []
        for subs, colour in glyph(state, stem):
            shapes.append(([[(ox + x * s, oy + y * s) for x, y in sub] for sub in subs], colour))
        return shapes
    draw.keep_aspect = True
    return draw


def ink(state):
    return paint(GLYPH[state])


def g_close(state, stem):
    return [(stroke([(7, 7), (17, 17)], 2) + stroke([(17, 7), (7, 17)], 2), ink(state))]


def chevron(direction):
    shapes = {"left": [(14.5, 6), (8.5, 12), (14.5, 18)], "right": [(9.5, 6), (15.5, 12), (9.5, 18)],
              "up": [(6, 14.5), (12, 8.5), (18, 14.5)], "down": [(6, 9.5), (12, 15.5), (18, 9.5)]}[direction]
    return lambda state, stem: [(stroke(shapes, 2.2), ink(state))]


def plated(glyph, r=12):
    """A glyph on a round plate (carousel and pager arrows over pictures)."""
    def draw(state, stem):
        plate = {"normal": ("black", 0.45), "hover": ("black", 0.65), "pressed": ("accent", 0.9),
                 "disabled": ("black", 0.25), "selected": ("accent", 0.9)}[state]
        glyph_state = "disabled" if state == "disabled" else "normal"
        return [(circle(12, 12, r - 0.5), paint(*plate))] + glyph(glyph_state, stem)
    return draw


def g_play(state, stem):
    return [(poly([(8.5, 5.5), (18.5, 12), (8.5, 18.5)]), ink(state))]


def g_play_disc(state, stem):
    disc = {"normal": ("black", 0.5), "hover": ("accent", 0.95), "pressed": ("accent_dark", 1),
            "disabled": ("black", 0.3), "selected": ("accent", 0.95)}[state]
    return [(circle(12, 12, 11), paint(*disc)), (ring(12, 12, 11, 1.2), paint("white", 0.85)),
            (poly([(9.5, 7), (17, 12), (9.5, 17)]), paint("white"))]


def g_pause(state, stem):
    return [(rrect(7, 5.5, 3.4, 13, 1) + rrect(13.6, 5.5, 3.4, 13, 1), ink(state))]


def g_stop(state, stem):
    return [(rrect(6.5, 6.5, 11, 11, 1.5), ink(state))]


def speaker():
    return poly([(4, 9), (8, 9), (13, 4.5), (13, 19.5), (8, 15), (4, 15)])


def g_volume(state, stem):
    return [(speaker() + arc_stroke(13, 12, 4, -0.8, 0.8, 1.8) + arc_stroke(13, 12, 7.5, -0.85, 0.85, 1.8), ink(state))]


def g_mute(state, stem):
    return [(speaker() + stroke([(16, 9), (21, 15)], 1.8) + stroke([(21, 9), (16, 15)], 1.8), ink(state))]


def g_refresh(state, stem):
    return [(arc_stroke(12, 12, 6.5, -0.4, 4.6, 2) + poly([(19.5, 3.5), (19.5, 10), (13, 10)]), ink(state))]


def g_repair(state, stem):
    jaw = ring(15.5, 8.5, 4.8, 2.2) + poly([(14.5, 3.2), (19, 3.2), (16.6, 8.8), (14.2, 8)])
    return [(jaw + stroke([(12.5, 11.5), (5.5, 18.5)], 3), ink(state))]


def g_more(state, stem):
    return [(circle(6, 12, 1.8) + circle(12, 12, 1.8) + circle(18, 12, 1.8), ink(state))]


def g_plus(state, stem):
    return [(stroke([(12, 6), (12, 18)], 2) + stroke([(6, 12), (18, 12)], 2), ink(state))]


def g_check(state, stem):
    return [(stroke([(6, 12.5), (10.5, 17), (18.5, 7.5)], 2.2), ink(state))]


def g_download(state, stem):
    return [(stroke([(12, 4.5), (12, 14.5)], 2) + stroke([(7.5, 10.5), (12, 15), (16.5, 10.5)], 2)
             + stroke([(5.5, 19), (18.5, 19)], 2), ink(state))]


def g_search(state, stem):
    return [(ring(10.5, 10.5, 6, 2) + stroke([(15, 15), (19.5, 19.5)], 2.4), ink(state))]


def g_trend(direction):
    def draw(state, stem):
        if direction == "up":
            return [(poly([(12, 5), (19, 15), (5, 15)]), paint("accent"))]
        if direction == "down":
            return [(poly([(5, 9), (19, 9), (12, 19)]), paint("muted"))]
        return [(rrect(6, 10.5, 12, 3, 1.5), paint("dim"))]
    return draw


def g_feedback(state, stem):
    bubble = rrect(4, 5, 16, 11.5, 3) + poly([(8, 16), (12, 16), (8, 20)])
    return [(bubble, ink(state)), (circle(8.5, 10.8, 1.1) + circle(12, 10.8, 1.1) + circle(15.5, 10.8, 1.1),
                                   paint("ground"))]


def g_report(state, stem):
    return [(stroke([(6.5, 4), (6.5, 20)], 2) + poly([(7.5, 5), (18.5, 5), (15.5, 9), (18.5, 13), (7.5, 13)]), ink(state))]


def g_unlike(state, stem):
    return [(ring(12, 12, 8, 2) + stroke([(6.5, 17.5), (17.5, 6.5)], 2), ink(state))]


def g_eye(state, stem):
    lens = arc_points(12, 20, 11, -2.25, -0.89) + arc_points(12, 4, 11, 0.89, 2.25)[1:-1]
    return [(poly(lens), ink(state)), (circle(12, 12, 3.2), paint("ground")), (circle(12, 12, 1.6), ink(state))]


def watched_eye(w, h, state, stem):
    """The small watched mark: an eye filling its whole box (it is shown at 16x12)."""
    cx, cy, rx, ry = w / 2, h / 2, w / 2 - 0.5, h / 2 - 0.5
    upper = [(cx + rx * math.cos(t), cy - ry * math.sin(t)) for t in [math.pi * i / 16 for i in range(17)]]
    lower = [(cx - rx * math.cos(t), cy + ry * math.sin(t)) for t in [math.pi * i / 16 for i in range(1, 16)]]
    pupil = min(w, h) * 0.28
    return [([oriented(upper + lower)], ink(state)), (circle(cx, cy, pupil), paint("ground")),
            (circle(cx, cy, pupil * 0.5), ink(state))]


def g_globe(state, stem):
    return [(ring(12, 12, 8, 1.8) + stroke([(4.5, 12), (19.5, 12)], 1.6)
             + stroke(arc_points(20, 12, 9.5, 2.5, 3.78), 1.6) + stroke(arc_points(4, 12, 9.5, -0.64, 0.64), 1.6),
             ink(state))]


def g_screen(state, stem):
    return [(frame(3.5, 5, 17, 12, 1.8, 2) + stroke([(8.5, 20), (15.5, 20)], 1.8), ink(state)),
            (poly([(10.5, 8.5), (15, 11), (10.5, 13.5)]), ink(state))]


def g_game(state, stem):
    pad = rrect(2.5, 7, 19, 11, 5.5)
    return [(pad, ink(state)), (stroke([(7.5, 10.5), (7.5, 14.5)], 1.6) + stroke([(5.5, 12.5), (9.5, 12.5)], 1.6)
                                + circle(15.5, 11.3, 1.2) + circle(17.7, 13.7, 1.2), paint("ground"))]


def g_clock(state, stem):
    return [(ring(12, 12, 8, 1.8) + stroke([(12, 7.5), (12, 12), (15.5, 14)], 1.8), ink(state))]


def g_grid(state, stem):
    return [(rrect(5, 5, 6, 6, 1.5) + rrect(13, 5, 6, 6, 1.5) + rrect(5, 13, 6, 6, 1.5) + rrect(13, 13, 6, 6, 1.5),
             ink(state))]


def g_bars(state, stem):
    return [(rrect(5, 12, 3.5, 7, 1) + rrect(10.25, 6, 3.5, 13, 1) + rrect(15.5, 9, 3.5, 10, 1),
             paint("accent" if state == "normal" else GLYPH[state]))]


def g_list(state, stem):
    return [(stroke([(5, 7), (19, 7)], 2) + stroke([(5, 12), (19, 12)], 2) + stroke([(5, 17), (14, 17)], 2), ink(state))]


def g_flame(state, stem):
    body = arc_points(12, 14.5, 6, -0.35, math.pi + 0.35) + [(6.8, 10), (9.5, 6.5), (10.5, 3)]
    body += [(13.5, 6), (15, 9), (16, 7)]
    return [(poly(body), paint("accent")), (circle(12, 15.5, 2.6), paint("gold"))]


def g_crown(state, stem):
    return [(poly([(4, 8), (8.5, 12), (12, 5.5), (15.5, 12), (20, 8), (18, 18), (6, 18)]), paint("gold"))]


def g_star(state, stem):
    pts = []
    for i in range(10):
        r = 9 if i % 2 == 0 else 3.8
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((12 + r * math.cos(a), 12.5 + r * math.sin(a)))
    return [(poly(pts), paint("gold" if state != "normal" or "star" in stem.lower() else "dim"))]


def g_heart(state, stem):
    pts = arc_points(8.3, 9.5, 4.3, math.pi * 0.75, math.pi * 2) + arc_points(15.7, 9.5, 4.3, math.pi, math.pi * 2.25)
    pts += [(12, 20)]
    return [(poly(pts), ink(state))]


def g_spinner(state, stem):
    # Frames of one turn ("loading0" to "loading21") each turn the arc further.
    frame = re.search(r"(\d+)$", stem)
    a = (int(frame.group(1)) if frame else 0) * 2 * math.pi / 22
    return [(ring(12, 12, 8, 2.2), paint("edge")), (arc_stroke(12, 12, 6.9, a - math.pi / 2, a + 0.4, 2.2), paint("accent"))]


def g_alert(kind):
    def draw(state, stem):
        colour = {"info": "muted", "question": "accent", "succeed": "accent", "warning": "amber"}[kind]
        if kind == "warning":
            base = poly([(12, 3.5), (21.5, 20), (2.5, 20)])
        else:
            base = circle(12, 12, 9.5)
        shapes = [(base, paint(colour))]
        if kind == "info":
            mark = circle(12, 7.8, 1.4) + stroke([(12, 11), (12, 17)], 2.2)
        elif kind == "question":
            mark = stroke(arc_points(12, 9.5, 3.2, math.pi, math.pi * 2.4) + [(12, 13.5)], 2) + circle(12, 17, 1.3)
        elif kind == "succeed":
            mark = stroke([(7.5, 12.5), (10.8, 15.5), (16.5, 8.5)], 2.2)
        else:
            mark = stroke([(12, 9), (12, 14)], 2.2) + circle(12, 17.2, 1.3)
        return shapes + [(mark, paint("white"))]
    return draw


def g_vip(state, stem):
    return [(rrect(1.5, 5.5, 21, 13, 3), paint("gold")), (stroke([(5, 9), (7, 15), (9, 9)], 1.6)
            + stroke([(11.5, 9), (11.5, 15)], 1.6) + stroke([(14.5, 15), (14.5, 9), (17.5, 9), (18.5, 10.5), (17.5, 12),
                                                            (14.5, 12)], 1.6), paint("ground"))]


# --- pictures drawn to their whole size ---------------------------------------------

def plate(kind="button", square=False):
    """A button face or a panel: a rounded plate in the state's colour; square
    where one picture is stretched over buttons of many widths (rounded corners
    would widen with the button)."""
    def draw(w, h, state, stem):
        r = 0.0 if square else min(h / 2, 4.0) if kind == "button" else min(4.0, h / 4)
        colour = FACE[state] if kind == "button" else ("panel" if state == "normal" else FACE[state])
        return [(rrect(0, 0, w, h, r), paint(colour)), (frame(0, 0, w, h, 1, r), paint("white", 0.06))]
    return draw


def rimmed_plate(w, h, state, stem):
    """A booked button's face: the plain face of its pointer state with an
    accent rim, so that the accent icon and the grey caption on it show."""
    under = "normal" if stem.endswith("_normal") else "hover"
    r = min(h / 2, 4.0)
    return plate("button")(w, h, under, stem) + [(frame(0, 0, w, h, 1, r), paint("accent"))]


def corner_plate(glyph):
    """A small plate laid into a picture's lower right corner: flush with the
    two edges it meets, its one inner corner rounded, a glyph in its middle."""
    def draw(w, h, state, stem):
        r = min(h / 2, 8.0)
        pts = arc_points(r, r, r, math.pi, 1.5 * math.pi, 8) + [(w, 0), (w, h), (0, h)]
        s = min(w, h) / 24.0 * 0.8
        ox, oy = (w - 24 * s) / 2 + 1, (h - 24 * s) / 2 + 1
        shapes = [(poly(pts), paint("black", 0.45))]
        for subs, colour in glyph("normal", stem):
            shapes.append(([[(ox + x * s, oy + y * s) for x, y in sub] for sub in subs], colour))
        return shapes
    return draw


def plate_in(state):
    """A button face drawn in one state whatever its name says (a face a
    layout gives to every state of its button)."""
    face = plate("button")
    return lambda w, h, _state, stem: face(w, h, state, stem)


def card_foot(fade):
    """A card's text panel whose top lies over the picture above it: the
    panel's colour fading in over its top fade pixels."""
    def draw(w, h, state, stem):
        return [(rect(0, 0, w, fade), grad("panel", 0.0, "panel", 1.0)), (rect(0, fade, w, h - fade), paint("panel"))]
    return draw


def pill(colour_normal="accent"):
    """Badges and tags: rounded shapes in their colour."""
    def draw(w, h, state, stem):
        colour = {"normal": colour_normal, "hover": "rose", "pressed": "accent_dark", "disabled": "edge",
                  "selected": "rose"}[state]
        r = min(h / 2, w / 2, 3.0 if w > 2 * h else h / 2)
        return [(rrect(0, 0, w, h, r), paint(colour)), (rrect(0, 0, w, h / 2, r), paint("white", 0.12))]
    return draw


def strip(colour):
    """A bar filling its whole picture, its lowest row a shade darker."""
    return lambda w, h, _state, _stem: [(rect(0, 0, w, h), paint(colour)),
                                        (rect(0, h - 1, w, 1), paint("black", 0.15))]


def tab_face(w, h, state, stem):
    """The tab and tag buttons: a faint plate, a stronger one when hovered or chosen."""
    r = min(h / 2, 4.0)
    if state == "normal":
        return [(rrect(0, 0, w, h, r), paint("raised", 0.35))]
    return [(rrect(0, 0, w, h, r), paint("edge", 0.6))]


def square_tab_face(w, h, state, stem):
    """The account page's tabs: one face stretched over every tab's width,
    square so it keeps its edges, shaded down its height only (a stretch
    across leaves it as drawn)."""
    if state == "normal":
        return [(rect(0, 0, w, h), grad("raised", 0.42, "raised", 0.28))]
    return [(rect(0, 0, w, h), grad("edge", 0.68, "edge", 0.52))]


def tab_underline(w, h, state, stem):
    """The chosen tab's mark: a short accent bar along the bottom of its box."""
    return [(rrect(w * 0.2, h - 3, w * 0.6, 2, 1), paint("accent"))]


def live_tab(w, h, state, stem):
    """The live page's text tabs: a faint plate, the chosen one underlined across its whole caption
    (the button is as wide as its text)."""
    if state == "selected":
        return [(rrect(0, h - 3, w, 2, 1), paint("accent"))]
    return tab_face(w, h, state, stem)


def game_face(w, h, state, stem):
    """The game card's action button: a gold-edged plate under its gold
    caption, a shade darker when pressed; filled gold under the dark caption
    when hovered."""
    r = min(h / 2, 4.0)
    if state == "hover":
        return [(rrect(0, 0, w, h, r), paint("gold"))]
    ground = "panel" if state == "pressed" else "raised"
    return [(rrect(0, 0, w, h, r), paint(ground)), (frame(0, 0, w, h, 1, r), paint("gold"))]


def toggle_face(w, h, state, stem):
    """A two-state button's face under a glyph and caption: the filled accent
    plate where its caption is white (unchosen at rest, chosen when hovered),
    else a quiet plate ringed in the accent under an accent caption."""
    filled = (state == "hover") == stem.lower().endswith("2")
    r = min(h / 2, 4.0)
    if filled:
        return [(rrect(0, 0, w, h, r), paint("accent")), (frame(0, 0, w, h, 1, r), paint("white", 0.06))]
    return [(rrect(0, 0, w, h, r), paint("raised")), (frame(0, 0, w, h, 1, r), paint("accent"))]


def outline(w, h, state, stem):
    width = 2 if min(w, h) > 40 else 1
    return [(frame(0, 0, w, h, width, 4 if min(w, h) > 40 else 0), paint("accent"))]


def shade(direction, ground="ground", corner=0.0):
    """Masks and shadows: black fading to clear (or from clear at the top); a
    round mask covers its corners in the colour of what lies around it; one
    at a plate's left end (corner: the plate's rounding) keeps the plate's
    rounded corners and its edge line along the top, left and bottom."""
    def draw(w, h, state, stem):
        if direction == "bottom":
            return [(rect(0, 0, w, h), grad("black", 0.0, "black", 0.75))]
        if direction == "top":
            return [(rect(0, 0, w, h), grad("black", 0.7, "black", 0.0))]
        if direction == "right":
            # Fades what lies under it into the panel at its right edge.
            return [(rect(0, 0, w, h), grad("panel", 0.0, "panel", 1.0, "h"))]
        if direction == "round":
            # Covers what lies outside a circle of the picture's size.
            shapes = [(rect(0, 0, w, h) + [oriented(arc_points(w / 2, h / 2, min(w, h) / 2, 0, 2 * math.pi, 64)[:-1], False)],
                       paint(ground))]
            if corner:
                # The plate goes on past the right edge: its outline, cut there.
                shapes = [(rrect(0, 0, w + 2 * corner, h, corner) + shapes[0][0][1:], paint(ground)),
                          (frame(0, 0, w + 2 * corner, h, 1, corner), paint("white", 0.06))]
            return shapes
        return [(rect(0, 0, w, h), paint("black", 0.5)), (frame(0, 0, w, h, 1), paint("white", 0.08))]
    return draw


def stack(layer):
    """The cards stacked behind an album poster: thin strips above its top
    edge, the farther (upper) one narrower and darker; their sizes in the
    list give their widths."""
    def draw(w, h, state, stem):
        return [(rrect(0, 0, w, h, min(3.0, h / 2)), paint("raised" if layer == "top" else "edge"))]
    return draw


def line(w, h, state, stem):
    """A line fading in from one end to its middle and out again to the other."""
    if w >= h:
        return [(rect(0, 0, w / 2, h), grad("edge", 0.0, "edge", 1.0, "h")), (rect(w / 2, 0, w / 2, h),
                                                                              grad("edge", 1.0, "edge", 0.0, "h"))]
    return [(rect(0, 0, w, h / 2), grad("edge", 0.0, "edge", 1.0)), (rect(0, h / 2, w, h / 2), grad("edge", 1.0, "edge", 0.0))]


def slash(w, h, state, stem):
    """The "/" between the current page and the page count."""
    return [(stroke([(w - 1.0, 1.0), (1.0, h - 1.0)], 1.2), paint("muted"))]


def poster(glyph_kind="picture"):
    """Default posters and avatars: the panel colour with a quiet mark."""
    def draw(w, h, state, stem):
        shapes = [(rect(0, 0, w, h), grad("raised", 1.0, "panel", 1.0))]
        s = min(w, h) / 24.0 * (0.45 if min(w, h) > 60 else 0.7)
        cx, cy = w / 2, h / 2
        P = lambda pts: [(cx + (x - 12) * s, cy + (y - 12) * s) for x, y in pts]
        if glyph_kind == "avatar":
            shapes += [([P(sub) for sub in circle(12, 9, 4.5)], paint("dim")),
                       ([P(arc_points(12, 22, 8.5, math.pi, 2 * math.pi))], paint("dim"))]
        else:
            frame_subs = frame(2, 4, 20, 16, 1.8, 2)
            mountains = poly([(5, 17.5), (10, 11), (13, 14.5), (15.5, 12), (19, 17.5)])
            shapes += [([P(sub) for sub in frame_subs], paint("dim")), ([P(sub) for sub in mountains], paint("dim")),
                       ([P(sub) for sub in circle(16.5, 8.5, 1.6)], paint("dim"))]
        return shapes
    return draw


def poster_mark(w, h, state, stem):
    """The cards' default poster: the picture mark alone, a quarter of the
    shorter side; drawn over the card's own picture area at that area's size,
    it keeps its shape (the area's colour shows around it)."""
    s = min(w, h) / 24.0 * 0.3
    cx, cy = w / 2, h / 2
    P = lambda pts: [(cx + (x - 12) * s, cy + (y - 12) * s) for x, y in pts]
    frame_subs = frame(2, 4, 20, 16, 1.8, 2)
    mountains = poly([(5, 17.5), (10, 11), (13, 14.5), (15.5, 12), (19, 17.5)])
    return [([P(sub) for sub in frame_subs], paint("dim")), ([P(sub) for sub in mountains], paint("dim")),
            ([P(sub) for sub in circle(16.5, 8.5, 1.6)], paint("dim"))]


poster_mark.keep_aspect = True


def poster_plate_mark(w, h, state, stem):
    """The carousels' default picture: the cards' mark on a plate of its own.
    The plate reaches far past the picture's box, so drawn at any area's size
    (the mark kept in shape, centred) it covers the whole area."""
    reach = 64 * max(w, h)
    return [(rect(-reach, -reach, w + 2 * reach, h + 2 * reach), paint("panel"))] + poster_mark(w, h, state, stem)


poster_plate_mark.keep_aspect = True


def empty_picture(kind):
    """The error and empty pictures of pages and lists."""
    def draw(w, h, state, stem):
        s = min(w, h) / 24.0 * 0.8
        cx, cy = w / 2, h / 2
        P = lambda subs: [[(cx + (x - 12) * s, cy + (y - 12) * s) for x, y in sub] for sub in subs]
        box = rrect(4, 5, 16, 14, 2.5)
        # For a white page ("bgwhite"): a light plate with a grey edge.
        if "bgwhite" in stem.lower():
            shapes = [(P(box), paint("text")), (P(frame(4, 5, 16, 14, 1.2, 2.5)), paint("muted", 0.6))]
        else:
            shapes = [(P(box), paint("raised")), (P(frame(4, 5, 16, 14, 1.2, 2.5)), paint("edge"))]
        if kind == "error":
            shapes += [(P(stroke([(9.5, 9.5), (14.5, 14.5)], 1.6) + stroke([(14.5, 9.5), (9.5, 14.5)], 1.6)), paint("accent"))]
        else:
            shapes += [(P(stroke([(8, 10), (16, 10)], 1.4) + stroke([(8, 13.5), (13, 13.5)], 1.4)), paint("muted"))]
        return shapes
    return draw


def number_badge(palette_of):
    """Rank and index badges: a rounded badge in the colour of the number the
    name ends with (the number itself is a text laid over it)."""
    def draw(w, h, state, stem):
        digits = re.search(r"(-?\d+)$", stem)
        colour, alpha = palette_of(int(digits.group(1)) if digits else 0)
        return [(rrect(0, 0, w, h, min(w, h) / 4), paint(colour, alpha)),
                (rrect(0, 0, w, h / 2, min(w, h) / 4), paint("white", 0.12))]
    return draw


def rank_badge(w, h, state, stem):
    """The rank badge in a poster's lower left corner: square where it meets
    the poster's edges, rounded at its free upper right corner, in the colour
    of the rank; the number is a text laid over it."""
    digits = re.search(r"(-?\d+)$", stem)
    colour, alpha = rank_colour(int(digits.group(1)) if digits else 0)
    r = min(w, h) / 3
    pts = [(0, 0)] + arc_points(w - r, r, r, -math.pi / 2, 0, 8) + [(w, h), (0, h)]
    return [(poly(pts), paint(colour, alpha)), (rect(0, h - 2, w, 2), paint("black", 0.12))]


def corner_tag(w, h, state, stem):
    """The album card's index tag: a triangle over the card's cut upper left
    corner (the poster starts 3 px in), its index a text laid over it."""
    return [(poly([(0, 0), (w, 0), (0, h)]), paint("rose")),
            (poly([(0, 0), (w * 0.55, 0), (0, h * 0.55)]), paint("white", 0.10))]


def ground_fade(w, h, state, stem):
    """A page's background: the raised colour at the top fading into the
    page's ground (it stretches smoothly over any page size)."""
    return [(rect(0, 0, w, h), grad("raised", 1.0, "ground", 1.0))]


def rank_colour(n):
    return {1: ("rose", 1), 2: ("accent", 1), 3: ("amber", 1)}.get(n, ("edge", 1))


def change_mark(w, h, state, stem):
    n = int(re.search(r"(-?\d+)$", stem).group(1))
    direction = "down" if n < 0 else "equal" if n == 0 else "up"
    return icon(g_trend(direction))(w, h, state, stem)


def dots(w, h, state, stem):
    """Pager and decoration dots: a dot of the index's colour."""
    n = int(re.search(r"(\d+)$", stem).group(1))
    colour = ["edge", "accent", "rose", "amber", "gold"][n % 5]
    return [(circle(w / 2, h / 2, min(w, h) / 2 - 0.5), paint(colour))]


def heat(w, h, state, stem):
    """The expectation thermometer, filled to the percent the name gives."""
    n = int(re.search(r"(\d+)$", stem).group(1))
    level = min(n, 100) / 100.0
    s = min(w / 12.0, h / 24.0)
    ox, oy = (w - 12 * s) / 2, (h - 24 * s) / 2
    P = lambda subs: [[(ox + x * s, oy + y * s) for x, y in sub] for sub in subs]
    top, bottom = 2.0, 17.0
    fill = bottom - (bottom - top) * level
    return [(P(rrect(3.5, 1, 5, 19, 2.5) + circle(6, 19.5, 4)), paint("edge")),
            (P(rrect(4.75, fill, 2.5, bottom - fill + 1, 1.25) + circle(6, 19.5, 2.8)), grad("amber", 1.0, "rose", 1.0))]


def card_ground(w, h, state, stem):
    """Match card grounds: the panel with a stripe of the index's colour."""
    n = int(re.search(r"(\d+)$", stem).group(1))
    colour = ["accent", "rose", "amber", "gold", "muted"][n % 5]
    return [(rrect(0, 0, w, h, min(4.0, h / 4)), paint("panel")), (rect(0, 0, max(2.0, w * 0.03), h), paint(colour))]


def tab_mark(w, h, state, stem):
    """The selected tab's mark: an underline in the accent colour."""
    bar = max(2.0, h * 0.12)
    return [(rrect(w * 0.3, h - bar, w * 0.4, bar, bar / 2), paint("accent")), (rect(0, 0, w, h - bar), paint("accent", 0.08))]


def progress(kind):
    def draw(w, h, state, stem):
        colour = {"played": ("accent", 1.0), "track": ("white", 0.2), "buffer": ("white", 0.4),
                  "heat": ("amber", 1.0)}[kind]
        return [(rrect(0, 0, w, h, h / 2), paint(*colour))]
    return draw


def thumb(w, h, state, stem):
    r = min(w, h) / 2
    return [(circle(w / 2, h / 2, r - 0.5), paint("white")),
            (circle(w / 2, h / 2, r * 0.45), paint("accent" if state == "normal" else GLYPH[state]))]


def bubble(w, h, state, stem):
    """The accent bubble, a little lighter at its top: the gloss fades out
    above its text (the texts start 9 to 13 px down), no edge runs through it."""
    r = min(6.0, h / 3)
    return [(rrect(0, 0, w, h, r), paint("accent")), (rrect(0, 0, w, min(h / 2, 10.0), r), grad("white", 0.12, "white", 0.0))]


def bubble_close(w, h, state, stem):
    """The bubble's close cross, drawn across its whole small box in a stroke
    that stays solid at 8 px, light on the accent bubble (an accent glyph
    would vanish there when hovered)."""
    colour = {"normal": ("white", 0.85), "hover": ("white", 1.0), "pressed": ("black", 0.45),
              "disabled": ("white", 0.4), "selected": ("white", 1.0)}[state]
    m, width = min(w, h) * 0.12, max(1.3, min(w, h) * 0.2)
    return [(stroke([(m, m), (w - m, h - m)], width) + stroke([(w - m, m), (m, h - m)], width), paint(*colour))]


def foot_head_mask(inset, fade, top):
    """The round mask over a creator's head on a card foot (card_foot(fade)),
    top px below the foot's top edge: the head lies inset px in from the
    mask's left and top edges and reaches its right and bottom ones. The mask
    covers the head's corners outside the circle in the foot's panel colour,
    the upper ones as thin as the foot is there, where it fades in over the
    picture, and leaves the rest clear: no square plate shows round the head."""
    def draw(w, h, state, stem):
        r = min(w, h) / 2
        cx, cy = w / 2, h / 2
        dx = math.sqrt(max(0.0, r * r - (cx - inset) ** 2))
        dy = math.sqrt(max(0.0, r * r - (cy - inset) ** 2))
        def region(corner, a0, a1):
            return [oriented([corner] + arc_points(cx, cy, r, a0, a1, 12))]
        at = lambda x, y: math.atan2(y - cy, x - cx)
        thin = grad("panel", min(1.0, (top + inset) / fade), "panel", min(1.0, (top + cy - dx) / fade))
        return [(region((inset, inset), at(inset, cy - dx), at(cx - dy, inset)), thin),
                (region((w, inset), at(cx + dy, inset), 0.0), thin),
                (region((w, h), 0.0, math.pi / 2), paint("panel")),
                (region((inset, h), math.pi / 2, at(inset, cy + dx)), paint("panel"))]
    return draw


def tip(w, h, state, stem):
    return [(rrect(0, 0, w, h, min(6.0, h / 2)), paint("black", 0.75))]


def qr(w, h, state, stem):
    """A QR code's ground: white with a light edge (the code is drawn over it)."""
    return [(rrect(0, 0, w, h, 4), paint("white")), (frame(0, 0, w, h, 1, 4), paint("edge"))]


# name pattern (case-insensitive, matched on the file name without its
# extension, else on the whole name) -> family. The first row that matches wins.
FAMILIES = [
    # The player's "看正片" faces: a plate under its caption.
    (r"^btn_viewintegral_(normal|hover)$|^watchofficial(nor|hover)_anim$", plate("button")),
    # The creator card's text panel, its top over the picture's lower edge.
    (r"^hotvh$", card_foot(13)),
    # The carousels' caption strip over the picture.
    (r"^cyclebackground$", shade("bottom")),
    (r"^watched_eye$", watched_eye),
    # The live rows' button faces: plates under their icon and caption.
    (r"^btn_(playing|sport_follow)_(normal|hover|down)$", plate("button")),
    # A booked reminder's faces: the plain face under an accent rim.
    (r"^btn_sport_follow_select_(normal|hover|down)$", rimmed_plate),
    # The match cards' live badge: a plate under the bars icon and caption.
    (r"^livenormal$|^livehover_backgroundcolor$", plate("button")),
    # The chosen game match's marker: the accent strip along the top of its item.
    (r"^biao$", strip("accent")),
    (r"biankuan|playingframe", outline),
    (r"volumebg", plate("panel")),
    (r"bottombg", shade("bottom")),
    (r"^showmore_(normal|hover|click)$|^change(normal|hover|click)$", plate("button")),
    (r"^game_none$", empty_picture("empty")),
    (r"indextag", corner_tag),
    (r"^bg_tag_(normal|hover)$", tab_face),
    (r"^bg_tag$", ground_fade),
    (r"^tab_defaultline$", tab_underline),
    (r"^tabbtn_(sport|game)_(normal|hover|select)$", live_tab),
    (r"^(error_404|load_fail|no_result|emptytips|icon_empty|empty|emptybg)", None),  # drawn below by kind
    (r"^error\d+$", icon(g_alert("warning"))),
    (r"^loading\d+$|^loading$", icon(g_spinner)),
    (r"^(ranking\d+|\d+|0\d+)$", number_badge(rank_colour)),
    (r"^chaneimg-?\d+$", change_mark),
    (r"^circle\d+$", dots),
    (r"circleglass", shade("round")),
    (r"bottomicon", icon(g_check)),
    (r"^bg_thermometer_\d+$", heat),
    (r"^bgnormal\d+$", card_ground),
    (r"^tab\d+_active$", tab_mark),
    (r"^(poster)?\{\}$", number_badge(rank_colour)),
    (r"popiconup", icon(g_trend("up"))),
    (r"popicondown", icon(g_trend("down"))),
    (r"popiconequal", icon(g_trend("equal"))),
    (r"^progress$", progress("played")),
    (r"^progress_bg$", progress("track")),
    (r"progress_buffer", progress("buffer")),
    (r"^thumb_", thumb),
    (r"mask|maskedicon", None),  # masks by their place, below
    (r"laminatedpictop", stack("top")),
    (r"laminatedpicbottom", stack("bottom")),
    (r"line$|^line", line),
    (r"^default|^defalut|defaultimg|headdefault|defaulthead|headicon_default|top_default|stardefault|avatar_default|"
     r"gamedefaulticon|default_game_icon|^defaultpic", None),  # posters and avatars, below
    (r"singlelinebg|doublelinebg", bubble),
    (r"return_top_tip", tip),
    (r"qrbg|qrcode", qr),
    (r"backgroundcolor", plate("button")),
    (r"^live.*icon", icon(g_bars)),
    (r"^order", icon(g_clock)),
    (r"btn_sub_.*icon", icon(g_plus)),
    (r"feedback", icon(g_feedback)),
    (r"showmore_bg", plate("button")),
    (r"close", icon(g_close)),
    (r"back(?!g)", icon(chevron("left"))),
    (r"cycleimageleft|playerleft|albumleft|^left|prev", icon(plated(chevron("left")))),
    (r"cycleimageright|playerright|albumright|^right|next|cycleimagenormal", icon(plated(chevron("right")))),
    (r"unexpand|collapse|retract", icon(chevron("up"))),
    (r"return_top", icon(plated(chevron("up")))),
    (r"expand|icon_open|showmore|watchmore|moremovie", icon(chevron("down"))),
    # The chosen episode's face: a quiet plate under its accent caption.
    (r"^buttonclick$", plate_in("hover")),
    (r"^watchofficial_click$", plate_in("normal")),  # the button's face in every state, its icon beside the caption
    (r"titleplay|playicon|play_icon|playfullicon|b_view|watchofficial|smallplayericon", icon(g_play_disc)),
    (r"mainplayer|openplayer|playercolumn", icon(g_screen)),
    (r"pause", icon(g_pause)),
    (r"playing|playanim", icon(g_bars)),
    (r"play", icon(g_play)),
    (r"stop", icon(g_stop)),
    (r"unmute|ic_sound_|volume", icon(g_volume)),
    (r"mute|soundnor", icon(g_mute)),
    (r"^refresh$", plate("button")),  # the reload button's face; its icon is refresh_icon
    (r"refresh|retry|change", icon(g_refresh)),
    (r"netrepair", icon(g_repair)),
    (r"^more", icon(g_more)),
    (r"yidingyue|followed|subed|added|yijiarukandan|follow_select|subscribe_(normal|hover)2_icon", icon(g_check)),
    (r"weidingyue|follow|subscribe|jiarukandan|add|chaseicon", icon(g_plus)),
    (r"download", icon(g_download)),
    (r"search", icon(g_search)),
    (r"report", icon(g_report)),
    (r"unlike", icon(g_unlike)),
    (r"eye", icon(g_eye)),
    (r"browser|web_page", icon(g_globe)),
    (r"live|biao|tag|hotbg|tuijian|noscore|entry|logo", pill("accent")),
    (r"game", icon(g_game)),
    (r"time", icon(g_clock)),
    (r"allchannel", icon(g_grid)),
    (r"rankicon", icon(g_bars)),
    (r"viewintegral", icon(g_list)),
    (r"titlepic|title-guesschase|columntitlepic|hotfront", icon(g_flame)),
    (r"pc_vip", icon(g_vip)),
    (r"angel|crown", icon(g_crown)),
    (r"recommend|bg_star|bg_none|star", icon(g_star)),
    (r"youfollow", icon(g_heart)),
    (r"^info$", icon(g_alert("info"))),
    (r"question", icon(g_alert("question"))),
    (r"succeed", icon(g_alert("succeed"))),
    (r"warning", icon(g_alert("warning"))),
    (r"btn|button|bg_normal|iconbg", plate("button")),
    (r"bg|background|column|toolbar|title|rectangle|panel|guess", plate("panel")),
]


# whole name (lower case, "/" between folders) -> family, before FAMILIES
NAMED_FAMILIES = [
    # The hot-spots player's play button while it plays: its checked face pauses.
    (r"(^|/)hotspots/vizzo_ic_stop_(normal|hover)\.svg$", icon(g_pause)),
    (r"(^|/)dynamicbubble/close_(normal|hover|click)\.svg$", bubble_close),
    # The creator's head on the game creator card's foot (hotVH, fading in over
    # 13 px): the mask 4 px below the foot's top, the head 2 px in from its corner.
    (r"(^|/)gamematch/headmask\.png$", foot_head_mask(2, 13, 4)),
    (r"(^|/)gamerecommend/game_(normal|hover|click)\.svg$", game_face),
    # The guess-chase player's "看正片": one plate under its caption in every state.
    (r"(^|/)guseechasing/playercolumn\.svg$", plate_in("normal")),
    # The hot-search heat bar: a dim track under the amber part its value fills.
    (r"(^|/)rankpage/hotbg\.pwt$", progress("track")),
    (r"(^|/)rankpage/hotfront\.pwt$", progress("heat")),
    # The hot-spots player's title band and control bar lie over the video.
    (r"(^|/)hotspots/bg_title\.pwt$", shade("top")),
    (r"(^|/)hotspots/bg_toolbar\.pwt$", shade("bottom")),
    (r"(^|/)moviealbum/albumpagebg\.png$", plate("panel")),
    (r"(^|/)rankpage/-?\d+\.svg$", rank_badge),
    # The game list's subscribe faces: plates under the plus icon and caption.
    (r"(^|/)rankpage/subscribe_(normal|hover)2?\.svg$", toggle_face),
    (r"(^|/)columntitle/line\.svg$", slash),
    # The guess-chase card's icon plate in its poster's lower right corner.
    (r"(^|/)guseechasing/iconbg\.png$", corner_plate(g_play)),
    # The guess-chase strip's backdrop: a shade behind its row of pictures, no plate.
    (r"(^|/)guseechasing/topbg\.png$", shade("top")),
    (r"(^|/)hotspots/accountpage/bg_tag_(normal|hover)\.pwt$", square_tab_face),
    # The feed's creator plate and tag: one face for buttons as wide as their captions.
    (r"(^|/)newfeeds/buttonbg\.pwt$", plate("button", square=True)),
]


def family_of(name, stem):
    s = stem.lower()
    folder = name.lower().replace("\\", "/").split(":")[-1]
    path = re.sub(r"/+", "/", folder)
    for pattern, family in NAMED_FAMILIES:
        if re.search(pattern, path):
            return family
    for pattern, family in FAMILIES:
        if not re.search(pattern, s):
            continue
        if family is None:
            return special(s, folder)
        return family
    return None


def special(s, folder):
    if re.search(r"error_404|load_fail", s):
        return empty_picture("error")
    if re.search(r"no_result|emptytips|icon_empty|empty", s):
        return empty_picture("empty")
    if s == "mask" and "/accountpage/" in re.sub("/+", "/", folder):
        return shade("round", "panel")  # the ring over the creator's portrait, on the header's panel
    if s == "guess_mask":
        return shade("right")
    if s == "mask_subavatar_mini":
        # The creator's avatar ring, in the colour of the plate it lies on: the hot-spots
        # name plate (its rounded left corners under the ring's), the feed's creator face.
        if re.sub("/+", "/", folder).startswith("hotspots/"):
            return shade("round", "panel", 4.0)
        return shade("round", "raised")
    if re.search(r"starheadmask|head_mask|headmask|avatar_mask|subavatar|circleglass", s):
        return shade("round")
    if re.search(r"albumtitlemask|expandtitlemask|moviemasked|guess_mask|imgmask|starmask|^mask$", s):
        return shade("bottom")
    if re.search(r"mask", s):
        return shade("plain")
    if s == "defaultpic" and re.sub("/+", "/", folder) == "videostorepanel/defaultpic.svg":
        return poster_mark
    if s in ("defaultpic_cycleimage", "default_cycleimagemovie") and folder.startswith("videostorepanel"):
        return poster_plate_mark
    if re.search(r"avatar|head|star", s):
        return poster("avatar")
    return poster("picture")


# --- writers ---------------------------------------------------------------------------

def hexa(rgb):
    return "#%02X%02X%02X" % rgb


def svg(w, h, shapes, keep_aspect=True):
    defs, body = [], []
    for i, (subs, p) in enumerate(shapes):
        d = " ".join("M" + " L".join("%.2f %.2f" % pt for pt in sub) + " Z" for sub in subs if len(sub) > 2)
        if p[0] == "grad":
            _, (c0, a0), (c1, a1), axis = p
            x2, y2 = ("1", "0") if axis == "h" else ("0", "1")
            defs.append('<linearGradient id="g%d" x1="0" y1="0" x2="%s" y2="%s" gradientUnits="objectBoundingBox">'
                        '<stop offset="0" stop-color="%s" stop-opacity="%.3g"/><stop offset="1" stop-color="%s" '
                        'stop-opacity="%.3g"/></linearGradient>' % (i, x2, y2, hexa(c0), a0, hexa(c1), a1))
            fill = 'fill="url(#g%d)"' % i
        else:
            fill = 'fill="%s"' % hexa(p[0]) + ('' if p[1] >= 1 else ' fill-opacity="%.3g"' % p[1])
        body.append('<path %s d="%s"/>' % (fill, d))
    # A plate, bar or frame stretches over its element; an icon keeps its shape.
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"%s>' % (
        w, h, w, h, '' if keep_aspect else ' preserveAspectRatio="none"')
    return (head + ("<defs>" + "".join(defs) + "</defs>" if defs else "") + "".join(body) + "</svg>\n").encode()


def raster(w, h, shapes, rows=4):
    """Premultiplied RGBA floats; coverage exact across, rows samples down."""
    pix = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]
    for subs, p in shapes:
        edges = []
        for sub in subs:
            for i in range(len(sub)):
                (x0, y0), (x1, y1) = sub[i], sub[(i + 1) % len(sub)]
                if y0 != y1:
                    edges.append((x0, y0, x1, y1, 1 if y1 > y0 else -1))
        if not edges:
            continue
        ys = [e[1] for e in edges] + [e[3] for e in edges]
        bx0 = min(min(e[0] for e in edges), min(e[2] for e in edges))
        bx1 = max(max(e[0] for e in edges), max(e[2] for e in edges))
        by0, by1 = min(ys), max(ys)
        cover = {}
        for py in range(max(0, int(by0)), min(h, int(math.ceil(by1)))):
            for k in range(rows):
                y = py + (k + 0.5) / rows
                xs = []
                for x0, y0, x1, y1, wdir in edges:
                    if (y0 <= y < y1) or (y1 <= y < y0):
                        xs.append((x0 + (y - y0) * (x1 - x0) / (y1 - y0), wdir))
                xs.sort()
                wind = 0
                for j in range(len(xs) - 1):
                    wind += xs[j][1]
                    if wind == 0:
                        continue
                    a, b = max(xs[j][0], 0.0), min(xs[j + 1][0], float(w))
                    if b <= a:
                        continue
                    for px in range(int(a), min(w, int(math.ceil(b)))):
                        c = min(b, px + 1) - max(a, px)
                        if c > 0:
                            cover[(px, py)] = cover.get((px, py), 0.0) + c / rows
        for (px, py), c in cover.items():
            c = min(1.0, c)
            if p[0] == "grad":
                _, (c0, a0), (c1, a1), axis = p
                span = (bx1 - bx0) if axis == "h" else (by1 - by0)
                t = ((px + 0.5 - bx0) if axis == "h" else (py + 0.5 - by0)) / (span or 1)
                t = min(1.0, max(0.0, t))
                rgb = tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(3))
                alpha = a0 + (a1 - a0) * t
            else:
                rgb, alpha = p
            a = alpha * c
            d = pix[py * w + px]
            for i in range(3):
                d[i] = rgb[i] / 255.0 * a + d[i] * (1 - a)
            d[3] = a + d[3] * (1 - a)
    return pix


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(w, h, shapes):
    pix = raster(w, h, shapes)
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            r, g, b, a = pix[y * w + x]
            if a > 0:
                r, g, b = r / a, g / a, b / a
            rows += bytes(int(round(min(1.0, v) * 255)) for v in (r, g, b, a))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def lzw_blocks(pixels, bits=3):
    # Codes of bits + 1 width with a clear code before every few pixels, so
    # the code width never grows (pixels are palette indexes below 2 ** bits).
    clear, end = 1 << bits, (1 << bits) + 1
    width, acc, nacc, out = bits + 1, 0, 0, bytearray()
    room = (1 << width) - end - 2

    def put(code):
        nonlocal acc, nacc
        acc |= code << nacc
        nacc += width
        while nacc >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nacc -= 8
    for i in range(0, len(pixels), room):
        put(clear)
        for p in pixels[i:i + room]:
            put(p)
    put(end)
    if nacc:
        out.append(acc & 0xFF)
    return b"".join(bytes([len(out[i:i + 255])]) + bytes(out[i:i + 255]) for i in range(0, len(out), 255))


def gif(w, h, frames, delay_cs):
    """An endless animation of the frames (shape lists), on a clear ground.
    Each pixel takes the nearest of eight shades between the ground and the
    accent, or the clear index."""
    palette = [PALETTE["edge"], PALETTE["accent"], PALETTE["text"], PALETTE["muted"], PALETTE["rose"],
               PALETTE["amber"], PALETTE["raised"], (0, 0, 0)]
    body = bytearray(b"GIF89a" + struct.pack("<HHBBB", w, h, 0x82, 7, 0) + b"".join(bytes(c) for c in palette))
    body += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    for shapes in frames:
        pix = raster(w, h, shapes)
        idx = []
        for r, g, b, a in pix:
            if a < 0.5:
                idx.append(7)
                continue
            rgb = (r / a * 255, g / a * 255, b / a * 255)
            idx.append(min(range(7), key=lambda i: sum((rgb[k] - palette[i][k]) ** 2 for k in range(3))))
        body += b"\x21\xf9\x04\x09" + struct.pack("<H", delay_cs) + b"\x07\x00"
        body += b"\x2c" + struct.pack("<HHHHB", 0, 0, w, h, 0) + b"\x03" + lzw_blocks(idx) + b"\x00"
    return bytes(body + b"\x3b")


def spinner_frames(w, h):
    frames = []
    for k in range(8):
        a = k * math.pi / 4
        s = min(w, h) / 24.0
        shapes = [([[(x * s, y * s) for x, y in sub] for sub in ring(12, 12, 8, 2.2)], paint("edge")),
                  ([[(x * s, y * s) for x, y in sub] for sub in arc_stroke(12, 12, 6.9, a - math.pi / 2, a + 0.4, 2.2)],
                   paint("accent"))]
        frames.append(shapes)
    return frames


def bar_frames(w, h):
    heights = [(0.35, 0.7, 0.5), (0.65, 0.4, 0.8), (0.8, 0.55, 0.35), (0.5, 0.8, 0.6)]
    bar, gap = max(1.0, w / 6), max(1.0, w / 10)
    left = (w - 3 * bar - 2 * gap) / 2
    bottom = h - max(1.0, h / 8)
    return [[(sum((rect(left + k * (bar + gap), bottom - share * (bottom - h / 8), bar, share * (bottom - h / 8))
                   for k, share in enumerate(frame)), []), paint("accent"))] for frame in heights]


def jpeg(w, h, shapes):
    """A baseline JPEG (YCbCr 4:4:4, quality 90) over the page's ground."""
    pix = raster(w, h, shapes)
    ground = [v / 255.0 for v in PALETTE["ground"]]
    rgb = [((r + ground[0] * (1 - a)) * 255, (g + ground[1] * (1 - a)) * 255, (b + ground[2] * (1 - a)) * 255)
           for r, g, b, a in pix]
    return JpegWriter(w, h, rgb).encode()


class JpegWriter:
    ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14,
              21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53,
              60, 61, 54, 47, 55, 62, 63]
    # The standard's example tables (Annex K), scaled to quality 90.
    LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22,
              29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103,
              121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
    CHROMA_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99, 47, 66,
                99, 99, 99, 99, 99, 99] + [99] * 32
    DC_L = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
    DC_C = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
    AC_L = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
        "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a3435363738"
        "393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a92939495969798999aa2a3a4a5"
        "a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa"))
    AC_C = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
        "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728292a35363738"
        "393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a92939495969798999aa2a3a4"
        "a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa"))

    def __init__(self, w, h, rgb):
        self.w, self.h, self.rgb = w, h, rgb
        scale = 20  # quality 90: 200 - 2 * 90
        self.qy = [max(1, min(255, (q * scale + 50) // 100)) for q in self.LUMA_Q]
        self.qc = [max(1, min(255, (q * scale + 50) // 100)) for q in self.CHROMA_Q]

    @staticmethod
    def codes(table):
        counts, symbols = table
        out, code, k = {}, 0, 0
        for length in range(1, 17):
            for _ in range(counts[length - 1]):
                out[symbols[k]] = (code, length)
                code += 1
                k += 1
            code <<= 1
        return out

    def encode(self):
        seg = lambda m, d: b"\xff" + bytes([m]) + struct.pack(">H", len(d) + 2) + d
        out = bytearray(b"\xff\xd8")
        out += seg(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
        out += seg(0xDB, b"\x00" + bytes(self.qy[z] for z in self.ZIGZAG) + b"\x01" + bytes(self.qc[z] for z in self.ZIGZAG))
        out += seg(0xC0, struct.pack(">BHHB", 8, self.h, self.w, 3) + b"\x01\x11\x00\x02\x11\x01\x03\x11\x01")
        for cls_id, (counts, symbols) in ((0x00, self.DC_L), (0x10, self.AC_L), (0x01, self.DC_C), (0x11, self.AC_C)):
            out += seg(0xC4, bytes([cls_id]) + bytes(counts) + bytes(symbols))
        out += seg(0xDA, b"\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00")
        dcl, acl, dcc, acc = (self.codes(t) for t in (self.DC_L, self.AC_L, self.DC_C, self.AC_C))
        bits = BitWriter()
        prev = [0, 0, 0]
        cos = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]
        for by in range(0, self.h, 8):
            for bx in range(0, self.w, 8):
                blocks = [[0.0] * 64 for _ in range(3)]
                for y in range(8):
                    for x in range(8):
                        r, g, b = self.rgb[min(self.h - 1, by + y) * self.w + min(self.w - 1, bx + x)]
                        blocks[0][y * 8 + x] = 0.299 * r + 0.587 * g + 0.114 * b - 128
                        blocks[1][y * 8 + x] = -0.168736 * r - 0.331264 * g + 0.5 * b
                        blocks[2][y * 8 + x] = 0.5 * r - 0.418688 * g - 0.081312 * b
                for c in range(3):
                    q = self.qy if c == 0 else self.qc
                    coef = [0] * 64
                    for v in range(8):
                        for u in range(8):
                            s = 0.0
                            for y in range(8):
                                row = blocks[c][y * 8:y * 8 + 8]
                                cy = cos[v][y]
                                s += cy * sum(row[x] * cos[u][x] for x in range(8))
                            cu = 1 / math.sqrt(2) if u == 0 else 1
                            cv = 1 / math.sqrt(2) if v == 0 else 1
                            coef[v * 8 + u] = int(round(s * cu * cv / 4 / q[v * 8 + u]))
                    zz = [coef[z] for z in self.ZIGZAG]
                    dc, ac = (dcl, acl) if c == 0 else (dcc, acc)
                    diff = zz[0] - prev[c]
                    prev[c] = zz[0]
                    size = abs(diff).bit_length()
                    bits.put(*dc[size])
                    if size:
                        bits.put(diff if diff > 0 else diff + (1 << size) - 1, size)
                    run = 0
                    for k in range(1, 64):
                        if zz[k] == 0:
                            run += 1
                            continue
                        while run > 15:
                            bits.put(*ac[0xF0])
                            run -= 16
                        size = abs(zz[k]).bit_length()
                        bits.put(*ac[(run << 4) | size])
                        bits.put(zz[k] if zz[k] > 0 else zz[k] + (1 << size) - 1, size)
                        run = 0
                    if run:
                        bits.put(*ac[0x00])
        out += bits.flush() + b"\xff\xd9"
        return bytes(out)


class BitWriter:
    def __init__(self):
        self.acc, self.n, self.out = 0, 0, bytearray()

    def put(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.n += length
        while self.n >= 8:
            byte = (self.acc >> (self.n - 8)) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
            self.n -= 8

    def flush(self):
        if self.n:
            self.put((1 << (8 - self.n)) - 1, 8 - self.n)
        return bytes(self.out)


# --- the list -----------------------------------------------------------------------------

def entries():
    for line in open(os.path.join(ROOT, "tools", "pictures.txt"), encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split(" ")
        name = parts[0]
        size = next((p for p in parts[1:] if re.fullmatch(r"\d+x\d+", p)), None)
        yield name, size, [p for p in parts[1:] if p != size]


def layout_sizes():
    """The size each picture is given by the layout elements that name it as
    their picture, background or button faces (the most common one)."""
    src = os.path.join(ROOT, "..", "..", "..", "src")
    seen = {}
    files = [os.path.join(ROOT, "platform", "styles.xml")]
    for folder, _, names in os.walk(src):
        files += [os.path.join(folder, n) for n in names if n.endswith(".xml")]
    for path in files:
        if not os.path.isfile(path):
            continue
        text = open(path, encoding="utf-8").read()
        for tag in re.finditer(r"<\w+\s[^>]*>", text):
            attrs = dict(re.findall(r'(\w+)="([^"]*)"', tag.group(0)))
            size = re.fullmatch(r"(\d+),(\d+)", attrs.get("size", ""))
            if not size or int(size.group(1)) <= 0 or int(size.group(2)) <= 0:
                continue
            for key in ("picture", "background", "images", "checkedImages"):
                for name in attrs.get(key, "").replace("image ", "").split(";"):
                    if any(name.startswith(p) for p in PREFIXES):
                        counts = seen.setdefault(canonical(name), {})
                        wh = "%sx%s" % (size.group(1), size.group(2))
                        counts[wh] = counts.get(wh, 0) + 1
    return {name: max(counts, key=lambda k: (counts[k], k)) for name, counts in seen.items()}


def canonical(name):
    prefix = next(p for p in PREFIXES if name.startswith(p))
    return prefix + "/".join(s for s in name[len(prefix):].replace("/", "\\").split("\\") if s).lower()


def target_of(name, folders, out=ROOT):
    prefix = next((p for p in PREFIXES if name.startswith(p)), None)
    if not prefix:
        sys.exit("no known prefix: " + name)
    segments = [s for s in name[len(prefix):].replace("/", "\\").split("\\") if s]
    path = os.path.join(out, PREFIXES[prefix])
    for seg in segments[:-1]:
        key = (path, seg.lower())
        path = os.path.join(path, folders.setdefault(key, seg))
    return path, segments[-1]


def main():
    args = sys.argv[1:]
    check = "--check" in args
    out = ROOT
    if "--out" in args:
        if args.index("--out") + 1 >= len(args):
            sys.exit("--out needs a folder")
        out = os.path.abspath(args[args.index("--out") + 1])
    folders, written, missing = {}, 0, []
    sizes = layout_sizes()
    listed = {canonical(name): size for name, size, _ in entries() if size}
    for name, size, options in entries():
        size = size or listed.get(canonical(name)) or sizes.get(canonical(name))
        if "keep" in options:
            continue
        path, file = target_of(name, folders, out)
        stem, ext = os.path.splitext(file)
        ext = ext.lower()
        w, h = tuple(int(v) for v in size.split("x")) if size else DEFAULT[ext]
        family = family_of(name, stem)
        if ext == ".gif":
            body = gif(w, h, bar_frames(w, h) if "playanim" in stem.lower() else spinner_frames(w, h),
                       15 if "playanim" in stem.lower() else 10)
        elif family is None:
            missing.append(name)
            continue
        else:
            shapes = family(w, h, state_of(stem), stem)
            if ext == ".svg":
                body = svg(w, h, shapes, getattr(family, "keep_aspect", False))
            else:
                body = {".png": png, ".pwt": png, ".jpg": jpeg}[ext](w, h, shapes)
        if check:
            continue
        os.makedirs(path, exist_ok=True)
        existing = [f for f in os.listdir(path) if f.lower() == file.lower()]
        with open(os.path.join(path, existing[0] if existing else file), "wb") as f:
            f.write(body)
        written += 1
    for name in missing:
        print("no family:", name)
    if not check:
        print("wrote", written)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
