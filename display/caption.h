#pragma once

#include <QColor>
#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <vector>

class QFontMetricsF;
class QPainter;

// How a caption's item shows what it names.
enum TMarqueLegende { mlTrait, mlTirets, mlPoint };

// A graph's caption laid out within a width: its lines of text, one under
// the other, then its items in rows, each with the mark of its curve in
// its colour before its text.
struct TLegendeFigure {
    QStringList lignes;
    struct TItem {
        QString texte;
        QColor couleur;
        TMarqueLegende marque = mlTrait;
        QPointF position = {}; // of the item's mark, from the caption's top left
    };
    std::vector<TItem> items;
    double hauteur = 0;
};

TLegendeFigure PlaceLegende(QStringList lignes, std::vector<TLegendeFigure::TItem> items,
                            double largeur, const QFontMetricsF& fm);
// The caption with its top left at coin; lines in the text colour.
void DessineLegende(QPainter& p, const TLegendeFigure& legende, QPointF coin,
                    const QFontMetricsF& fm);

// What a caption's first line opens with, the parts of a figure's source:
// the instrument (when known), then the file with its date ("mesure.txt du
// 21/12/2026 à 14:30:00"), or, for what was not read from a file, what it is
// with its date ("points du …"). Parts are joined with kEntreParties.
QStringList PartiesSource(const QString& instrument, const QString& fichier, const QDateTime& date,
                          const QString& quoi);
inline const QString kEntreParties = QStringLiteral("   ·   ");
