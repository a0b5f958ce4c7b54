# Writes the classification word lists tools/categories/<langue>/<table>.txt as the C++
# source of the constant tables of core/categories (zorvane::categories::donnees::LISTES).
# Run by the build (see core/CMakeLists.txt) with
#   cmake -DLISTES=<tools/categories> -DSORTIE=<file.cpp> -P categories_donnees.cmake
# The lists are the one source of these tables; the output lives in the build tree only.
# Each list is one string of words, each ended by a line end: a table of separate strings
# would be an address per word for the loader to relocate at every start of every program.

set(langues fr en es)
set(tables articles pronoms prepositions conjonctions interjections adjectifs adverbes
    present passe futur participe infinitif)
foreach(theme sciences_pures science_nature vie_societe sport_divertissement corps_sante
        alimentation_cuisine transport habitat_maison histoire astronomie_espace biologie
        famille_relations voyage_tourisme environnement_ecologie)
  list(APPEND tables theme_${theme})
endforeach()

set(texte "// Generated at build time from tools/categories/<langue>/<table>.txt.\n")
string(APPEND texte "#include \"core/categories.h\"\n\n")
string(APPEND texte "namespace zorvane::categories::donnees {\nnamespace {\n\n")
set(references "")
foreach(langue IN LISTS langues)
  foreach(table IN LISTS tables)
    set(fichier ${LISTES}/${langue}/${table}.txt)
    if(NOT EXISTS ${fichier})
      message(FATAL_ERROR "Liste de classement absente : ${fichier}")
    endif()
    # One word a line; blank lines are skipped. The words hold letters, apostrophes and
    # hyphens only (checked by the data test), so nothing needs escaping but for safety
    # backslashes and quotes are escaped anyway.
    file(STRINGS ${fichier} mots ENCODING UTF-8)
    string(TOUPPER "${langue}_${table}" ident)
    set(elements "")
    foreach(mot IN LISTS mots)
      string(STRIP "${mot}" mot)
      if(mot STREQUAL "")
        continue()
      endif()
      string(REPLACE "\\" "\\\\" mot "${mot}")
      string(REPLACE "\"" "\\\"" mot "${mot}")
      string(APPEND elements "    \"${mot}\\n\"\n")
    endforeach()
    if(elements STREQUAL "")
      string(APPEND references "    {\"${langue}\", \"${table}\", {}},\n")
    else()
      string(APPEND texte "constexpr std::string_view ${ident} =\n${elements};\n\n")
      string(APPEND references "    {\"${langue}\", \"${table}\", ${ident}},\n")
    endif()
  endforeach()
endforeach()
string(APPEND texte "constexpr ListeMots TOUTES_LES_LISTES[] = {\n${references}};\n\n")
string(APPEND texte "} // namespace\n\n")
string(APPEND texte "constinit const std::span<const ListeMots> LISTES{TOUTES_LES_LISTES};\n\n")
string(APPEND texte "} // namespace zorvane::categories::donnees\n")

# Rewrite only on change, so an unchanged list set does not recompile the library.
file(CONFIGURE OUTPUT ${SORTIE} CONTENT "${texte}" @ONLY)
