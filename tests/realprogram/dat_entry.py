#!/usr/bin/env python3
"""Prints one entry of a Fallout 2 DAT archive, read independently of Quillon's own reader.

Usage: dat_entry.py <archive> <inner path>   (the name is compared without regard to case)
Exit code 1 when the archive holds no such entry.
"""
import struct
import sys
import zlib


def main():
    archive, wanted = sys.argv[1], sys.argv[2].lower()
    with open(archive, "rb") as f:
        data = f.read()
    tree_size, archive_size = struct.unpack_from("<II", data, len(data) - 8)
    pos = archive_size - tree_size - 4
    end = archive_size - 8
    while pos < end:
        (name_length,) = struct.unpack_from("<I", data, pos)
        name = data[pos + 4:pos + 4 + name_length].decode("latin-1")
        pos += 4 + name_length
        kind = data[pos]
        unpacked, packed, offset = struct.unpack_from("<III", data, pos + 1)
        pos += 13
        if name.lower() == wanted:
            stored = data[offset:offset + packed]
            content = zlib.decompress(stored) if kind == 1 else stored
            assert len(content) == unpacked, "unpacked size differs"
            sys.stdout.buffer.write(content)
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
