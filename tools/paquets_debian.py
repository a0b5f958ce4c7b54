"""Access to the Debian packages that the data tools read.

The packages are either installed, or only downloaded and unpacked, which needs no
root and leaves dpkg alone:

    apt-get download verbiste libverbiste-0.1-0v5 lttoolbox liblttoolbox3 ...
    ZORVANE_DEBS=$PWD tools/generer_categories.py

With ZORVANE_DEBS naming a folder of .deb files, every package there is unpacked once
into a temporary folder, and the tools read files and run programs from it (with its
libraries); files and packages that are not there are taken from the system.
"""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

_RACINE = None
_VERSIONS = {}


def _preparer():
    global _RACINE
    if _RACINE is not None or not os.environ.get("ZORVANE_DEBS"):
        return
    dossier = Path(os.environ["ZORVANE_DEBS"])
    debs = sorted(dossier.glob("*.deb"))
    if not debs:
        sys.exit(f"ZORVANE_DEBS : aucun paquet .deb dans {dossier}")
    _RACINE = Path(tempfile.mkdtemp(prefix="zorvane-debs-"))
    atexit.register(shutil.rmtree, _RACINE, True)
    for deb in debs:
        subprocess.run(["dpkg-deb", "-x", str(deb), str(_RACINE)], check=True)
        champs = subprocess.run(["dpkg-deb", "-f", str(deb), "Package", "Version"],
                                capture_output=True, text=True, check=True).stdout
        valeurs = dict(l.split(": ", 1) for l in champs.splitlines() if ": " in l)
        _VERSIONS[valeurs["Package"]] = valeurs["Version"]


def chemin(absolu):
    """The path of a packaged file: in the unpacked packages when it is there."""
    _preparer()
    absolu = Path(absolu)
    if _RACINE is not None:
        local = _RACINE / absolu.relative_to("/")
        if local.exists():
            return local
    return absolu


def commande(programme, *arguments):
    """argv and environment that run a packaged program."""
    _preparer()
    env = dict(os.environ)
    argv = [programme, *arguments]
    if _RACINE is not None:
        binaire = _RACINE / "usr" / "bin" / programme
        if binaire.exists():
            argv[0] = str(binaire)
            libs = str(_RACINE / "usr" / "lib" / "x86_64-linux-gnu")
            env["LD_LIBRARY_PATH"] = libs + os.pathsep + env.get("LD_LIBRARY_PATH", "")
        if programme == "french-conjugator":
            donnees = _RACINE / "usr" / "share" / "verbiste-0.1"
            if donnees.exists():
                argv.insert(1, f"--data-dir={donnees}")
    return argv, env


def executer(programme, *arguments, entree=None):
    """Standard output of a packaged program, which must succeed."""
    argv, env = commande(programme, *arguments)
    return subprocess.run(argv, input=entree, capture_output=True, text=True, check=True,
                          env=env).stdout


def versions(paquets):
    """'package=version' of each package, unpacked or installed; exits naming the
    missing ones."""
    _preparer()
    trouves = {p: _VERSIONS[p] for p in paquets if p in _VERSIONS}
    reste = [p for p in paquets if p not in trouves]
    if reste:
        sortie = subprocess.run(["dpkg-query", "-W", "-f", "${Package}=${Version} ${Status}\n",
                                 *reste], capture_output=True, text=True).stdout
        for ligne in sortie.splitlines():
            if ligne.endswith(" installed"):
                p, _, v = ligne.split()[0].partition("=")
                trouves[p] = v
    manquants = [p for p in paquets if p not in trouves]
    if manquants:
        sys.exit(f"paquets manquants : apt-get install {' '.join(manquants)} "
                 f"(ou apt-get download et ZORVANE_DEBS)")
    return [f"{p}={trouves[p]}" for p in paquets]
