#!/usr/bin/python3
"""Draws the logo and the About banners in data/branding/, and the desktop icons in
packaging/icones/.

  logo.png                  320 x 320, the window icon and, reduced to 32 x 32, the logo of
                            the module header band;
  banniere_{fr,en,es}.png   1000 x 300, the About window's banner in each interface
                            language, shown there at 500 x 150;
  zorvane.svg               the logo as a scalable icon, the same shapes;
  zorvane-{16..512}.png     the logo drawn at each size of the hicolor icon theme.

Both reductions keep one pixel out of n in each direction (every 10th pixel of every 10th
row for the logo, every 2nd for the banners), with no smoothing. The logo is therefore laid
out on a grid of 10 x 10 blocks whose top-left pixels are the ones kept: every shape covers
or misses those pixels by a clear margin, so that the 32 x 32 logo is a clean pixel drawing
with the same shapes. As the kept pixels sit at the top left of their blocks, the drawing
inside the tile is centred a few pixels left of and above the middle of the full-size
logo.

Needs ImageMagick 6 (convert) and the DejaVu fonts (Debian packages imagemagick and
fonts-dejavu-core). The output is byte-for-byte the same on every run.

  python3 tools/generer_branding.py [--apercu DOSSIER]

--apercu also writes the pictures as the program shows them (the 32 x 32 logo enlarged 8
times, the banners at half size), for review; they are not shipped.
"""

import argparse
import os
import shlex
import subprocess
import sys

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SORTIE = os.path.join(RACINE, "data", "branding")
SORTIE_ICONES = os.path.join(RACINE, "packaging", "icones")
TAILLES_ICONES = (16, 22, 24, 32, 48, 64, 128, 256, 512)

POLICES = "/usr/share/fonts/truetype/dejavu"
POLICE_GRASSE = os.path.join(POLICES, "DejaVuSans-Bold.ttf")

TEAL = "#1a8a8a"
TEAL_FONCE = "#116363"
BLANC = "#ffffff"

# The About window's tagline, as the program words it in each language.
ACCROCHES = {
    "fr": "Le tableau périodique en langage vivant.",
    "en": "The Periodic Table in a Living Language.",
    "es": "La tabla periódica en lenguaje vivo.",
}

# The letters of the name on tiles. O, V and N are element symbols: their tiles take the
# colours of their families, as the program's tile painter gives them (oxygen and
# nitrogen non-metals, vanadium a transition metal). Z, R, A and E are not symbols and
# stay white, the colour of no family. The tiles carry no number and no element name:
# "Zorvane" cannot be spelt with element symbols.
NON_METAL, TRANSITION, SANS_FAMILLE = "#A0FFA0", "#FFC0C0", "#FFFFFF"
TUILES_NOM = [
    ("Z", SANS_FAMILLE),
    ("O", NON_METAL),
    ("R", SANS_FAMILLE),
    ("V", TRANSITION),
    ("A", SANS_FAMILLE),
    ("N", NON_METAL),
    ("E", SANS_FAMILLE),
]


def _nombre(valeur):
    return f"{valeur:.2f}".rstrip("0").rstrip(".")


def _points(points):
    return " ".join(f"{_nombre(x)},{_nombre(y)}" for x, y in points)


def _rectangle_arrondi(x0, y0, x1, y1, r):
    """Closed path of a rectangle with corners of radius r (edges on the given lines)."""
    n = _nombre
    return (f"M {n(x0)},{n(y0 + r)} A {n(r)},{n(r)} 0 0 1 {n(x0 + r)},{n(y0)} "
            f"L {n(x1 - r)},{n(y0)} A {n(r)},{n(r)} 0 0 1 {n(x1)},{n(y0 + r)} "
            f"L {n(x1)},{n(y1 - r)} A {n(r)},{n(r)} 0 0 1 {n(x1 - r)},{n(y1)} "
            f"L {n(x0 + r)},{n(y1)} A {n(r)},{n(r)} 0 0 1 {n(x0)},{n(y1 - r)} Z")


def _ecrire_png(arguments, chemin, format_png):
    """Runs convert with the given drawing and writes a PNG without time stamps."""
    provisoire = chemin + ".tmp.png"
    subprocess.run(["convert", *arguments, "-strip", "-depth", "8",
                    "-define", "png:exclude-chunks=date,time",
                    "-define", "png:compression-level=9", f"{format_png}:{provisoire}"],
                   check=True)
    os.replace(provisoire, chemin)
    print(os.path.relpath(chemin, RACINE))


# ---------------------------------------------------------------------------------------
# Logo

def _bloc(c):
    """First pixel of block c of the 10-pixel grid: the pixel the reduction keeps."""
    return 10 * c


def dessin_logo():
    """ImageMagick drawing primitives of the logo.

    In blocks (the pixels of the 32 x 32 reduction): the tile fills the square, its
    bottom two rows in a darker teal; a white frame one block wide runs along columns 2 and
    29 and rows 2 and 27; "119" stands in rows 4-8 from column 4 in strokes one block wide;
    "Zv" stands in rows 12-25, the Z in columns 4-14 with bars three rows high, the v in
    columns 16-27 from row 16. Zv is the brand's symbol, not an element's, so its tile
    carries 119, the first atomic number no element has yet.
    """
    b = _bloc
    d = []
    # The tile: a rounded square, its bottom 20 pixels darker.
    d.append(f"fill '{TEAL_FONCE}' path '{_rectangle_arrondi(0, 0, 319, 319, 40)}'")
    d.append(f"fill '{TEAL}' path 'M 0,40 A 40,40 0 0 1 40,0 L 279,0 A 40,40 0 0 1 319,40 "
             f"L 319,{b(30) - 1} L 0,{b(30) - 1} Z'")
    # Frame: columns 2 and 29, rows 2 and 27, drawn 3 pixels up and left of the blocks.
    # Its outer corners miss the kept corner pixels and its inner corners keep them, so
    # the small frame has round corners too.
    exterieur = _rectangle_arrondi(b(2) - 3, b(2) - 3, b(30) - 4, b(28) - 4, 24)
    interieur = _rectangle_arrondi(b(3) - 3, b(3) - 3, b(29) - 4, b(27) - 4, 10)
    d.append(f"fill '{BLANC}' path '{exterieur}'")
    d.append(f"fill '{TEAL}' path '{interieur}'")
    d.append(f"fill '{BLANC}'")
    # Z: two bars and a 45-degree diagonal (its edges are the lines x + y = 255 and 298).
    gauche, droite, haut, bas, barre = b(4), b(15) - 1, b(12), b(26) - 1, 29
    d.append(f"rectangle {gauche},{haut} {droite},{haut + barre}")
    d.append(f"rectangle {gauche},{bas - barre} {droite},{bas}")
    d.append("polygon " + _points([
        (255 - (haut + barre), haut + barre), (droite, 298 - droite),
        (droite, haut + barre), (298 - (bas - barre), bas - barre),
        (gauche, bas - barre), (gauche, 255 - gauche)]))
    # v: symmetrical about x = 215, the middle of columns 16-27 in kept pixels.
    milieu, demi, bras, pied, creux = 215, 56.5, 32, 26, 36
    haut_v = b(16) - 2
    d.append("polygon " + _points([
        (milieu - demi, haut_v), (milieu - demi + bras, haut_v), (milieu, bas - creux),
        (milieu + demi - bras, haut_v), (milieu + demi, haut_v),
        (milieu + pied / 2, bas), (milieu - pied / 2, bas)]))
    # 119: strokes 10 pixels wide along lines 2.5 pixels past the kept pixels, so that the
    # round joins still cover them.
    def trace(points):
        return "path 'M " + " L ".join(
            f"{_nombre(10 * x + 2.5)},{_nombre(10 * y + 2.5)}" for x, y in points) + "'"
    d.append(f"fill none stroke '{BLANC}' stroke-width 10 "
             "stroke-linecap round stroke-linejoin round")
    d.append(trace([(4, 5), (5, 4), (5, 8)]))
    d.append(trace([(7, 5), (8, 4), (8, 8)]))
    d.append(trace([(12, 6), (10, 6), (10, 4), (12, 4), (12, 8), (10, 8)]))
    return d


def generer_logo(chemin):
    _ecrire_png(["-size", "320x320", "xc:none", "-draw", "\n".join(dessin_logo())], chemin, "PNG32")


def generer_icone_png(taille, chemin):
    """The logo's shapes drawn at taille x taille (smoothed, not reduced from the PNG)."""
    echelle = _nombre(taille / 320)
    dessin = [f"scale {echelle},{echelle}"] + dessin_logo()
    _ecrire_png(["-size", f"{taille}x{taille}", "xc:none", "-draw", "\n".join(dessin)], chemin,
                "PNG32")


def logo_svg():
    """The logo's drawing primitives written as SVG: the same paths, rectangles, polygons
    and strokes on a 320 x 320 canvas."""
    elements = []
    style = {"fill": "#000000", "stroke": "none"}
    for ligne in dessin_logo():
        mots = shlex.split(ligne)
        i = 0
        while i < len(mots):
            mot = mots[i]
            if mot in ("fill", "stroke", "stroke-width", "stroke-linecap", "stroke-linejoin"):
                style[mot] = mots[i + 1]
                i += 2
                continue
            attributs = " ".join(f'{k}="{v}"' for k, v in style.items())
            if mot == "path":
                elements.append(f'<path d="{mots[i + 1]}" {attributs}/>')
                i += 2
            elif mot == "rectangle":
                (x0, y0), (x1, y1) = (map(float, p.split(",")) for p in mots[i + 1:i + 3])
                elements.append(f'<rect x="{_nombre(x0)}" y="{_nombre(y0)}" '
                                f'width="{_nombre(x1 - x0 + 1)}" height="{_nombre(y1 - y0 + 1)}" '
                                f'{attributs}/>')
                i += 3
            elif mot == "polygon":
                points = []
                i += 1
                while i < len(mots) and "," in mots[i]:
                    points.append(mots[i])
                    i += 1
                elements.append(f'<polygon points="{" ".join(points)}" {attributs}/>')
            else:
                sys.exit(f"Drawing primitive not known to the SVG writer: {mot}")
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="320" height="320" '
            'viewBox="0 0 320 320">\n' + "".join(f"  {e}\n" for e in elements) + "</svg>\n")


def generer_icones():
    os.makedirs(SORTIE_ICONES, exist_ok=True)
    chemin = os.path.join(SORTIE_ICONES, "zorvane.svg")
    with open(chemin, "w", encoding="utf-8") as f:
        f.write(logo_svg())
    print(os.path.relpath(chemin, RACINE))
    for taille in TAILLES_ICONES:
        generer_icone_png(taille, os.path.join(SORTIE_ICONES, f"zorvane-{taille}.png"))


# ---------------------------------------------------------------------------------------
# Banners

LARGEUR_BANNIERE, HAUTEUR_BANNIERE = 1000, 300


def dessin_banniere(accroche):
    """ImageMagick arguments of one banner: the name on a row of tiles, the tagline below."""
    # Tiles of the program's base size, 104 x 124 with gaps of 8, outlined in the tile
    # painter's "#333333"; 4 pixels of outline become the painter's 2 at half size.
    largeur, hauteur, ecart, haut = 104, 124, 8, 40
    gauche = (LARGEUR_BANNIERE - len(TUILES_NOM) * (largeur + ecart) + ecart) // 2
    positions = [gauche + i * (largeur + ecart) for i in range(len(TUILES_NOM))]
    tuiles = []
    for x, (_, couleur) in zip(positions, TUILES_NOM):
        # A soft teal shadow 6 pixels down and right, then the tile.
        tuiles.append(f"fill '{TEAL}33' stroke none "
                      f"rectangle {x + 6},{haut + 6} {x + largeur + 5},{haut + hauteur + 5}")
        tuiles.append(f"fill '{couleur}' stroke '#333333' stroke-width 4 "
                      f"rectangle {x + 2},{haut + 2} {x + largeur - 3},{haut + hauteur - 3}")
    # Band in the brand teal along the bottom edge.
    tuiles.append(f"fill '{TEAL}' stroke none rectangle 0,{HAUTEUR_BANNIERE - 16} "
                  f"{LARGEUR_BANNIERE - 1},{HAUTEUR_BANNIERE - 1}")
    arguments = ["-size", f"{LARGEUR_BANNIERE}x{HAUTEUR_BANNIERE}", "gradient:#ffffff-#e2f0f0",
                 "-draw", "\n".join(tuiles),
                 "-font", POLICE_GRASSE, "-gravity", "center",
                 "-pointsize", "72", "-fill", "#1a1a1a"]
    for x, (lettre, _) in zip(positions, TUILES_NOM):
        # With centre gravity the offset is from the middle of the banner.
        dx = x + largeur // 2 - LARGEUR_BANNIERE // 2
        dy = haut + hauteur // 2 - HAUTEUR_BANNIERE // 2
        arguments += ["-annotate", f"{dx:+d}{dy:+d}", lettre]
    arguments += ["-pointsize", "36", "-fill", TEAL_FONCE,
                  "-gravity", "north", "-annotate", "+0+208", accroche]
    return arguments


def generer_banniere(langue, chemin):
    _ecrire_png(dessin_banniere(ACCROCHES[langue]), chemin, "PNG24")


# ---------------------------------------------------------------------------------------

def apercus(dossier):
    """Writes the pictures as the program shows them, for review."""
    os.makedirs(dossier, exist_ok=True)
    # sample:offset=1 keeps the first pixel of each block, as the program does.
    subprocess.run(["convert", os.path.join(SORTIE, "logo.png"), "-define", "sample:offset=1",
                    "-sample", "10%", "-sample", "800%",
                    os.path.join(dossier, "logo_32_x8.png")], check=True)
    for langue in ACCROCHES:
        subprocess.run(["convert", os.path.join(SORTIE, f"banniere_{langue}.png"),
                        "-define", "sample:offset=1", "-sample", "50%",
                        os.path.join(dossier, f"banniere_{langue}_demi.png")], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--apercu", metavar="DOSSIER",
                        help="also write the reduced pictures there, for review")
    options = parser.parse_args()
    if not os.path.isfile(POLICE_GRASSE):
        sys.exit(f"Missing font {POLICE_GRASSE} (Debian package fonts-dejavu-core)")
    os.makedirs(SORTIE, exist_ok=True)
    generer_logo(os.path.join(SORTIE, "logo.png"))
    for langue in ACCROCHES:
        generer_banniere(langue, os.path.join(SORTIE, f"banniere_{langue}.png"))
    generer_icones()
    if options.apercu:
        apercus(options.apercu)


if __name__ == "__main__":
    main()
