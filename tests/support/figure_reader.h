#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "support/test_env.h"

// What a figure's SVG holds: its texts with their abscissae, the vertices
// of each path, and every fill colour. A text whose characters come from
// two faces (Ω, φ) is two elements, one after the other.
struct Svg {
    std::vector<std::pair<QString, double>> textes;
    std::vector<int> sommets;
    QStringList remplissages;

    bool Contient(const QString& texte) const
    {
        QString tout;
        for (const auto& t : textes) tout += t.first;
        return tout.contains(texte);
    }
    double X(const QString& texte) const
    {
        for (const auto& [t, x] : textes)
            if (t.startsWith(texte)) return x;
        return std::nan("");
    }
};

inline Svg LitSvg(const QByteArray& octets)
{
    Svg svg;
    QXmlStreamReader xml(octets);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QString fill = xml.attributes().value("fill").toString();
        if (!fill.isEmpty()) svg.remplissages << fill.toLower();
        if (xml.name() == u"text") {
            const double x = xml.attributes().value("x").toDouble();
            svg.textes.emplace_back(xml.readElementText(), x);
        } else if (xml.name() == u"path") {
            svg.sommets.push_back(int(xml.attributes().value("d").count(u'L')) + 1);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return svg;
}

// The text of a PDF file as pdftotext reads it (with options, such as
// "-bbox" for each word and its box); null when pdftotext is missing.
inline QString TextePdfFichier(const QString& chemin, QStringList options = {})
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) return {};
    QProcess lecteur;
    lecteur.start(pdftotext, options << chemin << QStringLiteral("-"));
    lecteur.waitForFinished(20000);
    return QString::fromUtf8(lecteur.readAllStandardOutput());
}

inline QString TextePdf(const QByteArray& pdf, const QStringList& options = {})
{
    return TextePdfFichier(testenv::WriteFile(testenv::FreshDir("pdf") + "/b.pdf", pdf), options);
}

// The words of a PDF with their heights in points, from "pdftotext -bbox";
// empty when pdftotext is missing.
inline std::vector<std::pair<QString, double>> MotsPdf(const QByteArray& pdf)
{
    static const QRegularExpression mot(
        QStringLiteral("<word xMin=\"[^\"]+\" yMin=\"([^\"]+)\" xMax=\"[^\"]+\" "
                       "yMax=\"([^\"]+)\">([^<]*)</word>"));
    std::vector<std::pair<QString, double>> mots;
    for (const QRegularExpressionMatch& m : mot.globalMatch(TextePdf(pdf, {"-bbox"})))
        mots.emplace_back(m.captured(3), m.captured(2).toDouble() - m.captured(1).toDouble());
    return mots;
}
