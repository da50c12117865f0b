#!/usr/bin/env python3
"""Picks and trims the font files that the page serves for the screens' fonts.

For each font the screens name (app/design/AssetList.cpp), the page draws with the face the
desktop draws with: the pack's own file when it has one, else the face fontconfig gives
the desktop for that name (platform/desktop/FontLocator.cpp: the Kai names go to
"AR PL UKai CN", the others by their own name, for simplified Chinese). A face inside a
collection (.ttc) is taken out of it, since a page cannot name a face within a
collection; and the face is cut down to the characters the app can show (its own texts
and the pack's passages), which makes megabytes into kilobytes. Glyphs and metrics stay
as they are.

Usage: fonts.py SOURCE_DIR ASSET_DIR OUT_DIR; prints NAME=FILE;NAME=FILE for CMake.
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

KAI_NAMES = {"fzkt", "kaiti", "stkaiti", "simkai"}
EXTENSIONS = ["", ".ttf", ".TTF", ".otf", ".ttc"]


def screen_fonts(source_dir):
    text = open(os.path.join(source_dir, "app", "design", "AssetList.cpp"), encoding="utf-8").read()
    names = []
    for group in re.findall(r"Kind::Font,\s*\{([^}]*)\}", text):
        names += re.findall(r'"([^"]+)"', group)
    return list(dict.fromkeys(names))


def family_for(name):
    stem = name
    for ext in (".ttf", ".otf", ".ttc"):
        if len(stem) > 4 and stem.lower().endswith(ext):
            stem = stem[:-4]
    return "AR PL UKai CN" if stem.lower() in KAI_NAMES else stem


def desktop_face(name, asset_dir):
    for ext in EXTENSIONS:
        path = os.path.join(asset_dir, name + ext)
        if os.path.isfile(path):
            return path, 0
    pattern = family_for(name) + ":lang=zh-cn:scalable=true"
    out = subprocess.run(["fc-match", "-f", "%{file}\n%{index}", pattern],
                         capture_output=True, text=True, check=True).stdout.split("\n")
    return out[0], int(out[1] or 0)


def app_characters(source_dir, asset_dir):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for folder in ("app", "screens", "scenes"):
        for root, _, files in os.walk(os.path.join(source_dir, folder)):
            for f in files:
                if f.endswith((".cpp", ".h")):
                    chars |= set(open(os.path.join(root, f), encoding="utf-8").read())
    plist = os.path.join(asset_dir, "lrc.plist")
    if os.path.isfile(plist):
        try:
            for node in ET.parse(plist).iter("string"):
                chars |= set(node.text or "")
        except ET.ParseError:
            chars |= set(open(plist, encoding="utf-8", errors="replace").read())
    return "".join(sorted(c for c in chars if c >= " "))


def main():
    source_dir, asset_dir, out_dir = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    chars = app_characters(source_dir, asset_dir)
    pairs = []
    for name in screen_fonts(source_dir):
        path, index = desktop_face(name, asset_dir)
        font = TTCollection(path).fonts[index] if path.lower().endswith(".ttc") else TTFont(path)
        options = subset.Options()
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.layout_features = ["*"]
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=chars)
        subsetter.subset(font)
        ext = ".otf" if "CFF " in font else ".ttf"
        out = os.path.join(out_dir, re.sub(r"[^A-Za-z0-9_-]", "_", name) + ext)
        font.save(out)
        pairs.append(name + "=" + out)
        print(f"font {name}: {path} face {index}, {len(chars)} characters, "
              f"{os.path.getsize(out) // 1024} KiB", file=sys.stderr)
    print(";".join(pairs))


if __name__ == "__main__":
    main()
