#!/usr/bin/env python3
"""Cuts a rectangle out of an 8-bit RGB/RGBA PNG and enlarges it by whole pixels, to look
at edges closely. Usage: png_zoom.py IN.png OUT.png X Y W H SCALE"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    pos, chunks = 8, []
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        chunks.append((kind, data[pos + 8:pos + 8 + n]))
        pos += 12 + n
    w, h, depth, ctype = struct.unpack('>IIBB', [c for k, c in chunks if k == b'IHDR'][0][:10])
    if depth != 8 or ctype not in (2, 6):
        sys.exit(f'{path}: only 8-bit RGB or RGBA PNGs')
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(b''.join(c for k, c in chunks if k == b'IDAT'))
    stride, rows, prev = w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows


def write_png(path, w, h, rows):
    raw = b''.join(b'\0' + bytes(r) for r in rows)
    def chunk(k, d): return struct.pack('>I', len(d)) + k + d + struct.pack('>I', zlib.crc32(k + d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
                           chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


src, dst, x0, y0, cw, ch, k = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:8])
w, h, bpp, rows = read_png(src)
out = []
for y in range(y0, y0 + ch):
    line = bytearray()
    for x in range(x0, x0 + cw):
        line += bytes(rows[y][x * bpp:x * bpp + 3]) * k
    out += [line] * k
write_png(dst, cw * k, ch * k, out)
