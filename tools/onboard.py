"""Word counts of onboard's language models (package onboard-data): the corpus by which
the data tools rank words and measure the dictionaries."""

import functools
from pathlib import Path

import paquets_debian

MODELES = Path("/usr/share/onboard/models")
MODELE = {"fr": "fr_FR", "en": "en_US", "es": "es_ES"}


@functools.lru_cache(maxsize=None)
def unigrammes(langue):
    """token -> count of the unigrams of the language's model, tokens as written (case
    and accents kept), the sentence and unknown-word markers (<s>, <unk>) left out.
    Read once per run: callers share the dictionary and must not change it."""
    comptes = {}
    dans_unigrammes = False
    with open(paquets_debian.chemin(MODELES / f"{MODELE[langue]}.lm"), encoding="utf-8") as f:
        for ligne in f:
            ligne = ligne.strip()
            if ligne.startswith("\\"):
                dans_unigrammes = ligne == "\\1-grams:"
                continue
            if dans_unigrammes and ligne:
                compte, _, mot = ligne.partition(" ")
                if " " not in mot and not mot.startswith("<"):
                    comptes[mot] = comptes.get(mot, 0) + int(compte)
    return comptes
