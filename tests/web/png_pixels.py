"""Decodes the PNG screenshots Chromium sends (8-bit RGB or RGBA, not interlaced) into
pixels, and compares regions of two pictures, so the web tests can tell whether the game
drew something new where they looked."""

import struct
import zlib


class Picture:
    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels = width, height, channels
        self.rows = rows  # one bytes object per row, top row first

    def pixel(self, x, y):
        """(r, g, b) at pixel column x, row y from the top."""
        c = self.channels
        row = self.rows[y]
        return tuple(row[x * c:x * c + 3])

    def region_mean(self, x0, y0, x1, y1):
        """The mean colour of the rectangle [x0, x1) x [y0, y1), clipped to the picture."""
        x0, x1 = max(0, int(x0)), min(self.width, int(x1))
        y0, y1 = max(0, int(y0)), min(self.height, int(y1))
        total, n = [0, 0, 0], 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                p = self.pixel(x, y)
                for i in range(3):
                    total[i] += p[i]
                n += 1
        return tuple(t / n for t in total) if n else (0.0, 0.0, 0.0)

    def distinct_colours(self, step=8):
        """How many different colours a sparse grid of samples finds (a blank page has one)."""
        seen = set()
        for y in range(0, self.height, step):
            for x in range(0, self.width, step):
                seen.add(self.pixel(x, y))
        return len(seen)


def region_difference(a, b, x0, y0, x1, y1, step=2):
    """Mean absolute difference per channel (0-255) of two same-size pictures over a
    rectangle, sampled every `step` pixels."""
    if (a.width, a.height) != (b.width, b.height):
        raise ValueError("pictures of different sizes")
    x0, x1 = max(0, int(x0)), min(a.width, int(x1))
    y0, y1 = max(0, int(y0)), min(a.height, int(y1))
    total, n = 0, 0
    for y in range(y0, y1, step):
        for x in range(x0, x1, step):
            pa, pb = a.pixel(x, y), b.pixel(x, y)
            total += abs(pa[0] - pb[0]) + abs(pa[1] - pb[1]) + abs(pa[2] - pb[2])
            n += 3
    return total / n if n else 0.0


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if not header:
        raise ValueError("PNG without a header")
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError("unsupported PNG (depth %d, colour type %d, interlace %d)" % (depth, colour, interlace))
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                up_left = prev[i - channels] if i >= channels else 0
                line[i] = (line[i] + _paeth(left, prev[i], up_left)) & 0xFF
        elif kind != 0:
            raise ValueError("bad PNG row filter %d" % kind)
        rows.append(bytes(line))
        prev = line
    return Picture(width, height, channels, rows)
