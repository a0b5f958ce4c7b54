#!/usr/bin/python3
"""Writes the shipped compound lists from tools/composes/composes.tsv and checks them.

For every compound of the table:
  - the formula, read with the same grammar as the program (symbols, counts, nested
    parentheses), must give the same atom counts as the structure of its SMILES, computed
    by RDKit and by Open Babel (hydrogens made explicit);
  - the structure that OPSIN reads from the English name (when OPSIN knows it) and from
    the `nom_opsin` column (when filled) must be the SMILES's structure (same InChI);
  - keys, formulas and names must be unique, and no text may hold a tab or a "|".
Any failure stops the script before a file is written.

Then it writes data/composes/composes_{fr,en,es}.txt ("name|formula|explanation", LF) and,
with --images, one ball-and-stick picture per formula in data/composes/diagrammes/.

Needs the Debian packages python3-rdkit, python3-openbabel, libopsin-java (and, for the
pictures, povray and pngquant). Run with the system interpreter: /usr/bin/python3.
"""

import argparse
import collections
import csv
import os
import re
import subprocess
import sys

from openbabel import openbabel as ob
from openbabel import pybel
from rdkit import Chem, RDLogger

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(RACINE, "tools", "composes", "composes.tsv")
DOSSIER_DONNEES = os.path.join(RACINE, "data", "composes")
DOSSIER_DIAGRAMMES = os.path.join(DOSSIER_DONNEES, "diagrammes")
LANGUES = ("fr", "en", "es")
OPSIN = ["java", "-jar", "/usr/share/java/opsin-cli.jar", "-osmi"]
COLONNES = ["cle", "smiles", "formule", "nom_opsin", "nom_fr", "nom_en", "nom_es",
            "explication_fr", "explication_en", "explication_es"]

RDLogger.DisableLog("rdApp.*")
ob.obErrorLog.SetOutputLevel(0)
SYMBOLES = {Chem.GetPeriodicTable().GetElementSymbol(z) for z in range(1, 119)}


def lire_formule(formule):
    """Atom counts of a formula, with the program's grammar (ASCII digits suffice here)."""
    pile = [collections.Counter()]
    p = 0

    def nombre():
        nonlocal p
        debut = p
        while p < len(formule) and formule[p].isdigit():
            p += 1
        return int(formule[debut:p]) if p > debut else 1

    while p < len(formule):
        c = formule[p]
        if c == "(":
            pile.append(collections.Counter())
            p += 1
        elif c == ")":
            if len(pile) == 1:
                raise ValueError("parenthèse fermante inattendue en %d" % p)
            interieur = pile.pop()
            p += 1
            n = nombre()
            for s, k in interieur.items():
                pile[-1][s] += k * n
        else:
            for longueur in (2, 1):
                if formule[p:p + longueur] in SYMBOLES and len(formule[p:p + longueur]) == longueur:
                    s = formule[p:p + longueur]
                    p += longueur
                    pile[-1][s] += nombre()
                    break
            else:
                raise ValueError("fragment non reconnu en %d" % p)
    if len(pile) > 1:
        raise ValueError("parenthèse non fermée")
    return dict(pile[0])


def atomes_rdkit(smiles):
    mol = Chem.MolFromSmiles(smiles)
    if mol is None:
        raise ValueError("RDKit ne lit pas le SMILES")
    mol = Chem.AddHs(mol)
    return dict(collections.Counter(a.GetSymbol() for a in mol.GetAtoms()))


def atomes_openbabel(smiles):
    mol = pybel.readstring("smi", smiles).OBMol
    mol.AddHydrogens()
    comptes = collections.Counter()
    for atome in ob.OBMolAtomIter(mol):
        comptes[ob.GetSymbol(atome.GetAtomicNum())] += 1
    return dict(comptes)


def inchi(smiles):
    return pybel.readstring("smi", smiles).write("inchi").strip()


def sans_stereo(code):
    return "/".join(c for c in code.split("/") if not re.match(r"[tmsb]", c))


def structures_opsin(noms):
    """SMILES that OPSIN reads from each name ("" when it cannot)."""
    sortie = subprocess.run(OPSIN, input="\n".join(noms) + "\n", capture_output=True,
                            text=True, check=True).stdout.split("\n")
    # The first line is OPSIN's prompt; then one line per name, empty for a failure.
    lignes = [l for l in sortie if not l.startswith("Run the jar")]
    return [l.strip() for l in lignes[:len(noms)]]


def comparer(cle, smiles, nom, trouve, obligatoire, tolerer, erreurs, notes):
    """Compares the structure OPSIN read from a name with the SMILES's. A mismatch is an
    error, except for the English display name of a compound that also has a systematic
    name: OPSIN may read a common name as another form (open-chain glucose), and the
    systematic name then checks the structure. `obligatoire`: the name must be readable."""
    if not trouve:
        if obligatoire:
            erreurs.append("%s : OPSIN ne lit pas le nom « %s »" % (cle, nom))
        return False
    attendu, obtenu = inchi(smiles), inchi(trouve)
    if attendu == obtenu:
        notes["identique"] += 1
        return True
    if sans_stereo(attendu) == sans_stereo(obtenu) and ("/t" not in obtenu or "/t" not in attendu):
        notes["stéréo non précisée par le nom"] += 1
        return True
    message = "%s : le nom « %s » donne %s, le SMILES %s" % (cle, nom, obtenu, attendu)
    if obligatoire or not tolerer:
        erreurs.append(message)
    else:
        notes["nom courant lu autrement"] += 1
        print("  (remarque) " + message)
    return False


def lire_table():
    with open(TABLE, encoding="utf-8", newline="") as f:
        lecteur = csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE)
        if lecteur.fieldnames != COLONNES:
            sys.exit("colonnes inattendues dans %s : %s" % (TABLE, lecteur.fieldnames))
        return list(lecteur)


def verifier(lignes):
    erreurs = []
    for colonne in ("cle", "formule") + tuple("nom_" + l for l in LANGUES):
        vus = collections.Counter(l[colonne].lower() for l in lignes)
        erreurs += ["%s en double : %s" % (colonne, v) for v, n in vus.items() if n > 1]
    for ligne in lignes:
        cle = ligne["cle"]
        for colonne, valeur in ligne.items():
            if not valeur.strip() and colonne != "nom_opsin":
                erreurs.append("%s : colonne %s vide" % (cle, colonne))
            if "|" in valeur or valeur != valeur.strip():
                erreurs.append("%s : colonne %s mal formée" % (cle, colonne))
        try:
            formule = lire_formule(ligne["formule"])
        except ValueError as e:
            erreurs.append("%s : formule %s illisible (%s)" % (cle, ligne["formule"], e))
            continue
        for outil, calcul in (("RDKit", atomes_rdkit), ("Open Babel", atomes_openbabel)):
            structure = calcul(ligne["smiles"])
            if structure != formule:
                erreurs.append("%s : %s donne %s pour %s, la formule %s donne %s" % (
                    cle, outil, sorted(structure.items()), ligne["smiles"], ligne["formule"],
                    sorted(formule.items())))
    print("%d composés ; formules identiques aux structures pour RDKit et Open Babel : %s" % (
        len(lignes), "non" if erreurs else "oui"))
    # OPSIN, once for all names.
    demandes = []
    for ligne in lignes:
        demandes.append((ligne, ligne["nom_en"], False, bool(ligne["nom_opsin"])))
        if ligne["nom_opsin"]:
            demandes.append((ligne, ligne["nom_opsin"], True, False))
    trouves = structures_opsin([nom for _, nom, _, _ in demandes])
    notes = collections.Counter()
    controles = set()
    for (ligne, nom, obligatoire, tolerer), trouve in zip(demandes, trouves):
        if comparer(ligne["cle"], ligne["smiles"], nom, trouve, obligatoire, tolerer, erreurs,
                    notes):
            controles.add(ligne["cle"])
    print("OPSIN : %d composés dont un nom donne la structure du SMILES (%s)" % (
        len(controles), ", ".join("%s : %d" % kv for kv in sorted(notes.items()))))
    sans_nom = [l["cle"] for l in lignes if l["cle"] not in controles]
    if sans_nom:
        print("  sans nom lisible par OPSIN : " + ", ".join(sans_nom))
    return erreurs


def ecrire_listes(lignes):
    sys.path.insert(0, os.path.join(RACINE, "tools", "composes"))
    from typographie import typographie

    for langue in LANGUES:
        chemin = os.path.join(DOSSIER_DONNEES, "composes_%s.txt" % langue)
        with open(chemin, "w", encoding="utf-8", newline="\n") as f:
            for ligne in lignes:
                f.write("%s|%s|%s\n" % (ligne["nom_" + langue], ligne["formule"],
                                        typographie(ligne["explication_" + langue], langue)))
        print("écrit " + os.path.relpath(chemin, RACINE))


def ecrire_images(lignes, seulement):
    sys.path.insert(0, os.path.join(RACINE, "tools", "composes"))
    import dessiner_diagrammes

    os.makedirs(DOSSIER_DIAGRAMMES, exist_ok=True)
    attendus = {l["formule"] + ".png" for l in lignes}
    for nom in os.listdir(DOSSIER_DIAGRAMMES):
        if nom not in attendus and not seulement:
            os.remove(os.path.join(DOSSIER_DIAGRAMMES, nom))
    for ligne in lignes:
        if seulement and ligne["cle"] not in seulement:
            continue
        dessiner_diagrammes.dessiner(ligne["smiles"],
                                     os.path.join(DOSSIER_DIAGRAMMES, ligne["formule"] + ".png"),
                                     ligne["formule"])
    print("images dans " + os.path.relpath(DOSSIER_DIAGRAMMES, RACINE))


def main():
    parametres = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parametres.add_argument("--images", action="store_true",
                            help="render the pictures too (povray, pngquant)")
    parametres.add_argument("--seulement", nargs="*", default=[],
                            help="with --images: render only these keys")
    args = parametres.parse_args()
    lignes = lire_table()
    erreurs = verifier(lignes)
    if erreurs:
        print("\n".join(erreurs), file=sys.stderr)
        sys.exit("%d erreur(s) : rien n'est écrit" % len(erreurs))
    ecrire_listes(lignes)
    if args.images:
        ecrire_images(lignes, set(args.seulement))


if __name__ == "__main__":
    main()
