/*
 * Keeps the interface's texts in three languages as constant rows and turns a key, a language and
 * some values into a finished QString. A lookup finds the row through a hash index, takes the
 * column of the language and decodes its UTF-8; formater_verifie then replaces the numbered
 * placeholders and collects what does not fit. An unknown key or language throws, while formatting
 * errors are logged by formater, so that a faulty pattern still gives a text to show.
 */
#include "ui/commun/textes.h"

#include <QDebug>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#ifndef ZORVANE_HOTE_SITE
#error "ZORVANE_HOTE_SITE, the host name of the product's web site, is set by the build"
#endif

namespace zorvane::gui {

namespace {

// The longest texts, and those that span several lines.

constexpr std::string_view NOTE_STATISTIQUES_FR =
    "« Mots » = nombre de mots distincts utilisant l'élément (au moins une décomposition). "
    "« Occurrences » = nombre total d'utilisations, toutes décompositions confondues. "
    "« Valeur suggérée » (1 à 10) : plus un élément est rare, plus sa valeur est élevée -- "
    "point de départ ajustable pour la valorisation dans un jeu à pointage.";
// Adjacent literals join into one string, so each piece carries its own trailing space; without it
// the first two sentences would run together as "decomposition).'Occurrences'". The text has
// neither line breaks nor placeholders, so the two-argument texte returns it ready to show.
constexpr std::string_view NOTE_STATISTIQUES_EN =
    "'Words' = number of distinct words using the element (at least one decomposition). "
    "'Occurrences' = total number of uses, across all decompositions. "
    "'Suggested value' (1 to 10): the rarer the element, the higher its value -- "
    "an adjustable starting point for scoring games.";
// The pieces are cut at other places than in the French and English notes, which has no effect
// once they are joined. The quoted names refer to the column headings of the statistics rows,
// «Valor sugerido» word for word, so a heading renamed there has to be renamed here too.
constexpr std::string_view NOTE_STATISTIQUES_ES =
    "«Palabras» = número de palabras distintas que usan el elemento (al menos una "
    "descomposición). «Apariciones» = número total de usos, en todas las descomposiciones. "
    "«Valor sugerido» (1 a 10): cuanto más raro es un elemento, más alto es su valor -- "
    "punto de partida ajustable para la puntuación en un juego.";

// Fourteen lines, no line break after the last one.
constexpr std::string_view DETAIL_ELEMENT_FR = "Noms : {0} (fr) / {1} (en) / {2} (es)\n"
                                               "\n"
                                               "Famille : {3}\n"
                                               "\n"
                                               "Masse atomique : {4} u\n"
                                               "État à température ambiante : {5}\n"
                                               "\n"
                                               "Valeur suggérée (jeu) : {6} pts\n"
                                               "\n"
                                               "Utilisations dans le dictionnaire {7} :\n"
                                               "{8} mot(s), {9} occurrence(s)\n"
                                               "\n"
                                               "Exemples de mots :\n"
                                               "{10}";
// The placeholder numbers are an agreement with whoever fills detail_element_court: eleven values,
// numbered 0 to 10, with the same meaning in the three languages. 0 to 2 are the names, 3 the
// family, 4 the mass, 5 the state, 6 the suggested value, 7 the dictionary, 8 and 9 the counts, 10
// the examples. A translation may move them within its text, but a number left out of one language
// is reported as an unused value in that language alone.
constexpr std::string_view DETAIL_ELEMENT_EN = "Names: {0} (fr) / {1} (en) / {2} (es)\n"
                                               "\n"
                                               "Family: {3}\n"
                                               "\n"
                                               "Atomic mass: {4} u\n"
                                               "State at room temperature: {5}\n"
                                               "\n"
                                               "Suggested value (game): {6} pts\n"
                                               "\n"
                                               "Uses in the {7} dictionary:\n"
                                               "{8} word(s), {9} occurrence(s)\n"
                                               "\n"
                                               "Example words:\n"
                                               "{10}";
// The last placeholder has two digits, which works because lire_nombre reads the whole run: 1,
// then 1 * 10 + 0 = 10, the eleventh value. All the example words come in as that single value, so
// any separators between them have to be in it already.
constexpr std::string_view DETAIL_ELEMENT_ES = "Nombres: {0} (fr) / {1} (en) / {2} (es)\n"
                                               "\n"
                                               "Familia: {3}\n"
                                               "\n"
                                               "Masa atómica: {4} u\n"
                                               "Estado a temperatura ambiente: {5}\n"
                                               "\n"
                                               "Valor sugerido (juego): {6} pts\n"
                                               "\n"
                                               "Usos en el diccionario {7}:\n"
                                               "{8} palabra(s), {9} aparición(es)\n"
                                               "\n"
                                               "Ejemplos de palabras:\n"
                                               "{10}";

// Four paragraphs separated by an empty line. The quoted words are the labels of the
// game's buttons in the same language.
constexpr std::string_view AIDE_JEU_COMPOUNDS_FR =
    "Cliquez sur les éléments du tableau périodique pour construire la formule du composé "
    "demandé.\n\n"
    "Chaque clic AJOUTE un atome de cet élément -- pour une formule qui a besoin de 2 atomes "
    "du même élément, cliquez 2 fois dessus.\n\n"
    "Exemple : pour composer l'eau (H2O), cliquez 2 fois sur H (Hydrogène), puis 1 fois sur "
    "O (Oxygène), puis cliquez « Valider ».\n\n"
    "Une erreur ? Utilisez « Annuler » pour retirer le dernier clic, ou « Effacer » pour "
    "recommencer à zéro.";
// "Validate", "Undo" and "Clear" repeat the English column of bouton_valider_compose,
// bouton_annuler_compose and bouton_effacer_compose. Nothing links the two, so a button renamed in
// its row leaves this help pointing at a label that no longer exists.
constexpr std::string_view AIDE_JEU_COMPOUNDS_EN =
    "Click elements in the periodic table above to build the formula for the requested "
    "compound.\n\n"
    "Each click ADDS one atom of that element -- for a formula that needs 2 atoms of the same "
    "element, click it twice.\n\n"
    "Example: to build water (H2O), click H (Hydrogen) twice, then O (Oxygen) once, then "
    "click \"Validate\".\n\n"
    "Made a mistake? Use \"Undo\" to remove the last click, or \"Clear\" to start over.";
// The labels to keep in step here are «Validar», «Deshacer» and «Borrar». The double line break
// belongs to the end of a paragraph's last piece; the other pieces end with a space, since the
// source line breaks between literals do not reach the text.
constexpr std::string_view AIDE_JEU_COMPOUNDS_ES =
    "Haga clic en los elementos de la tabla periódica para construir la fórmula del "
    "compuesto pedido.\n\n"
    "Cada clic AÑADE un átomo de ese elemento -- para una fórmula que necesita 2 átomos del "
    "mismo elemento, haga clic 2 veces en él.\n\n"
    "Ejemplo: para formar el agua (H2O), haga clic 2 veces en H (Hidrógeno), luego 1 vez en "
    "O (Oxígeno) y después haga clic en «Validar».\n\n"
    "¿Un error? Use «Deshacer» para quitar el último clic, o «Borrar» para empezar de cero.";

// One row per key: key, French, English, Spanish. The rows follow the order of the list
// of keys the interface is described with: the main window's own keys first, then those
// of each feature in turn (status line, word list, word test, export, word search,
// statistics, encoding, periodic table, player setup, tiles game, players and timer,
// compounds, compound game, About), then the keys several windows share. Being columns of
// the same rows, the three languages share that order.
// The host name of the web site comes from the build setting ZORVANE_HOTE_SITE.
constexpr LigneTexte LIGNES[] = {
    // Main window: top bar, module buttons, word test, word list and tile panel.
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
    // Status line while loading and analysing.
    {"statut_chargement", "Chargement du dictionnaire en cours…", "Loading dictionary…",
     "Cargando el diccionario…"},
    {"statut_analyse", "{0} mot(s) décomposable(s) sur {1}.",
     "{0} word(s) decomposable out of {1}.", "{0} palabra(s) descomponible(s) de {1}."},
    {"statut_analyse_en_cours", "Analyse du dictionnaire en cours...", "Analyzing dictionary...",
     "Analizando el diccionario..."},
    // Word list.
    {"colonne_mot", "Mot", "Word", "Palabra"},
    {"groupe_lettre", "{0}  —  {1} mot(s)", "{0}  —  {1} word(s)", "{0}  —  {1} palabra(s)"},
    // Word test and dictionary editing.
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
    // Spreadsheet export of the results.
    {"statut_aucun_resultat", "Aucun résultat à exporter. Lancez d'abord une analyse.",
     "No results to export. Run an analysis first.",
     "No hay resultados que exportar. Ejecute primero un análisis."},
    {"statut_export", "Résultats exportés vers {0}.", "Results exported to {0}.",
     "Resultados exportados a {0}."},
    // Word search window.
    {"titre_recherche", "Zorvane Seek — Recherche de mots", "Zorvane Seek — Word search",
     "Zorvane Seek — Búsqueda de palabras"},
    {"onglet_grammaire", "Catégorie grammaticale", "Grammatical category", "Categoría gramatical"},
    {"onglet_themes", "Thème", "Topic", "Tema"},
    {"colonne_categorie", "Catégorie", "Category", "Categoría"},
    {"titre_liste_categorie", "{0} ({1} mot(s)) :", "{0} ({1} word(s)):", "{0} ({1} palabra(s)):"},
    {"invite_liste_categorie",
     "Cliquez sur une catégorie ci-dessus pour voir la liste de ses mots.",
     "Click a category above to see its list of words.",
     "Haga clic en una categoría de arriba para ver la lista de sus palabras."},
    {"invite_clic_mot_liste", "Cliquez sur un mot à gauche pour voir sa décomposition.",
     "Click a word on the left to see its decomposition.",
     "Haga clic en una palabra a la izquierda para ver su descomposición."},
    {"mot_non_decomposable", "« {0} » n'est pas décomposable.", "'{0}' is not decomposable.",
     "«{0}» no es descomponible."},
    {"colonne_nombre", "Nombre de mots", "Number of words", "Número de palabras"},
    {"label_chercher", "Chercher un mot :", "Look up a word:", "Buscar una palabra:"},
    {"bouton_chercher", "Chercher", "Search", "Buscar"},
    {"mot_absent", "« {0} » n'est pas dans le dictionnaire {1} chargé.",
     "'{0}' is not in the loaded {1} dictionary.", "«{0}» no está en el diccionario {1} cargado."},
    {"mot_trouve", "« {0} » -> {1}", "'{0}' -> {1}", "«{0}» -> {1}"},
    {"et_thames", " | thèmes : {0}", " | topics: {0}", " | temas: {0}"},
    {"bouton_fermer_fenetre", "Fermer cette fenêtre", "Close this window", "Cerrar esta ventana"},
    // Statistics window.
    {"titre_statistiques", "Zorvane Tally — Statistiques d'utilisation des éléments",
     "Zorvane Tally — Element usage statistics",
     "Zorvane Tally — Estadísticas de uso de los elementos"},
    {"statut_calcul_stats", "Calcul des statistiques en cours (analyse des 3 dictionnaires)…",
     "Computing statistics (analyzing all 3 dictionaries)…",
     "Calculando las estadísticas (análisis de los 3 diccionarios)…"},
    {"note_statistiques", NOTE_STATISTIQUES_FR, NOTE_STATISTIQUES_EN, NOTE_STATISTIQUES_ES},
    {"colonne_numero", "N°", "No.", "N.º"},
    {"colonne_symbole", "Symbole", "Symbol", "Símbolo"},
    {"colonne_nom", "Nom", "Name", "Nombre"},
    {"colonne_famille", "Famille", "Family", "Familia"},
    {"colonne_mots_generique", "Mots ({0})", "Words ({0})", "Palabras ({0})"},
    {"colonne_occ_generique", "Occ. ({0})", "Occ. ({0})", "Apar. ({0})"},
    {"colonne_occ_totales", "Occ. totales", "Total occ.", "Apar. totales"},
    {"colonne_valeur", "Valeur suggérée", "Suggested value", "Valor sugerido"},
    {"bouton_export_stats", "Export Excel", "Excel export", "Exportar a Excel"},
    {"statut_export_stats", "Statistiques exportées vers {0}.", "Statistics exported to {0}.",
     "Estadísticas exportadas a {0}."},
    // Encoding window.
    {"titre_texte_numeros", "Texte avec les mots codés remplacés par leurs numéros :",
     "Text with coded words replaced by their numbers:",
     "Texto con las palabras codificadas sustituidas por sus números:"},
    {"titre_texte_noms", "Texte avec les mots codés remplacés par les noms d'éléments :",
     "Text with coded words replaced by element names:",
     "Texto con las palabras codificadas sustituidas por los nombres de los elementos:"},
    {"titre_codage", "Zorvane Quill — Codage de texte en symboles chimiques",
     "Zorvane Quill — Text encoding into chemical symbols",
     "Zorvane Quill — Codificación de texto en símbolos químicos"},
    {"label_texte_source", "Texte source (chaque mot est analysé indépendamment) :",
     "Source text (every word is analyzed independently):",
     "Texto de origen (cada palabra se analiza por separado):"},
    {"bouton_convertir", "Convertir", "Convert", "Convertir"},
    {"bouton_enregistrer", "Enregistrer", "Save", "Guardar"},
    {"bouton_tout_copier", "Tout copier", "Copy all", "Copiar todo"},
    {"fichier_txt_enregistre", "Fichier texte enregistré : {0}", "Text file saved: {0}",
     "Archivo de texto guardado: {0}"},
    {"phrase_enregistree", "Phrase enregistrée dans {0} !", "Sentence saved to {0}!",
     "¡Frase guardada en {0}!"},
    {"rien_a_enregistrer", "Convertissez d'abord un texte avant de l'enregistrer.",
     "Convert some text first before saving it.", "Convierta primero un texto antes de guardarlo."},
    {"info_codage",
     "{0} mot(s) transformé(s) en cases chimiques sur {1} mot(s) analysé(s) ({2} laissé(s) en "
     "texte normal).",
     "{0} word(s) turned into chemical tiles out of {1} word(s) analyzed ({2} left as plain text).",
     "{0} palabra(s) convertida(s) en casillas químicas de {1} palabra(s) analizada(s) ({2} "
     "dejada(s) como texto normal)."},
    {"info_codage_vide", "Saisissez un texte, puis cliquez sur « Convertir ».",
     "Enter some text, then click ‘Convert’.",
     "Escriba un texto y luego haga clic en «Convertir»."},
    {"label_apercu_couleur", "Aperçu visuel en couleur -- copiable :",
     "Color visual preview -- copyable:", "Vista previa visual en color -- copiable:"},
    {"copie_confirmee_couleur", "Copié avec les couleurs (collez dans Word, Outlook, Gmail...) !",
     "Copied with colors (paste into Word, Outlook, Gmail...)!",
     "¡Copiado con los colores (pegue en Word, Outlook, Gmail...)!"},
    {"copie_repli_texte", "Copie en couleur indisponible sur ce système : copié en texte brut.",
     "Color copy unavailable on this system: copied as plain text.",
     "Copia en color no disponible en este sistema: copiado como texto sin formato."},
    // Periodic table window.
    {"titre_tableau_periodique", "Zorvane Atlas — Tableau périodique complet",
     "Zorvane Atlas — Full periodic table", "Zorvane Atlas — Tabla periódica completa"},
    {"titre_legende_familles", "Familles chimiques :", "Chemical families:", "Familias químicas:"},
    {"titre_details_element", "Cliquez sur un élément pour voir sa description complète.",
     "Click an element to see its full description.",
     "Haga clic en un elemento para ver su descripción completa."},
    {"detail_element_court", DETAIL_ELEMENT_FR, DETAIL_ELEMENT_EN, DETAIL_ELEMENT_ES},
    {"aucun_exemple_mot", "(aucun mot du dictionnaire chargé ne l'utilise)",
     "(no word in the loaded dictionary uses it)",
     "(ninguna palabra del diccionario cargado lo usa)"},
    {"label_mode_affichage", "Affichage :", "Display:", "Visualización:"},
    {"mode_tout_afficher", "Tout afficher", "Show all", "Mostrar todo"},
    {"mode_sans_noms", "Tout sauf les noms", "All except names", "Todo salvo los nombres"},
    {"mode_sans_symboles", "Tout sauf les symboles", "All except symbols",
     "Todo salvo los símbolos"},
    {"etats_physiques", {}, Contenu::etats_physiques},
    {"etat_theorique_suffixe", " (état théorique, jamais observé en quantité macroscopique)",
     " (theoretical state, never observed in macroscopic quantity)",
     " (estado teórico, nunca observado en cantidad macroscópica)"},
    // Player setup dialog.
    {"titre_config_multijoueur", "Zorvane Tiles — Configurer la partie",
     "Zorvane Tiles — Set up the game", "Zorvane Tiles — Configurar la partida"},
    {"label_nb_joueurs",
     "Nombre de joueurs (1 à 8) :", "Number of players (1 to 8):", "Número de jugadores (1 a 8):"},
    {"label_joueur", "Joueur {0} :", "Player {0}:", "Jugador {0}:"},
    {"nom_joueur_defaut", "Joueur {0}", "Player {0}", "Jugador {0}"},
    {"label_duree_ronde", "Durée d'une série (minutes) :", "Round duration (minutes):",
     "Duración de una serie (minutos):"},
    {"aide_duree_ronde",
     "De nouvelles tuiles sont tirées automatiquement une fois ce temps écoulé.",
     "New tiles are drawn automatically once this time runs out.",
     "Se sacan fichas nuevas automáticamente cuando se agota este tiempo."},
    {"bouton_commencer_partie", "Commencer la partie", "Start the game", "Empezar la partida"},
    // Tiles game window.
    {"titre_jeu", "Zorvane Tiles — Mode jeu : tuiles chimiques",
     "Zorvane Tiles — Game mode: chemical tiles", "Zorvane Tiles — Modo de juego: fichas químicas"},
    {"label_tuiles_main",
     "Tuiles en main (numéros atomiques séparés par des espaces, virgules ou tirets) :",
     "Tiles in hand (atomic numbers separated by spaces, commas, or dashes):",
     "Fichas en mano (números atómicos separados por espacios, comas o guiones):"},
    {"bouton_nouvelle_serie", "Nouvelle série", "New series", "Nueva serie"},
    {"bouton_voir_mots", "Voir les mots", "Show words", "Ver las palabras"},
    {"bouton_indice", "Indice", "Hint", "Pista"},
    {"colonne_nb_tuiles_jeu", "Nb de tuiles", "Tile count", "N.º de fichas"},
    {"mot_masque", "?", "?", "?"},
    {"titre_tuiles_actuelles", "Tuiles actuelles :", "Current tiles:", "Fichas actuales:"},
    {"astuce_clic_tuiles",
     "Cliquez sur les tuiles, dans l'ordre, pour former un mot (recliquez pour l'enlever).",
     "Click tiles, in order, to form a word (click again to remove).",
     "Haga clic en las fichas, en orden, para formar una palabra (vuelva a hacer clic para "
     "quitarla)."},
    {"label_mode_usage", "Utilisation des tuiles :", "Tile usage:", "Uso de las fichas:"},
    {"usage_unique", "Usage unique (chaque tuile ne sert qu'une fois)",
     "Single use (each tile can only be used once)", "Uso único (cada ficha solo sirve una vez)"},
    {"usage_multiple", "Usage multiple (tuiles réutilisables à volonté)",
     "Multiple use (tiles reusable freely)", "Uso múltiple (fichas reutilizables a voluntad)"},
    {"bouton_effacer_mot", "Effacer le mot", "Clear word", "Borrar la palabra"},
    {"bouton_annuler_tuile", "Annuler", "Undo", "Deshacer"},
    {"mot_construit_vide", "Cliquez sur des tuiles ci-dessus pour former un mot.",
     "Click tiles above to form a word.",
     "Haga clic en las fichas de arriba para formar una palabra."},
    {"mot_construit_valide", "« {0} » -- mot valide ! {1} pts", "'{0}' -- valid word! {1} pts",
     "«{0}» -- ¡palabra válida! {1} pts"},
    {"mot_construit_invalide",
     "« {0} » -- mot non reconnu dans le dictionnaire ({1} pts si valide)",
     "'{0}' -- not recognized in the dictionary ({1} pts if valid)",
     "«{0}» -- palabra no reconocida en el diccionario ({1} pts si fuera válida)"},
    {"suggestion_mot_proche", "💡 Vouliez-vous dire « {0} » ?", "💡 Did you mean '{0}'?",
     "💡 ¿Quería decir «{0}»?"},
    {"jetons_invalides", "Ignoré (pas un numéro atomique valide, 1-118) : {0}",
     "Ignored (not a valid atomic number, 1-118): {0}",
     "Ignorado (no es un número atómico válido, 1-118): {0}"},
    {"nb_mots_possibles", "{0} mot(s) possible(s) avec ces tuiles.",
     "{0} possible word(s) with these tiles.", "{0} palabra(s) posible(s) con estas fichas."},
    {"aucune_tuile", "Entrez des numéros de tuiles, ou cliquez sur « Nouvelle série ».",
     "Enter tile numbers, or click 'New series'.",
     "Introduzca números de fichas o haga clic en «Nueva serie»."},
    {"colonne_mot_jeu", "Mot", "Word", "Palabra"},
    {"colonne_tuiles_jeu", "Tuiles utilisées", "Tiles used", "Fichas usadas"},
    {"colonne_score_jeu", "Score", "Score", "Puntos"},
    {"meilleur_mot", "Meilleur mot trouvé : « {0} » ({1} points).",
     "Best word found: '{0}' ({1} points).", "Mejor palabra encontrada: «{0}» ({1} puntos)."},
    {"tuile_main_accessible", "Tuile {0} : {1}, {2}, {3} pts", "Tile {0}: {1}, {2}, {3} pts",
     "Ficha {0}: {1}, {2}, {3} pts"},
    {"tuile_choisie", " (choisie)", " (chosen)", " (elegida)"},
    {"astuce_clavier_tuiles",
     "Au clavier : flèches pour passer d'une tuile à l'autre, Espace pour la choisir, touches 1 "
     "à 9 et 0 pour les dix premières, ou tapez le symbole (fe, O…) ; Retour arrière retire la "
     "dernière.",
     "Keyboard: arrows move from tile to tile, Space chooses one, keys 1 to 9 and 0 the first "
     "ten, or type the symbol (fe, O…); Backspace takes the last one back.",
     "Teclado: flechas para pasar de una ficha a otra, Espacio para elegirla, teclas 1 a 9 y 0 "
     "para las diez primeras, o escriba el símbolo (fe, O…); Retroceso quita la última."},
    // Players, scores and series timer.
    {"titre_joueurs", "Joueurs -- cliquez sur un nom pour lui attribuer le mot valide construit",
     "Players -- click a name to award them the valid word just built",
     "Jugadores -- haga clic en un nombre para asignarle la palabra válida construida"},
    {"bouton_nouvelle_partie", "Nouvelle partie", "New game", "Nueva partida"},
    {"option_memes_joueurs", "Mêmes joueurs (remet les scores à zéro)",
     "Same players (resets scores to zero)", "Mismos jugadores (pone las puntuaciones a cero)"},
    {"option_nouveaux_joueurs", "Nouveaux joueurs (reconfigurer la partie)",
     "New players (reconfigure the game)", "Nuevos jugadores (configurar de nuevo la partida)"},
    {"minuterie_ronde", "⏱ Prochaine série dans {0:02d}:{1:02d}",
     "⏱ Next series in {0:02d}:{1:02d}", "⏱ Próxima serie en {0:02d}:{1:02d}"},
    {"joueur_accessible", "Joueur {0} : {1}, {2} pts", "Player {0}: {1}, {2} pts",
     "Jugador {0}: {1}, {2} pts"},
    // Compounds window.
    {"invite_clic_compose", "Cliquez sur un composé à gauche pour voir son explication.",
     "Click a compound on the left to see its explanation.",
     "Haga clic en un compuesto a la izquierda para ver su explicación."},
    {"aucune_explication_compose", "Aucune explication disponible pour ce composé pour l'instant.",
     "No explanation available for this compound yet.",
     "Todavía no hay ninguna explicación disponible para este compuesto."},
    {"titre_compounds", "Zorvane Mixes — Composés chimiques", "Zorvane Mixes — Chemical compounds",
     "Zorvane Mixes — Compuestos químicos"},
    {"colonne_nom_compose", "Nom", "Name", "Nombre"},
    {"colonne_formule_compose", "Formule", "Formula", "Fórmula"},
    {"titre_ajouter_compose", "Ajouter un composé", "Add a compound", "Añadir un compuesto"},
    {"label_nom_compose", "Nom :", "Name:", "Nombre:"},
    {"label_formule_compose", "Formule (ex. H2O, NaCl, CO2) :", "Formula (e.g. H2O, NaCl, CO2):",
     "Fórmula (p. ej., H2O, NaCl, CO2):"},
    {"label_explication_compose",
     "Explication (optionnel) :", "Explanation (optional):", "Explicación (opcional):"},
    {"bouton_retirer_compose", "Retirer ce composé", "Remove this compound",
     "Quitar este compuesto"},
    {"compose_protege", "Composé fourni avec Zorvane -- ne peut pas être retiré.",
     "Compound shipped with Zorvane -- cannot be removed.",
     "Compuesto incluido con Zorvane -- no se puede quitar."},
    {"bouton_ajouter_compose", "Ajouter", "Add", "Añadir"},
    {"compose_ajoute", "« {0} » ajouté avec succès.", "'{0}' added successfully.",
     "«{0}» añadido correctamente."},
    {"compose_deja_existant", "Un composé nommé « {0} » existe déjà.",
     "A compound named '{0}' already exists.", "Ya existe un compuesto llamado «{0}»."},
    {"compose_champs_vides", "Le nom et la formule sont obligatoires.",
     "Name and formula are required.", "El nombre y la fórmula son obligatorios."},
    {"bouton_soumettre_zorvane", "📡 Soumettre à Zorvane (connexion Internet requise)",
     "📡 Submit to Zorvane (internet connection required)",
     "📡 Enviar a Zorvane (se necesita conexión a Internet)"},
    {"nouvelle_version_disponible",
     "Une nouvelle version de Zorvane ({0}) est disponible sur " ZORVANE_HOTE_SITE ".",
     "A new version of Zorvane ({0}) is available at " ZORVANE_HOTE_SITE ".",
     "Hay una nueva versión de Zorvane ({0}) disponible en " ZORVANE_HOTE_SITE "."},
    {"soumission_hors_ligne",
     "Aucune connexion Internet détectée -- reconnectez-vous puis réessayez.",
     "No internet connection detected -- reconnect and try again.",
     "No se ha detectado ninguna conexión a Internet -- vuelva a conectarse e inténtelo de nuevo."},
    {"bouton_jouer_compounds", "Jouer", "Play", "Jugar"},
    {"soumission_sans_messagerie",
     "Aucun programme de messagerie n'a pu être ouvert -- écrivez à {0} en donnant le nom et la "
     "formule du composé.",
     "No mail program could be opened -- write to {0} with the compound's name and formula.",
     "No se ha podido abrir ningún programa de correo -- escriba a {0} con el nombre y la "
     "fórmula del compuesto."},
    // Compound building game.
    {"titre_jeu_compounds", "Zorvane Mixes — Composez la formule",
     "Zorvane Mixes — Build the formula", "Zorvane Mixes — Forme la fórmula"},
    {"consigne_jeu_compounds", "Composez : {0}, en cliquant sur les cases du tableau ci-dessus.",
     "Build: {0}, by clicking the tiles in the table above.",
     "Forme: {0}, haciendo clic en las casillas de la tabla de arriba."},
    {"bouton_aide_jeu_compounds", "❓ Comment jouer ?", "❓ How to play", "❓ ¿Cómo se juega?"},
    {"titre_aide_jeu_compounds", "Comment jouer", "How to play", "Cómo se juega"},
    {"texte_aide_jeu_compounds", AIDE_JEU_COMPOUNDS_FR, AIDE_JEU_COMPOUNDS_EN,
     AIDE_JEU_COMPOUNDS_ES},
    {"formule_construite", "Formule construite : {0}", "Formula built: {0}",
     "Fórmula construida: {0}"},
    {"formule_construite_vide", "Formule construite : (cliquez sur des éléments ci-dessus)",
     "Formula built: (click elements above)",
     "Fórmula construida: (haga clic en los elementos de arriba)"},
    {"bouton_valider_compose", "Valider", "Validate", "Validar"},
    {"bouton_effacer_compose", "Effacer", "Clear", "Borrar"},
    {"bouton_annuler_compose", "Annuler", "Undo", "Deshacer"},
    {"bouton_nouveau_defi", "Nouveau défi", "New challenge", "Nuevo desafío"},
    {"reponse_correcte", "Correct ! {0} = {1}", "Correct! {0} = {1}", "¡Correcto! {0} = {1}"},
    {"reponse_incorrecte", "Pas tout à fait -- réessayez, ou cliquez sur \"Nouveau défi\".",
     "Not quite -- try again, or click \"New challenge\".",
     "No del todo -- inténtelo de nuevo o haga clic en «Nuevo desafío»."},
    {"score_compounds", "Score : {0} / {1}", "Score: {0} / {1}", "Puntuación: {0} / {1}"},
    {"aucun_compose_disponible", "Aucun composé disponible pour jouer.",
     "No compound available to play.", "No hay ningún compuesto disponible para jugar."},
    // About window.
    {"titre_a_propos", "À propos de Zorvane", "About Zorvane", "Acerca de Zorvane"},
    {"accroche_a_propos", "Le tableau périodique en langage vivant.",
     "The Periodic Table in a Living Language.", "La tabla periódica en lenguaje vivo."},
    {"description_engine",
     "Le moteur de décomposition qui fait fonctionner tous les autres modules.",
     "The decomposition engine that powers every other module.",
     "El motor de descomposición que hace funcionar todos los demás módulos."},
    {"bouton_fermer", "Fermer", "Close", "Cerrar"},
    // Shared by several windows.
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
    {"aucun_dico_recherche", "Chargez d'abord un dictionnaire pour pouvoir le parcourir.",
     "Load a dictionary first to browse it.",
     "Cargue primero un diccionario para poder recorrerlo."},
    {"bouton_ajouter_dico", "Ajouter au dictionnaire", "Add to dictionary",
     "Añadir al diccionario"},
    {"bouton_retirer_dico", "Retirer du dictionnaire", "Remove from dictionary",
     "Quitar del diccionario"},
    {"confirmer_retrait", "Retirer « {0} » du dictionnaire {1} ? Cette action est permanente.",
     "Remove '{0}' from the {1} dictionary? This is permanent.",
     "¿Quitar «{0}» del diccionario {1}? Esta acción es permanente."},
    {"statistiques", "Statistiques", "Statistics", "Estadísticas"},
    {"codage", "Codage de texte", "Text encoding", "Codificación de texto"},
    {"mode_jeu", "Mode jeu", "Game mode", "Modo de juego"},
    {"bouton_tableau_periodique", "Tableau périodique", "Periodic table", "Tabla periódica"},
    {"bouton_retour_principal", "Retour à l'écran principal Zorvane",
     "Return to Zorvane main screen", "Volver a la pantalla principal de Zorvane"},
    {"astuce_echap_retour", "(la touche Échap retourne aussi à l'écran principal)",
     "(the Escape key also returns to the main screen)",
     "(la tecla Esc también vuelve a la pantalla principal)"},
    {"bouton_copier", "Copier", "Copy", "Copiar"},
    {"copie_confirmee", "Copié dans le presse-papier !", "Copied to clipboard!",
     "¡Copiado al portapapeles!"},
    {"rien_a_copier", "Rien à copier : convertissez d'abord un texte.",
     "Nothing to copy: convert some text first.", "Nada que copiar: convierta primero un texto."},
    // Beyond the list: the refusal of a text on several lines (word test, word search) and
    // the names that tell the encoding window's copy buttons apart.
    {"mot_sur_plusieurs_lignes",
     "Un texte sur plusieurs lignes ne peut pas être ajouté au dictionnaire {0} : un mot tient "
     "sur une seule ligne.",
     "Text on several lines cannot be added to the {0} dictionary: a word fits on one line.",
     "Un texto en varias líneas no se puede añadir al diccionario {0}: una palabra cabe en una "
     "sola línea."},
    {"nom_copier_chaines", "Copier les chaînes de codes", "Copy the code chains",
     "Copiar las cadenas de códigos"},
    {"nom_copier_numeros", "Copier le texte avec les numéros", "Copy the text with numbers",
     "Copiar el texto con los números"},
    {"nom_copier_noms", "Copier le texte avec les noms d'éléments",
     "Copy the text with element names", "Copiar el texto con los nombres de elementos"},
    {"nom_copier_apercu", "Copier l'aperçu en couleur", "Copy the color preview",
     "Copiar la vista previa en color"},
    // Worksheets and poster on paper (PDF).
    {"bouton_fiche_pdf", "Fiche PDF…", "PDF worksheet…", "Ficha PDF…"},
    {"type_fiche_pdf", "Fiche PDF", "PDF worksheet", "Ficha PDF"},
    {"type_enigme_pdf", "Énigme PDF (numéros seulement)", "PDF puzzle (numbers only)",
     "Enigma PDF (solo números)"},
    {"fiche_pdf_enregistree", "Fiche PDF enregistrée : {0}", "PDF worksheet saved: {0}",
     "Ficha PDF guardada: {0}"},
    {"titre_fiche_pdf", "Zorvane Quill — Le texte en symboles chimiques",
     "Zorvane Quill — The text in chemical symbols",
     "Zorvane Quill — El texto en símbolos químicos"},
    {"titre_enigme_pdf", "Zorvane Quill — Énigme : décodez le texte",
     "Zorvane Quill — Puzzle: decode the text", "Zorvane Quill — Enigma: descifre el texto"},
    {"consigne_enigme_pdf",
     "Chaque case porte le numéro atomique d'un élément : trouvez son symbole dans le tableau "
     "périodique et écrivez le mot sur la ligne en dessous.",
     "Each tile carries the atomic number of an element: find its symbol in the periodic table "
     "and write the word on the line below.",
     "Cada casilla lleva el número atómico de un elemento: busque su símbolo en la tabla "
     "periódica y escriba la palabra en la línea de abajo."},
    {"titre_cle_enigme_pdf", "Clé : le tableau périodique", "Key: the periodic table",
     "Clave: la tabla periódica"},
    {"titre_texte_symboles", "Texte avec les mots codés remplacés par leurs symboles :",
     "Text with coded words replaced by their symbols:",
     "Texto con las palabras codificadas sustituidas por sus símbolos:"},
    {"pied_page_pdf", "Page {0} / {1}", "Page {0} of {1}", "Página {0} de {1}"},
    {"bouton_imprimer_tableau", "Imprimer le tableau…", "Print the table…", "Imprimir la tabla…"},
    {"type_affiche_a4", "Affiche PDF A4 (paysage)", "PDF poster A4 (landscape)",
     "Póster PDF A4 (horizontal)"},
    {"type_affiche_a3", "Affiche PDF A3 (paysage)", "PDF poster A3 (landscape)",
     "Póster PDF A3 (horizontal)"},
    {"affiche_pdf_enregistree", "Tableau enregistré en PDF : {0}", "Table saved as PDF: {0}",
     "Tabla guardada en PDF: {0}"},
};

// The first field is a key and not a text to show. It happens to equal the French column, but it
// serves as the map key in the three languages, so rewording the French name must leave it alone.
// The row etats_physiques of LIGNES holds none of these names: its Contenu value only marks the
// key as something other than a text.
constexpr LigneEtat ETATS[] = {
    {"solide", "solide", "solid", "sólido"},
    {"liquide", "liquide", "liquid", "líquido"},
    {"gaz", "gaz", "gas", "gas"},
};

// Picks one language's text out of a row. texte, textes_langue and etats_physiques all go through
// here, so a code that langues::indice does not know throws in each of them and is never shown as
// another language's text. The returned view points into the row, whose literals last as long as
// the program.
std::string_view colonne(const langues::Traductions& textes, std::string_view langue) {
    const auto i = langues::indice(langue);
    if (!i)
        throw std::out_of_range("Langue inconnue : " + std::string(langue));
    // The index is used without a bounds check. The columns of LIGNES and ETATS must therefore
    // stand in the order of langues::indice, and a language added to it needs its column in every
    // row of both tables.
    return textes[*i];
}

// Key → row, built once on first use.
const std::unordered_map<std::string_view, const LigneTexte*>& index_cles() {
    // A local static is initialised once, even if several threads make the first call together,
    // and it is const afterwards, so later lookups only read it. It stores views and pointers
    // instead of copies, which stay valid because LIGNES has static lifetime and its rows do not
    // move.
    static const auto index = [] {
        std::unordered_map<std::string_view, const LigneTexte*> resultat;
        // emplace leaves the first entry in place when a key comes back, so a second row with the
        // same key would never be reached through the index, and nothing would report it. Keys
        // must be unique in LIGNES.
        for (const LigneTexte& ligne : LIGNES)
            resultat.emplace(ligne.cle, &ligne);
        return resultat;
    }();
    return index;
}

// Reads the ASCII digits of `modele` from `position`; returns their value (capped, so that
// an absurd index stays out of range) and moves `position` past them.
qsizetype lire_nombre(const QString& modele, qsizetype& position) {
    // The starting 0 is also what comes back when there is no digit at all. The caller has to
    // compare the position before and after the call to tell that case from a written 0.
    qsizetype valeur = 0;
    // The range is compared by hand because QChar::isDigit also accepts the decimal digits of
    // other scripts, for which subtracting the code of '0' would give a meaningless value. The
    // size test comes first, as position may already be at the end of the pattern.
    while (position < modele.size() && modele[position] >= u'0' && modele[position] <= u'9') {
        // The cap applies at each digit and not at the end, so the next product is at most 1000000
        // * 10 + 9 and cannot overflow. "12" gives 1, then 12; "99999999" reaches 999999 after six
        // digits and stays at 1000000 from the seventh on, while position still moves past all
        // eight.
        valeur = std::min<qsizetype>(valeur * 10 + (modele[position].unicode() - u'0'), 1000000);
        ++position;
    }
    return valeur;
}

} // namespace

// The length is passed because a string_view need not end with a zero byte. Bytes that are not
// valid UTF-8 become replacement characters and raise no error, so a badly encoded text shows up
// on screen and not as an exception.
QString depuis_utf8(std::string_view texte) {
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

// Gives the table itself, without a copy and in table order. The row etats_physiques is part of
// it, so code that walks the span has to test contenu before it uses the texts, as textes_langue
// does.
std::span<const LigneTexte> TITRES() {
    return LIGNES;
}

// Returns the same literal that the preprocessor joins into the row nouvelle_version_disponible,
// so the host named in that message and the one given here cannot differ. The build setting has to
// expand to a quoted string: a bare name would not join with the neighbouring literals and the row
// would not compile.
std::string_view hote_site() {
    return ZORVANE_HOTE_SITE;
}

// Returns the pattern as written, placeholders included: "label_joueur" in "en" gives "Player
// {0}:". A key without a row throws std::out_of_range and a key that is not a text throws
// std::logic_error. The first type derives from the second, so a handler that wants to tell them
// apart must catch out_of_range first.
QString texte(std::string_view langue, std::string_view cle) {
    const auto& index = index_cles();
    // The keys are views, so the search hashes and compares characters without building a
    // std::string. The caller's key has to live only for the duration of the call, as the index
    // does not keep it.
    const auto trouve = index.find(cle);
    if (trouve == index.end())
        throw std::out_of_range("Clé de texte inconnue : " + std::string(cle));
    // The row etats_physiques has empty texts. Without this test, asking for it here would quietly
    // give an empty label; its names are obtained from the function etats_physiques instead.
    if (trouve->second->contenu != Contenu::texte)
        throw std::logic_error("La clé " + std::string(cle) + " n'est pas un texte");
    return depuis_utf8(colonne(trouve->second->textes, langue));
}

// Decodes the text rows of one language in a single pass and returns a map that the caller owns.
// Each call does the whole work again, so the result is worth keeping, while texte decodes one row
// per call. An unknown language throws at the first text row, and no partly filled map gets out.
TextesLangue textes_langue(std::string_view langue) {
    TextesLangue textes;
    // Filtering on contenu leaves the key etats_physiques out of the map altogether, so a search
    // for it finds nothing, where an unfiltered copy would hold an empty string.
    for (const LigneTexte& ligne : LIGNES)
        if (ligne.contenu == Contenu::texte)
            textes.emplace(std::string(ligne.cle), depuis_utf8(colonne(ligne.textes, langue)));
    return textes;
}

// For "en" the result maps solide to "solid", liquide to "liquid" and gaz to "gas". The keys are
// the same for every language, so a caller can hold on to one key and change the language alone.
// An unknown language throws from colonne.
EtatsPhysiques etats_physiques(std::string_view langue) {
    EtatsPhysiques etats;
    for (const LigneEtat& ligne : ETATS)
        etats.emplace(std::string(ligne.etat), depuis_utf8(colonne(ligne.noms, langue)));
    return etats;
}

// The name comes from NOMS_LANGUES and not from the columns of LIGNES, so it does not depend on
// the language of the interface: one code has one name. The code must match an entry exactly.
QString nom_langue(std::string_view code) {
    for (const NomLangue& nom : NOMS_LANGUES)
        if (nom.code == code)
            return depuis_utf8(nom.nom);
    // Reached when the scan matched no entry. The exception has the type and message of the one in
    // colonne, so callers can treat an unknown language in one way wherever it is noticed.
    throw std::out_of_range("Langue inconnue : " + std::string(code));
}

// Writes one value as characters. A text comes back unchanged and ignores deux_chiffres. A number
// is split into a sign and an unsigned magnitude, padded if asked, then put together again.
// QString::number does not follow the locale, so 12345 is written without a group separator in the
// three languages.
QString Valeur::ecrire(bool deux_chiffres) const {
    if (const auto* texte = std::get_if<QString>(&contenu_))
        return *texte;
    // The sign counts in the width, so -5 stays "-5", as printf's "%02d" writes it.
    QString chiffres;
    // Stays false for the unsigned alternative, which has no sign to write; the width test and the
    // return below can then treat both kinds of number alike.
    bool negatif = false;
    if (const auto* entier = std::get_if<std::int64_t>(&contenu_)) {
        negatif = *entier < 0;
        // The opposite is taken in unsigned arithmetic because the lowest std::int64_t has no
        // signed opposite. For -5 the cast gives 2^64 - 5, and subtracting that from 0 comes back
        // to 5; for -2^63 the cast gives 2^63 and the subtraction gives 2^63 again, its true
        // magnitude.
        chiffres = QString::number(negatif ? 0 - static_cast<std::uint64_t>(*entier)
                                           : static_cast<std::uint64_t>(*entier));
    } else {
        // Texts and signed integers are ruled out by now, so contenu_ must hold the unsigned
        // alternative. Should the variant gain another type, std::get would throw
        // std::bad_variant_access here. Numbers above the signed range are written in full.
        chiffres = QString::number(std::get<std::uint64_t>(contenu_));
    }
    // 7 has one digit and no sign, a width of 1, and becomes "07". -5 already has a width of 2 and
    // is left alone, as is any negative number, since it has a sign and at least one digit. 123 is
    // not cut: two is a minimum.
    if (deux_chiffres && chiffres.size() + (negatif ? 1 : 0) < 2)
        chiffres = chiffres.rightJustified(2 - (negatif ? 1 : 0), u'0');
    return negatif ? u'-' + chiffres : chiffres;
}

// Goes through the pattern once, from left to right, copying ordinary text and replacing each
// placeholder as it comes. A fault is added to erreurs and the walk goes on, so there is a text in
// the result whatever the errors. A value may serve several times and in any order. "Page {0} of
// {1}" with 2 and 5 gives "Page 2 of 5" and no error.
Formatage formater_verifie(const QString& modele, std::span<const Valeur> liste) {
    // One flag per value, raised when a placeholder takes it. A count would not do, because a
    // value used twice could hide another one that was forgotten.
    std::vector<bool> utilisees(liste.size(), false);
    Formatage resultat;
    // A first estimate that spares most reallocations: the pattern's length includes the
    // placeholders, and the string grows by itself when the values are longer than they are.
    resultat.texte.reserve(modele.size());

    qsizetype position = 0;
    // Everything before position has been written out already. Each turn that goes on moves it
    // forward, by a whole placeholder or at least past one opening brace, so the loop ends. An
    // empty pattern skips it, yet its unused values are still reported below.
    while (position < modele.size()) {
        // In "Page {0} / {1}" the first search gives 5: "Page " is copied and position becomes 8
        // after the placeholder. The second search starts there, gives 11, and " / " is copied in
        // turn.
        const qsizetype debut = modele.indexOf(u'{', position);
        // No brace is left, so the rest is ordinary text. A pattern without placeholders takes
        // this path on its first turn and is copied whole. One that ends with a placeholder leaves
        // through the loop condition instead, with nothing more to copy.
        if (debut < 0) {
            resultat.texte += QStringView(modele).mid(position);
            break;
        }
        // The view avoids a temporary string for each piece. When two placeholders touch, the
        // length is 0 and nothing is added. A closing brace standing alone needs no case of its
        // own: the search is for opening braces, so it is copied with the text around it.
        resultat.texte += QStringView(modele).mid(position, debut - position);

        // A placeholder is "{" digits, an optional ":" form, then "}"; anything else is
        // ordinary text.
        qsizetype curseur = debut + 1;
        // Moves curseur past the digits, to the character that decides what comes next: a colon, a
        // closing brace or ordinary text. Leading zeros do not matter, so "{01}" names the same
        // value as "{1}".
        const qsizetype index = lire_nombre(modele, curseur);
        // The number alone cannot tell "{}" from "{0}", since lire_nombre gives 0 for both. In the
        // first, curseur has not moved from debut + 1, so the braces are kept as text and do not
        // take the first value.
        const bool a_un_index = curseur > debut + 1;
        QString forme;
        bool fermee = false;
        // The form runs from the colon to the next closing brace. In "{0:02d}" forme becomes "02d"
        // and curseur lands on the brace, which the test below accepts. If no brace follows,
        // curseur stays on the colon and the whole is taken as text. "{0:}" leaves forme empty and
        // is handled like "{0}".
        if (a_un_index && curseur < modele.size() && modele[curseur] == u':') {
            const qsizetype fin = modele.indexOf(u'}', curseur);
            if (fin >= 0) {
                forme = modele.mid(curseur + 1, fin - curseur - 1);
                curseur = fin;
            }
        }
        // A pattern that ends in "{0" puts curseur at its very end, so the bound is tested before
        // the character is read.
        if (a_un_index && curseur < modele.size() && modele[curseur] == u'}')
            fermee = true;
        // Only the opening brace is consumed, so a placeholder that starts just after it is still
        // found: with 7 as value 0, "{a{0}" gives "{a7". For the same reason a doubled brace is no
        // escape, and "{{0}}" gives "{7}".
        if (!fermee) {
            resultat.texte += u'{';
            position = debut + 1;
            continue;
        }

        // The placeholder as it stands in the pattern, braces and form included. It names the
        // culprit in the error messages, and goes back into the text when no value can replace it,
        // so the gap remains visible.
        const QString espace = modele.mid(debut, curseur + 1 - debut);
        position = curseur + 1;
        // The one form that is understood. The row minuterie_ronde uses it twice: with 4 and 7,
        // "{0:02d}:{1:02d}" gives "04:07", where the plain form would give "4:7". The comparison
        // is exact, so "2d" or "03d" counts as unknown.
        const bool deux_chiffres = forme == QLatin1String("02d");
        // The form is judged before the index, so a placeholder with both faults reports its form
        // alone. Its value is not marked as used here and is reported again at the end, unless
        // another placeholder takes it.
        if (!forme.isEmpty() && !deux_chiffres) {
            resultat.erreurs << QStringLiteral("forme inconnue : %1").arg(espace);
            resultat.texte += espace;
        } else if (index >= static_cast<qsizetype>(liste.size())) {
            // Indices run from 0 to size - 1, so with two values "{2}" ends here and the message
            // reads "{2} sans valeur (2 valeur(s) fournie(s))". With an empty list, every
            // well-formed placeholder comes this way. The number capped by lire_nombre also lands
            // here unless the list is longer than the cap.
            resultat.erreurs << QStringLiteral("%1 sans valeur (%2 valeur(s) fournie(s))")
                                    .arg(espace)
                                    .arg(liste.size());
            resultat.texte += espace;
        } else {
            const Valeur& valeur = liste[static_cast<std::size_t>(index)];
            // Marked before the form is checked against the value's type, so a text given to a
            // two-digit placeholder brings one error and not a second one about an unused value.
            utilisees[static_cast<std::size_t>(index)] = true;
            // The mismatch is reported but does not stop the writing, because ecrire returns a
            // text unchanged: "abc" under "{0:02d}" gives "abc" and one error.
            if (deux_chiffres && !valeur.est_entier())
                resultat.erreurs << QStringLiteral("%1 attend un entier").arg(espace);
            // The value goes to the result, and the search continues in the pattern, so what a
            // value contains is not interpreted: a word such as "{1}" given as value 0 comes out
            // as "{1}" and does not call in the next value.
            resultat.texte += valeur.ecrire(deux_chiffres);
        }
    }
    // This can be known only once the whole pattern has been read, as the last placeholder may
    // take the first value. "{0} {2}" with three values gives one error, for value 1. An unused
    // value leaves the text as it is.
    for (std::size_t i = 0; i < utilisees.size(); ++i)
        if (!utilisees[i])
            resultat.erreurs << QStringLiteral("valeur %1 inutilisée").arg(i);
    return resultat;
}

// Lets the values be written between braces at the call. The array behind an initializer_list
// lasts until the end of the full call expression, which is enough: the span is used during the
// call, and the result holds strings of its own.
Formatage formater_verifie(const QString& modele, std::initializer_list<Valeur> valeurs) {
    return formater_verifie(modele, std::span<const Valeur>(valeurs.begin(), valeurs.size()));
}

// Gives the same text as formater_verifie but sends the errors to the log, where the caller does
// not see them. Code that has to react to a faulty pattern must call formater_verifie itself.
QString formater(const QString& modele, std::span<const Valeur> valeurs) {
    Formatage resultat = formater_verifie(modele, valeurs);
    // One warning per error, each quoting the whole pattern so that the row can be found. Both
    // strings go to a single arg call, which replaces the two marks in one pass; chained calls
    // could take a "%2" inside the error text for a mark. noquote keeps QDebug from adding quotes
    // and escaping line breaks.
    for (const QString& erreur : resultat.erreurs)
        qWarning().noquote() << QStringLiteral("formater : %1 dans « %2 »").arg(erreur, modele);
    // texte is a member of a local object, and return does not move from a member by itself; the
    // explicit move hands the string over without a copy.
    return std::move(resultat.texte);
}

QString formater(const QString& modele, std::initializer_list<Valeur> valeurs) {
    // Building the span is what selects the overload above. Passing the list itself would match
    // this same function again and recurse without end.
    return formater(modele, std::span<const Valeur>(valeurs.begin(), valeurs.size()));
}

// Lookup and formatting in one call: "statut_analyse" in "en" with 12 and 340 gives "12 word(s)
// decomposable out of 340." The values are numbered by their place in the list, so their order at
// the call has to follow the numbers used in the row.
QString texte(std::string_view langue, std::string_view cle,
              std::initializer_list<Valeur> valeurs) {
    // The lookup comes first, so an unknown key or language throws before any value is written.
    // The three translations of a row receive the same values: one that lacked a placeholder would
    // still be shown, with a warning about the unused value in that language alone.
    return formater(texte(langue, cle), valeurs);
}

} // namespace zorvane::gui
