#!/usr/bin/env python3
"""Writes the hand-made seeds of the palette_load and colour_set_load targets: palette files of
every layout the reader knows, colour sets, and a few damaged ones. Run from anywhere; the files go
to corpus/<target>/ next to this script."""

import struct

from make_seed_corpus import write


def colours(count):
    return [(i & 255, (i * 3 + 1) & 255, (250 - i) & 255) for i in range(count)]


def riff(cols):
    data = struct.pack("<HH", 0x300, len(cols)) + b"".join(bytes(c) + b"\0" for c in cols)
    chunk = b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", 4 + len(chunk)) + b"PAL " + chunk


def jasc(cols, end="\r\n"):
    lines = ["JASC-PAL", "0100", str(len(cols))] + ["%d %d %d" % c for c in cols]
    return end.join(lines).encode() + end.encode()


def gimp(cols):
    lines = ["GIMP Palette", "Name: Seeds", "Columns: 8", "#"]
    lines += ["%3d %3d %3d\tColour %d" % (c + (i,)) for i, c in enumerate(cols)]
    return ("\n".join(lines) + "\n").encode()


def text(header_lines, cols, end="\n"):
    return (end.join(header_lines + ["%d %d %d" % c for c in cols]) + end).encode()


def main():
    six_bit = bytes((i * 7) % 64 for i in range(768))
    write("palette_load", "raw-6bit", six_bit)
    write("palette_load", "raw-8bit", bytes((i * 7) % 256 for i in range(768)))
    write("palette_load", "riff-256", riff(colours(256)))
    write("palette_load", "riff-16", riff(colours(16)))
    write("palette_load", "jasc-256", jasc(colours(256)))
    write("palette_load", "jasc-16-lf", jasc(colours(16), "\n"))
    write("palette_load", "gimp-256", gimp(colours(256)))
    write("palette_load", "gimp-3", gimp(colours(3)))
    write("palette_load", "text-layout", text(["Palette", "by hand", "256"], colours(256)))
    write("palette_load", "text-long-header", text(["x" * 45] + [str(i) for i in range(11)], colours(236)))
    write("palette_load", "text-crlf", text([str(i) for i in range(13)], colours(236), "\r\n"))
    write("palette_load", "text-big-numbers", text([""] * 13, [(300, -1, 123456789012345678901234)] * 236))
    write("palette_load", "text-too-few", text([""] * 13, colours(235)))
    write("palette_load", "riff-truncated", riff(colours(16))[:40])

    write("colour_set_load", "plain", b"ColorA=0000ff\nColorC=00ff00\n")
    write("colour_set_load", "full", b"".join(b"Color%c=%06x\r\n" % (65 + i, i * 0x111111) for i in range(16)))
    write("colour_set_load", "mixed", b"; colours\n\n[Custom]\ncolorb = FF00FF \nColorB=123\nColorD=xyz\nColorE=123456789\nColorP=ffffffff\nother=1")
    write("colour_set_load", "empty", b"")


if __name__ == "__main__":
    main()
