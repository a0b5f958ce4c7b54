#include "core/langues.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace l = zorvane::langues;

TEST(CodeLangue, UnCodeDuRegistreDonneSaLigne) {
    for (const l::Langue& ligne : l::LANGUES) {
        const l::CodeLangue depuis_ligne(ligne);
        const l::CodeLangue depuis_texte(ligne.code);
        EXPECT_EQ(depuis_ligne, depuis_texte);
        EXPECT_EQ(depuis_texte.code(), ligne.code);
        EXPECT_EQ(&depuis_texte.ligne(), &ligne);
        EXPECT_EQ(depuis_texte.rang(), *l::indice(ligne.code));
    }
    EXPECT_NE(l::CodeLangue("fr"), l::CodeLangue("en"));
}

TEST(CodeLangue, UnCodeHorsDuRegistreEstRefuse) {
    // Neither another language, nor a code that differs only by case or spaces.
    for (const char* code : {"de", "", "FR", " fr", "fr ", "français"})
        EXPECT_THROW(l::CodeLangue{std::string(code)}, std::invalid_argument) << code;
}
