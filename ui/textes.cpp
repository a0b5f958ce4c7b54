/*
 * Keeps each interface text as one table row with its French, English and Spanish versions, and
 * turns the UTF-8 bytes into QString on request. A single text is found through a hash index from
 * key to row, then the language picks the column; a full set for one language walks the table
 * directly. The table is constexpr with static storage, so the views and row pointers handed
 * around here stay valid for the whole run. Placeholders such as {0} and {1} are returned as they
 * stand, for the caller to fill in.
 */
#include "ui/textes.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace zorvane::gui {

namespace {

// One row per key: key, French, English, Spanish.
constexpr LigneTexte LIGNES[] = {
    {"langue", "Langue", "Language", "Idioma"},
    {"mode", "Mode d'analyse", "Analysis mode", "Modo de análisis"},
    {"mode_strict", "Strict", "Strict", "Estricto"},
    {"exporter", "Export résultats", "Export results", "Exportar resultados"},
    {"label_filtre_mots", "Filtrer :", "Filter:", "Filtrar:"},
    {"colonne_nb", "Solutions", "Solutions", "Soluciones"},
    {"titre_liste", "Mots trouvés", "Words found", "Palabras encontradas"},
    {"titre_decomposition", "Décomposition(s)", "Decomposition(s)", "Descomposición(es)"},
    {"tester_label", "Tester un nouveau mot :", "Test a new word:", "Probar una palabra nueva:"},
    {"bouton_tester", "Tester", "Test", "Probar"},
    {"bouton_a_propos", "À propos", "About", "Acerca de"},
    {"compounds_titre", "Composés chimiques", "Chemical compounds", "Compuestos químicos"},
    {"bouton_plein_ecran", "Quitter le plein écran / Plein écran", "Exit fullscreen / Fullscreen",
     "Salir de pantalla completa / Pantalla completa"},
    {"astuce_echap", "(la touche Échap bascule aussi le plein écran)",
     "(the Escape key also toggles fullscreen)",
     "(la tecla Esc también alterna la pantalla completa)"},
    {"titre", "ZORVANE - Analyseur de mots chimiques", "ZORVANE - Chemical Word Analyzer",
     "ZORVANE - Analizador de palabras químicas"},
    {"mode_normalise", "Normalisé", "Normalized", "Normalizado"},
    {"statut_pret", "Prêt.", "Ready.", "Listo."},
    {"aucune_selection", "Sélectionnez un mot dans la liste pour afficher ses décompositions.",
     "Select a word in the list to display its decompositions.",
     "Seleccione una palabra de la lista para mostrar sus descomposiciones."},
    {"titre_chaines", "Chaînes de codes (numéros et noms des éléments) :",
     "Code chains (element numbers and names):",
     "Cadenas de códigos (números y nombres de los elementos):"},
    {"recherche", "Recherche de mots", "Word search", "Búsqueda de palabras"},
    {"bouton_ajouter_dico", "Ajouter au dictionnaire", "Add to dictionary",
     "Añadir al diccionario"},
    {"bouton_retirer_dico", "Retirer du dictionnaire", "Remove from dictionary",
     "Quitar del diccionario"},
    {"statistiques", "Statistiques", "Statistics", "Estadísticas"},
    {"codage", "Codage de texte", "Text encoding", "Codificación de texto"},
    {"mode_jeu", "Mode jeu", "Game mode", "Modo juego"},
    {"bouton_tableau_periodique", "Tableau périodique", "Periodic table", "Tabla periódica"},
    {"bouton_copier", "Copier", "Copy", "Copiar"},
    {"statut_chargement", "Chargement du dictionnaire en cours…", "Loading dictionary…",
     "Cargando el diccionario…"},
    {"statut_analyse", "{0} mot(s) décomposable(s) sur {1}.",
     "{0} word(s) decomposable out of {1}.", "{0} palabra(s) descomponible(s) de {1}."},
    {"statut_analyse_en_cours", "Analyse du dictionnaire en cours...", "Analyzing dictionary...",
     "Analizando el diccionario..."},
    {"colonne_mot", "Mot", "Word", "Palabra"},
    {"groupe_lettre", "{0}  —  {1} mot(s)", "{0}  —  {1} word(s)", "{0}  —  {1} palabra(s)"},
    {"test_vide", "Saisissez un mot à tester.", "Enter a word to test.",
     "Escriba una palabra para probar."},
    {"test_impossible",
     "Impossible : « {0} » ne peut pas être décomposé en symboles chimiques (mode {1}).",
     "Impossible: '{0}' cannot be decomposed into chemical symbols (mode: {1}).",
     "Imposible: «{0}» no se puede descomponer en símbolos químicos (modo {1})."},
    {"test_possible",
     "« {0} » : {1} décomposition(s) trouvée(s) : {2} (aperçu en couleur à droite).",
     "'{0}': {1} decomposition(s) found: {2} (color preview on the right).",
     "«{0}»: {1} descomposición(es) encontrada(s): {2} (vista previa en color a la derecha)."},
    {"mot_deja_present", "« {0} » est déjà présent dans le dictionnaire {1}.",
     "'{0}' is already in the {1} dictionary.", "«{0}» ya está en el diccionario {1}."},
    {"mot_deja_present_suffixe", "(Déjà présent dans le dictionnaire {0}.)",
     "(Already in the {0} dictionary.)", "(Ya está en el diccionario {0}.)"},
    {"mot_ajoute", "« {0} » a été ajouté au dictionnaire {1} (de façon permanente).",
     "'{0}' was added to the {1} dictionary (permanently).",
     "«{0}» se ha añadido al diccionario {1} (de forma permanente)."},
    {"mot_retire", "« {0} » a été retiré du dictionnaire {1} (de façon permanente).",
     "'{0}' was removed from the {1} dictionary (permanently).",
     "«{0}» se ha quitado del diccionario {1} (de forma permanente)."},
    {"mot_pas_dans_dico", "« {0} » n'est pas dans le dictionnaire {1}.",
     "'{0}' is not in the {1} dictionary.", "«{0}» no está en el diccionario {1}."},
    {"confirmer_retrait", "Retirer « {0} » du dictionnaire {1} ? Cette action est permanente.",
     "Remove '{0}' from the {1} dictionary? This is permanent.",
     "¿Quitar «{0}» del diccionario {1}? Esta acción es permanente."},
    {"copie_confirmee", "Copié dans le presse-papier !", "Copied to clipboard!",
     "¡Copiado al portapapeles!"},
    {"rien_a_copier", "Rien à copier : convertissez d'abord un texte.",
     "Nothing to copy: convert some text first.",
     "Nada que copiar: convierta primero un texto."},
};

// Picks the column by exact, case-sensitive comparison, so "FR" or "en_US" throws rather than
// falling back to a default language. A new language needs a branch here as well as a new
// LigneTexte field and entries in CODES_LANGUES and NOMS_LANGUES.
std::string_view colonne(const LigneTexte& ligne, std::string_view langue) {
    if (langue == "fr")
        return ligne.fr;
    if (langue == "en")
        return ligne.en;
    if (langue == "es")
        return ligne.es;
    // The view is copied into a std::string because a string literal and a string_view cannot be
    // joined with +.
    throw std::out_of_range("Langue inconnue : " + std::string(langue));
}

// Key → row, built once on first use.
const std::unordered_map<std::string_view, const LigneTexte*>& index_cles() {
    // The lambda runs once, on the first call, and C++ guarantees that concurrent first calls wait
    // for it to finish. Later calls only read the map.
    static const auto index = [] {
        std::unordered_map<std::string_view, const LigneTexte*> resultat;
        // Iterating by reference matters: the address stored below must be that of the table row,
        // not of a loop copy that dies at the end of each pass. If a key appeared twice, emplace
        // would keep the first row and silently ignore the later one.
        for (const LigneTexte& ligne : LIGNES)
            resultat.emplace(ligne.cle, &ligne);
        return resultat;
    }();
    return index;
}

QString depuis_utf8(std::string_view texte) {
    // The length is passed explicitly because a string_view need not end in a null byte. Qt takes
    // a signed size, hence the cast.
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

} // namespace

// The span refers to the table itself, without copying, so callers may keep it.
std::span<const LigneTexte> TITRES() {
    return LIGNES;
}

// For example, ("en", "mode_jeu") finds the mode_jeu row, takes its en column and returns "Game
// mode".
QString texte(std::string_view langue, std::string_view cle) {
    const auto& index = index_cles();
    const auto trouve = index.find(cle);
    // The key is checked before the language, so when both are unknown the exception names the
    // key.
    if (trouve == index.end())
        throw std::out_of_range("Clé de texte inconnue : " + std::string(cle));
    return depuis_utf8(colonne(*trouve->second, langue));
}

// The result owns its keys and texts. It is sorted by key, not in table order, and its std::less<>
// comparator lets callers search with a string_view without building a std::string.
TextesLangue textes_langue(std::string_view langue) {
    TextesLangue textes;
    // An unknown language throws from colonne on the first row, so no partial map is ever
    // returned. A repeated key would keep its first row, as in the index.
    for (const LigneTexte& ligne : LIGNES)
        textes.emplace(std::string(ligne.cle), depuis_utf8(colonne(ligne, langue)));
    return textes;
}

// Searches NOMS_LANGUES rather than the text table, so a code added only there has a display name
// but still makes texte throw. A linear scan is enough for three entries.
QString nom_langue(std::string_view code) {
    for (const NomLangue& nom : NOMS_LANGUES)
        if (nom.code == code)
            return depuis_utf8(nom.nom);
    throw std::out_of_range("Langue inconnue : " + std::string(code));
}

} // namespace zorvane::gui
