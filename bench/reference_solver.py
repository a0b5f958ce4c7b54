#!/usr/bin/env python3
"""Straightforward interpreted version of the solver, as a yardstick for zorvane-cli.

Same algorithm and same output as `zorvane-cli analyser`: for each word of the file,
lower-case it, replace the 20 accented letters, then solve each position once with a
memo that lives for one word, keeping at most 500 decompositions per position.
Usage: reference_solver.py [--mode strict|normalise] FILE
"""
import sys

SYMBOLES = (
    "H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge "
    "As Se Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm "
    "Eu Gd Tb Dy Ho Er Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U "
    "Np Pu Am Cm Bk Cf Es Fm Md No Lr Rf Db Sg Bh Hs Mt Ds Rg Cn Nh Fl Mc Lv Ts Og"
).split()
PAR_MINUSCULE = {s.lower(): s for s in SYMBOLES}
LONGUEURS = sorted({len(s) for s in SYMBOLES}, reverse=True)
TABLE = str.maketrans("áàâäéèêëíîïóôöúüûùñç", "aaaaeeeeiiiooouuuunc")
LIMITE = 500


def decomposer(mot, mode):
    texte = mot.lower()
    if mode == "normalise":
        texte = texte.translate(TABLE)
    n = len(texte)
    if n == 0:
        return []
    memo = {}

    def resoudre(p):
        if p == n:
            return [[]]
        if p in memo:
            return memo[p]
        liste = []
        for longueur in LONGUEURS:
            if len(liste) >= LIMITE:
                break
            fragment = texte[p:p + longueur]
            if len(fragment) != longueur or fragment not in PAR_MINUSCULE:
                continue
            symbole = PAR_MINUSCULE[fragment]
            for suite in resoudre(p + longueur):
                if len(liste) >= LIMITE:
                    break
                liste.append([symbole] + suite)
        memo[p] = liste
        return liste

    return resoudre(0)[:LIMITE]


def main():
    args = sys.argv[1:]
    mode = "normalise"
    if len(args) >= 2 and args[0] == "--mode":
        mode, args = args[1], args[2:]
    sortie = []
    with open(args[0], encoding="utf-8") as f:
        for ligne in f:
            mot = ligne.strip()
            if not mot:
                continue
            ds = decomposer(mot, mode)
            if ds:
                sortie.append(f"{mot}\t{len(ds)}\t" + " ".join("-".join(d) for d in ds))
    sys.stdout.write("\n".join(sortie) + ("\n" if sortie else ""))


if __name__ == "__main__":
    sys.setrecursionlimit(100000)
    main()
