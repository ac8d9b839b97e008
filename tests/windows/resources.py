#!/usr/bin/env python3
"""Checks the resources of knobwright.exe against the files they are made of:

    resources.py KNOBWRIGHT_EXE RESOURCES_DIR

the icon group KNOBWRIGHT_ICON holds exactly the 16, 32 and 48 pixel pictures
of knobwright.ico, byte for byte; the bitmap ABOUT_PIC is about-128.bmp
(128 x 128, 24 bits per pixel) without its file header; the manifest (id 1)
is knobwright.manifest."""
import struct
import sys

RT_ICON, RT_BITMAP, RT_GROUP_ICON, RT_MANIFEST = 3, 2, 14, 24


def fail(message):
    sys.exit(f"FAIL: {message}")


exe, resources = sys.argv[1], sys.argv[2]
data = open(exe, "rb").read()
pe = struct.unpack_from("<I", data, 0x3C)[0]
sections = struct.unpack_from("<H", data, pe + 6)[0]
optional_size = struct.unpack_from("<H", data, pe + 20)[0]
optional = pe + 24
rsrc_rva = struct.unpack_from("<I", data, optional + 112 + 2 * 8)[0]
table = optional + optional_size
layout = []
for i in range(sections):
    vsize, vaddr, rawsize, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
    layout.append((vaddr, max(vsize, rawsize), raw))


def at_rva(rva):
    for vaddr, size, raw in layout:
        if vaddr <= rva < vaddr + size:
            return raw + rva - vaddr
    fail(f"no section holds {rva:#x}")


rsrc = at_rva(rsrc_rva)


def entries(directory):
    named, ids = struct.unpack_from("<HH", data, rsrc + directory + 12)
    for i in range(named + ids):
        name, target = struct.unpack_from("<II", data, rsrc + directory + 16 + 8 * i)
        if name & 0x80000000:
            offset = rsrc + (name & 0x7FFFFFFF)
            length = struct.unpack_from("<H", data, offset)[0]
            name = data[offset + 2:offset + 2 + 2 * length].decode("utf-16-le")
        yield name, target


def resource(rtype, name):
    """The bytes of the first language of a resource, or None."""
    for t, target in entries(0):
        if t != rtype:
            continue
        for n, target in entries(target & 0x7FFFFFFF):
            if n != name:
                continue
            _, leaf = next(entries(target & 0x7FFFFFFF))
            rva, size = struct.unpack_from("<II", data, rsrc + leaf)
            start = at_rva(rva)
            return data[start:start + size]
    return None


group = resource(RT_GROUP_ICON, "KNOBWRIGHT_ICON")
if group is None:
    fail("no icon group KNOBWRIGHT_ICON")
ico = open(f"{resources}/knobwright.ico", "rb").read()
count = struct.unpack_from("<H", group, 4)[0]
ico_count = struct.unpack_from("<H", ico, 4)[0]
sizes = []
for i in range(count):
    width, height, _, _, _, _, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
    sizes.append(width or 256)
    picture = resource(RT_ICON, icon_id)
    match = [j for j in range(ico_count) if struct.unpack_from("<B", ico, 6 + 16 * j)[0] == width]
    if not match:
        fail(f"the icon has a {width} pixel picture that knobwright.ico lacks")
    ico_size, ico_offset = struct.unpack_from("<II", ico, 6 + 16 * match[0] + 8)
    if picture != ico[ico_offset:ico_offset + ico_size]:
        fail(f"the {width} pixel picture of the icon is not the one in knobwright.ico")
if sorted(sizes) != [16, 32, 48]:
    fail(f"the icon holds pictures of {sorted(sizes)} pixels, not 16, 32 and 48")

bitmap = resource(RT_BITMAP, "ABOUT_PIC")
if bitmap is None:
    fail("no bitmap ABOUT_PIC")
_, width, height, _, bits = struct.unpack_from("<IiiHH", bitmap, 0)
if (width, abs(height), bits) != (128, 128, 24):
    fail(f"ABOUT_PIC is {width} x {height} at {bits} bits, not 128 x 128 at 24")
if bitmap != open(f"{resources}/about-128.bmp", "rb").read()[14:]:
    fail("ABOUT_PIC is not about-128.bmp")

manifest = resource(RT_MANIFEST, 1)
if manifest != open(f"{resources}/knobwright.manifest", "rb").read():
    fail("the manifest is not knobwright.manifest")
print("resources: KNOBWRIGHT_ICON 16/32/48, ABOUT_PIC 128 x 128 x 24, the manifest")
