"""Pictures of the picture questions, drawn as LibreOffice Draw documents.

Each picture is described below with a few shapes in pixel coordinates, written
as a flat ODG document (.fodg) whose page is the picture's size, and exported by
LibreOffice (headless) to WMF, EMF or PNG; ImageMagick turns the PNG into a
24-bit BMP or a multi-size ICO. Every picture fits the 329 by 75 picture boxes.
"""
import math
import os
import shutil
import subprocess
import tempfile
from xml.sax.saxutils import escape

PX_MM = 25.4 / 96

BLACK, WHITE = "#000000", "#ffffff"
RED, BLUE, YELLOW, GREEN = "#e30613", "#005ca9", "#ffcc00", "#009640"
WATER, GREY = "#3c8dde", "#808080"


def mm(v):
    return "%.3fmm" % (v * PX_MM)


class Canvas:
    def __init__(self, w=329, h=75):
        self.w, self.h = w, h
        self.shapes = []
        self.styles = {}

    def _style(self, fill, stroke, width, text=None):
        key = (fill, stroke, width, text)
        if key not in self.styles:
            self.styles[key] = "g%d" % len(self.styles)
        return self.styles[key]

    def rect(self, x, y, w, h, fill=WHITE, stroke=BLACK, width=1.5, radius=0):
        corner = ' draw:corner-radius="%s"' % mm(radius) if radius else ""
        self.shapes.append('<draw:rect draw:style-name="%s" svg:x="%s" svg:y="%s" svg:width="%s" svg:height="%s"%s/>'
                           % (self._style(fill, stroke, width), mm(x), mm(y), mm(w), mm(h), corner))

    def ellipse(self, cx, cy, rx, ry, fill=WHITE, stroke=BLACK, width=1.5):
        self.shapes.append('<draw:ellipse draw:style-name="%s" svg:x="%s" svg:y="%s" svg:width="%s" svg:height="%s"/>'
                           % (self._style(fill, stroke, width), mm(cx - rx), mm(cy - ry), mm(2 * rx), mm(2 * ry)))

    def line(self, x1, y1, x2, y2, stroke=BLACK, width=1.5):
        self.shapes.append('<draw:line draw:style-name="%s" svg:x1="%s" svg:y1="%s" svg:x2="%s" svg:y2="%s"/>'
                           % (self._style(None, stroke, width), mm(x1), mm(y1), mm(x2), mm(y2)))

    def polygon(self, pts, fill=WHITE, stroke=BLACK, width=1.5, closed=True):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        x0, y0 = min(xs), min(ys)
        w, h = max(max(xs) - x0, 0.01), max(max(ys) - y0, 0.01)
        points = " ".join("%d,%d" % (round((x - x0) * 100), round((y - y0) * 100)) for x, y in pts)
        tag = "draw:polygon" if closed else "draw:polyline"
        style = self._style(fill if closed else None, stroke, width)
        self.shapes.append('<%s draw:style-name="%s" svg:x="%s" svg:y="%s" svg:width="%s" svg:height="%s" '
                           'svg:viewBox="0 0 %d %d" draw:points="%s"/>'
                           % (tag, style, mm(x0), mm(y0), mm(w), mm(h), round(w * 100), round(h * 100), points))

    def polyline(self, pts, stroke=BLACK, width=1.5):
        self.polygon(pts, None, stroke, width, closed=False)

    def text(self, x, y, w, h, s, size=12, colour=BLACK, bold=False, align="center"):
        style = self._style(None, None, 0, ("t", align))
        key = ("span", size, colour, bold)
        if key not in self.styles:
            self.styles[key] = "T%d" % len(self.styles)
        tstyle = self.styles[key]
        self.shapes.append('<draw:frame draw:style-name="%s" svg:x="%s" svg:y="%s" svg:width="%s" svg:height="%s">'
                           '<draw:text-box><text:p text:style-name="P%s"><text:span text:style-name="%s">%s</text:span>'
                           '</text:p></draw:text-box></draw:frame>'
                           % (style, mm(x), mm(y), mm(w), mm(h), align, tstyle, escape(s)))

    def arrow(self, x1, y1, x2, y2, colour=BLACK, shaft=3, head=9):
        """A filled arrow from (x1, y1) to the tip (x2, y2)."""
        d = math.hypot(x2 - x1, y2 - y1)
        ux, uy = (x2 - x1) / d, (y2 - y1) / d
        nx, ny = -uy, ux
        bx, by = x2 - ux * head, y2 - uy * head
        s, hw = shaft / 2, head * 0.6
        pts = [(x1 + nx * s, y1 + ny * s), (bx + nx * s, by + ny * s), (bx + nx * hw, by + ny * hw), (x2, y2),
               (bx - nx * hw, by - ny * hw), (bx - nx * s, by - ny * s), (x1 - nx * s, y1 - ny * s)]
        self.polygon(pts, colour, colour, 0.5)

    def fodg(self):
        styles = []
        for key, name in self.styles.items():
            if key[0] == "span":
                _, size, colour, bold = key
                styles.append('<style:style style:name="%s" style:family="text"><style:text-properties '
                              'style:font-name="Arial" fo:font-family="Arial" fo:font-size="%.1fpt" fo:color="%s" '
                              'fo:font-weight="%s"/></style:style>' % (name, size * 0.75, colour, "bold" if bold else "normal"))
                continue
            fill, stroke, width, text = key
            props = ['draw:fill="%s"' % ("solid" if fill else "none")]
            if fill:
                props.append('draw:fill-color="%s"' % fill)
            if stroke:
                props.append('draw:stroke="solid" svg:stroke-color="%s" svg:stroke-width="%s"' % (stroke, mm(width)))
            else:
                props.append('draw:stroke="none"')
            if text:
                props.append('draw:textarea-vertical-align="middle" draw:textarea-horizontal-align="center" '
                             'draw:auto-grow-height="false" draw:auto-grow-width="false" fo:padding-top="0mm" '
                             'fo:padding-bottom="0mm" fo:padding-left="0mm" fo:padding-right="0mm" fo:wrap-option="no-wrap"')
            styles.append('<style:style style:name="%s" style:family="graphic"><style:graphic-properties %s/></style:style>'
                          % (name, " ".join(props)))
        for align in ("center", "left", "right"):
            styles.append('<style:style style:name="P%s" style:family="paragraph"><style:paragraph-properties '
                          'fo:text-align="%s"/></style:style>' % (align, {"left": "start", "right": "end"}.get(align, align)))
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
                'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
                'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
                'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
                'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
                'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
                'office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.graphics">\n'
                '<office:font-face-decls><style:font-face style:name="Arial" svg:font-family="Arial" '
                'style:font-family-generic="swiss" style:font-pitch="variable"/></office:font-face-decls>\n'
                '<office:styles/>\n<office:automatic-styles>\n'
                '<style:page-layout style:name="PM1"><style:page-layout-properties fo:margin-top="0mm" '
                'fo:margin-bottom="0mm" fo:margin-left="0mm" fo:margin-right="0mm" fo:page-width="%s" '
                'fo:page-height="%s"/></style:page-layout>\n'
                '<style:style style:name="dp1" style:family="drawing-page"/>\n%s\n'
                '</office:automatic-styles>\n'
                '<office:master-styles><style:master-page style:name="Default" style:page-layout-name="PM1" '
                'draw:style-name="dp1"/></office:master-styles>\n'
                '<office:body><office:drawing><draw:page draw:name="page1" draw:master-page-name="Default" '
                'draw:style-name="dp1">\n%s\n</draw:page></office:drawing></office:body></office:document>\n'
                % (mm(self.w), mm(self.h), "\n".join(styles), "\n".join(self.shapes)))


def background(c, colour=WHITE):
    c.rect(0, 0, c.w, c.h, colour, None, 0)


# ---- warning, mandatory and prohibition signs ---------------------------

def warning_triangle(c, cx, cy, size):
    r = size / 2
    top, left, right = (cx, cy - r * 0.95), (cx - r, cy + r * 0.78), (cx + r, cy + r * 0.78)
    c.polygon([top, right, left], YELLOW, BLACK, size * 0.07)


def sign_warning(kind):
    c = Canvas(64, 64)
    warning_triangle(c, 32, 34, 60)
    if kind == "electric":
        c.polygon([(35, 18), (24, 38), (31, 38), (27, 52), (40, 33), (33, 33), (38, 18)], BLACK, BLACK, 0.5)
    elif kind == "general":
        c.polygon([(29, 22), (35, 22), (33.5, 42), (30.5, 42)], BLACK, BLACK, 0.5)
        c.ellipse(32, 48, 3, 3, BLACK, BLACK, 0.5)
    else:
        c.polygon(flame(32, 52, 11, 28), BLACK, BLACK, 0.5)
    return c


def flame(cx, base, half, height):
    """Outline of a flame standing on (cx, base): a round bottom and two tongues."""
    arc = [(math.cos(math.radians(a)), 0.25 + 0.25 * math.sin(math.radians(a))) for a in range(180, 361, 15)]
    tongues = [(1.0, 0.45), (0.85, 0.7), (0.35, 1.0), (0.3, 0.75), (0.05, 0.58), (-0.3, 0.85),
               (-0.6, 0.62), (-1.0, 0.45)]
    return [(cx + u * half, base - v * height) for u, v in arc + tongues]


def prohibition(c, cx, cy, r, pictogram):
    c.ellipse(cx, cy, r, r, WHITE, RED, r * 0.18)
    pictogram(c, cx, cy, r)
    d = r * 0.707 * 0.88
    c.line(cx - d, cy - d, cx + d, cy + d, RED, r * 0.16)


def pict_flame(c, cx, cy, r):
    c.polygon(flame(cx, cy + r * 0.5, r * 0.3, r * 0.85), BLACK, BLACK, 0.5)


def pict_cigarette(c, cx, cy, r):
    c.rect(cx - r * 0.6, cy + r * 0.1, r * 1.0, r * 0.22, BLACK, BLACK, 0.5)
    c.rect(cx + r * 0.42, cy + r * 0.1, r * 0.18, r * 0.22, BLACK, BLACK, 0.5)
    c.polyline([(cx + r * 0.5, cy), (cx + r * 0.38, cy - r * 0.2), (cx + r * 0.52, cy - r * 0.4), (cx + r * 0.4, cy - r * 0.6)],
               BLACK, r * 0.07)


def pict_water(c, cx, cy, r):
    drop = [(cx - r * 0.1, cy - r * 0.75)]
    for i in range(0, 181, 20):
        a = math.radians(i)
        drop.append((cx - r * 0.1 + r * 0.22 * math.cos(a + math.pi), cy - r * 0.25 + r * 0.22 * math.sin(a)))
    c.polygon(drop, BLACK, BLACK, 0.5)
    c.polygon(flame(cx + r * 0.1, cy + r * 0.6, r * 0.25, r * 0.55), BLACK, BLACK, 0.5)


def sign_prohibition(pictogram, w=329, h=75):
    c = Canvas(w, h)
    if (w, h) != (64, 64):
        background(c)
    prohibition(c, w / 2, h / 2, min(w, h) / 2 - 5, pictogram)
    return c


def sign_mandatory(kind):
    c = Canvas()
    background(c)
    cx, cy, r = 164, 37, 34
    c.ellipse(cx, cy, r, r, BLUE, WHITE, 1)
    if kind == "goggles":
        c.line(cx - 28, cy - 4, cx + 28, cy - 4, WHITE, 3)
        c.ellipse(cx - 12, cy, 10, 8, BLUE, WHITE, 3)
        c.ellipse(cx + 12, cy, 10, 8, BLUE, WHITE, 3)
    elif kind == "helmet":
        dome = [(cx + 18 * math.cos(math.radians(a)), cy + 4 - 18 * math.sin(math.radians(a))) for a in range(0, 181, 15)]
        c.polygon(dome, WHITE, WHITE, 0.5)
        c.rect(cx - 24, cy + 4, 48, 5, WHITE, WHITE, 0.5)
    else:  # a glove
        c.polygon([(cx - 10, cy + 22), (cx - 12, cy - 2), (cx - 18, cy - 10), (cx - 14, cy - 14), (cx - 8, cy - 6),
                   (cx - 8, cy - 20), (cx - 4, cy - 22), (cx - 2, cy - 8), (cx, cy - 24), (cx + 4, cy - 24),
                   (cx + 5, cy - 8), (cx + 8, cy - 22), (cx + 12, cy - 20), (cx + 11, cy - 6), (cx + 14, cy - 16),
                   (cx + 18, cy - 14), (cx + 14, cy + 4), (cx + 10, cy + 22)], WHITE, WHITE, 0.5)
    return c


# ---- posters ------------------------------------------------------------

def poster(kind):
    c = Canvas()
    background(c)
    x, y, w, h = 74, 4, 180, 67
    if kind == "do_not_switch_on":
        c.rect(x, y, w, h, WHITE, RED, 5)
        c.text(x, y + 8, w, 28, "НЕ ВКЛЮЧАТЬ!", 20, RED, True)
        c.text(x, y + 36, w, 22, "Работают люди", 16, RED, True)
    elif kind == "stop":
        c.rect(x, y, w, h, WHITE, RED, 5)
        c.text(x, y + 4, w, 20, "СТОЙ", 18, BLACK, True)
        c.polygon([(161, 26), (154, 37), (160, 37), (157, 46), (169, 34), (163, 34), (167, 26)], RED, RED, 0.5)
        c.text(x, y + 45, w, 16, "НАПРЯЖЕНИЕ", 14, BLACK, True)
    else:
        c.rect(x + 56, y, 67, 67, GREEN, GREEN, 1)
        c.ellipse(x + 89.5, y + 33.5, 27, 27, WHITE, WHITE, 0.5)
        c.text(x + 60, y + 18, 59, 14, "РАБОТАТЬ", 10, BLACK, True)
        c.text(x + 60, y + 34, 59, 14, "ЗДЕСЬ", 10, BLACK, True)
    return c


# ---- pipes ---------------------------------------------------------------

def pipe(colour):
    c = Canvas()
    background(c)
    c.rect(16, 30, 297, 22, colour, BLACK, 1.5)
    for fx in (60, 269):
        c.rect(fx, 24, 8, 34, colour, BLACK, 1.5)
    c.arrow(120, 16, 210, 16, BLACK, 3, 10)
    return c


# ---- ion exchange filters -----------------------------------------------

def vessel(c, x, y, w, h):
    c.rect(x, y, w, h, "#eef6ff", BLACK, 2, radius=10)


def resin_bed(c, x, y, w, h, colour="#c8a064"):
    c.rect(x, y, w, h, colour, "#806040", 0.8)
    for i in range(int(w / 6)):
        for j in range(int(h / 6)):
            if (i + j) % 2 == 0:
                c.ellipse(x + 3 + i * 6, y + 3 + j * 6, 1, 1, "#806040", None, 0)


def filter_flow(kind):
    c = Canvas()
    background(c)
    x, y, w, h = 140, 6, 50, 63
    vessel(c, x, y, w, h)
    resin_bed(c, x + 2, y + 30, w - 4, 24)
    c.line(x + w / 2, 2, x + w / 2, y, BLACK, 3)       # top nozzle
    c.line(x + w / 2, y + h, x + w / 2, 73, BLACK, 3)  # bottom nozzle
    cx = x + w / 2
    if kind == "down":
        c.arrow(cx - 40, 10, cx - 40, 64, WATER, 4, 11)
        c.arrow(cx + 40, 10, cx + 40, 64, WATER, 4, 11)
    elif kind == "up":
        c.arrow(cx - 40, 64, cx - 40, 10, WATER, 4, 11)
        c.arrow(cx + 40, 64, cx + 40, 10, WATER, 4, 11)
    else:
        c.line(x + w, y + 30, x + w + 55, y + 30, BLACK, 3)  # middle drain
        c.arrow(cx - 40, 8, cx - 40, 34, WATER, 4, 10)
        c.arrow(cx - 40, 68, cx - 40, 42, WATER, 4, 10)
        c.arrow(x + w + 20, y + 22, x + w + 60, y + 22, WATER, 4, 10)
    c.text(4, 28, 80, 18, "вода", 13, WATER, True)
    return c


def mixed_bed(kind):
    c = Canvas()
    background(c)
    x, y, w, h = 140, 4, 50, 67
    vessel(c, x, y, w, h)
    top, bottom = (y + 10, 26), (y + 36, 26)
    anion, cation = "#f5e6a0", "#9a5a2a"
    if kind == "mixed":
        c.rect(x + 3, y + 10, w - 6, 52, anion, GREY, 0.5)
        for i in range(7):
            for j in range(8):
                if (i * 3 + j) % 2:
                    c.ellipse(x + 7 + i * 6, y + 14 + j * 6, 2, 2, cation, None, 0)
        c.text(x + 3, y + 28, w - 6, 16, "А+К", 12, BLACK, True)
        return c
    upper, lower = (anion, "А"), (cation, "К")
    if kind == "cation_top":
        upper, lower = lower, upper
    for (yy, hh), (colour, label) in ((top, upper), (bottom, lower)):
        c.rect(x + 3, yy, w - 6, hh, colour, GREY, 0.5)
        c.text(x + 3, yy + 5, w - 6, 16, label, 14, WHITE if colour == cation else BLACK, True)
    return c


def hardness_graph(kind):
    c = Canvas()
    background(c)
    ox, oy, wx, hy = 40, 64, 250, 56
    c.arrow(ox, oy, ox, oy - hy, BLACK, 1.5, 7)
    c.arrow(ox, oy, ox + wx, oy, BLACK, 1.5, 7)
    c.text(14, 4, 24, 16, "Ж", 13, BLACK, True)
    c.text(ox + wx - 4, oy - 2, 20, 14, "t", 13, BLACK, True)
    c.line(ox, oy - 22, ox + wx - 16, oy - 22, GREY, 0.8)
    c.text(ox + wx - 56, oy - 40, 50, 14, "норма", 10, GREY)
    if kind == "breakthrough":
        pts = [(ox + t, oy - 4 - (0 if t < 170 else ((t - 170) / 45.0) ** 2 * 30)) for t in range(0, 216, 5)]
    elif kind == "falling":
        pts = [(ox + t, oy - 4 - 44 * math.exp(-t / 40.0)) for t in range(0, 216, 5)]
    else:
        pts = [(ox + t, oy - 4 - t * 0.2) for t in range(0, 216, 5)]
    c.polyline(pts, RED, 2.5)
    return c


# ---- acid dilution -------------------------------------------------------

def beaker(c, x, y, label, liquid):
    c.rect(x + 2, y + 20, 46, 30, liquid, None, 0)
    c.polyline([(x, y), (x, y + 52), (x + 50, y + 52), (x + 50, y)], BLACK, 2)
    c.text(x, y + 26, 50, 16, label, 11, BLACK, True)


def bottle(c, x, y, label, colour):
    """A bottle tilted to the right, pouring at (x + 52, y + 12)."""
    c.polygon([(x, y + 22), (x + 8, y + 4), (x + 40, y + 12), (x + 50, y + 8), (x + 54, y + 14),
               (x + 44, y + 22), (x + 34, y + 34)], colour, BLACK, 1.5)
    c.text(x + 2, y + 10, 36, 14, label, 9, BLACK, True)


def dilution(kind):
    c = Canvas()
    background(c)
    acid, water = "#f0b070", "#a8d0f0"
    if kind == "acid_into_water":
        bottle(c, 60, 2, "H2SO4", acid)
        c.line(114, 16, 118, 48, acid, 3)
        beaker(c, 100, 20, "H2O", water)
        c.text(170, 28, 150, 18, "кислоту в воду", 12, BLACK, True)
    elif kind == "water_into_acid":
        bottle(c, 60, 2, "H2O", water)
        c.line(114, 16, 118, 48, water, 3)
        beaker(c, 100, 20, "H2SO4", acid)
        c.text(170, 28, 150, 18, "воду в кислоту", 12, BLACK, True)
    else:
        bottle(c, 20, 2, "H2SO4", acid)
        c.line(74, 16, 112, 48, acid, 3)
        c.polygon([(220, 22), (212, 4), (180, 12), (170, 8), (166, 14), (176, 22), (186, 34)], water, BLACK, 1.5)
        c.line(166, 16, 128, 48, water, 3)
        beaker(c, 95, 20, "", "#ffffff")
        c.text(225, 28, 100, 18, "одновременно", 12, BLACK, True)
    return c


# ---- pre-treatment apparatus ----------------------------------------------

def apparatus(kind):
    c = Canvas()
    background(c)
    cx = 164
    if kind == "clarifier":
        c.polygon([(cx - 36, 4), (cx + 36, 4), (cx + 36, 34), (cx + 9, 66), (cx - 9, 66), (cx - 36, 34)], "#eef6ff", BLACK, 2)
        c.polygon([(cx - 34, 24), (cx + 34, 24), (cx + 34, 34), (cx + 18, 52), (cx - 18, 52), (cx - 34, 34)],
                  "#c8b088", None, 0)  # suspended sludge layer
        c.rect(cx + 16, 8, 12, 50, "#a08060", BLACK, 1.2)  # sludge concentrator
        c.rect(cx - 34, 6, 68, 4, "#d0d0d0", BLACK, 0.8)   # collecting trough
        c.line(cx - 70, 70, cx, 70, BLACK, 3)
        c.line(cx, 70, cx, 66, BLACK, 3)
    elif kind == "mechanical_filter":
        c.rect(cx - 24, 4, 48, 66, "#eef6ff", BLACK, 2, radius=14)
        c.rect(cx - 22, 38, 44, 22, "#d8d0b0", GREY, 0.6)
        for i in range(7):
            c.ellipse(cx - 18 + i * 6, 46 + (i % 2) * 6, 1.5, 1.5, "#706050", None, 0)
        c.line(cx - 16, 12, cx + 16, 12, BLACK, 2)
        c.line(cx - 16, 63, cx + 16, 63, BLACK, 2)
    else:
        c.rect(cx - 50, 14, 100, 54, "#eef6ff", BLACK, 2)
        c.rect(cx - 48, 30, 96, 36, "#a8d0f0", None, 0)
        c.polygon([(cx - 52, 14), (cx, 4), (cx + 52, 14)], "#d0d0d0", BLACK, 1.5)
        c.rect(cx + 52, 24, 5, 40, WHITE, BLACK, 1)
        c.rect(cx + 53, 30, 3, 34, "#3c8dde", None, 0)
    return c


# ---- decarboniser --------------------------------------------------------

def decarboniser(kind):
    c = Canvas()
    background(c)
    x, y, w, h = 146, 3, 38, 69
    c.rect(x, y, w, h, "#eef6ff", BLACK, 2)
    for i in range(5):  # packing rings
        for j in range(3):
            c.ellipse(x + 7 + i * 6, y + 22 + j * 9, 2.5, 2.5, WHITE, GREY, 0.8)
    c.ellipse(x + w + 22, y + h - 10, 9, 9, "#d0d0d0", BLACK, 1.5)  # fan
    c.line(x + w, y + h - 10, x + w + 13, y + h - 10, BLACK, 3)
    water_down = kind in ("counterflow", "both_down")
    air_up = kind in ("counterflow", "water_up")
    wx, ax = x - 28, x + w + 50
    if water_down:
        c.arrow(wx, 8, wx, 66, WATER, 4, 11)
    else:
        c.arrow(wx, 66, wx, 8, WATER, 4, 11)
    if air_up:
        c.arrow(ax, 66, ax, 8, GREY, 4, 11)
    else:
        c.arrow(ax, 8, ax, 66, GREY, 4, 11)
    c.text(40, 28, 70, 18, "вода", 13, WATER, True)
    c.text(ax + 8, 28, 80, 18, "воздух", 13, GREY, True)
    return c


# name in data/pictures -> drawing
PICTURES = {
    "sign_warning_general.ico": lambda: sign_warning("general"),
    "sign_warning_electric.ico": lambda: sign_warning("electric"),
    "sign_warning_fire.ico": lambda: sign_warning("fire"),
    "poster_stop.bmp": lambda: poster("stop"),
    "poster_work_here.bmp": lambda: poster("work_here"),
    "poster_do_not_switch_on.bmp": lambda: poster("do_not_switch_on"),
    "pipe_green.emf": lambda: pipe("#00a050"),
    "pipe_orange.emf": lambda: pipe("#ff8c00"),
    "pipe_violet.emf": lambda: pipe("#8a2be2"),
    "sign_mandatory_helmet.wmf": lambda: sign_mandatory("helmet"),
    "sign_mandatory_gloves.wmf": lambda: sign_mandatory("gloves"),
    "sign_mandatory_goggles.wmf": lambda: sign_mandatory("goggles"),
    "mixed_bed_cation_top.wmf": lambda: mixed_bed("cation_top"),
    "mixed_bed_anion_top.wmf": lambda: mixed_bed("anion_top"),
    "mixed_bed_mixed.wmf": lambda: mixed_bed("mixed"),
    "graph_hardness_falling.wmf": lambda: hardness_graph("falling"),
    "graph_hardness_breakthrough.wmf": lambda: hardness_graph("breakthrough"),
    "graph_hardness_linear.wmf": lambda: hardness_graph("linear"),
    "dilute_water_into_acid.bmp": lambda: dilution("water_into_acid"),
    "dilute_acid_into_water.bmp": lambda: dilution("acid_into_water"),
    "dilute_both_at_once.bmp": lambda: dilution("both"),
    "apparatus_mechanical_filter.emf": lambda: apparatus("mechanical_filter"),
    "apparatus_clarifier.emf": lambda: apparatus("clarifier"),
    "apparatus_tank.emf": lambda: apparatus("tank"),
    "sign_no_smoking.ico": lambda: sign_prohibition(pict_cigarette, 64, 64),
    "sign_no_open_flame.bmp": lambda: sign_prohibition(pict_flame),
    "sign_no_water.wmf": lambda: sign_prohibition(pict_water),
    "filter_flow_down.emf": lambda: filter_flow("down"),
    "filter_flow_middle_drain.emf": lambda: filter_flow("middle"),
    "filter_flow_up.emf": lambda: filter_flow("up"),
    "decarb_counterflow.bmp": lambda: decarboniser("counterflow"),
    "decarb_both_down.emf": lambda: decarboniser("both_down"),
    "decarb_water_up.bmp": lambda: decarboniser("water_up"),
}


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def build(out, keep=None):
    """Draws every picture into the folder out; keep: folder for the .fodg sources and PNG previews."""
    os.makedirs(out, exist_ok=True)
    work = keep or tempfile.mkdtemp(prefix="aos-pictures-")
    os.makedirs(work, exist_ok=True)
    by_format = {}
    for name, draw in PICTURES.items():
        stem, ext = os.path.splitext(name)
        with open(os.path.join(work, stem + ".fodg"), "w", encoding="utf-8") as f:
            f.write(draw().fodg())
        target = ext[1:] if ext in (".wmf", ".emf") else "png"
        by_format.setdefault(target, []).append(stem)
    profile = "-env:UserInstallation=file://" + os.path.join(work, "lo-profile")
    for fmt, stems in by_format.items():
        run(["soffice", profile, "--headless", "--convert-to", fmt, "--outdir", work]
            + [os.path.join(work, s + ".fodg") for s in stems])
    for name in PICTURES:
        stem, ext = os.path.splitext(name)
        target = os.path.join(out, name)
        if ext in (".wmf", ".emf"):
            shutil.copyfile(os.path.join(work, stem + ext), target)
        elif ext == ".bmp":
            run(["convert", os.path.join(work, stem + ".png"), "-background", "white", "-alpha", "remove",
                 "-alpha", "off", "-type", "TrueColor", "BMP3:" + target])
        else:
            run(["convert", os.path.join(work, stem + ".png"), "-define", "icon:auto-resize=64,32", target])
        print("pictures/" + name)
    if not keep:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    import sys
    here = os.path.dirname(os.path.abspath(__file__))
    build(os.path.join(here, "..", "..", "data", "pictures"), sys.argv[1] if len(sys.argv) > 1 else None)
