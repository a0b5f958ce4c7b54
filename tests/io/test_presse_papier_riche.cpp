// Rich-text copy through the application's clipboard: HTML and its plain-text twin in one
// clipboard content.

#include "io/presse_papier.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace zorvane::presse_papier;

// Covers the refusal and the working copy in one test, in this order, because the refusal can be
// seen only while the process has no QGuiApplication.
TEST(CopieRiche, SansApplicationGraphiqueRienPuisHtmlEtTexteEnsemble) {
    EXPECT_FALSE(texte_riche_disponible());
    EXPECT_FALSE(copier_texte_riche("<p>x</p>", "x"));

    // Set before the application is constructed, since Qt picks its platform plugin at that
    // moment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char nom[] = "test_presse_papier_riche";
    // Qt keeps references to argc and argv, so they must outlive the application.
    char* argv[] = {nom, nullptr};
    QGuiApplication application(argc, argv);
    ASSERT_TRUE(texte_riche_disponible());

    QGuiApplication::clipboard()->setText(QStringLiteral("ancien"));
    // Non-ASCII letters check that the UTF-8 input survives the trip through QString.
    const std::string fragment = "<p style=\"color:#FFFF99\">«F-Er» Oxygène</p>";
    EXPECT_TRUE(copier_texte_riche(fragment, "«F-Er» O"));
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(donnees, nullptr);
    EXPECT_EQ(donnees->html().toStdString(), fragment);
    EXPECT_EQ(donnees->text().toStdString(), "«F-Er» O");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "«F-Er» O");
}

} // namespace
