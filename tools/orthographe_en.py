"""American spelling of English words: the shipped English lists use one spelling,
American, everywhere (armor, neighbor, theater, traveler, carburetor)."""

import re
from pathlib import Path

MOTS_AMERICAINS = Path("/usr/share/dict/american-english")

# British spellings that no rule below turns into the American ones.
IRREGULIERS = {
    "carburettor": "carburetor", "carburettors": "carburetors", "grey": "gray",
    "greys": "grays", "programme": "program", "programmes": "programs",
    "defence": "defense", "defences": "defenses", "offence": "offense",
    "offences": "offenses", "licence": "license", "licences": "licenses",
    "pyjamas": "pajamas", "tyre": "tire", "tyres": "tires", "aluminium": "aluminum",
    "cheque": "check", "cheques": "checks", "plough": "plow", "ploughs": "plows",
    "jewellery": "jewelry", "mould": "mold", "moulds": "molds", "moustache": "mustache",
    "catalogue": "catalog", "catalogues": "catalogs", "learnt": "learned",
    "burnt": "burned", "spelt": "spelled", "dreamt": "dreamed", "spilt": "spilled",
    "quintette": "quintet", "aeroplane": "airplane", "aeroplanes": "airplanes",
    "storey": "story", "storeys": "stories", "kerb": "curb", "draught": "draft",
    "manoeuvre": "maneuver", "manoeuvres": "maneuvers", "oestrogen": "estrogen",
    "foetus": "fetus", "paediatrician": "pediatrician", "anaemia": "anemia",
    "haemoglobin": "hemoglobin", "encyclopaedia": "encyclopedia",
}

# (British ending, American ending); a rule applies only when the American word is in
# Debian's American word list, which keeps "four", "filled", "rise" as they are.
REGLES = [
    (r"our(s?)$", r"or\1"),               # colour, armour, neighbour
    (r"our(ed|ing|ite|ites|able)$", r"or\1"),  # favoured, favourite, honourable
    (r"tre(s?)$", r"ter\1"),               # theatre, centre, metre
    (r"([ae])ll(ed|ing|er|ers)$", r"\1l\2"),  # travelled, traveller, modelling
    (r"isation(s?)$", r"ization\1"),       # organisation
    (r"is(e|es|ed|ing)$", r"iz\1"),        # realise, organised
    (r"yse(s?|d)$", r"yze\1"),             # analyse, paralysed
]

_AMERICAINS = None


def americains():
    global _AMERICAINS
    if _AMERICAINS is None:
        _AMERICAINS = set(MOTS_AMERICAINS.read_text(encoding="utf-8").split("\n"))
    return _AMERICAINS


def forme_americaine(mot):
    """The American spelling of a British one, or None when the word is not a known
    British spelling."""
    if mot in IRREGULIERS:
        return IRREGULIERS[mot]
    if len(mot) < 5:
        return None
    for motif, remplacement in REGLES:
        autre = re.sub(motif, remplacement, mot)
        if autre != mot and autre in americains():
            return autre
    return None
