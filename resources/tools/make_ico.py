#!/usr/bin/env python3
"""Build-time tool: puts the icon's PNG sizes into one Windows .ico file, each
size stored as the PNG itself (as Windows reads them since Vista).
    make_ico.py <output.ico> <png>...
"""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    images = []
    for name in argv[2:]:
        with open(name, "rb") as f:
            data = f.read()
        width, height = png_size(data)
        if width != height or width > 256:
            print(f"{name}: {width}x{height} is no icon size", file=sys.stderr)
            return 1
        images.append((width, data))
    images.sort()
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for width, data in images:
        side = 0 if width == 256 else width
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(argv[1], "wb") as out:
        out.write(header + entries + b"".join(data for _, data in images))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
