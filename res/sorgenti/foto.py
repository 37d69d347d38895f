#!/usr/bin/env python3
"""Render the about box's photograph: colour-coded resistors on a green board.

    python3 res/sorgenti/foto.py res/foto.jpg

A small ray tracer in plain Python: a camera looks down at a slant on a
circuit board (solder mask, copper traces, solder pads, silk-screen marks)
on which a few four-band resistors are mounted.  The picture is rendered at
twice the final size, reduced to 300 x 200, then blurred by depth with a
thin-lens model so that only the row of resistors in the middle is sharp.
Everything random comes from a fixed seed, so the output never changes.
The pixels are written as a PPM and compressed with cjpeg (baseline,
quality 85, no chroma subsampling so the thin bands keep their colours);
a name ending in .ppm keeps the PPM.  Takes half a minute or so.
"""
import math
import os
import random
import subprocess
import sys
import tempfile

W, H = 300, 200          # final picture
SS = 2                   # supersampling factor
SEME = 60062

# ---------------------------------------------------------------- vectors

def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def mul(a, s): return (a[0] * s, a[1] * s, a[2] * s)
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def norm(a):
    l = math.sqrt(dot(a, a))
    return (a[0] / l, a[1] / l, a[2] / l)
def mix(a, b, t): return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t,
                          a[2] + (b[2] - a[2]) * t)
def clamp(x, lo=0.0, hi=1.0): return lo if x < lo else hi if x > hi else x
def smooth(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)

def lin(hexa):
    """sRGB colour '#rrggbb' to linear light."""
    out = []
    for i in (1, 3, 5):
        c = int(hexa[i:i + 2], 16) / 255.0
        out.append(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4)
    return tuple(out)

def srgb(c):
    c = clamp(c)
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055

# ---------------------------------------------------------------- noise

rnd = random.Random(SEME)
_PERM = list(range(256))
rnd.shuffle(_PERM)
_PERM += _PERM
_GRAD = [rnd.uniform(-1, 1) for _ in range(256)]

def _vnoise(x, y):
    xi, yi = math.floor(x), math.floor(y)
    xf, yf = x - xi, y - yi
    xi &= 255
    yi &= 255
    u = xf * xf * (3 - 2 * xf)
    v = yf * yf * (3 - 2 * yf)
    a = _GRAD[_PERM[_PERM[xi] + yi]]
    b = _GRAD[_PERM[_PERM[xi + 1] + yi]]
    c = _GRAD[_PERM[_PERM[xi] + yi + 1]]
    d = _GRAD[_PERM[_PERM[xi + 1] + yi + 1]]
    return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v

def fbm(x, y, ottave=4):
    s, amp, f = 0.0, 0.5, 1.0
    for _ in range(ottave):
        s += amp * _vnoise(x * f, y * f)
        f *= 2.03
        amp *= 0.5
    return s

# ---------------------------------------------------------------- camera
# World in millimetres: X to the right, Y away from the viewer, Z up; the
# board is the plane Z = 0.

CAM = (0.0, 0.0, 26.0)
BECCHEGGIO = math.radians(33.0)        # looking down by this angle
FOCALE = 360.0                         # in final pixels
AVANTI = (0.0, math.cos(BECCHEGGIO), -math.sin(BECCHEGGIO))
SU = (0.0, math.sin(BECCHEGGIO), math.cos(BECCHEGGIO))
DESTRA = (1.0, 0.0, 0.0)
FUOCO = 26.0 / math.sin(BECCHEGGIO) * 0.985   # distance in focus
APERTURA = 330.0                              # blur radius scale, in pixels
LUCE = norm((-0.40, 0.55, 0.75))             # toward the light
LUCE_COL = lin('#fff4e2')
CIELO_COL = lin('#c8d8ff')

def raggio(px, py):
    """Ray through the final-picture point (px, py)."""
    sx = (px - W / 2) / FOCALE
    sy = (py - H / 2) / FOCALE
    d = add(add(AVANTI, mul(DESTRA, sx)), mul(SU, -sy))
    return norm(d)

def proietta(p):
    """World point to final-picture coordinates."""
    v = sub(p, CAM)
    z = dot(v, AVANTI)
    return (W / 2 + FOCALE * dot(v, DESTRA) / z, H / 2 - FOCALE * dot(v, SU) / z)

def sulla_scheda(px, py):
    """Board point seen at picture point (px, py)."""
    d = raggio(px, py)
    t = -CAM[2] / d[2]
    return (CAM[0] + d[0] * t, CAM[1] + d[1] * t)

# ---------------------------------------------------------------- colours

COLORI = {
    'nero': '#1a1614', 'marrone': '#6b3512', 'rosso': '#c8201c',
    'arancio': '#e8661a', 'giallo': '#f2c81c', 'verde': '#2f8a3a',
    'blu': '#2848b8', 'viola': '#7a3a9a', 'grigio': '#8a8a8a',
    'bianco': '#ececec', 'oro': '#c89a32', 'argento': '#b8b8c0',
}
BEIGE = lin('#dcc596')
AZZURRO = lin('#6fa9d8')
MASCHERA = lin('#17592f')        # green solder mask
MASCHERA_PISTA = lin('#2c7a3c')  # the same over copper
RAME = lin('#c8894a')
STAGNO = lin('#a4a8ae')
SERIGRAFIA = lin('#f0f0e8')

# ---------------------------------------------------------------- scene

class Resistore:
    """A four-band resistor lying along X with its leads bent into pads."""
    def __init__(self, x, y, corpo, bande, angolo=0.0, passo=10.16):
        self.c = (x, y)
        self.corpo = corpo
        self.bande = [lin(COLORI[b]) for b in bande]
        self.lucide = [b in ('oro', 'argento') for b in bande]
        self.ca, self.sa = math.cos(angolo), math.sin(angolo)
        self.L = 6.3            # body length
        self.r0 = 0.95          # middle radius
        self.r1 = 1.22          # cap radius
        self.cap = 1.55         # cap length
        self.h = 1.45           # height of the axis above the board
        self.rf = 0.28          # lead radius
        self.mezzo = passo / 2  # pads at +-mezzo along the axis
        self.centro = (x, y, self.h)
        self.rb = self.mezzo + 0.8
        # band centres along the axis: the first on the left cap,
        # the tolerance band on the right cap as on real parts
        self.posb = [-2.45, -1.05, 0.15, 2.45]
        self.largb = [0.62, 0.58, 0.58, 0.62]

    def locale(self, p):
        dx, dy = p[0] - self.c[0], p[1] - self.c[1]
        return (dx * self.ca + dy * self.sa, -dx * self.sa + dy * self.ca, p[2])

    def sdf(self, p):
        """Distance to the part and what is closest (0 body, 1 lead)."""
        x, y, z = self.locale(p)
        zz = z - self.h
        rho = math.sqrt(y * y + zz * zz)
        ax = abs(x)
        # body: middle cylinder smoothly joined to two rounded caps
        d_mid = _rbox(ax, rho, self.L / 2 - 0.3, self.r0, 0.0)
        d_cap = _rbox(ax - (self.L / 2 - self.cap / 2), rho, self.cap / 2, self.r1, 0.55)
        d_body = _smin(d_mid, d_cap, 0.35)
        # lead: along the axis out of the cap, a rounded bend, down to the pad
        m, rc = self.mezzo, 0.6
        d2 = abs(zz) if ax < m - rc else 1e9              # straight part
        d2 = min(d2, math.hypot(ax - m, max(z - (self.h - rc), 0.0, -0.4 - z)))
        qx, qz = ax - (m - rc), zz + rc
        if qx >= 0 and qz >= 0:                           # the bend
            d2 = min(d2, abs(math.hypot(qx, qz) - rc))
        d_lead = math.sqrt(y * y + d2 * d2) - self.rf
        if d_body < d_lead:
            return d_body, 0
        return d_lead, 1

    def colore(self, p):
        x = self.locale(p)[0]
        for i, (c, w) in enumerate(zip(self.posb, self.largb)):
            if abs(x - c) < w / 2:
                return self.bande[i], self.lucide[i]
        return self.corpo, False

    def normale(self, p):
        e = 0.01
        dx = self.sdf((p[0] + e, p[1], p[2]))[0] - self.sdf((p[0] - e, p[1], p[2]))[0]
        dy = self.sdf((p[0], p[1] + e, p[2]))[0] - self.sdf((p[0], p[1] - e, p[2]))[0]
        dz = self.sdf((p[0], p[1], p[2] + e))[0] - self.sdf((p[0], p[1], p[2] - e))[0]
        return norm((dx, dy, dz))

    def pad(self, lato):
        return (self.c[0] + lato * self.mezzo * self.ca, self.c[1] + lato * self.mezzo * self.sa)

    def ombra(self, bx, by):
        """Soft shadow the part casts on the board point (bx, by): 0..1."""
        # shift the point toward the light by the height of the axis
        k = self.h / LUCE[2]
        sx, sy = bx + LUCE[0] * k, by + LUCE[1] * k
        x, y, _ = self.locale((sx, sy, 0.0))
        ax = abs(x)
        ex = max(ax - self.L / 2, 0.0)
        d = math.hypot(ex, y)
        s = 1.0 - smooth(self.r0 * 0.4, self.r1 * 2.2, d)
        # contact darkening right under the body
        x2, y2, _ = self.locale((bx, by, 0.0))
        d2 = math.hypot(max(abs(x2) - self.L / 2, 0.0), y2)
        s = max(s * 0.85, 0.55 * (1.0 - smooth(0.0, self.r1 * 1.4, d2)))
        return s


def _rbox(x, y, bx, by, r):
    qx, qy = abs(x) - bx + r, abs(y) - by + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0.0) - r

def _smin(a, b, k):
    h = clamp(0.5 + 0.5 * (b - a) / k)
    return b + (a - b) * h - k * h * (1 - h)


PARTI = [
    # the row in focus
    Resistore(-15.2, 38.6, BEIGE, ['marrone', 'nero', 'rosso', 'oro'], 0.03),
    Resistore(-1.2, 39.4, AZZURRO, ['giallo', 'viola', 'arancio', 'oro'], -0.02),
    Resistore(12.6, 38.8, BEIGE, ['rosso', 'rosso', 'marrone', 'oro'], 0.02),
    # behind
    Resistore(-10.5, 55.0, AZZURRO, ['verde', 'blu', 'rosso', 'oro'], 0.0),
    Resistore(8.0, 57.5, BEIGE, ['arancio', 'arancio', 'marrone', 'argento'], 0.0),
    Resistore(26.0, 52.0, BEIGE, ['marrone', 'verde', 'giallo', 'oro'], 0.35),
    Resistore(-30.0, 66.0, AZZURRO, ['grigio', 'rosso', 'nero', 'oro'], -0.1),
    # in front
    Resistore(-7.0, 27.0, BEIGE, ['giallo', 'viola', 'marrone', 'oro'], -0.05),
    Resistore(17.0, 26.0, AZZURRO, ['blu', 'grigio', 'rosso', 'oro'], 0.06),
]

# pads, traces and vias of the board, in board millimetres
PAD = []          # (x, y, outer radius)
for r in PARTI:
    PAD.append(r.pad(-1) + (0.95,))
    PAD.append(r.pad(1) + (0.95,))

PISTE = []        # polylines (points, half width)
VIE = []          # (x, y)
_rp = random.Random(SEME + 1)

def _pista(punti, w=0.32):
    PISTE.append((punti, w))

# connect the pads with traces of right and 45-degree angles
for i, r in enumerate(PARTI):
    ax, ay = r.pad(-1)
    bx, by = r.pad(1)
    up = 1 if i % 2 else -1
    _pista([(ax, ay), (ax - 2.0, ay + 2.0 * up), (ax - 2.0, ay + 6.0 * up),
            (ax - 6.0, ay + 10.0 * up)])
    _pista([(bx, by), (bx + 1.5, by - 1.5), (bx + 1.5, by - 5.0)])
    VIE.append((bx + 1.5, by - 5.0))
    VIE.append((ax - 6.0, ay + 10.0 * up))
# a bus of parallel traces across the board
for k in range(5):
    y0 = 32.8 + k * 0.95
    _pista([(-60, y0), (-24 + k * 0.95, y0), (-21 + k * 0.95, y0 - 3), (40, y0 - 3)], 0.22)
for k in range(4):
    y0 = 47.0 + k * 1.1
    _pista([(-60, y0), (-18, y0), (-14, y0 + 4), (60, y0 + 4)], 0.25)
for k in range(3):
    x0 = 30 + k * 1.2
    _pista([(x0, 20), (x0, 44), (x0 + 6, 50), (x0 + 6, 90)], 0.25)
for _ in range(26):
    VIE.append((_rp.uniform(-45, 45), _rp.uniform(22, 95)))
# a big copper pour far away, with a ground plane edge
POUR_Y = 74.0

def _dseg(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    l2 = vx * vx + vy * vy
    t = clamp(((px - ax) * vx + (py - ay) * vy) / l2) if l2 else 0.0
    return math.hypot(px - ax - t * vx, py - ay - t * vy)

# segment list with bounding boxes for speed
SEGMENTI = []
for punti, w in PISTE:
    for (ax, ay), (bx, by) in zip(punti, punti[1:]):
        SEGMENTI.append((ax, ay, bx, by, w, min(ax, bx) - w - 1, max(ax, bx) + w + 1,
                         min(ay, by) - w - 1, max(ay, by) + w + 1))

# silk-screen: outlines around each resistor and a label "Rn"
FONT = {  # 3 x 5 pixel figures
    'R': ['110', '101', '110', '101', '101'], '1': ['010', '110', '010', '010', '111'],
    '2': ['110', '001', '010', '100', '111'], '3': ['110', '001', '010', '001', '110'],
    '4': ['101', '101', '111', '001', '001'], '5': ['111', '100', '110', '001', '110'],
    '6': ['011', '100', '110', '101', '010'], '7': ['111', '001', '010', '010', '010'],
    '8': ['010', '101', '010', '101', '010'], '9': ['010', '101', '011', '001', '110'],
    'C': ['011', '100', '100', '100', '011'], '+': ['000', '010', '111', '010', '000'],
}
TESTI = []   # (x, y, height, text)
for i, r in enumerate(PARTI):
    TESTI.append((r.c[0] - 1.6, r.c[1] + 2.2, 1.1, 'R%d' % (i + 1)))
TESTI.append((22.0, 44.0, 1.0, 'C12'))
TESTI.append((-34.0, 45.5, 1.0, '+5'))

def serigrafia(x, y):
    """1 where the white silk-screen ink is."""
    for r in PARTI:
        lx, ly, _ = r.locale((x, y, 0.0))
        if abs(lx) < r.L / 2 + 0.9 and abs(ly) < r.r1 + 0.7:
            ex, ey = r.L / 2 + 0.6, r.r1 + 0.45
            if (abs(abs(lx) - ex) < 0.09 and abs(ly) <= ey + 0.09) or \
               (abs(abs(ly) - ey) < 0.09 and abs(lx) <= ex + 0.09):
                return 1.0
    for tx, ty, th, testo in TESTI:
        cell = th / 5.0
        if ty - 0.1 <= y <= ty + th + 0.1 and tx - 0.1 <= x <= tx + len(testo) * 4 * cell:
            col = int((x - tx) / cell)
            row = int((ty + th - y) / cell)
            ch, cx = divmod(col, 4)
            if 0 <= row < 5 and ch < len(testo) and cx < 3:
                if FONT[testo[ch]][row][cx] == '1':
                    return 1.0
    return 0.0

def scheda(x, y):
    """Colour of the bare board at (x, y), and its shininess."""
    # glass-fibre weave faintly showing through the mask
    trama = 0.5 + 0.5 * fbm(x * 1.3, y * 1.3, 2)
    macchia = fbm(x * 0.15, y * 0.15)
    base = mul(MASCHERA, 0.9 + 0.10 * trama + 0.25 * macchia)
    luc = 0.24
    # copper traces under the mask
    for ax, ay, bx, by, w, x0, x1, y0, y1 in SEGMENTI:
        if x0 <= x <= x1 and y0 <= y <= y1:
            d = _dseg(x, y, ax, ay, bx, by)
            if d < w + 0.06:
                t = 1.0 - smooth(w - 0.06, w + 0.06, d)
                base = mix(base, mul(MASCHERA_PISTA, 0.95 + 0.1 * macchia), t)
                luc = 0.24 + 0.2 * t
    if y > POUR_Y:
        t = smooth(POUR_Y, POUR_Y + 0.1, y)
        base = mix(base, mul(MASCHERA_PISTA, 0.9), t * (0.8 + 0.2 * trama))
    # vias: a ring of tinned copper with a dark hole
    for vx, vy in VIE:
        d = math.hypot(x - vx, y - vy)
        if d < 0.55:
            if d < 0.25:
                return lin('#101410'), 0.0
            return mul(STAGNO, 0.85), 1.0
    # solder pads: a bright cone of solder round the lead
    for px, py, pr in PAD:
        d = math.hypot(x - px, y - py)
        if d < pr:
            return STAGNO, 1.0
        if d < pr + 0.25:
            base = mix(base, RAME, 1.0 - (d - pr) / 0.25)
    if serigrafia(x, y):
        base = mix(base, SERIGRAFIA, 0.92)
        luc = 0.1
    return base, luc

def altezza_pad(x, y):
    """Height of the solder cone at (x, y), for its normal."""
    for px, py, pr in PAD:
        d = math.hypot(x - px, y - py)
        if d < pr:
            return 0.45 * (1.0 - d / pr) ** 1.5, (x - px, y - py, d, pr)
    return 0.0, None

# ---------------------------------------------------------------- shading

def illumina(p, n, albedo, luc, occl, v):
    """Colour at point p with normal n seen along v (toward the eye)."""
    diff = max(dot(n, LUCE), 0.0)
    amb = 0.16 + 0.10 * n[2]
    h = norm(add(LUCE, v))
    lucido = max(dot(n, h), 0.0)
    esp = 18 + 120 * luc
    s = (lucido ** esp) * (0.08 + 1.6 * luc * luc)
    col = tuple(albedo[i] * (LUCE_COL[i] * diff * occl * 1.1 + CIELO_COL[i] * amb)
                + LUCE_COL[i] * s * occl for i in range(3))
    return col

def ombra_parti(x, y):
    s = 0.0
    for r in PARTI:
        if abs(x - r.c[0]) < r.mezzo + 4 and abs(y - r.c[1]) < 5:
            s = max(s, r.ombra(x, y))
    return 1.0 - 0.85 * s

def traccia(px, py):
    """Trace the ray through picture point (px, py): colour and distance."""
    d = raggio(px, py)
    v = mul(d, -1.0)
    # nearest part hit, sphere tracing inside each bounding sphere
    migliore = None
    for r in PARTI:
        oc = sub(CAM, r.centro)
        b = dot(oc, d)
        c = dot(oc, oc) - r.rb * r.rb
        disc = b * b - c
        if disc <= 0:
            continue
        t = -b - math.sqrt(disc)
        tfin = -b + math.sqrt(disc)
        if migliore is not None and t > migliore[0]:
            continue
        t = max(t, 0.0)
        for _ in range(80):
            p = add(CAM, mul(d, t))
            dist, cosa = r.sdf(p)
            if dist < 0.002:
                if migliore is None or t < migliore[0]:
                    migliore = (t, r, cosa, p)
                break
            t += dist
            if t > tfin:
                break
    tb = -CAM[2] / d[2]
    if migliore is not None and migliore[0] < tb:
        t, r, cosa, p = migliore
        n = r.normale(p)
        if cosa == 1:
            col = illumina(p, n, lin('#b4b6bc'), 1.0, 1.0, v)
        else:
            albedo, lucida = r.colore(p)
            # a lacquered body: a little shine everywhere, more on gold
            col = illumina(p, n, albedo, 0.75 if lucida else 0.45, 1.0, v)
            # a gentle darkening underneath, toward the board
            col = mul(col, 0.7 + 0.3 * smooth(-1.0, 0.3, n[2]))
        return col, t
    # the board
    x = CAM[0] + d[0] * tb
    y = CAM[1] + d[1] * tb
    albedo, luc = scheda(x, y)
    h, info = altezza_pad(x, y)
    if info is not None:
        ddx, ddy, dd, pr = info
        g = 0.45 * 1.5 * (1.0 - dd / pr) ** 0.5 / pr
        n = norm((ddx / (dd + 1e-6) * g, ddy / (dd + 1e-6) * g, 1.0))
        # the lead coming out of the middle of the pad stays dark
        if dd < 0.3:
            albedo = lin('#9a9ca2')
    else:
        # faint unevenness of the mask
        e = 0.05
        gx = fbm(x * 0.4 + e, y * 0.4, 2) - fbm(x * 0.4 - e, y * 0.4, 2)
        gy = fbm(x * 0.4, y * 0.4 + e, 2) - fbm(x * 0.4, y * 0.4 - e, 2)
        n = norm((-gx * 0.6, -gy * 0.6, 1.0))
    occl = ombra_parti(x, y)
    col = illumina((x, y, h), n, albedo, luc, occl, v)
    col = mul(col, 0.55 + 0.45 * occl)
    return col, tb

# ---------------------------------------------------------------- render

def rendi():
    img = [[(0.0, 0.0, 0.0)] * W for _ in range(H)]
    prof = [[0.0] * W for _ in range(H)]
    for j in range(H):
        for i in range(W):
            acc = [0.0, 0.0, 0.0]
            dmin = 1e9
            for a in range(SS):
                for b in range(SS):
                    c, t = traccia(i + (a + 0.5) / SS, j + (b + 0.5) / SS)
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
                    dmin = min(dmin, t)
            k = 1.0 / (SS * SS)
            img[j][i] = (acc[0] * k, acc[1] * k, acc[2] * k)
            prof[j][i] = dmin
    return img, prof

def sfoca(img, prof):
    """Depth of field by scattering each pixel over its circle of confusion."""
    coc = [[min(APERTURA * abs(1.0 / FUOCO - 1.0 / prof[j][i]) * FUOCO * 0.05, 9.0)
            for i in range(W)] for j in range(H)]
    acc = [[[0.0, 0.0, 0.0, 0.0] for _ in range(W)] for _ in range(H)]
    dischi = {}
    for j in range(H):
        for i in range(W):
            r = coc[j][i]
            q = round(r * 2) / 2
            if q not in dischi:
                R = q + 0.5
                pesi = []
                n = int(math.ceil(R))
                for dy in range(-n, n + 1):
                    for dx in range(-n, n + 1):
                        w = clamp(R - math.hypot(dx, dy) + 0.5)
                        if w > 0:
                            pesi.append((dx, dy, w))
                tot = sum(p[2] for p in pesi)
                dischi[q] = [(dx, dy, w / tot) for dx, dy, w in pesi]
            c = img[j][i]
            z = prof[j][i]
            # bright spots (solder, glints) make brighter discs
            lum = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]
            boost = 1.0 + 1.5 * smooth(0.5, 1.2, lum) * smooth(0.5, 3.0, r)
            for dx, dy, w in dischi[q]:
                x, y = i + dx, j + dy
                if 0 <= x < W and 0 <= y < H:
                    # a sharp thing in front is not covered by what is behind it
                    if z > prof[y][x] + 0.4 and coc[y][x] < r:
                        if math.hypot(dx, dy) > coc[y][x] + 0.5:
                            continue
                    a = acc[y][x]
                    a[0] += c[0] * w * boost
                    a[1] += c[1] * w * boost
                    a[2] += c[2] * w * boost
                    a[3] += w
    out = []
    for j in range(H):
        riga = []
        for i in range(W):
            a = acc[j][i]
            if a[3] > 0:
                riga.append((a[0] / a[3], a[1] / a[3], a[2] / a[3]))
            else:
                riga.append(img[j][i])
        out.append(riga)
    return out

def sviluppa(img):
    """Tone curve, vignette, a warm tint and a little grain; to 8-bit sRGB."""
    g = random.Random(SEME + 2)
    dati = bytearray()
    for j in range(H):
        for i in range(W):
            c = img[j][i]
            u, v = (i - W / 2) / (W / 2), (j - H / 2) / (H / 2)
            vig = 1.0 - 0.28 * (u * u * 0.8 + v * v) ** 1.2
            c = (c[0] * 1.04 * vig, c[1] * vig, c[2] * 0.94 * vig)
            # soft shoulder so highlights do not clip hard
            c = tuple(x / (1.0 + 0.35 * x) * 1.3 for x in c)
            n = g.gauss(0.0, 0.010)
            for x in c:
                dati.append(int(clamp(srgb(x) + n) * 255 + 0.5))
    return dati

def main():
    if len(sys.argv) != 2:
        sys.exit('uso: foto.py USCITA.jpg')
    uscita = sys.argv[1]
    img, prof = rendi()
    img = sfoca(img, prof)
    dati = sviluppa(img)
    ppm = b'P6\n%d %d\n255\n' % (W, H) + bytes(dati)
    if uscita.endswith('.ppm'):
        with open(uscita, 'wb') as f:
            f.write(ppm)
        return
    with tempfile.NamedTemporaryFile(suffix='.ppm', delete=False) as f:
        f.write(ppm)
        tmp = f.name
    try:
        with open(uscita, 'wb') as out:
            subprocess.run(['cjpeg', '-quality', '85', '-baseline', '-optimize',
                            '-sample', '1x1', tmp],
                           check=True, stdout=out)
    finally:
        os.unlink(tmp)

if __name__ == '__main__':
    main()
