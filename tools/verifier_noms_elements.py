#!/usr/bin/env python3
"""Compare the element names of core/elements.cpp with the KDE element catalogues.

The C++ table is the reference; this script only checks it. It reads the English names
from /usr/share/libkdeedu/data/elements.xml and their translations from the kalzium
message catalogues (Debian package kalzium-data), brings each catalogue name to the
table's conventions (no diacritics in English, Italian and Portuguese) and prints every
name that differs. Differences chosen on purpose are listed in CHOIX below with their
reason; the script fails (status 1) on any other difference, on a choice that no longer
differs, or on a name that breaks the accent conventions.

Usage: tools/verifier_noms_elements.py [path/to/elements.cpp]
"""

import gettext
import pathlib
import re
import sys
import unicodedata

RACINE = pathlib.Path(__file__).resolve().parent.parent
ELEMENTS_XML = pathlib.Path("/usr/share/libkdeedu/data/elements.xml")
LOCALES = pathlib.Path("/usr/share/locale")
LANGUES = ["fr", "en", "es", "de", "it", "pt"]
# Catalogues consulted per language, first found wins (Brazilian forms for Portuguese).
CATALOGUES = {"fr": ["fr"], "es": ["es"], "de": ["de"], "it": ["it"], "pt": ["pt_BR", "pt"]}
SANS_DIACRITIQUES = {"en", "it", "pt"}

# (language, symbol) -> reason; the table's name is kept against the catalogue's.
CHOIX = {
    # Names the program requires as they stand.
    ("fr", "Pm"): "required name Prométhium",
    ("fr", "Ts"): "required name Tennesse (official French name)",
    ("en", "Al"): "required American form Aluminum",
    ("en", "Cs"): "required American form Cesium",
    ("es", "Ta"): "required name Tántalo",
    ("es", "Lr"): "required name Laurencio",
    ("de", "Bi"): "required name Bismut",
    ("de", "Ts"): "required name Tenness (official German name)",
    ("it", "Xe"): "required name Xeno",
    ("it", "Ts"): "required name Tennesso (official Italian name)",
    ("it", "Og"): "required name Oganesson",
    # Conventions and usual forms where the catalogue differs.
    ("es", "At"): "Astato: Spanish accents only on the 15 required names",
    ("es", "Zn"): "Zinc, the common Spanish spelling (Cinc is also valid)",
    ("de", "Si"): "nomenclature form Silicium, like Caesium, Iod and Bismut",
    ("de", "Ca"): "nomenclature form Calcium, like Caesium, Iod and Bismut",
    ("de", "Co"): "nomenclature form Cobalt, like Caesium, Iod and Bismut",
    ("it", "Kr"): "usual Italian Kripton, beside Xeno",
    ("it", "Bk"): "usual Italian Berkelio",
    ("it", "Bh"): "usual Italian Bohrio",
    ("pt", "Cr"): "usual Brazilian Cromo",
}


def noms_du_tableau(chemin):
    """Rows {numero, "Sym", fr, en, es, de, it, pt} of the C++ table."""
    texte = chemin.read_text(encoding="utf-8")
    debut = texte.index("LIGNES_ELEMENTS{{")
    fin = texte.index("}};", debut)
    lignes = {}
    for m in re.finditer(r"\{\s*(\d+),((?:\s*\"[^\"]*\",?){7})\s*\}", texte[debut:fin]):
        champs = re.findall(r"\"([^\"]*)\"", m.group(2))
        lignes[int(m.group(1))] = (champs[0], dict(zip(LANGUES, champs[1:])))
    return lignes


def noms_anglais_kde():
    """Atomic number -> (symbol, English name) from the Blue Obelisk data file."""
    texte = ELEMENTS_XML.read_text(encoding="utf-8")
    noms = {}
    for m in re.finditer(
        r'<atom id="(\w+)">.*?bo:atomicNumber">(\d+)<.*?bo:name" xml:lang="en" value="([^"]*)"',
        texte,
        re.S,
    ):
        noms[int(m.group(2))] = (m.group(1), m.group(3))
    return noms


def catalogue(langue):
    for code in CATALOGUES[langue]:
        chemin = LOCALES / code / "LC_MESSAGES" / "kalzium.mo"
        if chemin.exists():
            with chemin.open("rb") as f:
                return gettext.GNUTranslations(f)
    return None


def sans_diacritiques(texte):
    decompose = unicodedata.normalize("NFD", texte)
    return "".join(c for c in decompose if not unicodedata.combining(c))


def main():
    chemin = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else RACINE / "core/elements.cpp"
    tableau = noms_du_tableau(chemin)
    anglais = noms_anglais_kde()
    erreurs = 0
    if sorted(tableau) != list(range(1, 119)):
        print(f"the table holds {len(tableau)} rows, not 1..118")
        return 1

    # Accent conventions of the table itself.
    non_ascii = {l: [n[l] for _, n in tableau.values() if not n[l].isascii()] for l in LANGUES}
    regles = {"fr": 27, "es": 15, "de": 1, "en": 0, "it": 0, "pt": 0}
    for langue, attendu in regles.items():
        if len(non_ascii[langue]) != attendu:
            print(f"{langue}: {len(non_ascii[langue])} non-ASCII names, {attendu} expected")
            erreurs += 1
    if non_ascii["de"] != ["Molybdän"]:
        print(f"de: non-ASCII names {non_ascii['de']}, only Molybdän expected")
        erreurs += 1

    catalogues = {l: catalogue(l) for l in CATALOGUES}
    vus = set()
    for numero, (symbole, noms) in sorted(tableau.items()):
        symbole_kde, nom_anglais = anglais.get(numero, (None, None))
        if symbole_kde != symbole:
            print(f"{numero}: symbol {symbole}, KDE data has {symbole_kde}")
            erreurs += 1
            continue
        for langue in LANGUES:
            if langue == "en":
                reference = nom_anglais
            elif catalogues[langue] is None:
                continue
            else:
                reference = catalogues[langue].gettext(nom_anglais)
            if langue in SANS_DIACRITIQUES:
                reference = sans_diacritiques(reference)
            if reference == noms[langue]:
                continue
            cle = (langue, symbole)
            vus.add(cle)
            raison = CHOIX.get(cle)
            etat = f"chosen: {raison}" if raison else "NOT EXPLAINED"
            print(f"{langue} {symbole:<2} table {noms[langue]!r:<18} KDE {reference!r:<18} {etat}")
            erreurs += raison is None

    for cle in sorted(set(CHOIX) - vus):
        print(f"{cle[0]} {cle[1]}: listed as a choice but the names agree")
        erreurs += 1
    for langue, cat in catalogues.items():
        if cat is None:
            print(f"{langue}: no kalzium catalogue found (package kalzium-data)")
    print("OK" if erreurs == 0 else f"{erreurs} problem(s)")
    return 0 if erreurs == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
