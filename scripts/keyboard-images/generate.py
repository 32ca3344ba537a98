#!/usr/bin/env python3
"""Writes the older keyboard's key faces from one template per page and renders them, with the input keyboard's
own pictures (kit/*.svg into resources/Resources.bundle) and the delete icon.

    python3 scripts/keyboard-images/generate.py

A restyle is one edit of a template (digit-page.svg, stock-page.svg, letter-page.svg) or of the labels below, then
this script. The faces' SVGs stay here (faces/), not beside their renders: the face "delete@2x.png" and the icon
"delete.svg" share a name in the app bundle, and the face "._pressed" starts with a dot. Faces render at @2x and
@3x into resources/; the kit's pictures keep the @2x their names fix.
"""
import html
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RESOURCES = os.path.join(ROOT, "resources")
BUNDLE = os.path.join(RESOURCES, "Resources.bundle")
FACES = os.path.join(HERE, "faces")

NORMAL_FILL = "#ffffff"
PRESSED_FILL = "#c3c9ce"
PLAIN_FILL = "#f8f9fb"
TEXT_COLOR = "#222222"
FONT = "Noto Sans CJK SC, DejaVu Sans, sans-serif"

DELETE_GLYPH = ('<path d="M{x0} {cy} L{x1} {top} H{x2} V{bottom} H{x1} Z" fill="none" stroke="{color}" '
                'stroke-width="1.8" stroke-linejoin="round"/>'
                '<path d="M{a} {b} L{c} {d} M{c} {b} L{a} {d}" stroke="{color}" stroke-width="1.8" '
                'stroke-linecap="round"/>')
DOWN_GLYPH = ('<rect x="{x}" y="{y}" width="22" height="14" rx="2" fill="none" stroke="{color}" stroke-width="1.6"/>'
              '<path d="M{m1} {yb} L{mid} {yc} L{m2} {yb}" fill="none" stroke="{color}" stroke-width="1.6" '
              'stroke-linecap="round"/>')


def glyph_delete(width, height):
    cx, cy = width / 2, height / 2
    return DELETE_GLYPH.format(x0=cx - 13, x1=cx - 6, x2=cx + 13, cy=cy, top=cy - 9, bottom=cy + 9,
                               a=cx - 1, b=cy - 4, c=cx + 7, d=cy + 4, color=TEXT_COLOR)


def glyph_keyboard_down(width, height):
    cx, cy = width / 2, height / 2
    return DOWN_GLYPH.format(x=cx - 11, y=cy - 12, m1=cx - 5, m2=cx + 5, mid=cx, yb=cy + 6, yc=cy + 11,
                             color=TEXT_COLOR)


def text(label, width, height, size):
    # The baseline a little over a third of the size below the middle centres the digits' and capitals' height.
    return ('<text x="{:g}" y="{:g}" font-family="{}" font-size="{}" fill="{}" text-anchor="middle">{}</text>'
            ).format(width / 2, height / 2 + size * 0.36, FONT, size, TEXT_COLOR, html.escape(label))


# Page, file name, what the face shows (a text or a glyph), and the face's width for the letter page.
# The digit page's delete key carries the "delete" icon over its face, so the face itself is blank.
DIGIT_FACES = [(k, k) for k in "123456789"] + [("0", "0"), ("delete", ""), (".", "."),
                                               ("000", "000"), ("ABC", "ABC")]
STOCK_FACES = [("s_600", "600"), ("s_1", "1"), ("s_2", "2"), ("s_3", "3"), ("s_delete", "glyph:delete"),
               ("s_000", "000"), ("s_4", "4"), ("s_5", "5"), ("s_6", "6"), ("s_clear", "清空"),
               ("s_002", "002"), ("s_7", "7"), ("s_8", "8"), ("s_9", "9"), ("s_system", "系统"),
               ("s_300", "300"), ("s_ABC", "ABC"), ("s_0", "0"), ("s_sure", "确定"),
               ("s_keyboardDown", "glyph:keyboardDown")]
LETTER_FACES = [(c, c) for c in "QWERTYUIOPASDFGHJKLZXCVBNM"] + [("123", "123"), ("delete_e", "glyph:delete")]


def face(template, label, fill, width, height, size, inner=None):
    if label == "glyph:delete":
        content = glyph_delete(width, height)
    elif label == "glyph:keyboardDown":
        content = glyph_keyboard_down(width, height)
    else:
        content = text(label, width, height, size)
    return template.format(fill=fill, label=content, width=width, inner=inner if inner else width - 1)


def faces():
    """Every face: (file name, SVG)."""
    read = lambda name: open(os.path.join(HERE, name), encoding="utf-8").read()
    digit, stock, letter = read("digit-page.svg"), read("stock-page.svg"), read("letter-page.svg")
    out = []
    for name, label in DIGIT_FACES:
        out.append((name, face(digit, label, NORMAL_FILL, 119, 50, 24)))
        out.append((name + "_pressed", face(digit, label, PRESSED_FILL, 119, 50, 24)))
    # The tenth key's plain faces ("000" and "ABC" are the faces above).
    out.append(("dot", face(digit, ".", PLAIN_FILL, 119, 50, 24)))
    for name, label in STOCK_FACES:
        size = 18 if len(label) > 1 else 24
        out.append((name, face(stock, label, NORMAL_FILL, 70, 50, size)))
        out.append((name + "_pressed", face(stock, label, PRESSED_FILL, 70, 50, size)))
    for name, label in LETTER_FACES:
        width = 48 if len(name) > 1 else 31
        size = 16 if len(label) > 1 else 20
        for suffix, fill in (("", NORMAL_FILL), ("_pressed", PRESSED_FILL)):
            out.append((name + suffix, face(letter, label, fill, width, 43, size, inner=width - 1)))
    return out


def render(svg, png, zoom):
    subprocess.run(["rsvg-convert", "-z", str(zoom), svg, "-o", png], check=True)


def main():
    os.makedirs(FACES, exist_ok=True)
    os.makedirs(BUNDLE, exist_ok=True)
    rendered = []
    for name, svg in faces():
        source = os.path.join(FACES, name + ".svg")
        with open(source, "w", encoding="utf-8") as f:
            f.write(svg)
        for zoom in (2, 3):
            png = os.path.join(RESOURCES, "{}@{}x.png".format(name, zoom))
            render(source, png, zoom)
            rendered.append(png)
    for svg in sorted(os.listdir(os.path.join(HERE, "kit"))):
        if svg.endswith(".svg"):
            png = os.path.join(BUNDLE, svg[:-4] + "@2x.png")
            render(os.path.join(HERE, "kit", svg), png, 2)
            rendered.append(png)
    for png in rendered:
        print(os.path.relpath(png, ROOT))


if __name__ == "__main__":
    sys.exit(main())
