#!/usr/bin/env python3
"""Draw the help pages' pictures: the colour swatches and the resistor of "bande.html".

    python3 help/sorgenti/immagini.py help

Writes <folder>/<colour>.png (32 x 14, a grey outline round the colour) for the twelve
band colours and <folder>/resistore.png (252 x 36, transparent around the component):
leads, end caps and body in light blue, bands brown, black, red and gold. The colours
are those of the program's bands. Plain PNG, written with zlib; the output never changes.
"""
import struct
import sys
import zlib

COLORI = {
    "nero": 0x000000, "marrone": 0x800000, "rosso": 0xFF0000, "arancione": 0xFF8000,
    "giallo": 0xFFFF00, "verde": 0x00FF00, "blu": 0x0000FF, "viola": 0x800080,
    "grigio": 0x808080, "bianco": 0xFFFFFF, "oro": 0xF0E080, "argento": 0xE0E0E0,
}
BORDO, CORPO, FILO = 0x606060, 0xA8CCE8, 0x909090


def png(percorso, righe):
    """righe: list of rows of (r, g, b, a) tuples."""
    alto, largo = len(righe), len(righe[0])
    grezzo = b"".join(b"\0" + bytes(c for p in riga for c in p) for riga in righe)
    def pezzo(tipo, dati):
        return (struct.pack(">I", len(dati)) + tipo + dati +
                struct.pack(">I", zlib.crc32(tipo + dati) & 0xFFFFFFFF))
    with open(percorso, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(pezzo(b"IHDR", struct.pack(">IIBBBBB", largo, alto, 8, 6, 0, 0, 0)))
        f.write(pezzo(b"IDAT", zlib.compress(grezzo, 9)))
        f.write(pezzo(b"IEND", b""))


def rgba(colore):
    return (colore >> 16, (colore >> 8) & 0xFF, colore & 0xFF, 255)


def campione(colore):
    return [[rgba(BORDO if y in (0, 13) or x in (0, 31) else colore) for x in range(32)]
            for y in range(14)]


def resistore():
    # Parts from left to right: (width, height centred in 36, colour).
    parti = [(40, 4, FILO), (16, 36, CORPO), (12, 36, COLORI["marrone"]), (16, 36, CORPO),
             (14, 26, CORPO), (12, 26, COLORI["nero"]), (14, 26, CORPO),
             (12, 26, COLORI["rosso"]), (34, 26, CORPO), (12, 26, COLORI["oro"]),
             (14, 26, CORPO), (16, 36, CORPO), (40, 4, FILO)]
    colonne = []
    for largo, alto, colore in parti:
        cima = (36 - alto) // 2
        colonne += [(cima, alto, colore)] * largo
    return [[rgba(c) if cima <= y < cima + alto else (0, 0, 0, 0) for cima, alto, c in colonne]
            for y in range(36)]


cartella = sys.argv[1]
for nome, colore in COLORI.items():
    png(f"{cartella}/{nome}.png", campione(colore))
png(f"{cartella}/resistore.png", resistore())
