#pragma once
// Reads written PDF files back with Debian's poppler tools (pdfinfo, pdftotext, pdftoppm):
// the page count and size, the words with their boxes, the pages as images.

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <vector>

namespace zorvane::tests {

/// The standard output of a poppler tool; empty, with `erreur` set, when it fails.
inline QByteArray poppler(const QString& outil, const QStringList& arguments,
                          QString* erreur = nullptr) {
    QProcess p;
    p.start(outil, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (erreur != nullptr)
            *erreur = outil + QStringLiteral(" : ") + p.errorString() +
                      QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return p.readAllStandardOutput();
}

/// What pdfinfo says of a file.
struct InfoPdf {
    int pages = 0;
    double largeur = 0; ///< points
    double hauteur = 0;
    QString fonte; ///< pdffonts' listing
};

inline InfoPdf info_pdf(const QString& fichier) {
    InfoPdf info;
    const QString texte = QString::fromUtf8(poppler(QStringLiteral("pdfinfo"), {fichier}));
    const auto pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(texte);
    info.pages = pages.hasMatch() ? pages.captured(1).toInt() : 0;
    const auto taille =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(texte);
    if (taille.hasMatch()) {
        info.largeur = taille.captured(1).toDouble();
        info.hauteur = taille.captured(2).toDouble();
    }
    info.fonte = QString::fromUtf8(poppler(QStringLiteral("pdffonts"), {fichier}));
    return info;
}

/// One word of a page with its box, in points from the page's top left corner.
struct MotPdf {
    int page = 0; ///< from 1
    QString texte;
    double x = 0, y = 0, x2 = 0, y2 = 0;
};

/// Every word of every page, from `pdftotext -bbox`.
inline std::vector<MotPdf> mots_pdf(const QString& fichier) {
    const QString html = QString::fromUtf8(poppler(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fichier, QStringLiteral("-")}));
    static const QRegularExpression motif(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<MotPdf> mots;
    int page = 0;
    for (auto it = motif.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        mots.push_back({page, QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(),
                        m.captured(1).toDouble(), m.captured(2).toDouble(),
                        m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return mots;
}

/// The words alone, in reading order.
inline QStringList textes(const std::vector<MotPdf>& mots) {
    QStringList t;
    for (const MotPdf& m : mots)
        t << m.texte;
    return t;
}

/// Every page as an image at `dpi`, from pdftoppm.
inline std::vector<QImage> pages_pdf(const QString& fichier, int dpi) {
    QTemporaryDir dossier;
    poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), fichier,
             dossier.filePath(QStringLiteral("page"))});
    std::vector<QImage> images;
    const QStringList fichiers =
        QDir(dossier.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& f : fichiers)
        images.emplace_back(dossier.filePath(f));
    return images;
}

} // namespace zorvane::tests
