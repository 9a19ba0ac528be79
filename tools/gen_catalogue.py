#!/usr/bin/env python3
"""Generate Nocturva's shipped catalogue files from public source data.

Usage: python3 tools/gen_catalogue.py [--source DIR] [--out DIR]

--source defaults to ../shared/data and --out to data, both relative to the
repository root (the parent of this script's directory).  Standard library
only; the output is deterministic, byte for byte.

Files written (little-endian packed records, NUL-terminated CP932 text in
fixed-width fields, directions as J2000 unit vectors x 32767 truncated toward
zero):

  STARXYZ.DAT      9085 x 14 bytes  stars of the Bright Star Catalogue
  STARNAME.DAT       28 x 23 bytes  proper names of bright stars
  SIZLINE.DAT       815 x  2 bytes  constellation stick figures (star indices)
  SIZNAME.DAT        88 x 52 bytes  constellation names and label points
  WAKU.DAT           11 x 142 bytes Sun, Moon and planets, mean elements
  SEIUN.DAT         234 x 40 bytes  Messier and bright NGC/IC objects
  MILKY.DAT         line drawing    Milky Way outline as closed figures
  星座の境界線.ULP  line drawing    IAU constellation boundaries
  COMET.DAT         n x 266 bytes   published comets, elements of the equinox of perihelion
  LOCATION.CSV      text            observing sites
  ATTRIBUTION.md    text            sources and licences
"""

import argparse
import json
import math
import os
import re
import struct
import sys
from collections import defaultdict

# ---------------------------------------------------------------------------
# Fixed sizes of the catalogue files

STAR_COUNT = 9085
STAR_NAME_COUNT = 28
LINE_ENTRY_COUNT = 815
CONSTELLATION_COUNT = 88
SOLAR_BODY_COUNT = 11
DEEP_SKY_COUNT = 234
MESSIER_COUNT = 110
LINE_DRAWING_MAX_POINTS = 32000

UNIT = 32767                       # fixed-point unit of a direction component
STAR_MATCH_DEGREES = 0.2           # figure vertex to catalogue star tolerance

ULP_FORMAT_MARK = 100
ULP_KIND = 2
ULP_COLOUR = (77, 0, 0)
ULP_TITLE_BYTES = 255

GREEK = ["Alp", "Bet", "Gam", "Del", "Eps", "Zet", "Eta", "The", "Iot", "Kap",
         "Lam", "Mu", "Nu", "Xi", "Omi", "Pi", "Rho", "Sig", "Tau", "Ups",
         "Phi", "Chi", "Psi", "Ome"]


class GenerationError(Exception):
    pass


def fail(message):
    raise GenerationError(message)


# ---------------------------------------------------------------------------
# Encoding helpers

def cstr(text, width, what):
    """CP932 bytes of text, NUL-padded to width; at least one NUL at the end."""
    data = text.encode("cp932")
    if len(data) >= width:
        fail("%s %r needs %d bytes, field holds %d" % (what, text, len(data) + 1, width))
    return data + b"\0" * (width - len(data))


def unit_vector(ra_degrees, dec_degrees):
    ra = math.radians(ra_degrees)
    dec = math.radians(dec_degrees)
    return (math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec))


def fixed(v):
    """UnitVec16 components: x 32767, truncated toward zero."""
    return tuple(int(c * UNIT) for c in v)


def fixed_line_point(v):
    """UnitVec16 of a line-drawing point; x = -1 is the figure end mark, so a
    real point never gets it."""
    x, y, z = fixed(v)
    if x == -1:
        x = -2
    return (x, y, z)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalise(v):
    n = math.sqrt(dot(v, v))
    return (v[0] / n, v[1] / n, v[2] / n)


def to_ra_dec(v):
    ra = math.degrees(math.atan2(v[1], v[0])) % 360.0
    dec = math.degrees(math.asin(max(-1.0, min(1.0, v[2]))))
    return ra, dec


def angular_distance_degrees(a, b):
    return math.degrees(math.atan2(math.sqrt(dot(cross(a, b), cross(a, b))), dot(a, b)))


def load_json(source, name):
    with open(os.path.join(source, name), encoding="utf-8") as f:
        return json.load(f)


# ---------------------------------------------------------------------------
# Constellations

# IAU spellings in ASCII where the source differs.
LATIN_NAME_FIXES = {"Boötes": "Bootes", "Corona Austrina": "Corona Australis",
                    "Serpens Caput": "Serpens", "Serpens Cauda": "Serpens"}


class Constellation:
    def __init__(self, abbreviation, latin, japanese, label):
        self.abbreviation = abbreviation
        self.latin = latin
        self.japanese = japanese
        self.label = label          # (ra, dec) degrees from the source
        self.bounds = []            # closed rings of unit vectors
        self.number = 0


def load_constellations(source):
    features = load_json(source, "d3-celestial-constellations.json")["features"]
    by_abbreviation = {}
    for f in features:
        p = f["properties"]
        abbreviation = f["id"]
        if abbreviation in by_abbreviation:
            # Serpens comes as two parts; the label stays with the head (Caput).
            continue
        latin = LATIN_NAME_FIXES.get(p["name"], p["name"])
        japanese = p["ja"]
        if not japanese.endswith("座"):
            fail("Japanese constellation name without 座: %s" % japanese)
        lon, lat = f["geometry"]["coordinates"]
        by_abbreviation[abbreviation] = Constellation(abbreviation, latin, japanese[:-1],
                                                      (lon % 360.0, lat))
    if len(by_abbreviation) != CONSTELLATION_COUNT:
        fail("expected 88 constellations, found %d" % len(by_abbreviation))
    for f in load_json(source, "d3-celestial-constellations.bounds.json")["features"]:
        rings = f["geometry"]["coordinates"]
        for ring in rings:
            by_abbreviation[f["id"]].bounds.append([unit_vector(lon, lat) for lon, lat in ring])
    ordered = sorted(by_abbreviation.values(), key=lambda c: c.latin)
    for number, c in enumerate(ordered, 1):
        c.number = number
        if not c.bounds:
            fail("no boundary for %s" % c.abbreviation)
        c.latin.encode("ascii")
    return ordered


def winding_angle(point, ring):
    """Sum of the angles subtended at point by the edges of a closed ring."""
    total = 0.0
    for a, b in zip(ring, ring[1:]):
        numerator = dot(cross(a, b), point)
        denominator = dot(a, b) - dot(a, point) * dot(b, point)
        total += math.atan2(numerator, denominator)
    return total


def inside_bounds(point, constellation):
    return any(abs(winding_angle(point, ring)) > math.pi for ring in constellation.bounds)


def inside_ring_ra_dec(ra, dec, ring):
    """Whether (ra, dec) lies inside a boundary ring given as (ra, dec) pairs.
    The boundaries run along meridians and parallels, so an edge is a straight
    line in right ascension and declination (a great-circle test would cut
    the corners of the long parallels). A ray from the point to the north
    pole along its meridian crosses the ring an odd number of times when the
    point is inside; a ring round the north pole turns the answer over."""
    crossings = 0
    turn = 0.0
    for (ra0, dec0), (ra1, dec1) in zip(ring, ring[1:]):
        a = (ra0 - ra + 540.0) % 360.0 - 180.0
        step = (ra1 - ra0 + 540.0) % 360.0 - 180.0
        b = a + step
        turn += step
        if (a < 0) != (b < 0) and abs(step) < 180:
            t = -a / step
            if dec0 + (dec1 - dec0) * t > dec:
                crossings += 1
    around_north_pole = abs(turn) > 180 and ring[0][1] > 0
    return (crossings % 2 == 1) != around_north_pole


class BoundaryIndex:
    """The constellation whose boundary contains a direction."""

    def __init__(self, constellations):
        self.rings = [(c, [[to_ra_dec(p) for p in ring] for ring in c.bounds]) for c in constellations]

    def containing(self, ra, dec):
        found = [c for c, rings in self.rings
                 if any(inside_ring_ra_dec(ra, dec, ring) for ring in rings)]
        if len(found) != 1:
            fail("%.4f %.4f lies in %d constellations" % (ra, dec, len(found)))
        return found[0]


def distance_to_boundary(point, constellation):
    """Smallest angular distance (degrees) from point to the boundary vertices
    and edges; used only to keep a fallback label off the boundary."""
    best = 180.0
    for ring in constellation.bounds:
        for a, b in zip(ring, ring[1:]):
            n = cross(a, b)
            length = math.sqrt(dot(n, n))
            if length > 1e-12:
                n = (n[0] / length, n[1] / length, n[2] / length)
                off_plane = math.degrees(math.asin(max(-1.0, min(1.0, abs(dot(n, point))))))
                # the foot of the perpendicular lies on the arc when it is between a and b
                foot = normalise(tuple(p - dot(n, point) * c for p, c in zip(point, n)))
                if dot(cross(a, foot), n) >= 0 and dot(cross(foot, b), n) >= 0:
                    best = min(best, off_plane)
            best = min(best, angular_distance_degrees(point, a))
    return best


def label_direction(constellation):
    """The source's label point when it lies inside the boundary, otherwise the
    inside point nearest to it that keeps clear of the boundary."""
    ra, dec = constellation.label
    v = unit_vector(ra, dec)
    if inside_bounds(v, constellation):
        return v
    candidates = []
    for ring in constellation.bounds:
        for p in ring:
            r, d = to_ra_dec(p)
            candidates.append((r, d))
    decs = [d for _, d in candidates]
    best = None
    for i in range(61):
        d = min(decs) + (max(decs) - min(decs)) * i / 60.0
        for j in range(240):
            r = j * 1.5
            p = unit_vector(r, d)
            if not inside_bounds(p, constellation):
                continue
            clearance = distance_to_boundary(p, constellation)
            if clearance < 1.0:
                continue
            score = (round(angular_distance_degrees(p, v), 6), -round(clearance, 6))
            if best is None or score < best[0]:
                best = (score, p)
    if best is None:
        fail("no label point inside %s" % constellation.abbreviation)
    return best[1]


# ---------------------------------------------------------------------------
# Stars

class Star:
    def __init__(self, line):
        self.hr = int(line[0:4])
        self.flamsteed = int(line[4:7]) if line[4:7].strip() else 0
        greek = line[7:10].strip()
        self.bayer = GREEK.index(greek) + 1 if greek else 0
        self.constellation_abbreviation = line[11:14].strip()
        ra = (int(line[75:77]) + int(line[77:79]) / 60.0 + float(line[79:83]) / 3600.0) * 15.0
        dec = int(line[84:86]) + int(line[86:88]) / 60.0 + int(line[88:90]) / 3600.0
        if line[83] == "-":
            dec = -dec
        self.ra = ra
        self.dec = dec
        self.vec = unit_vector(ra, dec)
        v = line[102:107].strip()
        if not v:
            fail("HR %d has no V magnitude" % self.hr)
        self.v_hundredths = int(round(float(v) * 100))
        bv = line[109:114].strip()
        self.b_minus_v = float(bv) if bv else None
        self.spectral = line[127:147].strip()

    @property
    def v(self):
        return self.v_hundredths / 100.0

    @property
    def mag10(self):
        # V in tenths, rounded half up from the catalogue's hundredths
        return (self.v_hundredths + 5) // 10

    def colour_class(self):
        letter = spectral_letter(self.spectral)
        if letter in "OBW":
            return 1
        if letter == "A":
            return 0
        if letter in "FG":
            return 2
        if letter == "K":
            return 3
        if letter in "MCNS":
            return 4
        return colour_class_from_b_minus_v(self.b_minus_v)


def spectral_letter(spectral):
    """The class letter of a spectral type such as 'gG9', 'sdB5', 'kA2hA5mA7V'."""
    m = re.match(r"[a-z:]*([OBAFGKMCNSW])", spectral)
    return m.group(1) if m else ""


def colour_class_from_b_minus_v(b_minus_v):
    if b_minus_v is None:
        return 0
    if b_minus_v < 0.0:
        return 1
    if b_minus_v < 0.3:
        return 0
    if b_minus_v < 0.8:
        return 2
    if b_minus_v < 1.4:
        return 3
    return 4


def load_stars(source):
    stars = []
    with open(os.path.join(source, "bsc5.dat"), encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n").ljust(197)
            stars.append(Star(line))
    return stars


class StarFinder:
    """Nearest catalogue star to a direction, bucketed by declination."""

    def __init__(self, stars):
        self.stars = stars
        self.bands = defaultdict(list)
        for i, s in enumerate(stars):
            self.bands[int(math.floor(s.dec))].append(i)

    def nearest(self, v):
        _, dec = to_ra_dec(v)
        band = int(math.floor(dec))
        best = None
        for b in range(band - 1, band + 2):
            for i in self.bands.get(b, ()):
                d = dot(self.stars[i].vec, v)
                if best is None or d > best[0]:
                    best = (d, i)
        if best is None:
            return None, 180.0
        return best[1], angular_distance_degrees(self.stars[best[1]].vec, v)


# Proper names: (HR number, Bayer letter and constellation for a check, katakana).
STAR_NAMES = [
    (2491, "Alp CMa", "シリウス"),
    (2326, "Alp Car", "カノープス"),
    (5459, "Alp Cen", "リギル・ケンタウルス"),
    (5340, "Alp Boo", "アークトゥルス"),
    (7001, "Alp Lyr", "ベガ"),
    (1708, "Alp Aur", "カペラ"),
    (1713, "Bet Ori", "リゲル"),
    (2943, "Alp CMi", "プロキオン"),
    (472, "Alp Eri", "アケルナル"),
    (2061, "Alp Ori", "ベテルギウス"),
    (5267, "Bet Cen", "ハダル"),
    (7557, "Alp Aql", "アルタイル"),
    (1457, "Alp Tau", "アルデバラン"),
    (6134, "Alp Sco", "アンタレス"),
    (5056, "Alp Vir", "スピカ"),
    (2990, "Bet Gem", "ポルックス"),
    (8728, "Alp PsA", "フォーマルハウト"),
    (7924, "Alp Cyg", "デネブ"),
    (4853, "Bet Cru", "ミモザ"),
    (4730, "Alp Cru", "アクルックス"),
    (3982, "Alp Leo", "レグルス"),
    (1790, "Gam Ori", "ベラトリックス"),
    (4301, "Alp UMa", "ドゥーベ"),
    (2891, "Alp Gem", "カストル"),
    (3748, "Alp Hya", "アルファルド"),
    (424, "Alp UMi", "ポラリス"),
    (936, "Bet Per", "アルゴル"),
    (681, "Omi Cet", "ミラ"),
]


# ---------------------------------------------------------------------------
# Constellation figures

def figure_polylines(source, constellations, stars, finder):
    """Stick figures per constellation number as lists of star indices
    (indices into the full source star list)."""
    numbers = {c.abbreviation: c.number for c in constellations}
    figures = defaultdict(list)
    for f in load_json(source, "d3-celestial-constellations.lines.json")["features"]:
        number = numbers[f["id"]]
        for line in f["geometry"]["coordinates"]:
            indices = []
            for lon, lat in line:
                i, distance = finder.nearest(unit_vector(lon % 360.0, lat))
                if i is None or distance > STAR_MATCH_DEGREES:
                    fail("figure of %s: no star within %.1f deg of (%.4f, %.4f)"
                         % (f["id"], STAR_MATCH_DEGREES, lon, lat))
                if not indices or indices[-1] != i:
                    indices.append(i)
            figures[number].append(indices)
    if sorted(figures) != list(range(1, CONSTELLATION_COUNT + 1)):
        fail("some constellation has no figure")
    return figures


def edges_of(polylines):
    edges = set()
    for line in polylines:
        for a, b in zip(line, line[1:]):
            if a != b:
                edges.add((min(a, b), max(a, b)))
    return edges


def trails_of(edges):
    """Split an edge set into the fewest trails (polylines that use each edge
    once): per connected part, one trail per pair of odd-degree stars, or one
    closed trail.  Deterministic: neighbours are visited in index order."""
    adjacency = defaultdict(list)
    for a, b in sorted(edges):
        adjacency[a].append(b)
        adjacency[b].append(a)
    seen = set()
    trails = []
    for start in sorted(adjacency):
        if start in seen:
            continue
        part = []
        stack = [start]
        seen.add(start)
        while stack:
            v = stack.pop()
            part.append(v)
            for w in adjacency[v]:
                if w not in seen:
                    seen.add(w)
                    stack.append(w)
        part.sort()
        members = set(part)
        part_edges = sorted(e for e in edges if e[0] in members)
        trails.extend(part_trails(part, part_edges))
    return trails


def part_trails(part, part_edges):
    degree = defaultdict(int)
    for a, b in part_edges:
        degree[a] += 1
        degree[b] += 1
    odd = [v for v in part if degree[v] % 2]
    # A break costs two entries (the pen-up mark and the next start) and drawing
    # an edge twice costs one: retrace edges between two odd stars.
    retraced = []
    for a, b in part_edges:
        if degree[a] % 2 and degree[b] % 2:
            retraced.append((a, b))
            degree[a] += 1
            degree[b] += 1
    odd = [v for v in part if degree[v] % 2]
    # Join the other odd stars in pairs by virtual edges; an Euler circuit of
    # the result cut at the virtual edges gives the trails.
    all_edges = [(a, b, False) for a, b in part_edges + retraced]
    all_edges += [(odd[k], odd[k + 1], True) for k in range(0, len(odd), 2)]
    adjacency = defaultdict(list)
    for eid, (a, b, _) in enumerate(all_edges):
        adjacency[a].append((b, eid))
        adjacency[b].append((a, eid))
    for v in adjacency:
        adjacency[v].sort()
    used = set()
    pointer = defaultdict(int)
    start = odd[0] if odd else part[0]
    stack = [(start, None)]
    circuit = []
    while stack:
        v, _ = stack[-1]
        edges_here = adjacency[v]
        while pointer[v] < len(edges_here) and edges_here[pointer[v]][1] in used:
            pointer[v] += 1
        if pointer[v] == len(edges_here):
            circuit.append(stack.pop())
        else:
            w, eid = edges_here[pointer[v]]
            used.add(eid)
            stack.append((w, eid))
    circuit.reverse()
    steps = [(circuit[k][0], circuit[k + 1][0], circuit[k + 1][1]) for k in range(len(circuit) - 1)]
    virtual = [k for k, (_, _, eid) in enumerate(steps) if all_edges[eid][2]]
    if virtual:
        k = virtual[0]
        steps = steps[k + 1:] + steps[:k + 1]
    trails = []
    current = []
    for a, b, eid in steps:
        if all_edges[eid][2]:
            if current:
                trails.append(current)
            current = []
            continue
        if not current:
            current = [a]
        current.append(b)
    if current:
        trails.append(current)
    return trails


def entry_count(trails_by_constellation):
    trails = [t for ts in trails_by_constellation.values() for t in ts]
    return sum(len(t) for t in trails) + max(0, len(trails) - 1)


def reduce_figures(figures, stars, limit):
    """Edge sets per constellation, with the least important limbs removed until
    the encoded list fits in limit entries.  A limb is an edge to a star that
    ends the figure; the faintest such star goes first.  Every figure keeps at
    least 60 per cent of its edges and every star brighter than 3.0 mag."""
    edges = {n: edges_of(lines) for n, lines in figures.items()}
    minimum = {n: max(2, -(-3 * len(e) // 5)) for n, e in edges.items()}
    trails = {n: trails_of(e) for n, e in edges.items()}
    dropped = []
    while entry_count(trails) > limit:
        best = None
        for n in sorted(edges):
            if len(edges[n]) <= minimum[n]:
                continue
            degree = defaultdict(int)
            for a, b in edges[n]:
                degree[a] += 1
                degree[b] += 1
            for a, b in sorted(edges[n]):
                for leaf, other in ((a, b), (b, a)):
                    if degree[leaf] != 1 or degree[other] == 1:
                        continue
                    if stars[leaf].v < 3.0:
                        continue
                    # a limb from a junction of odd degree also saves a break
                    saving = 3 if degree[other] % 2 else 1
                    key = (stars[leaf].v_hundredths, saving, -n, leaf)
                    if best is None or key > best[0]:
                        best = (key, n, (a, b), leaf)
        if best is None:
            fail("constellation figures need %d entries, cannot reduce to %d"
                 % (entry_count(trails), limit))
        _, n, edge, leaf = best
        edges[n].discard(edge)
        trails[n] = trails_of(edges[n])
        dropped.append((n, stars[leaf].hr, stars[leaf].v))
    return trails, dropped


def line_list(trails, star_record_index):
    entries = []
    for n in sorted(trails):
        for trail in trails[n]:
            if entries:
                entries.append(-1)
            entries.extend(star_record_index[i] for i in trail)
    if len(entries) > LINE_ENTRY_COUNT:
        fail("line list has %d entries" % len(entries))
    entries += [-1] * (LINE_ENTRY_COUNT - len(entries))
    return entries


# ---------------------------------------------------------------------------
# Deep-sky objects

MESSIER_JAPANESE = {
    1: "かに星雲", 6: "バタフライ星団", 7: "トレミー星団", 8: "干潟星雲",
    11: "野鴨星団", 16: "わし星雲", 17: "オメガ星雲", 20: "三裂星雲",
    27: "亜鈴状星雲", 31: "アンドロメダ銀河", 33: "さんかく座銀河",
    42: "オリオン大星雲", 44: "プレセペ星団", 45: "プレアデス星団",
    51: "子持ち銀河", 57: "環状星雲", 63: "ひまわり銀河", 64: "黒眼銀河",
    76: "小亜鈴状星雲", 81: "ボーデの銀河", 82: "葉巻銀河",
    83: "南の回転花火銀河", 97: "ふくろう星雲", 101: "回転花火銀河",
    104: "ソンブレロ銀河",
}

# Messier objects without an NGC/IC number in the source: the usual designation.
MESSIER_DESIGNATION_FIXES = {24: "IC 4715", 45: "Mel 22"}

# Well-known objects that belong in the list whatever their catalogued
# magnitude, with their Japanese names; other entries carry no common name.
NOTABLE_OBJECTS = {
    "NGC 104": "きょしちょう座47", "NGC 253": "ちょうこくしつ座銀河",
    "NGC 292": "小マゼラン雲", "NGC 457": "ふくろう星団",
    "NGC 869": "二重星団h", "NGC 884": "二重星団χ",
    "NGC 2070": "タランチュラ星雲", "NGC 2238": "ばら星雲",
    "NGC 2244": "ばら星雲の星団", "NGC 2264": "クリスマスツリー星団",
    "NGC 2392": "エスキモー星雲", "NGC 3242": "木星状星雲",
    "NGC 3372": "イータカリーナ星雲", "NGC 4755": "宝石箱",
    "NGC 5128": "ケンタウルス座A", "NGC 5139": "ケンタウルス座ω",
    "NGC 6543": "キャッツアイ星雲", "NGC 6888": "三日月星雲",
    "NGC 6960": "網状星雲", "NGC 6992": "網状星雲",
    "NGC 7000": "北アメリカ星雲", "NGC 7009": "土星状星雲",
    "NGC 7293": "らせん状星雲", "NGC 7662": "青い雪玉星雲",
    "IC 434": "馬頭星雲", "IC 1396": "象の鼻星雲",
    "IC 1805": "ハート星雲", "IC 2602": "南のプレアデス",
}

# Entries that only repeat part of a Messier object, and Hind's variable
# nebula, whose catalogued magnitude is that of its star.
NOT_SEPARATE_OBJECTS = {"NGC 1432", "NGC 1435", "NGC 6530", "NGC 1555"}

GALAXY_TYPES = {"s", "s0", "sd", "e", "i", "g", "gg"}
NEBULA_TYPES = {"bn", "en", "rn", "snr", "sfr"}
TRUMPLER_CLASS = re.compile(r"^(I|II|III|IV)\s*\d")


def deep_sky_type(source_type, morphology=""):
    if source_type in ("oc", "pos"):
        return 1
    if source_type == "gc":
        return 2
    if source_type == "pn":
        return 3
    if source_type == "sfr" and TRUMPLER_CLASS.match(morphology or ""):
        return 1          # a cluster with some nebulosity
    if source_type in NEBULA_TYPES:
        return 4
    if source_type in GALAXY_TYPES:
        return 5
    fail("unknown deep-sky type %r" % source_type)


def designation_key(designation):
    m = re.match(r"^(NGC|IC) (\d+)", designation)
    if not m:
        return None
    return (0 if m.group(1) == "NGC" else 1, int(m.group(2)))


def deep_sky_records(source):
    messier = sorted(load_json(source, "d3-celestial-messier.json")["features"],
                     key=lambda f: int(f["id"][1:]))
    records = []
    messier_keys = set()
    for f in messier:
        number = int(f["id"][1:])
        p = f["properties"]
        designation = MESSIER_DESIGNATION_FIXES.get(number, p["desig"])
        for part in designation.split("/")[:1]:
            key = designation_key(part)
            if key:
                messier_keys.add(key)
        common = "M%d" % number
        if number in MESSIER_JAPANESE:
            common += " " + MESSIER_JAPANESE[number]
        lon, lat = f["geometry"]["coordinates"]
        records.append((deep_sky_type(p["type"]), designation, common, (lon % 360.0, lat)))
    if [r[2].split()[0] for r in records] != ["M%d" % n for n in range(1, MESSIER_COUNT + 1)]:
        fail("Messier list incomplete")

    candidates = {}
    for name in ("d3-celestial-dsos.bright.json", "d3-celestial-dsos.14.json"):
        for f in load_json(source, name)["features"]:
            designation = f["id"]
            key = designation_key(designation)
            p = f["properties"]
            if (key is None or not re.match(r"^(NGC|IC) \d+$", designation)
                    or key in messier_keys or designation in NOT_SEPARATE_OBJECTS
                    or p["type"] == "dn" or str(p.get("desig", "")).startswith("M ")):
                continue
            try:
                magnitude = float(p["mag"])
            except ValueError:
                magnitude = 999.0
            if designation in candidates:
                continue
            lon, lat = f["geometry"]["coordinates"]
            candidates[designation] = (magnitude, key, designation,
                                       deep_sky_type(p["type"], p.get("morph", "")),
                                       (lon % 360.0, lat))
    chosen = []
    for designation in sorted(NOTABLE_OBJECTS):
        if designation not in candidates:
            fail("notable object %s missing from the sources" % designation)
        chosen.append(candidates[designation])
    others = sorted(c for d, c in candidates.items()
                    if d not in NOTABLE_OBJECTS and c[0] < 99.0)
    chosen += others[:DEEP_SKY_COUNT - MESSIER_COUNT - len(chosen)]
    chosen.sort(key=lambda c: c[1])
    for _, _, designation, kind, position in chosen:
        records.append((kind, designation, NOTABLE_OBJECTS.get(designation, ""), position))
    if len(records) != DEEP_SKY_COUNT:
        fail("deep-sky list has %d entries" % len(records))
    return records


# ---------------------------------------------------------------------------
# Sun, Moon and planets

# General precession in longitude, degrees per Julian century: turns
# J2000-ecliptic node longitudes into longitudes from the equinox of date.
PRECESSION_DEGREES_PER_CENTURY = 5029.0966 / 3600.0

# Keplerian elements and rates per Julian century, mean ecliptic and equinox
# of J2000, valid 1800-2050 (E. M. Standish, JPL, "Keplerian Elements for
# Approximate Positions of the Major Planets", table 1):
#   a (AU), e, I (deg), L (deg), rate of L, long. perihelion (deg), its rate,
#   long. node (deg), its rate.
PLANET_ELEMENTS = [
    ("水星", 0.38709927, 0.20563593, 7.00497902, 252.25032350, 149472.67411175,
     77.45779628, 0.16047689, 48.33076593, -0.12534081),
    ("金星", 0.72333566, 0.00677672, 3.39467605, 181.97909950, 58517.81538729,
     131.60246718, 0.00268329, 76.67984255, -0.27769418),
    ("地球", 1.00000261, 0.01671123, 0.0, 100.46457166, 35999.37244981,
     102.93768193, 0.32327364, 0.0, 0.0),
    ("火星", 1.52371034, 0.09339410, 1.84969142, -4.55343205, 19140.30268499,
     -23.94362959, 0.44441088, 49.55953891, -0.29257343),
    ("木星", 5.20288700, 0.04838624, 1.30439695, 34.39644051, 3034.74612775,
     14.72847983, 0.21252668, 100.47390909, 0.20469106),
    ("土星", 9.53667594, 0.05386179, 2.48599187, 49.95424423, 1222.49362201,
     92.59887831, -0.41897216, 113.66242448, -0.28867794),
    ("天王星", 19.18916464, 0.04725744, 0.77263783, 313.23810451, 428.48202785,
     170.95427630, 0.40805281, 74.01692503, 0.04240589),
    ("海王星", 30.06992276, 0.00859048, 1.77004347, -55.12002969, 218.45945325,
     44.96476227, -0.32241464, 131.78422574, -0.00508664),
    ("冥王星", 39.48211675, 0.24882730, 17.14001206, 238.92903833, 145.20780515,
     224.06891629, -0.04062942, 110.30393684, -0.01183482),
]

# The Moon's geocentric mean elements, mean equinox of date (J. Meeus,
# Astronomical Algorithms, 2nd ed., ch. 47): mean longitude L', mean
# elongation D, the Sun's mean anomaly M, the Moon's mean anomaly M',
# longitude of the ascending node; inclination and eccentricity of the mean
# orbit, semi-major axis 384400 km in AU.
MOON_LONGITUDE = (218.3164477, 481267.88123421)
MOON_ELONGATION = (297.8501921, 445267.1114034)
SUN_ANOMALY = (357.5291092, 35999.0502909)
MOON_ANOMALY = (134.9633964, 477198.8675055)
MOON_NODE = (125.0445479, -1934.1362891)
MOON_INCLINATION = 5.145396
MOON_ECCENTRICITY = 0.0549
MOON_AXIS_AU = 384400.0 / 149597870.7


def reduced(angle):
    return angle % 360.0


def solar_body_records():
    """(name, a, e, incl, node0, peri0, anom0, A0, B0, nodeRate, periRate,
    anomRate, ARate, BRate): node = longitude of the ascending node, peri =
    argument of perihelion, anom = mean anomaly, all from the equinox of date."""
    records = [("太陽",) + (0.0,) * 13]
    perigee = (MOON_LONGITUDE[0] - MOON_ANOMALY[0], MOON_LONGITUDE[1] - MOON_ANOMALY[1])
    records.append(("月", MOON_AXIS_AU, MOON_ECCENTRICITY, MOON_INCLINATION,
                    reduced(MOON_NODE[0]), reduced(perigee[0] - MOON_NODE[0]),
                    reduced(MOON_ANOMALY[0]), reduced(MOON_ELONGATION[0]),
                    reduced(SUN_ANOMALY[0]),
                    MOON_NODE[1], perigee[1] - MOON_NODE[1], MOON_ANOMALY[1],
                    MOON_ELONGATION[1], SUN_ANOMALY[1]))
    for (name, a, e, incl, mean_longitude, mean_longitude_rate, perihelion,
         perihelion_rate, node, node_rate) in PLANET_ELEMENTS:
        if incl == 0.0:
            # The Earth's orbit is the ecliptic: no node; the argument of
            # perihelion is then the longitude of perihelion and carries the
            # precession.
            node0, node_rate_of_date = 0.0, 0.0
            peri0 = perihelion
            peri_rate = perihelion_rate + PRECESSION_DEGREES_PER_CENTURY
        else:
            node0 = node
            node_rate_of_date = node_rate + PRECESSION_DEGREES_PER_CENTURY
            peri0 = perihelion - node
            peri_rate = perihelion_rate - node_rate
        records.append((name, a, e, incl, reduced(node0), reduced(peri0),
                        reduced(mean_longitude - perihelion), 0.0, 0.0,
                        node_rate_of_date, peri_rate, mean_longitude_rate - perihelion_rate,
                        0.0, 0.0))
    if len(records) != SOLAR_BODY_COUNT:
        fail("expected 11 solar-system bodies")
    return records


# ---------------------------------------------------------------------------
# Line drawings

def ulp_header(title):
    return (struct.pack("<i", ULP_FORMAT_MARK) + cstr(title, ULP_TITLE_BYTES, "title")
            + struct.pack("<i", ULP_KIND) + bytes(ULP_COLOUR))


def ulp_bytes(title, figures):
    """figures: lists of unit vectors; each figure is followed by an end mark."""
    out = [ulp_header(title)]
    count = 0
    for figure in figures:
        for v in figure:
            out.append(struct.pack("<3h", *fixed_line_point(v)))
        out.append(struct.pack("<3h", -1, 0, 0))
        count += len(figure) + 1
    if count > LINE_DRAWING_MAX_POINTS:
        fail("%s: %d points, more than %d" % (title, count, LINE_DRAWING_MAX_POINTS))
    return b"".join(out), count


def densify_ra_dec(points, step_degrees):
    """Points (ra, dec) with extra points so that no step exceeds step_degrees,
    interpolated linearly in right ascension and declination."""
    out = [points[0]]
    for (r0, d0), (r1, d1) in zip(points, points[1:]):
        dr = (r1 - r0 + 180.0) % 360.0 - 180.0
        span = max(abs(dr) * math.cos(math.radians((d0 + d1) / 2)), abs(d1 - d0))
        n = max(1, int(math.ceil(span / step_degrees)))
        for k in range(1, n + 1):
            out.append(((r0 + dr * k / n) % 360.0, d0 + (d1 - d0) * k / n))
    return out


def boundary_figures(source):
    figures = []
    for f in load_json(source, "d3-celestial-constellations.borders.json")["features"]:
        for line in f["geometry"]["coordinates"]:
            points = densify_ra_dec([(lon % 360.0, lat) for lon, lat in line], 1.0)
            figures.append([unit_vector(r, d) for r, d in points])
    return figures


# Equatorial J2000 to galactic rotation.
GALACTIC = ((-0.0548755604, -0.8734370902, -0.4838350155),
            (0.4941094279, -0.4448296300, 0.7469822445),
            (-0.8676661490, -0.1980763734, 0.4559837762))


def to_galactic(v):
    g = tuple(dot(row, v) for row in GALACTIC)
    return math.degrees(math.atan2(g[1], g[0])), math.degrees(math.asin(max(-1.0, min(1.0, g[2]))))


def from_galactic(l, b):
    g = unit_vector(l, b)
    return tuple(sum(GALACTIC[k][i] * g[k] for k in range(3)) for i in range(3))


def unwrap(longitudes):
    out = [longitudes[0]]
    for l in longitudes[1:]:
        out.append(out[-1] + ((l - out[-1] + 180.0) % 360.0 - 180.0))
    return out


def around_sky_path(ring):
    """A closed ring that goes once round the galactic pole, as a path in
    unwrapped galactic longitude from l = 0 to l = 360."""
    if ring[-1][0] < ring[0][0]:
        ring = list(reversed(ring))
    n = len(ring) - 1                       # distinct points; ring[n] = ring[0] + 360
    extended = ring + [(l + 360.0, b) for l, b in ring[1:]]
    for i in range(n):
        (l0, b0), (l1, b1) = extended[i], extended[i + 1]
        m = math.floor(l0 / 360.0) + 1
        if l0 < m * 360.0 <= l1:
            break
    else:
        fail("Milky Way ring does not cross l = 0")
    cut = m * 360.0

    def at(p, q, l):
        t = (l - p[0]) / (q[0] - p[0])
        return (l, p[1] + (q[1] - p[1]) * t)

    path = [at(extended[i], extended[i + 1], cut)]
    path += extended[i + 1:i + n + 1]
    path.append(at(extended[i + n], extended[i + n + 1], cut + 360.0))
    return [(l - cut, b) for l, b in path]


def clip_to_strip(polygon, low, high):
    """Sutherland-Hodgman clipping of a closed polygon [(l, b)] (first point
    not repeated) to low <= l <= high."""
    def clip(points, inside, crossing):
        out = []
        for k in range(len(points)):
            p, q = points[k - 1], points[k]
            if inside(q):
                if not inside(p):
                    out.append(crossing(p, q))
                out.append(q)
            elif inside(p):
                out.append(crossing(p, q))
        return out

    def crossing_at(l):
        def crossing(p, q):
            t = (l - p[0]) / (q[0] - p[0])
            return (l, p[1] + (q[1] - p[1]) * t)
        return crossing

    points = clip(polygon, lambda p: p[0] >= low, crossing_at(low))
    if points:
        points = clip(points, lambda p: p[0] <= high, crossing_at(high))
    return points


def densify_plane(polygon, step):
    out = []
    for k in range(len(polygon)):
        p, q = polygon[k], polygon[(k + 1) % len(polygon)]
        n = max(1, int(math.ceil(max(abs(q[0] - p[0]), abs(q[1] - p[1])) / step)))
        for j in range(n):
            out.append((p[0] + (q[0] - p[0]) * j / n, p[1] + (q[1] - p[1]) * j / n))
    return out


def simplify(points, tolerance):
    """Douglas-Peucker on an open path in the (l, b) plane."""
    if len(points) < 3 or tolerance <= 0:
        return list(points)
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        i, j = stack.pop()
        (x0, y0), (x1, y1) = points[i], points[j]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        worst, index = -1.0, -1
        for k in range(i + 1, j):
            x, y = points[k]
            if length == 0:
                d = math.hypot(x - x0, y - y0)
            else:
                d = abs(dy * (x - x0) - dx * (y - y0)) / length
            if d > worst:
                worst, index = d, k
        if index >= 0 and worst > tolerance:
            keep[index] = True
            stack.append((i, index))
            stack.append((index, j))
    return [p for p, k in zip(points, keep) if k]


MILKY_WAY_LEVELS = ("ol1",)
MILKY_WAY_SECTOR_DEGREES = 20.0
MILKY_WAY_STEP_DEGREES = 1.5


def milky_way_figures(source, tolerance):
    """The faintest Milky Way level as closed figures.  All figures are filled
    in one colour, so the outermost outline with its dark lanes is what shows.
    The band goes round the sky, which no single polygon on a flat projection
    can hold: it is cut into sectors of galactic longitude, and each sector
    becomes one figure holding the band's piece and the dark lanes inside it,
    the loops joined by bridges that the even-odd fill cancels."""
    polygons = []
    for f in load_json(source, "d3-celestial-mw.json")["features"]:
        if f["id"] not in MILKY_WAY_LEVELS:
            continue
        paths = []
        closed = []
        for polygon in f["geometry"]["coordinates"]:
            for ring in polygon:
                galactic = [to_galactic(unit_vector(lon % 360.0, lat)) for lon, lat in ring]
                ls = unwrap([l for l, _ in galactic])
                ring_lb = list(zip(ls, [b for _, b in galactic]))
                turns = round((ls[-1] - ls[0]) / 360.0)
                if turns:
                    paths.append(around_sky_path(ring_lb))
                else:
                    shift = math.floor(sum(ls) / len(ls) / 360.0) * 360.0
                    closed.append(simplify([(l - shift, b) for l, b in ring_lb], tolerance)[:-1])
        if len(paths) % 2:
            fail("Milky Way level %s has an odd number of rings round the sky" % f["id"])
        paths.sort(key=lambda p: -sum(b for _, b in p) / len(p))
        for k in range(0, len(paths), 2):
            upper = simplify(paths[k], tolerance)
            lower = simplify(paths[k + 1], tolerance)
            polygons.append(upper + list(reversed(lower)))
        polygons.extend(c for c in closed if len(c) >= 3)

    figures = []
    sectors = int(round(360.0 / MILKY_WAY_SECTOR_DEGREES))
    for s in range(sectors):
        low = s * MILKY_WAY_SECTOR_DEGREES
        high = low + MILKY_WAY_SECTOR_DEGREES
        loops = []
        for polygon in polygons:
            for shift in (-360.0, 0.0, 360.0):
                shifted = [(l + shift, b) for l, b in polygon]
                piece = clip_to_strip(shifted, low, high)
                if len(piece) >= 3:
                    loops.append(densify_plane(piece, MILKY_WAY_STEP_DEGREES))
        if not loops:
            continue
        anchor = loops[0][0]
        figure = loops[0] + [anchor]
        for loop in loops[1:]:
            figure += loop + [loop[0], anchor]
        # The fill uses all but the last point of a figure.
        figure.append(anchor)
        figures.append([from_galactic(l, b) for l, b in figure])
    return figures


# ---------------------------------------------------------------------------
# Observing sites

# Name, longitude (degrees, minutes, east?), latitude (degrees, minutes,
# north?), time zone in hours.  Japan: the prefectural offices.
SITES = [
    ("札幌", 141, 21, True, 43, 4, True, 9.0),
    ("青森", 140, 44, True, 40, 49, True, 9.0),
    ("盛岡", 141, 9, True, 39, 42, True, 9.0),
    ("仙台", 140, 52, True, 38, 16, True, 9.0),
    ("秋田", 140, 6, True, 39, 43, True, 9.0),
    ("山形", 140, 22, True, 38, 14, True, 9.0),
    ("福島", 140, 28, True, 37, 45, True, 9.0),
    ("水戸", 140, 27, True, 36, 20, True, 9.0),
    ("宇都宮", 139, 53, True, 36, 34, True, 9.0),
    ("前橋", 139, 4, True, 36, 23, True, 9.0),
    ("さいたま", 139, 39, True, 35, 51, True, 9.0),
    ("千葉", 140, 7, True, 35, 36, True, 9.0),
    ("東京", 139, 42, True, 35, 41, True, 9.0),
    ("横浜", 139, 39, True, 35, 27, True, 9.0),
    ("新潟", 139, 1, True, 37, 54, True, 9.0),
    ("富山", 137, 13, True, 36, 42, True, 9.0),
    ("金沢", 136, 38, True, 36, 36, True, 9.0),
    ("福井", 136, 13, True, 36, 4, True, 9.0),
    ("甲府", 138, 34, True, 35, 40, True, 9.0),
    ("長野", 138, 11, True, 36, 39, True, 9.0),
    ("岐阜", 136, 43, True, 35, 23, True, 9.0),
    ("静岡", 138, 23, True, 34, 59, True, 9.0),
    ("名古屋", 136, 54, True, 35, 11, True, 9.0),
    ("津", 136, 31, True, 34, 44, True, 9.0),
    ("大津", 135, 52, True, 35, 0, True, 9.0),
    ("京都", 135, 46, True, 35, 1, True, 9.0),
    ("大阪", 135, 31, True, 34, 41, True, 9.0),
    ("神戸", 135, 11, True, 34, 41, True, 9.0),
    ("奈良", 135, 50, True, 34, 41, True, 9.0),
    ("和歌山", 135, 10, True, 34, 14, True, 9.0),
    ("鳥取", 134, 14, True, 35, 30, True, 9.0),
    ("松江", 133, 3, True, 35, 28, True, 9.0),
    ("岡山", 133, 56, True, 34, 40, True, 9.0),
    ("広島", 132, 28, True, 34, 24, True, 9.0),
    ("山口", 131, 28, True, 34, 11, True, 9.0),
    ("徳島", 134, 34, True, 34, 4, True, 9.0),
    ("高松", 134, 3, True, 34, 20, True, 9.0),
    ("松山", 132, 46, True, 33, 51, True, 9.0),
    ("高知", 133, 32, True, 33, 34, True, 9.0),
    ("福岡", 130, 25, True, 33, 36, True, 9.0),
    ("佐賀", 130, 18, True, 33, 15, True, 9.0),
    ("長崎", 129, 52, True, 32, 45, True, 9.0),
    ("熊本", 130, 44, True, 32, 47, True, 9.0),
    ("大分", 131, 37, True, 33, 14, True, 9.0),
    ("宮崎", 131, 25, True, 31, 55, True, 9.0),
    ("鹿児島", 130, 33, True, 31, 34, True, 9.0),
    ("那覇", 127, 41, True, 26, 13, True, 9.0),
    # Observatories and cities of the world (standard time, no summer time).
    ("ハワイ島マウナケア山", 155, 28, False, 19, 49, True, -10.0),
    ("ホノルル", 157, 51, False, 21, 18, True, -10.0),
    ("アンカレッジ", 149, 54, False, 61, 13, True, -9.0),
    ("ロサンゼルス", 118, 15, False, 34, 3, True, -8.0),
    ("サンフランシスコ", 122, 25, False, 37, 47, True, -8.0),
    ("デンバー", 104, 59, False, 39, 44, True, -7.0),
    ("メキシコシティ", 99, 8, False, 19, 26, True, -6.0),
    ("シカゴ", 87, 38, False, 41, 53, True, -6.0),
    ("ワシントン", 77, 2, False, 38, 54, True, -5.0),
    ("ニューヨーク", 74, 0, False, 40, 43, True, -5.0),
    ("リマ", 77, 3, False, 12, 3, False, -5.0),
    ("サンティアゴ", 70, 40, False, 33, 27, False, -4.0),
    ("ブエノスアイレス", 58, 23, False, 34, 36, False, -3.0),
    ("リオデジャネイロ", 43, 12, False, 22, 54, False, -3.0),
    ("ロンドン", 0, 8, False, 51, 30, True, 0.0),
    ("グリニッジ", 0, 0, True, 51, 29, True, 0.0),
    ("マドリード", 3, 42, False, 40, 25, True, 1.0),
    ("パリ", 2, 21, True, 48, 51, True, 1.0),
    ("ローマ", 12, 30, True, 41, 54, True, 1.0),
    ("ベルリン", 13, 24, True, 52, 31, True, 1.0),
    ("アテネ", 23, 44, True, 37, 59, True, 2.0),
    ("カイロ", 31, 14, True, 30, 3, True, 2.0),
    ("ケープタウン", 18, 25, True, 33, 55, False, 2.0),
    ("ヨハネスブルグ", 28, 3, True, 26, 12, False, 2.0),
    ("モスクワ", 37, 37, True, 55, 45, True, 3.0),
    ("ナイロビ", 36, 49, True, 1, 17, False, 3.0),
    ("ドバイ", 55, 18, True, 25, 16, True, 4.0),
    ("ニューデリー", 77, 12, True, 28, 37, True, 5.5),
    ("バンコク", 100, 30, True, 13, 45, True, 7.0),
    ("ジャカルタ", 106, 49, True, 6, 12, False, 7.0),
    ("シンガポール", 103, 51, True, 1, 17, True, 8.0),
    ("香港", 114, 10, True, 22, 18, True, 8.0),
    ("北京", 116, 24, True, 39, 54, True, 8.0),
    ("上海", 121, 28, True, 31, 14, True, 8.0),
    ("台北", 121, 31, True, 25, 3, True, 8.0),
    ("マニラ", 120, 59, True, 14, 36, True, 8.0),
    ("パース", 115, 52, True, 31, 57, False, 8.0),
    ("ソウル", 126, 59, True, 37, 34, True, 9.0),
    ("シドニー", 151, 13, True, 33, 52, False, 10.0),
    ("メルボルン", 144, 58, True, 37, 49, False, 10.0),
    ("オークランド", 174, 46, True, 36, 51, False, 12.0),
]


def location_csv():
    lines = []
    for name, lon_d, lon_m, east, lat_d, lat_m, north, zone in SITES:
        if len(name.encode("cp932")) > 63:
            fail("site name too long: %s" % name)
        lines.append("%s,%d,%d,%d,%d,%d,%d,%+.1f\r\n"
                     % (name, 0 if east else 1, lon_d, lon_m, 1 if north else 0,
                        lat_d, lat_m, zone))
    return "".join(lines).encode("cp932")


# ---------------------------------------------------------------------------
# Attribution

ATTRIBUTION = """# Sources of the catalogue data

The files in this directory are written by `tools/gen_catalogue.py` from the
public data below (kept outside the repository in `../shared/data/`).

| file | source | licence |
|---|---|---|
| STARXYZ.DAT, STARNAME.DAT | Yale Bright Star Catalogue, 5th revised edition (D. Hoffleit, W. H. Warren Jr.), `bsc5.dat` | public domain |
| SIZNAME.DAT, SIZLINE.DAT, 星座の境界線.ULP | d3-celestial by Olaf Frohn: constellations, stick figures, IAU boundaries | BSD 3-clause, below |
| SEIUN.DAT | d3-celestial: Messier catalogue and deep-sky objects | BSD 3-clause, below |
| MILKY.DAT | d3-celestial: Milky Way outline | BSD 3-clause, below |
| WAKU.DAT | E. M. Standish, JPL Solar System Dynamics, "Keplerian Elements for Approximate Positions of the Major Planets" (table for 1800-2050); the Moon's mean elements after J. Meeus, *Astronomical Algorithms* | published constants |
| LOCATION.CSV | coordinates of the Japanese prefectural offices and of world cities | facts |
| COMET.DAT | published orbits: C/2020 F3 (JPL small-body database, JPL#30), C/1995 O1 (Minor Planet Circular 25623), 1P/Halley (1986 orbit); precessed from J2000 to the equinox of each perihelion | published elements |

Land outlines for the world map of the site dialog come from world-atlas
(Mike Bostock, ISC licence, below), built from Natural Earth data (public
domain).

Japanese names of constellations come from d3-celestial; the Japanese names of
stars, nebulae and galaxies are the standard Japanese astronomical names.

## d3-celestial licence

%s

## world-atlas licence

%s
"""


# ---------------------------------------------------------------------------
# Comets

# Japanese names of the comets of comets.md, by the designation in its table.
COMET_NAMES = {
    "C/2020 F3 (NEOWISE)": "ネオワイズ彗星",
    "C/1995 O1 (Hale–Bopp)": "ヘール・ボップ彗星",
    "1P/Halley (1986)": "ハレー彗星",
}


def calendar_julian_day(year, month, day):
    """Julian day of 0 h of a Gregorian date."""
    if month < 3:
        year -= 1
        month += 12
    return (math.floor(365.25 * (year + 4716)) + math.floor(30.6001 * (month + 1)) + day
            + 2 - year // 100 + year // 400 - 1524.5)


def precess_elements(incl, node, peri, centuries):
    """Angular elements (degrees) referred to the ecliptic and equinox of
    J2000, carried to those of J2000 + centuries (Meeus, Astronomical
    Algorithms, ch. 24)."""
    arcsec = math.pi / 180 / 3600
    t = centuries
    eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t ** 3) * arcsec
    big_pi = math.radians(174.876384) - (869.8089 * t - 0.03536 * t * t) * arcsec
    p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t ** 3) * arcsec
    i, o, w = map(math.radians, (incl, node, peri))
    a = math.sin(i) * math.sin(o - big_pi)
    b = -math.sin(eta) * math.cos(i) + math.cos(eta) * math.sin(i) * math.cos(o - big_pi)
    incl2 = math.atan2(math.hypot(a, b),
                       math.cos(i) * math.cos(eta) + math.sin(i) * math.sin(eta) * math.cos(o - big_pi))
    node2 = big_pi + p + math.atan2(a, b)
    c = -math.sin(eta) * math.sin(o - big_pi)
    d = math.sin(i) * math.cos(eta) - math.cos(i) * math.sin(eta) * math.cos(o - big_pi)
    peri2 = w + math.atan2(c, d)
    return (math.degrees(incl2), math.degrees(node2) % 360.0, math.degrees(peri2) % 360.0)


def comet_records(source):
    """COMET.DAT: the comets of comets.md, in its order, all shown."""
    records = []
    with open(os.path.join(source, "comets.md"), encoding="utf-8") as f:
        rows = [line for line in f if line.startswith("| ") and not line.startswith("| comet")]
    for row in rows:
        cells = [c.strip() for c in row.strip().strip("|").split("|")]
        designation, when, q, e, peri, node, incl = cells[:7]
        if designation not in COMET_NAMES:
            fail("comets.md: no Japanese name for %s" % designation)
        year, month, day = when.split("-")
        year, month = int(year), int(month)
        whole, _, fraction = day.partition(".")
        day = str(int(whole)) + ("." + fraction if fraction else "")
        jd = calendar_julian_day(year, month, int(float(day))) + float(day) - int(float(day))
        incl2, node2, peri2 = precess_elements(float(incl), float(node), float(peri),
                                               (jd - 2451545.0) / 36525.0)
        fields = [("ecc", e, 16), ("incl", "%.5f" % incl2, 16), ("name2", designation.replace("–", "-"), 64),
                  ("periMonth", str(month), 16), ("argPeri", "%.5f" % peri2, 16),
                  ("name1", COMET_NAMES[designation], 64), ("node", "%.5f" % node2, 16),
                  ("q", q, 16), ("periDay", day, 16), ("periYear", str(year), 16)]
        record = b"".join(cstr(text, width, what) for what, text, width in fields)
        records.append(record + struct.pack("<i3h", 1, 0, 0, 0))
    if not records:
        fail("comets.md: no comets found")
    return b"".join(records)


def attribution(source):
    with open(os.path.join(source, "d3-celestial-LICENSE"), encoding="utf-8") as f:
        d3 = f.read().strip()
    with open(os.path.join(source, "world-atlas-LICENSE"), encoding="utf-8") as f:
        atlas = f.read().strip()
    return (ATTRIBUTION % (d3, atlas)).encode("utf-8")


# ---------------------------------------------------------------------------
# Assembly

def generate(source, verbose):
    files = {}
    constellations = load_constellations(source)
    numbers = {c.abbreviation.upper(): c.number for c in constellations}

    all_stars = load_stars(source)
    finder = StarFinder(all_stars)
    figures = figure_polylines(source, constellations, all_stars, finder)

    hr_to_source_index = {s.hr: i for i, s in enumerate(all_stars)}
    named = []
    for hr, designation, name in STAR_NAMES:
        i = hr_to_source_index[hr]
        s = all_stars[i]
        if ("%s %s" % (GREEK[s.bayer - 1], s.constellation_abbreviation)) != designation:
            fail("HR %d is not %s" % (hr, designation))
        named.append((i, name))

    used = {i for lines in figures.values() for line in lines for i in line}
    used |= {i for i, _ in named}
    spare = sorted((i for i in range(len(all_stars)) if i not in used),
                   key=lambda i: (-all_stars[i].v_hundredths, -all_stars[i].hr))
    drop = set(spare[:len(all_stars) - STAR_COUNT])
    kept = [i for i in range(len(all_stars)) if i not in drop]
    record_index = {source_index: k for k, source_index in enumerate(kept)}

    # A designated star keeps the constellation of its designation; every
    # other star belongs to the constellation whose boundary contains it.
    boundaries = BoundaryIndex(constellations)
    star_bytes = []
    for i in kept:
        s = all_stars[i]
        number = numbers.get(s.constellation_abbreviation.upper(), 0)
        if s.constellation_abbreviation and not number:
            fail("HR %d: unknown constellation %s" % (s.hr, s.constellation_abbreviation))
        if not number:
            number = boundaries.containing(s.ra, s.dec).number
        star_bytes.append(struct.pack("<hhbb3hbb", s.hr, s.flamsteed, s.bayer, number,
                                      *fixed(s.vec), s.mag10, s.colour_class()))
    files["STARXYZ.DAT"] = b"".join(star_bytes)

    named.sort(key=lambda n: (all_stars[n[0]].v_hundredths, all_stars[n[0]].hr))
    files["STARNAME.DAT"] = b"".join(cstr(name, 21, "star name")
                                     + struct.pack("<h", record_index[i]) for i, name in named)

    trails, dropped_limbs = reduce_figures(figures, all_stars, LINE_ENTRY_COUNT)
    entries = line_list(trails, record_index)
    files["SIZLINE.DAT"] = struct.pack("<%dh" % LINE_ENTRY_COUNT, *entries)

    name_bytes = []
    for c in constellations:
        name_bytes.append(cstr(c.japanese, 21, "Japanese name") + cstr(c.latin, 21, "Latin name")
                          + cstr(c.abbreviation, 4, "abbreviation")
                          + struct.pack("<3h", *fixed(label_direction(c))))
    files["SIZNAME.DAT"] = b"".join(name_bytes)

    files["WAKU.DAT"] = b"".join(cstr(r[0], 32, "body name") + struct.pack("<13d", *r[1:])
                                 + struct.pack("<3h", 0, 0, 0) for r in solar_body_records())

    deep_sky = deep_sky_records(source)
    files["SEIUN.DAT"] = b"".join(struct.pack("<h", kind) + cstr(designation, 11, "NGC/IC name")
                                  + cstr(common, 21, "common name")
                                  + struct.pack("<3h", *fixed(unit_vector(*position)))
                                  for kind, designation, common, position in deep_sky)

    tolerance = 0.0
    while True:
        try:
            files["MILKY.DAT"], milky_points = ulp_bytes("天の川", milky_way_figures(source, tolerance))
            break
        except GenerationError:
            if tolerance >= 1.0:
                raise
            tolerance = tolerance * 2 if tolerance else 0.01
    files["星座の境界線.ULP"], boundary_points = ulp_bytes("星座の境界線", boundary_figures(source))
    files["COMET.DAT"] = comet_records(source)
    files["LOCATION.CSV"] = location_csv()
    files["ATTRIBUTION.md"] = attribution(source)

    if verbose:
        print("stars dropped (HR):", sorted(all_stars[i].hr for i in drop))
        print("line entries used: %d of %d" % (entry_count(trails), LINE_ENTRY_COUNT))
        print("figure limbs dropped (constellation, HR, V):", dropped_limbs)
        print("Milky Way: %d points (simplification %.2f deg); boundaries: %d points"
              % (milky_points, tolerance, boundary_points))
        print("deep-sky objects:", [d for _, d, _, _ in deep_sky[MESSIER_COUNT:]])
    return files


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=os.path.join(root, "..", "shared", "data"),
                        help="directory of the source data (default ../shared/data)")
    parser.add_argument("--out", default=os.path.join(root, "data"),
                        help="directory to write the files into (default data)")
    parser.add_argument("--verbose", action="store_true", help="report the choices made")
    args = parser.parse_args()
    try:
        files = generate(args.source, args.verbose)
    except GenerationError as e:
        print("gen_catalogue: %s" % e, file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for name in sorted(files):
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(files[name])
    return 0


if __name__ == "__main__":
    sys.exit(main())
