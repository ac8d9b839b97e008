#!/usr/bin/env python3
"""Writes a copy of a Windows DLL in which one resource can no longer be found.

    drop-resource.py IN.dll OUT.dll TYPE ID

TYPE is a named resource type (PNG), ID the resource's integer id, which must
be the lowest or the highest of its type. It is lowered by 100 or raised by
1000 in the resource directory, so that the directory stays sorted (Windows and
Wine look ids up by bisection): the data is still there, under an id the
plug-in does not ask for.
"""
import struct
import sys


def fail(message):
    sys.exit(f"drop-resource: {message}")


def main():
    src, dst, rtype, rid = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    data = bytearray(open(src, "rb").read())
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        fail(f"{src} is not a PE file")
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        fail("not a 64-bit image")
    rsrc_rva = struct.unpack_from("<I", data, optional + 112 + 2 * 8)[0]
    table = optional + optional_size
    rsrc = None
    for i in range(sections):
        entry = table + 40 * i
        vsize, vaddr, _, raw = struct.unpack_from("<IIII", data, entry + 8)
        if vaddr <= rsrc_rva < vaddr + vsize:
            rsrc = raw + (rsrc_rva - vaddr)
    if rsrc is None:
        fail("no resource section")

    def entries(directory):
        named, ids = struct.unpack_from("<HH", data, rsrc + directory + 12)
        for i in range(named + ids):
            at = rsrc + directory + 16 + 8 * i
            name, target = struct.unpack_from("<II", data, at)
            yield at, name, target

    def name_of(name):
        offset = name & 0x7FFFFFFF
        length = struct.unpack_from("<H", data, rsrc + offset)[0]
        return data[rsrc + offset + 2:rsrc + offset + 2 + 2 * length].decode("utf-16-le")

    for _, name, target in entries(0):
        if name & 0x80000000 and name_of(name) == rtype and target & 0x80000000:
            ids = list(entries(target & 0x7FFFFFFF))
            numbers = [n for _, n, _ in ids if not n & 0x80000000]
            for at, n, _ in ids:
                if n == rid:
                    if n == max(numbers):
                        struct.pack_into("<I", data, at, n + 1000)
                    elif n == min(numbers) and n > 100:
                        struct.pack_into("<I", data, at, n - 100)
                    else:
                        fail(f"{rtype} {rid} is neither the first nor the last id; moving it would unsort the directory")
                    open(dst, "wb").write(data)
                    return
            fail(f"no {rtype} resource {rid}")
    fail(f"no resource type {rtype}")


main()
