#!/usr/bin/env python3
"""Writes the school exclusion lists tools/dictionnaires/vulgaires_<langue>.txt: the
vulgar, sexual and insulting words of each language, in every form, which no
dictionary or classification list may hold (checked by the data test; the dictionary
tool leaves them out).

Sources (npm packages, see data/README.md): naughty-words 1.2.0 (the single words of
its en, fr and es lists) and cuss 2.2.0 (its single words rated 2, "surely profane", for
en, fr, es). Both are unpacked by `npm pack`; ZORVANE_GROS_MOTS names the folder that
holds naughty-words-1.2.0/ and cuss-2.2.0/ (their package/ folders). Each entry is
written in the dictionaries' spelling and extended to every form that the Apertium
analyser reads as a form of it, among onboard's vocabulary and Debian's word lists
(plurals, feminines, verb forms: connards, enculée, fucking). A word of
tools/dictionnaires/vulgaires_gardes_<langue>.txt, read in review as innocent in its
usual reading (es asesinato, drogas; en slave, welfare), is left out; a word of
vulgaires_ajouts_<langue>.txt, found in review and missing from the sources (es tonto),
is added, with its forms.

    ZORVANE_GROS_MOTS=/tmp/npm tools/generer_exclusions.py
"""

import json
import os
import re
import sys
from pathlib import Path

import generer_dictionnaires as gd
import onboard
import paquets_debian

LISTE_MOTS = {"fr": "/usr/share/dict/french", "en": "/usr/share/dict/american-english",
              "es": "/usr/share/dict/spanish"}
CUSS = {"en": "index.js", "fr": "fr.js", "es": "es.js"}


def entrees(dossier, langue):
    """Single-word entries of the two packages, in the dictionaries' spelling."""
    mots = set(json.loads((dossier / "naughty-words-1.2.0" / "package" / f"{langue}.json")
                          .read_text(encoding="utf-8")))
    texte = (dossier / "cuss-2.2.0" / "package" / CUSS[langue]).read_text(encoding="utf-8")
    for cle, note in re.findall(r"^\s+'?([^':]+?)'?: (\d),?$", texte, re.M):
        if note == "2":
            mots.add(cle)
    sortie = set()
    for m in mots:
        if " " in m.strip() or not m.strip():
            continue
        o = gd.normaliser(m.strip(), langue)
        if o and len(o) >= 3:
            sortie.add(o)
    return sortie


def formes(langue, lemmes):
    """Every spelling of the vocabulary that the analyser reads as a form of a lemma."""
    vocabulaire = {j for j in onboard.unigrammes(langue) if j == j.lower()}
    vocabulaire |= set(paquets_debian.chemin(LISTE_MOTS[langue]).read_text(
        encoding="utf-8").split("\n"))
    vocabulaire = {v for v in vocabulaire if v and re.fullmatch(r"[^\W\d_]+", v)}
    sortie = set(lemmes)
    binaires = gd.ANALYSEURS[langue]
    for mot, lectures in gd.analyser_apertium(binaires, sorted(vocabulaire)).items():
        for l in lectures:
            lemme = gd.normaliser(l.split("<")[0], langue)
            if lemme in lemmes and (o := gd.normaliser(mot, langue)):
                sortie.add(o)
    return sortie


def main():
    dossier = os.environ.get("ZORVANE_GROS_MOTS")
    if not dossier:
        print("ZORVANE_GROS_MOTS : dossier de naughty-words-1.2.0/ et cuss-2.2.0/",
              file=sys.stderr)
        return 1
    for langue in gd.LANGUES:
        gardes = set(gd.lire_mots(gd.DOSSIER_OUTILS / f"vulgaires_gardes_{langue}.txt"))
        ajouts = set(gd.lire_mots(gd.DOSSIER_OUTILS / f"vulgaires_ajouts_{langue}.txt"))
        lemmes = (entrees(Path(dossier), langue) | ajouts) - gardes
        mots = sorted(formes(langue, lemmes) - gardes, key=lambda m: m.encode())
        chemin = gd.DOSSIER_OUTILS / f"vulgaires_{langue}.txt"
        with open(chemin, "w", encoding="utf-8", newline="\n") as f:
            f.write("# Vulgar, sexual and insulting words, every form: written by "
                    "tools/generer_exclusions.py\n")
            f.writelines(m + "\n" for m in mots)
        print(f"{langue}: {len(lemmes)} entrées, {len(mots)} formes -> {chemin.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
