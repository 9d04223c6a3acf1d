#!/usr/bin/env python3
"""Gives Windows programs and DLLs the time SOURCE_DATE_EPOCH names (the last commit's) in
their header, with the header's checksum made again, so that the same commit packs to the same
bytes: strip writes the time it runs into every file it strips.

pe_stamp.py FILE...
"""

import os
import struct
import sys


def checksum(data, at):
    """The PE checksum: the file's 16-bit words added with their carries folded in, the checksum's
    own four bytes left out, plus the file's length."""
    total = 0
    padded = data + b"\0" * (len(data) % 2)
    for i in range(0, len(padded), 2):
        if at <= i < at + 4:
            continue
        total += padded[i] | padded[i + 1] << 8
        total = (total & 0xFFFF) + (total >> 16)
    total = (total & 0xFFFF) + (total >> 16)
    return (total + len(data)) & 0xFFFFFFFF


def stamp(path, when):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    header = struct.unpack_from("<I", data, 0x3C)[0]
    if data[header:header + 4] != b"PE\0\0":
        sys.exit(f"{path}: not a Windows program")
    struct.pack_into("<I", data, header + 8, when)
    at = header + 24 + 64  # the optional header's CheckSum
    struct.pack_into("<I", data, at, checksum(bytes(data), at))
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    when = int(os.environ.get("SOURCE_DATE_EPOCH", "0")) & 0xFFFFFFFF
    for path in sys.argv[1:]:
        stamp(path, when)
