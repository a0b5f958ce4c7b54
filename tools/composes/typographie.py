"""Typography of the explanations written into the shipped compound lists."""

import re

INSECABLE = "\u00a0"


def typographie(texte, langue):
    """French: a no-break space before ":", ";", "!", "?", "%" and "°C", and as the
    thousands separator ("3 000"). Spanish: the same before "%" and "°C" and in
    thousands. English is left as written (no space before punctuation)."""
    if langue in ("fr", "es"):
        texte = re.sub(r"(\d) (?=\d{3}\b)", r"\1" + INSECABLE, texte)
        texte = re.sub(r" (?=%|°C)", INSECABLE, texte)
    if langue == "fr":
        texte = re.sub(r" (?=[:;!?])", INSECABLE, texte)
    return texte
