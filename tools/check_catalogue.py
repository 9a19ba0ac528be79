#!/usr/bin/env python3
"""Independent checks of the generated catalogue files.

Usage: python3 tools/check_catalogue.py [--data DIR] [--source DIR]

Reads the files back with their documented layouts and checks sizes and a
few facts an astronomer would check by eye.  Exits 1 on the first failure.
"""

import argparse
import json
import math
import os
import struct
import sys

SIZES = {"STARXYZ.DAT": 9085 * 14, "STARNAME.DAT": 28 * 23, "SIZLINE.DAT": 815 * 2,
         "SIZNAME.DAT": 88 * 52, "WAKU.DAT": 11 * 142, "SEIUN.DAT": 234 * 40}


def text(field):
    return field.split(b"\0", 1)[0].decode("cp932")


def ra_dec(x, y, z):
    return (math.degrees(math.atan2(y, x)) % 360.0,
            math.degrees(math.asin(max(-1.0, min(1.0, z / 32767.0)))))


def separation(ra1, dec1, ra2, dec2):
    r1, d1, r2, d2 = map(math.radians, (ra1, dec1, ra2, dec2))
    c = math.sin(d1) * math.sin(d2) + math.cos(d1) * math.cos(d2) * math.cos(r1 - r2)
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def check(condition, message):
    if not condition:
        print("FAIL:", message)
        sys.exit(1)


def inside_ring(ra, dec, ring):
    """Ray from the point to the north celestial pole along its meridian;
    a ring round the north pole inverts the count."""
    crossings = 0
    turn = 0.0
    for (r0, d0), (r1, d1) in zip(ring, ring[1:]):
        a = (r0 - ra + 180.0) % 360.0 - 180.0
        step = (r1 - r0 + 180.0) % 360.0 - 180.0
        b = a + step
        turn += step
        if (a < 0.0) != (b < 0.0) and abs(step) < 180.0:
            t = -a / step
            if d0 + (d1 - d0) * t > dec:
                crossings += 1
    around_north_pole = abs(turn) > 180.0 and ring[0][1] > 0.0
    return (crossings % 2 == 1) != around_north_pole


def read_ulp(path):
    data = open(path, "rb").read()
    check(len(data) >= 266 and (len(data) - 266) % 6 == 0, "%s: bad length" % path)
    points = [struct.unpack_from("<3h", data, 266 + 6 * k) for k in range((len(data) - 266) // 6)]
    figures, current = [], []
    for p in points:
        if p[0] == -1:
            figures.append(current)
            current = []
        else:
            n = math.sqrt(sum(c * c for c in p)) / 32767.0
            check(abs(n - 1.0) < 0.001, "%s: point %r is not a unit vector" % (path, p))
            current.append(p)
    check(not current, "%s: last figure not ended" % path)
    return points, figures


def orbital_position(record, t):
    """Heliocentric ecliptic position from a WAKU record, the way the
    orbital-elements mode computes it (without the Moon's terms)."""
    a, e, incl, node0, peri0, anom0, _, _, node_rate, peri_rate, anom_rate, _, _ = record
    node = math.radians((node0 + node_rate * t) % 360.0)
    peri = math.radians((peri0 + peri_rate * t) % 360.0)
    m = math.radians((anom0 + anom_rate * t) % 360.0)
    big_e = m
    for _ in range(100):
        big_e = m + e * math.sin(big_e)
    x = a * (math.cos(big_e) - e)
    y = a * math.sqrt(1 - e * e) * math.sin(big_e)
    r = math.hypot(x, y)
    v = math.atan2(y, x)
    u = peri + v
    i = math.radians(incl)
    return (r * (math.cos(u) * math.cos(node) - math.sin(u) * math.cos(i) * math.sin(node)),
            r * (math.cos(u) * math.sin(node) + math.sin(u) * math.cos(i) * math.cos(node)),
            r * math.sin(u) * math.sin(i))


def equatorial(v, t):
    e = math.radians(23.43929 - 0.013004 * t)
    x, y, z = v
    y, z = math.cos(e) * y - math.sin(e) * z, math.sin(e) * y + math.cos(e) * z
    return (math.degrees(math.atan2(y, x)) % 360.0, math.degrees(math.atan2(z, math.hypot(x, y))))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", default=os.path.join(root, "data"))
    parser.add_argument("--source", default=os.path.join(root, "..", "shared", "data"))
    args = parser.parse_args()
    path = lambda name: os.path.join(args.data, name)

    for name, size in SIZES.items():
        check(os.path.getsize(path(name)) == size, "%s is not %d bytes" % (name, size))

    stars = [struct.unpack_from("<hhbb3hbb", open(path("STARXYZ.DAT"), "rb").read(), 14 * k)
             for k in range(9085)]
    hrs = [s[0] for s in stars]
    check(hrs == sorted(hrs) and len(set(hrs)) == 9085, "stars not in HR order")
    # record: HR, Flamsteed, Bayer, constellation, x, y, z, mag10, colour class
    brightest = min(range(9085), key=lambda k: stars[k][7])
    sirius = stars[brightest]
    check(sirius[0] == 2491 and sirius[7] == -15 and sirius[8] == 0 and sirius[2] == 1,
          "brightest star is not Sirius (HR 2491, -1.5, white, alpha): %r" % (sirius,))
    ra, dec = ra_dec(*sirius[4:7])
    check(separation(ra, dec, 101.287, -16.716) < 0.01, "Sirius at %.3f %.3f" % (ra, dec))
    polaris = stars[hrs.index(424)]
    check(ra_dec(*polaris[4:7])[1] > 89.0, "Polaris not within 1 degree of the pole")
    betelgeuse = stars[hrs.index(2061)]
    check(betelgeuse[8] == 4 and betelgeuse[1] == 58 and betelgeuse[2] == 1,
          "Betelgeuse: %r" % (betelgeuse,))
    check(stars[hrs.index(1713)][8] == 1, "Rigel is not blue-white")
    check(all(0 <= s[8] <= 4 and 1 <= s[3] <= 88 and 0 <= s[2] <= 24 for s in stars),
          "field out of range (every star has a constellation)")

    names = open(path("STARNAME.DAT"), "rb").read()
    named = {text(names[23 * k:23 * k + 21]): struct.unpack_from("<h", names, 23 * k + 21)[0]
             for k in range(28)}
    check(len(named) == 28, "star names not unique")
    check(stars[named["シリウス"]][0] == 2491 and stars[named["ベガ"]][0] == 7001
          and stars[named["ポラリス"]][0] == 424, "star names point at the wrong stars")

    constellations = []
    block = open(path("SIZNAME.DAT"), "rb").read()
    for k in range(88):
        r = block[52 * k:52 * k + 52]
        constellations.append((text(r[0:21]), text(r[21:42]), text(r[42:46]),
                               struct.unpack_from("<3h", r, 46)))
    latin = [c[1] for c in constellations]
    check(latin == sorted(latin) and len(set(latin)) == 88, "constellations not alphabetical")
    check(latin[8] == "Bootes" and constellations[0][0] == "アンドロメダ"
          and constellations[constellations.index(next(c for c in constellations
                                                        if c[2] == "Ori"))][0] == "オリオン",
          "constellation names")
    check(all(c[0] and not c[0].endswith("座") and len(c[2]) == 3 for c in constellations),
          "constellation name fields")
    bounds = json.load(open(os.path.join(args.source,
                                         "d3-celestial-constellations.bounds.json"), encoding="utf-8"))
    rings = {}
    for f in bounds["features"]:
        for ring in f["geometry"]["coordinates"]:
            rings.setdefault(f["id"], []).append([(lon % 360.0, lat) for lon, lat in ring])
    for japanese, _, abbreviation, label in constellations:
        ra, dec = ra_dec(*label)
        check(any(inside_ring(ra, dec, ring) for ring in rings[abbreviation]),
              "label of %s (%.2f, %.2f) outside its boundary" % (abbreviation, ra, dec))

    lines = struct.unpack("<815h", open(path("SIZLINE.DAT"), "rb").read())
    check(all(-1 <= i < 9085 for i in lines), "line index out of range")
    segments = [(a, b) for a, b in zip(lines, lines[1:]) if a >= 0 and b >= 0]
    numbers_with_lines = {stars[i][3] for seg in segments for i in seg}
    check(numbers_with_lines >= set(range(1, 89)), "some constellation has no figure star")
    for a, b in segments:
        ra1, dec1 = ra_dec(*stars[a][4:7])
        ra2, dec2 = ra_dec(*stars[b][4:7])
        check(0.0 < separation(ra1, dec1, ra2, dec2) < 40.0, "odd figure segment %d-%d" % (a, b))

    seiun = open(path("SEIUN.DAT"), "rb").read()
    objects = [(struct.unpack_from("<h", seiun, 40 * k)[0], text(seiun[40 * k + 2:40 * k + 13]),
                text(seiun[40 * k + 13:40 * k + 34])) for k in range(234)]
    for k in range(110):
        check(objects[k][2].split(" ")[0] == "M%d" % (k + 1), "M%d missing" % (k + 1))
    expected = {1: 4, 13: 2, 27: 3, 31: 5, 42: 4, 44: 1, 45: 1, 57: 3, 81: 5, 8: 4}
    for m, kind in expected.items():
        check(objects[m - 1][0] == kind, "M%d type %d" % (m, objects[m - 1][0]))
    check(objects[41][1] == "NGC 1976" and objects[41][2] == "M42 オリオン大星雲", "M42")
    check(all(1 <= o[0] <= 5 and o[1] for o in objects), "deep-sky type or name missing")
    check(len({o[1] for o in objects}) == 234, "duplicate deep-sky object")

    waku = open(path("WAKU.DAT"), "rb").read()
    bodies = [(text(waku[142 * k:142 * k + 32]), struct.unpack_from("<13d", waku, 142 * k + 32))
              for k in range(11)]
    check([b[0] for b in bodies] == ["太陽", "月", "水星", "金星", "地球", "火星", "木星", "土星",
                                     "天王星", "海王星", "冥王星"], "body names")
    # 2000 January 1.5: Sun RA 281.3, Dec -23.0; Mars about 22h 0m -13.2; Jupiter
    # about 1h 36m +8.6 (geocentric, of date).
    earth = orbital_position(bodies[4][1], 0.0)
    sun = equatorial(tuple(-c for c in earth), 0.0)
    check(separation(sun[0], sun[1], 281.3, -23.0) < 0.2, "Sun at J2000: %r" % (sun,))
    for index, (ra, dec) in ((5, (330.0, -13.2)), (6, (24.0, 8.6))):
        p = orbital_position(bodies[index][1], 0.0)
        pos = equatorial(tuple(a - b for a, b in zip(p, earth)), 0.0)
        check(separation(pos[0], pos[1], ra, dec) < 1.0, "%s at J2000: %r" % (bodies[index][0], pos))
    moon = bodies[1][1]
    check(abs(moon[0] * 149597870.7 - 384400) < 1000 and abs(moon[6] - 297.85) < 0.01
          and abs(moon[7] - 357.53) < 0.01, "Moon's auxiliary angles")

    milky_points, milky = read_ulp(path("MILKY.DAT"))
    check(0 < len(milky_points) <= 32000 and len(milky) >= 10, "Milky Way outline")
    boundary_points, boundaries = read_ulp(path("星座の境界線.ULP"))
    check(0 < len(boundary_points) <= 32000 and len(boundaries) > 200, "boundaries")

    sites = open(path("LOCATION.CSV"), "rb").read().decode("cp932").splitlines()
    check("佐賀,0,130,18,1,33,15,+9.0" in sites, "default site 佐賀 missing")
    check(len(sites) >= 47 + 30 and all(len(s.split(",")) == 8 for s in sites), "site rows")
    check(os.path.getsize(path("COMET.DAT")) % 266 == 0, "COMET.DAT length")
    print("catalogue checks passed")


if __name__ == "__main__":
    main()
