#!/usr/bin/env python3
"""Make the double-size button glyphs (res/NAME@2x.xpm, 32 x 32) from the 16 x 16 ones.

Each pixel becomes four with the Scale2x rule: a corner takes the colour of the two
neighbours that meet there when they agree, so diagonals stay smooth and no colour is
added (the palette, and its transparent key, stay those of the glyph). A glyph named
after --doppi is only doubled: its dotted line and square frame would be smoothed away.

    python3 res/sorgenti/glifi_2x.py res/trova.xpm res/verifica.xpm res/nuovo.xpm \
        res/ok.xpm --doppi res/soluzione.xpm
"""
import re
import sys


def leggi(percorso):
    testo = open(percorso, encoding="ascii").read()
    nome = re.search(r"\*\s*(\w+)\s*\[\]", testo).group(1)
    righe = re.findall(r'"([^"]*)"', testo)
    larghezza, altezza, colori, _ = map(int, righe[0].split())
    return nome, righe[1:1 + colori], righe[1 + colori:1 + colori + altezza], larghezza


def scale2x(pixel):
    h, w = len(pixel), len(pixel[0])
    def p(x, y):
        return pixel[min(max(y, 0), h - 1)][min(max(x, 0), w - 1)]
    uscita = [[None] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        for x in range(w):
            e = p(x, y)
            a, b, c, d = p(x, y - 1), p(x + 1, y), p(x - 1, y), p(x, y + 1)
            e0 = a if c == a and c != d and a != b else e
            e1 = b if a == b and a != c and b != d else e
            e2 = c if d == c and d != b and c != a else e
            e3 = d if b == d and b != a and d != c else e
            uscita[2 * y][2 * x], uscita[2 * y][2 * x + 1] = e0, e1
            uscita[2 * y + 1][2 * x], uscita[2 * y + 1][2 * x + 1] = e2, e3
    return ["".join(r) for r in uscita]


def raddoppia(pixel):
    return [r for riga in pixel for r in ("".join(c + c for c in riga),) * 2]


def main(argomenti):
    solo_doppi = False
    for percorso in argomenti:
        if percorso == "--doppi":
            solo_doppi = True
            continue
        nome, colori, pixel, larghezza = leggi(percorso)
        doppio = raddoppia(pixel) if solo_doppi else scale2x(pixel)
        righe = ['"%d %d %d 1 ",' % (2 * larghezza, len(doppio), len(colori))]
        righe += ['"%s",' % c for c in colori]
        righe.append("/* pixels */")
        righe += ['"%s",' % r for r in doppio]
        righe[-1] = righe[-1].rstrip(",")
        uscita = percorso[:-len(".xpm")] + "@2x.xpm"
        with open(uscita, "w", encoding="ascii") as f:
            f.write("/* XPM */\nstatic const char *%s_2x[] = {\n" % nome)
            f.write("/* columns rows colours chars-per-pixel */\n")
            f.write("\n".join(righe) + "\n};\n")


if __name__ == "__main__":
    main(sys.argv[1:])
