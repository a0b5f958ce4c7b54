#!/usr/bin/python3
"""Ball-and-stick pictures of compounds, rendered offline.

RDKit builds 3D coordinates from the SMILES (ETKDG with a fixed seed, then MMFF or UFF),
this module writes a POV-Ray scene with an orthographic camera fitted to the molecule, and
POV-Ray renders it on a white background. pngquant then shrinks the file.

A SMILES with several fragments (an ionic compound: "[Na+].[Cl-]") is drawn as one formula
unit: each ion keeps its own bonds, and the ions are laid out side by side by a small
relaxation (opposite charges attract, like charges repel, balls never overlap).
"""

import math
import os
import shutil
import subprocess
import tempfile

import numpy as np
from rdkit import Chem
from rdkit.Chem import AllChem

# The compounds window shows a picture wider than 260 pixels reduced by an integer factor
# (one pixel kept out of f, f = width // 260 + 1): 518 pixels is the widest that is only
# halved, so the picture is shown 259 pixels wide, the largest the window shows.
LARGEUR = 518  # pixels
HAUTEUR_MIN = 150
HAUTEUR_MAX = 400
MARGE = 0.05  # fraction of the picture left free on each side
GRAINE = 20240611
NOMBRE_CONFORMERES = 30
FENETRE_ENERGIE = 2.0  # kcal/mol

# Jmol's CPK colours; hydrogen slightly grey so that it shows on white, carbon and calcium
# darker so that they stand apart from hydrogen and chlorine, aluminium steel blue
# (Jmol's pinkish grey is nearly hydrogen's).
COULEURS = {
    "H": "E4E4E4", "Li": "CC80FF", "B": "FFB5B5", "C": "606060", "N": "3050F8",
    "O": "FF0D0D", "F": "90E050", "Na": "AB5CF2", "Mg": "8AFF00", "Al": "5B7FD6",
    "Si": "F0C8A0", "P": "FF8000", "S": "FFE030", "Cl": "1FF01F", "K": "8F40D4",
    "Ca": "2E8B57", "Ti": "BFC2C7", "Cr": "8A99C7", "Mn": "9C7AC7", "Fe": "E06633",
    "Cu": "C88033", "Zn": "7D80B0", "Br": "A62929", "Ag": "C0C0C0", "Sn": "668080",
    "I": "940094", "Ba": "00C900", "Hg": "B8B8D0", "Pb": "575961",
}

RAYON_LIAISON = 0.13  # Å
RAYON_LIAISON_MULTIPLE = 0.085
ECART_LIAISON_MULTIPLE = 0.13


# Ionic radii (Shannon, six-fold coordination, Å) of the lone ions drawn, by symbol and
# charge: anions come out larger than cations, as in the crystal.
RAYONS_IONIQUES = {
    ("Li", 1): 0.76, ("Na", 1): 1.02, ("K", 1): 1.38, ("Ag", 1): 1.15, ("Mg", 2): 0.72,
    ("Ca", 2): 1.00, ("Ba", 2): 1.35, ("Fe", 2): 0.78, ("Cu", 2): 0.73, ("Zn", 2): 0.74,
    ("Hg", 2): 1.02, ("Pb", 2): 1.19, ("Al", 3): 0.535, ("Fe", 3): 0.645, ("Ti", 4): 0.605,
    ("Mn", 4): 0.53, ("F", -1): 1.33, ("Cl", -1): 1.81, ("I", -1): 2.20, ("O", -2): 1.40,
    ("S", -2): 1.84,
}


# Pictures drawn otherwise than as the ball-and-stick model of the compound's SMILES, by
# formula:
# - the largest organic molecules, whose balls are too small to read at the size shown,
#   as a 2D structural formula (skeleton with labelled heteroatoms);
DESSIN_2D = {"C18H27NO3", "C13H18O2", "C12H22O11", "C10H20O"}
# - silica, a covalent network, as a fragment of that network (_reseau_silice).
SCENES = {}  # formula -> SMILES drawn instead of the compound's own
# - ammonia seen from the side and a little from above, so that its pyramid shows (the
#   view that hides the fewest balls looks down its axis and makes it flat).
VUE_PYRAMIDE = {"NH3"}
# Two balls whose colours are closer than this (distance in RGB, 0-255 scale) would be
# mistaken for each other (potassium and iodine): the picture gets a legend.
ECART_COULEURS_MIN = 120


# Si-O bond and the spacing of the silicon atoms of the silica fragment, in Å.
LIAISON_SI_O = 1.61
PLI_SILICE = 0.55  # height of the oxygens above or below the silicon layer


def _reseau_silice(colonnes=3, rangees=2):
    """A fragment of the silica network: silicon atoms on a grid, each bonded to four
    oxygens, every oxygen bridging two silicon atoms. Each silicon atom owns the oxygens
    on its right and above it, so the picture holds exactly twice as many oxygens as
    silicon atoms (SiO2); the bonds to the silicon atoms beyond the fragment run out of
    the picture, showing that the network goes on. The oxygens sit alternately above
    and below the silicon layer, as the corners of the tetrahedra do."""
    pas = 2 * math.sqrt(LIAISON_SI_O ** 2 - PLI_SILICE ** 2)
    rayon_si = 0.26 * Chem.GetPeriodicTable().GetRvdw("Si")
    rayon_o = 0.26 * Chem.GetPeriodicTable().GetRvdw("O")

    def si(i, j):
        return np.array([i * pas, j * pas, 0.0])

    atomes, liaisons = [], []
    for i in range(colonnes):
        for j in range(rangees):
            atomes.append((si(i, j), rayon_si, "Si"))
            for di, dj in ((1, 0), (0, 1)):
                pli = PLI_SILICE if (i + j + di) % 2 else -PLI_SILICE
                o = (si(i, j) + si(i + di, j + dj)) / 2 + np.array([0.0, 0.0, pli])
                atomes.append((o, rayon_o, "O"))
                liaisons.append((si(i, j), o, 1, "Si", "O"))
                liaisons.append((o, si(i + di, j + dj), 1, "O", "Si"))
            # The bonds to the oxygens owned by the neighbours beyond the left and lower
            # edges.
            for di, dj in ((-1, 0), (0, -1)):
                if i + di < 0 or j + dj < 0:
                    pli = PLI_SILICE if (i + j + di + dj) % 2 else -PLI_SILICE
                    o = (si(i, j) + si(i + di, j + dj)) / 2 + np.array([0.0, 0.0, pli])
                    liaisons.append((si(i, j), o, 1, "Si", "O"))
    # Seen a little from above and from the side, so that the layer's relief shows.
    centre = np.mean([a[0] for a in atomes], axis=0)
    t, u = math.radians(-25), math.radians(12)
    rx = np.array([[1, 0, 0], [0, math.cos(t), -math.sin(t)], [0, math.sin(t), math.cos(t)]])
    ry = np.array([[math.cos(u), 0, math.sin(u)], [0, 1, 0], [-math.sin(u), 0, math.cos(u)]])
    tourner = lambda p: (p - centre) @ rx.T @ ry.T
    atomes = [(tourner(p), r, x) for p, r, x in atomes]
    liaisons = [(tourner(a), tourner(b), o, sa, sb) for a, b, o, sa, sb in liaisons]
    return atomes, liaisons


RESEAUX = {"SiO2": _reseau_silice}


def rayon_boule(atome, ion_isole):
    """Ball radius in Å: a fraction of the van der Waals radius in a molecule, of the
    ionic radius for a lone ion (with a floor, so that a small cation stays visible)."""
    if ion_isole:
        return 0.3 + 0.4 * RAYONS_IONIQUES[(atome.GetSymbol(), atome.GetFormalCharge())]
    rvdw = Chem.GetPeriodicTable().GetRvdw(atome.GetSymbol())
    return (0.22 if atome.GetSymbol() == "H" else 0.26) * rvdw


def couleur(symbole):
    code = COULEURS[symbole]
    return tuple(int(code[i:i + 2], 16) / 255 for i in (0, 2, 4))


def _coordonnees_3d(fragment):
    """3D coordinates (Å) of a fragment with its hydrogens, from several conformers
    embedded with a fixed seed and relaxed (butane comes out anti, not folded)."""
    if fragment.GetNumAtoms() == 1:
        return np.zeros((1, 3))
    parametres = AllChem.ETKDGv3()
    parametres.randomSeed = GRAINE
    conformeres = list(AllChem.EmbedMultipleConfs(fragment, NOMBRE_CONFORMERES, parametres))
    if not conformeres:
        parametres.useRandomCoords = True
        conformeres = list(AllChem.EmbedMultipleConfs(fragment, NOMBRE_CONFORMERES, parametres))
    if not conformeres:
        raise RuntimeError("plongement 3D impossible : " + Chem.MolToSmiles(fragment))
    energies = None
    if AllChem.MMFFHasAllMoleculeParams(fragment):
        energies = AllChem.MMFFOptimizeMoleculeConfs(fragment, maxIters=2000)
    elif AllChem.UFFHasAllMoleculeParams(fragment):
        energies = AllChem.UFFOptimizeMoleculeConfs(fragment, maxIters=2000)
    if not energies:
        return np.array(fragment.GetConformer(conformeres[0]).GetPositions())
    # Among the conformers close to the lowest energy, the most extended one: a flexible
    # chain folded onto itself in vacuum hides its own atoms.
    minimum = min(e for _, e in energies)
    proches = [c for c, (_, e) in zip(conformeres, energies) if e <= minimum + FENETRE_ENERGIE]

    def etendue(c):
        p = np.array(fragment.GetConformer(c).GetPositions())
        return ((p - p.mean(axis=0)) ** 2).sum()

    return np.array(fragment.GetConformer(max(proches, key=etendue)).GetPositions())


def _aligner(positions):
    """Rotates the points so that their widest spread lies along x, the next along y and
    the thinnest along z (towards the viewer), keeping the handedness."""
    centre = positions.mean(axis=0)
    centrees = positions - centre
    if len(positions) < 2:
        return centrees
    _, vecteurs = np.linalg.eigh(np.cov(centrees.T))
    axes = vecteurs[:, ::-1]  # largest spread first
    if np.linalg.det(axes) < 0:
        axes[:, 2] = -axes[:, 2]
    return centrees @ axes


def _rotations_candidates(nombre=3000):
    """The identity, then uniformly spread rotations drawn with a fixed seed."""
    generateur = np.random.default_rng(GRAINE)
    rotations = [np.eye(3)]
    for q in generateur.normal(size=(nombre, 4)):
        w, x, y, z = q / np.linalg.norm(q)
        rotations.append(np.array([
            [1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
            [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
            [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]))
    return rotations


# Weight of the hiding of an atom other than carbon or hydrogen by a ball in front of it:
# the atoms that name a molecule's groups (the nitrogen of nicotine's ring) must show.
POIDS_HETEROATOME = 4.0


def _meilleure_vue(positions, rayons, liaisons, symboles=None):
    """Turns a molecule to the view where balls hide one another least and bonds point
    least towards the viewer, hiding an atom other than C or H behind another ball
    weighing POIDS_HETEROATOME more, then lays its widest spread horizontally. A flat
    molecule keeps its face-on view (the identity after alignment scores zero)."""
    if len(positions) < 3:
        return positions
    r = np.array(rayons)
    i, j = np.triu_indices(len(positions), 1)
    somme_rayons = r[i] + r[j]
    hetero = np.array([s not in ("C", "H") for s in symboles] if symboles
                      else [False] * len(positions))
    a = np.array([b[0] for b in liaisons], dtype=int)
    b = np.array([b[1] for b in liaisons], dtype=int)
    longueurs = np.linalg.norm(positions[a] - positions[b], axis=1)
    meilleure, cout_min = positions, None
    for rotation in _rotations_candidates():
        p = positions @ rotation.T
        d = np.hypot(p[i, 0] - p[j, 0], p[i, 1] - p[j, 1])
        recouvrement = np.clip(somme_rayons - d, 0, None) / somme_rayons
        projetees = np.hypot(p[a, 0] - p[b, 0], p[a, 1] - p[b, 1]) / longueurs
        # The ball behind (smaller z: farther from the viewer) is the one hidden.
        cache = np.where(p[i, 2] < p[j, 2], hetero[i], hetero[j])
        cout = ((1 + POIDS_HETEROATOME * cache) * recouvrement ** 2).sum() \
            + 0.5 * ((1 - projetees) ** 2).sum()
        if cout_min is None or cout < cout_min - 1e-6:
            meilleure, cout_min = p, cout
    return _etaler(meilleure)


def _etaler(positions):
    """Turns the points about the viewing axis so that their widest spread is horizontal."""
    centrees = positions - positions.mean(axis=0)
    if len(positions) < 2:
        return centrees
    _, vecteurs = np.linalg.eigh(np.cov(centrees[:, :2].T))
    u = vecteurs[:, 1]
    tour = np.array([[u[0], u[1], 0], [-u[1], u[0], 0], [0, 0, 1]])
    return centrees @ tour.T


def _disposer_ions(fragments):
    """2D centres of the fragments of a formula unit: [(rayon, charge)] -> array (n, 2)."""
    n = len(fragments)
    rayons = np.array([r for r, _ in fragments])
    charges = np.array([q for _, q in fragments], dtype=float)
    # Start on a circle, alternating the signs as far as the order allows.
    ordre = sorted(range(n), key=lambda i: (charges[i] >= 0, i))
    positifs = [i for i in ordre if charges[i] >= 0]
    negatifs = [i for i in ordre if charges[i] < 0]
    alterne = []
    while positifs or negatifs:
        if negatifs:
            alterne.append(negatifs.pop(0))
        if positifs:
            alterne.append(positifs.pop(0))
    centres = np.zeros((n, 2))
    rayon_cercle = rayons.sum() / math.pi
    for rang, i in enumerate(alterne):
        angle = 2 * math.pi * rang / n
        centres[i] = (rayon_cercle * math.cos(angle), rayon_cercle * math.sin(angle))
    ecart = 0.15  # Å between touching balls
    for _ in range(3000):
        forces = np.zeros((n, 2))
        for i in range(n):
            for j in range(i + 1, n):
                d = centres[j] - centres[i]
                distance = max(np.linalg.norm(d), 1e-6)
                # Positive pushes apart: like charges repel, opposite charges attract.
                f = charges[i] * charges[j] / max(distance, rayons[i] + rayons[j]) ** 2
                forces[i] -= f * d / distance
                forces[j] += f * d / distance
        forces -= 0.02 * centres  # keeps the unit together
        centres += np.clip(forces * 0.05, -0.05, 0.05)
        # Balls never overlap: push every overlapping pair apart.
        for _ in range(5):
            for i in range(n):
                for j in range(i + 1, n):
                    d = centres[j] - centres[i]
                    distance = np.linalg.norm(d)
                    contact = rayons[i] + rayons[j] + ecart
                    if distance < contact:
                        u = d / distance if distance > 1e-9 else np.array([1.0, 0.0])
                        centres[i] -= u * (contact - distance) / 2
                        centres[j] += u * (contact - distance) / 2
    return centres - centres.mean(axis=0)


def _vue_pyramide(positions, fragment):
    """A trigonal pyramid (NH3) with its axis vertical, apex up, seen 15 degrees from
    above its base, turned so that the three base atoms stand apart."""
    centre = positions.mean(axis=0)
    p = positions - centre
    apex = max(range(len(p)), key=lambda k: fragment.GetAtomWithIdx(k).GetDegree())
    base = [k for k in range(len(p)) if k != apex]
    axe = p[apex] - p[base].mean(axis=0)
    axe /= np.linalg.norm(axe)
    # Rotation taking `axe` to +y (Rodrigues).
    y = np.array([0.0, 1.0, 0.0])
    v, c = np.cross(axe, y), float(np.dot(axe, y))
    k = np.array([[0, -v[2], v[1]], [v[2], 0, -v[0]], [-v[1], v[0], 0]])
    r = np.eye(3) + k + k @ k / (1 + c) if c > -1 + 1e-9 else np.diag([1.0, -1.0, -1.0])
    p = p @ r.T
    # About y, the first base atom towards the viewer (-z in these coordinates is away).
    a = math.atan2(p[base[0], 0], p[base[0], 2]) + math.radians(12)
    ry = np.array([[math.cos(a), 0, -math.sin(a)], [0, 1, 0], [math.sin(a), 0, math.cos(a)]])
    p = p @ ry.T
    t = math.radians(15)
    rx = np.array([[1, 0, 0], [0, math.cos(t), -math.sin(t)], [0, math.sin(t), math.cos(t)]])
    return p @ rx.T


def _scene(smiles, pyramide=False):
    """Atoms (position, radius, symbol) and bonds (start, end, order, symbols) in Å."""
    mol = Chem.MolFromSmiles(smiles)
    if mol is None:
        raise ValueError("SMILES illisible : " + smiles)
    mol = Chem.AddHs(mol)
    fragments = Chem.GetMolFrags(mol, asMols=True)
    morceaux = []
    for fragment in fragments:
        positions = _coordonnees_3d(fragment)
        ion_isole = len(fragments) > 1 and fragment.GetNumAtoms() == 1
        rayons = [rayon_boule(a, ion_isole) for a in fragment.GetAtoms()]
        liens = [(l.GetBeginAtomIdx(), l.GetEndAtomIdx()) for l in fragment.GetBonds()]
        if pyramide:
            positions = _vue_pyramide(positions, fragment)
        else:
            positions = _meilleure_vue(_aligner(positions), rayons, liens,
                                       [a.GetSymbol() for a in fragment.GetAtoms()])
        etendue = max(math.hypot(p[0], p[1]) + r for p, r in zip(positions, rayons))
        charge = sum(a.GetFormalCharge() for a in fragment.GetAtoms())
        morceaux.append((fragment, positions, rayons, etendue, charge))
    if len(morceaux) == 1:
        deplacements = [np.zeros(2)]
    else:
        deplacements = _disposer_ions([(m[3], m[4]) for m in morceaux])
    placees = [m[1] + np.array([d[0], d[1], 0.0]) for m, d in zip(morceaux, deplacements)]
    if len(placees) > 1:
        tailles = [len(p) for p in placees]
        toutes = _etaler(np.vstack(placees))
        placees = np.split(toutes, np.cumsum(tailles)[:-1])
    atomes, liaisons = [], []
    for (fragment, _, rayons, _, _), positions in zip(morceaux, placees):
        for atome, p, r in zip(fragment.GetAtoms(), positions, rayons):
            atomes.append((p, r, atome.GetSymbol()))
        # Alternating single and double bonds show aromatic rings as chemists draw them.
        kekule = Chem.Mol(fragment)
        Chem.Kekulize(kekule, clearAromaticFlags=True)
        for liaison in kekule.GetBonds():
            a, b = liaison.GetBeginAtomIdx(), liaison.GetEndAtomIdx()
            ordre = {Chem.BondType.DOUBLE: 2, Chem.BondType.TRIPLE: 3}.get(liaison.GetBondType(), 1)
            liaisons.append((positions[a], positions[b], ordre,
                             fragment.GetAtomWithIdx(a).GetSymbol(),
                             fragment.GetAtomWithIdx(b).GetSymbol()))
    return atomes, liaisons


def _pov(v):
    # Right-handed molecule coordinates, z towards the viewer, into POV-Ray's left-handed
    # space seen from -z: mirror z so the picture keeps the molecule's handedness.
    return "<%.4f, %.4f, %.4f>" % (v[0], v[1], -v[2])


def _texture(symbole):
    r, g, b = couleur(symbole)
    return ("texture { pigment { color rgb <%.3f, %.3f, %.3f> } "
            "finish { ambient 0.22 diffuse 0.72 specular 0.35 roughness 0.015 } }" % (r, g, b))


def _texte_scene(atomes, liaisons):
    xs_min = min(p[0] - r for p, r, _ in atomes)
    xs_max = max(p[0] + r for p, r, _ in atomes)
    ys_min = min(p[1] - r for p, r, _ in atomes)
    ys_max = max(p[1] + r for p, r, _ in atomes)
    largeur = (xs_max - xs_min) / (1 - 2 * MARGE)
    hauteur = (ys_max - ys_min) / (1 - 2 * MARGE)
    pixels_h = round(LARGEUR * hauteur / largeur)
    pixels_h = min(max(pixels_h, HAUTEUR_MIN), HAUTEUR_MAX)
    # Widen whichever extent is short so the aspect ratio matches the picture.
    if hauteur / largeur < pixels_h / LARGEUR:
        hauteur = largeur * pixels_h / LARGEUR
    else:
        largeur = hauteur * LARGEUR / pixels_h
    cx, cy = (xs_min + xs_max) / 2, (ys_min + ys_max) / 2
    lignes = [
        "#version 3.7;",
        "global_settings { assumed_gamma 1.0 }",
        "background { color rgb <1, 1, 1> }",
        "camera { orthographic location <%.4f, %.4f, -100> look_at <%.4f, %.4f, 0> "
        "right <%.4f, 0, 0> up <0, %.4f, 0> }" % (cx, cy, cx, cy, largeur, hauteur),
        "light_source { <%.1f, %.1f, -80> color rgb <1, 1, 1> shadowless }" % (cx - 40, cy + 60),
        "light_source { <%.1f, %.1f, -60> color rgb <0.35, 0.35, 0.35> shadowless }"
        % (cx + 60, cy - 20),
    ]
    for p, r, symbole in atomes:
        lignes.append("sphere { %s, %.4f %s }" % (_pov(p), r, _texture(symbole)))
    vue = np.array([0.0, 0.0, 1.0])
    for a, b, ordre, sa, sb in liaisons:
        axe = b - a
        longueur = np.linalg.norm(axe)
        if longueur < 1e-6:
            continue
        decalage = np.cross(axe / longueur, vue)
        if np.linalg.norm(decalage) < 1e-3:
            decalage = np.cross(axe / longueur, np.array([1.0, 0.0, 0.0]))
        decalage /= np.linalg.norm(decalage)
        if ordre == 1:
            traits, rayon = [0.0], RAYON_LIAISON
        else:
            traits = [(k - (ordre - 1) / 2) * ECART_LIAISON_MULTIPLE * 2 for k in range(ordre)]
            rayon = RAYON_LIAISON_MULTIPLE
        milieu = (a + b) / 2
        for t in traits:
            d = decalage * t
            lignes.append("cylinder { %s, %s, %.4f %s }" % (_pov(a + d), _pov(milieu + d), rayon,
                                                           _texture(sa)))
            lignes.append("cylinder { %s, %s, %.4f %s }" % (_pov(milieu + d), _pov(b + d), rayon,
                                                           _texture(sb)))
    return "\n".join(lignes) + "\n", pixels_h


def _couleurs_proches(symboles):
    """True when two of the symbols have colours that are hard to tell apart."""
    distincts = sorted(set(symboles))
    for i, a in enumerate(distincts):
        for b in distincts[i + 1:]:
            ca, cb = (np.array(couleur(x)) * 255 for x in (a, b))
            if np.linalg.norm(ca - cb) < ECART_COULEURS_MIN:
                return True
    return False


def _ajouter_legende(image, symboles):
    """Adds below the picture a row with one ball of each element and its symbol."""
    distincts = list(dict.fromkeys(symboles))
    hauteur = 56
    arguments = ["convert", image, "-background", "white", "-gravity", "north",
                 "-splice", "0x0", "-extent", "%dx%d" % (LARGEUR, _hauteur_png(image) + hauteur),
                 "-gravity", "northwest"]
    largeur_entree = 110
    gauche = (LARGEUR - largeur_entree * len(distincts)) // 2
    haut = _hauteur_png(image) + 8
    dessin = []
    for n, symbole in enumerate(distincts):
        x = gauche + n * largeur_entree
        dessin.append("fill '#%s' stroke '#555555' stroke-width 2 circle %d,%d %d,%d" % (
            COULEURS[symbole], x + 20, haut + 20, x + 20, haut + 4))
    arguments += ["-draw", "\n".join(dessin), "-font", "DejaVu-Sans-Bold", "-pointsize", "30",
                  "-fill", "#222222"]
    for n, symbole in enumerate(distincts):
        x = gauche + n * largeur_entree
        arguments += ["-annotate", "+%d+%d" % (x + 46, haut + 4), symbole]
    arguments.append(image)
    subprocess.run(arguments, check=True)


def _hauteur_png(chemin):
    with open(chemin, "rb") as f:
        entete = f.read(24)
    return int.from_bytes(entete[20:24], "big")


def _dessiner_2d(smiles, image):
    """A 2D structural formula, LARGEUR wide, lines and labels thick enough to survive the
    window's halving."""
    from rdkit.Chem import rdDepictor
    from rdkit.Chem.Draw import rdMolDraw2D

    mol = Chem.MolFromSmiles(smiles)
    rdDepictor.SetPreferCoordGen(True)
    rdDepictor.Compute2DCoords(mol)
    p = mol.GetConformer().GetPositions()
    etendue_x = p[:, 0].max() - p[:, 0].min()
    etendue_y = p[:, 1].max() - p[:, 1].min()
    if etendue_y > etendue_x:
        p = p[:, [1, 0, 2]]
        for i in range(mol.GetNumAtoms()):
            mol.GetConformer().SetAtomPosition(i, p[i].tolist())
        etendue_x, etendue_y = etendue_y, etendue_x
    hauteur = min(max(round(LARGEUR * (etendue_y + 1.6) / (etendue_x + 1.6)), HAUTEUR_MIN),
                  HAUTEUR_MAX)
    dessin = rdMolDraw2D.MolDraw2DCairo(LARGEUR, hauteur)
    options = dessin.drawOptions()
    # Bonds 4 pixels wide and labels of at least 26 pixels (2 and 13 once halved).
    options.bondLineWidth = 4
    options.minFontSize = 26
    options.maxFontSize = 34
    options.padding = 0.06
    options.addStereoAnnotation = False
    options.fixedBondLength = 60
    dessin.DrawMolecule(mol)
    dessin.FinishDrawing()
    with open(image, "wb") as f:
        f.write(dessin.GetDrawingText())


def dessiner(smiles, chemin_png, formule=None):
    """Renders the compound of `smiles` (formula `formule`) into `chemin_png`."""
    with tempfile.TemporaryDirectory() as dossier:
        image = os.path.join(dossier, "image.png")
        if formule in DESSIN_2D:
            _dessiner_2d(smiles, image)
        else:
            if formule in RESEAUX:
                atomes, liaisons = RESEAUX[formule]()
            else:
                atomes, liaisons = _scene(SCENES.get(formule, smiles),
                                          pyramide=formule in VUE_PYRAMIDE)
            texte, hauteur = _texte_scene(atomes, liaisons)
            scene = os.path.join(dossier, "scene.pov")
            with open(scene, "w", encoding="utf-8") as f:
                f.write(texte)
            subprocess.run(["povray", "-D", "-V", "+GA", "-GR", "-GS", "-GW", "-GD",
                            "+I" + scene, "+O" + image, "+W%d" % LARGEUR, "+H%d" % hauteur,
                            "+FN8", "+A0.05", "+AM2", "+R3", "+Q9"],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            symboles = [a[2] for a in atomes]
            # A legend where two colours are close, and for every salt: a pupil cannot
            # tell a lone ion's element from its colour alone.
            if _couleurs_proches(symboles) or "." in smiles:
                _ajouter_legende(image, symboles)
        reduite = os.path.join(dossier, "reduite.png")
        subprocess.run(["pngquant", "--quality=70-95", "--speed", "1", "--strip",
                        "--output", reduite, image], check=True)
        shutil.copyfile(reduite, chemin_png)
