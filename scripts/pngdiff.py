#!/usr/bin/env python3
"""Compares two 8-bit RGB or RGBA PNG files pixel by pixel (the screenshots the game writes).
Prints the number of differing pixels and the largest channel difference; exits 1 when any
pixel differs."""
import struct
import sys
import zlib


def pixels(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, path
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def main():
    a, b = pixels(sys.argv[1]), pixels(sys.argv[2])
    if a[:3] != b[:3]:
        print("sizes differ: %s against %s" % (a[:3], b[:3]))
        return 1
    width, height, channels = a[:3]
    differing, largest = 0, 0
    for ra, rb in zip(a[3], b[3]):
        if ra == rb:
            continue
        for x in range(width):
            pa, pb = ra[x * channels:(x + 1) * channels], rb[x * channels:(x + 1) * channels]
            if pa != pb:
                differing += 1
                largest = max(largest, max(abs(i - j) for i, j in zip(pa, pb)))
    print("%d of %d pixels differ, by at most %d" % (differing, width * height, largest))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
