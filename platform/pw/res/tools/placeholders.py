#!/usr/bin/env python3
"""Writes the placeholder pictures listed in pictures.txt under the resource
tree: flat grey PNG, GIF, JPEG and SVG files of the listed size (".pwt"
textures are PNG inside). Folder names that differ only in case share one
folder, the first spelling winning, as the resolver matches without case.
After the size a line may say "frame=W,RRGGBB": a PNG frame, W pixels of that
colour round a clear inside (a border laid over what is under it);
"bars=RRGGBB": a GIF of three bars of that colour rising and falling; or
"keep": a picture drawn by hand, left as it is."""
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PREFIXES = {"@lumenkitres:": "lumenkit", "platformres:": "platform", "sysres:": "sys"}
DEFAULT = {".svg": (24, 24), ".png": (24, 24), ".pwt": (16, 16), ".gif": (32, 32), ".jpg": (200, 120)}


def png(w, h):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + b"\x80" * w for _ in range(h))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def frame_png(w, h, look):
    # RGBA: opaque colour within `width` pixels of an edge, clear elsewhere.
    width, colour = look.split(",")
    width, rgb = int(width), bytes.fromhex(colour)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            edge = x < width or y < width or x >= w - width or y >= h - width
            rows += rgb + b"\xff" if edge else b"\x00\x00\x00\x00"
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b""))


def lzw_blocks(pixels):
    # 3-bit codes with a clear code before every two pixels: no code growth
    # (pixels are palette indexes 0 to 3).
    bits, nbits, out = 0, 0, bytearray()
    def put(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += 3
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    for i in range(0, len(pixels), 2):
        put(4)
        for p in pixels[i:i + 2]:
            put(p)
    put(5)
    if nbits:
        out.append(bits & 0xFF)
    return b"".join(bytes([len(out[i:i + 255])]) + bytes(out[i:i + 255]) for i in range(0, len(out), 255))


def gif(w, h):
    blocks = lzw_blocks([0] * (w * h))
    return (b"GIF89a" + struct.pack("<HHBBB", w, h, 0x80, 0, 0) + b"\x80\x80\x80\x00\x00\x00"
            + b"\x2c" + struct.pack("<HHHHB", 0, 0, w, h, 0) + b"\x02" + blocks + b"\x00\x3b")


def bars_gif(w, h, colour):
    # A looping "playing" mark: three bars of that colour rising and falling
    # on a clear ground, four frames of 150 ms.
    heights = [(0.35, 0.7, 0.5), (0.65, 0.4, 0.8), (0.8, 0.55, 0.35), (0.5, 0.8, 0.6)]
    bar, gap = max(1, w // 6), max(1, w // 10)
    left = (w - 3 * bar - 2 * gap) // 2
    bottom = h - max(1, h // 8)
    palette = b"\x00\x00\x00" + bytes.fromhex(colour) + b"\x00\x00\x00" * 2
    body = bytearray(b"GIF89a" + struct.pack("<HHBBB", w, h, 0x81, 0, 0) + palette)
    body += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    for frame in heights:
        pixels = [0] * (w * h)
        for k, share in enumerate(frame):
            x0 = left + k * (bar + gap)
            for y in range(bottom - int(share * (bottom - h // 8)), bottom):
                for x in range(x0, x0 + bar):
                    pixels[y * w + x] = 1
        body += b"\x21\xf9\x04\x09" + struct.pack("<H", 15) + b"\x00\x00"
        body += b"\x2c" + struct.pack("<HHHHB", 0, 0, w, h, 0) + b"\x02" + lzw_blocks(pixels) + b"\x00"
    return bytes(body + b"\x3b")


def jpeg(w, h):
    # Baseline grey image whose blocks all hold zero coefficients.
    seg = lambda m, d: b"\xff" + bytes([m]) + struct.pack(">H", len(d) + 2) + d
    dqt = seg(0xDB, b"\x00" + b"\x01" * 64)
    sof = seg(0xC0, struct.pack(">BHHB", 8, h, w, 1) + b"\x01\x11\x00")
    dht_dc = seg(0xC4, b"\x00" + b"\x01" + b"\x00" * 15 + b"\x00")
    dht_ac = seg(0xC4, b"\x10" + b"\x01" + b"\x00" * 15 + b"\x00")
    sos = seg(0xDA, b"\x01\x01\x00\x00\x3f\x00")
    blocks = ((w + 7) // 8) * ((h + 7) // 8)
    nbits = blocks * 2  # DC "0", then end of block "0"
    data = bytearray(b"\x00" * (nbits // 8))
    if nbits % 8:
        data.append(0xFF >> (nbits % 8))
    app0 = seg(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    return b"\xff\xd8" + app0 + dqt + sof + dht_dc + dht_ac + sos + bytes(data) + b"\xff\xd9"


def svg(w, h):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect width="%d" height="%d" fill="#808080"/></svg>\n' % (w, h, w, h, w, h)).encode()


def main():
    folders = {}
    written = 0
    for line in open(os.path.join(ROOT, "tools", "pictures.txt"), encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split(" ")
        name, size = parts[0], parts[1] if len(parts) > 1 and "x" in parts[1] else None
        options = [o for o in parts[1:] if o != size]
        if "keep" in options:
            continue
        framed = next((o[len("frame="):] for o in options if o.startswith("frame=")), None)
        bars = next((o[len("bars="):] for o in options if o.startswith("bars=")), None)
        prefix = next((p for p in PREFIXES if name.startswith(p)), None)
        if not prefix:
            sys.exit("no known prefix: " + name)
        segments = [s for s in name[len(prefix):].replace("/", "\\").split("\\") if s]
        path = os.path.join(ROOT, PREFIXES[prefix])
        for seg in segments[:-1]:
            key = (path, seg.lower())
            path = os.path.join(path, folders.setdefault(key, seg))
        ext = os.path.splitext(segments[-1])[1].lower()
        w, h = tuple(int(v) for v in size.split("x")) if size else DEFAULT[ext]
        if bars:
            if ext != ".gif":
                sys.exit("bars are a GIF: " + name)
            body = bars_gif(w, h, bars)
        elif framed:
            if ext not in (".png", ".pwt"):
                sys.exit("a frame is a PNG: " + name)
            body = frame_png(w, h, framed)
        else:
            body = {".svg": svg, ".png": png, ".pwt": png, ".gif": gif, ".jpg": jpeg}[ext](w, h)
        os.makedirs(path, exist_ok=True)
        target = os.path.join(path, segments[-1])
        existing = [f for f in os.listdir(path) if f.lower() == segments[-1].lower()]
        if existing:
            target = os.path.join(path, existing[0])
        with open(target, "wb") as f:
            f.write(body)
        written += 1
    print("wrote", written)


if __name__ == "__main__":
    main()
