#pragma once

#include <QColor>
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
struct TLegende {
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

TLegende PlaceLegende(QStringList lignes, std::vector<TLegende::TItem> items, double largeur,
                      const QFontMetricsF& fm);
// The caption with its top left at coin; lines in the text colour.
void DessineLegende(QPainter& p, const TLegende& legende, QPointF coin, const QFontMetricsF& fm);
