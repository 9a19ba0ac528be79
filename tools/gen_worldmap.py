#!/usr/bin/env python3
"""Draw the world map of the site dialog from Natural Earth land outlines.

Usage: python3 tools/gen_worldmap.py [--source DIR] [--out FILE]

--source defaults to ../shared/data (the world-atlas land-50m TopoJSON file)
and --out to app/resources, both relative to the repository root; the map is
written there as worldmap.png.  Standard library only; the output is deterministic, byte for byte.

The map is 500 x 293 pixels, one bit per pixel (land black, sea white),
equirectangular, with its left edge at 30 W and its top edge at 90 N.  Each
pixel is land when the position the site dialog reads for that pixel lies on
land: column x is f = x / (w - 1) * 360 degrees east of 30 W, row y is
90 - y / (h - 1) * 180 degrees of latitude.
"""

import argparse
import bisect
import json
import os
import struct
import sys
import zlib

WIDTH = 500
HEIGHT = 293
LEFT_EDGE_EAST = -30.0        # longitude of column 0
POLE_MARGIN = 0.01            # rows at the poles sample just inside them


def decode_arcs(topology):
    """Arcs of a quantized TopoJSON topology as lists of (lon, lat)."""
    (sx, sy), (tx, ty) = topology["transform"]["scale"], topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)
    return arcs


def ring_points(ring, arcs):
    """A ring given as arc indices (~i for a reversed arc) as one point list."""
    points = []
    for index in ring:
        arc = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        points.extend(arc if not points else arc[1:])
    return points


def land_rings(topology):
    arcs = decode_arcs(topology)
    rings = []
    for geometry in topology["objects"]["land"]["geometries"]:
        polygons = geometry["arcs"]
        if geometry["type"] == "Polygon":
            polygons = [polygons]
        for polygon in polygons:
            for ring in polygon:
                rings.append(ring_points(ring, arcs))
    return rings


def unwrapped(ring):
    """A ring that crosses the antimeridian (an edge jumps by more than 180
    degrees) made continuous by carrying whole turns, or None when the ring
    needs no such care.  A ring that circles a pole (Antarctica) stays as it
    is: its jump is a sliver along one parallel."""
    if not any(abs(x1 - x0) > 180 for (x0, _), (x1, _) in zip(ring, ring[1:] + ring[:1])):
        return None
    points = [ring[0]]
    for x, y in ring[1:]:
        previous = points[-1][0]
        delta = (x - previous + 180.0) % 360.0 - 180.0
        points.append((previous + delta, y))
    closing = (ring[0][0] - points[-1][0] + 180.0) % 360.0 - 180.0
    if abs(points[-1][0] + closing - points[0][0]) > 1e-6:
        return None
    return points


def crossings(ring, latitude):
    """Sorted longitudes where the edges of a ring cross a parallel."""
    found = []
    for (x0, y0), (x1, y1) in zip(ring, ring[1:] + ring[:1]):
        # Half-open in latitude, so a vertex on the parallel counts once.
        if (y0 <= latitude) != (y1 <= latitude):
            found.append(x0 + (latitude - y0) * (x1 - x0) / (y1 - y0))
    found.sort()
    return found


def split_rings(rings):
    """Plain rings, and rings carried across the antimeridian."""
    plain, carried = [], []
    for ring in rings:
        continuous = unwrapped(ring)
        if continuous is None:
            plain.append(ring)
        else:
            carried.append(continuous)
    return plain, carried


def column_longitude(x):
    """East longitude (-180..180) the site dialog reads for column x."""
    f = x / (WIDTH - 1) * 360.0
    longitude = f + LEFT_EDGE_EAST
    return longitude - 360.0 if longitude >= 180.0 else longitude


def row_latitude(y):
    g = y / (HEIGHT - 1) * 180.0
    return min(max(90.0 - g, -90.0 + POLE_MARGIN), 90.0 - POLE_MARGIN)


def draw(rings):
    """Rows of bits, 1 for land (even-odd over all rings, so lakes and
    inland seas are holes)."""
    plain, carried = split_rings(rings)
    longitudes = [column_longitude(x) for x in range(WIDTH)]
    rows = []
    for y in range(HEIGHT):
        latitude = row_latitude(y)
        edges = sorted(c for ring in plain for c in crossings(ring, latitude))
        row = [bisect.bisect_left(edges, lon) % 2 for lon in longitudes]
        for ring in carried:
            edges = crossings(ring, latitude)
            if not edges:
                continue
            for x, lon in enumerate(longitudes):
                # A carried ring may reach past 180: try the longitude a turn on.
                inside = any(bisect.bisect_left(edges, lon + turn) % 2 for turn in (-360.0, 0.0, 360.0))
                row[x] ^= 1 if inside else 0
        rows.append(row)
    return rows


def png_bytes(rows):
    """A one-bit greyscale PNG (0 black, 1 white) with no time stamp."""
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter: none
        bits = [0 if land else 1 for land in row]
        bits += [1] * (-len(bits) % 8)
        for i in range(0, len(bits), 8):
            byte = 0
            for bit in bits[i:i + 8]:
                byte = byte << 1 | bit
            raw.append(byte)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 1, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=os.path.join(root, "..", "shared", "data"))
    parser.add_argument("--out", default=os.path.join(root, "app", "resources"))
    args = parser.parse_args()
    path = os.path.join(args.source, "world-atlas-land-50m.json")
    try:
        with open(path, encoding="utf-8") as f:
            topology = json.load(f)
    except (OSError, ValueError) as error:
        sys.exit("gen_worldmap: %s: %s" % (path, error))
    rows = draw(land_rings(topology))
    out = os.path.join(args.out, "worldmap.png")
    with open(out, "wb") as f:
        f.write(png_bytes(rows))
    land = sum(map(sum, rows))
    print("gen_worldmap: %s, %d x %d, %.1f %% land" % (out, WIDTH, HEIGHT, 100.0 * land / (WIDTH * HEIGHT)))


if __name__ == "__main__":
    main()
