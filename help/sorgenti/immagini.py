#!/usr/bin/env python3
"""Draw the help pages' colour swatches.

    python3 help/sorgenti/immagini.py help

Writes <folder>/<colour>.png (32 x 14, a grey outline round the colour) for the twelve
band colours, those of the program's bands. Plain PNG, written with zlib; the output never
changes. The resistor of "bande.html" is drawn by the build from the program's own
component view (resistore.cpp beside this script).
"""
import struct
import sys
import zlib

COLORI = {
    "nero": 0x000000, "marrone": 0x800000, "rosso": 0xFF0000, "arancione": 0xFF8000,
    "giallo": 0xFFFF00, "verde": 0x00FF00, "blu": 0x0000FF, "viola": 0x800080,
    "grigio": 0x808080, "bianco": 0xFFFFFF, "oro": 0xF0E080, "argento": 0xE0E0E0,
}
BORDO = 0x606060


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


cartella = sys.argv[1]
for nome, colore in COLORI.items():
    png(f"{cartella}/{nome}.png", campione(colore))
