/*
 * Lays out a graph's caption, then draws it, in two passes that must share the same font metrics.
 * PlaceLegende gives each item its place and works out the total height, so that a caller can
 * reserve the room; DessineLegende then paints from the stored positions. The drawing sets no
 * font: the painter must already hold the one that was measured.
 */
#include "display/caption.h"

#include <QFontMetricsF>
#include <QPainter>

#include "display/figure_style.h"

namespace
{

constexpr double kMarque = 18; // length of an item's mark
constexpr double kEspace = 2;  // between two rows

void DessineMarque(QPainter& p, const TLegendeFigure::TItem& item, QPointF o, double milieu)
{
    switch (item.marque) {
    case mlPoint:
        p.fillRect(QRectF(o.x() + kMarque / 2 - 2, milieu - 2, 4, 4), item.couleur);
        break;
    case mlTirets: {
        QPen pen(item.couleur, 2, Qt::DashLine);
        p.setPen(pen);
        p.drawLine(QPointF(o.x(), milieu), QPointF(o.x() + kMarque, milieu));
        break;
    }
    case mlTrait:
        p.fillRect(QRectF(o.x(), milieu - 1, kMarque, 2), item.couleur);
        break;
    }
}

} // namespace

TLegendeFigure PlaceLegende(QStringList lignes, std::vector<TLegendeFigure::TItem> items,
                            double largeur, const QFontMetricsF& fm)
{
    TLegendeFigure l{std::move(lignes), std::move(items)};
    const double h = fm.height();
    double x = 0, y = double(l.lignes.size()) * (h + kEspace);
    for (TLegendeFigure::TItem& item : l.items) {
        const double w = kMarque + 4 + fm.horizontalAdvance(item.texte) + 16;
        // x > 0 keeps an item wider than largeur on its own row, with no empty row above it. With
        // largeur 100, two items of w 60 both land at x 0, the second one row down, since 60 + 60
        // > 100.
        if (x > 0 && x + w > largeur) {
            x = 0;
            y += h + kEspace;
        }
        item.position = {x, y};
        x += w;
    }
    // y already counts a kEspace after the last line, taken off when no items follow: with h 14,
    // two lines give y 32 and a height of 30. The max keeps an empty caption at 0 rather than -2.
    l.hauteur = l.items.empty() ? std::max(0.0, y - kEspace) : y + h;
    return l;
}

void DessineLegende(QPainter& p, const TLegendeFigure& l, QPointF coin, const QFontMetricsF& fm)
{
    p.setPen(kTexteFigure);
    for (qsizetype i = 0; i < l.lignes.size(); ++i)
        p.drawText(coin + QPointF(0, double(i) * (fm.height() + kEspace) + fm.ascent()),
                   l.lignes[i]);
    for (const TLegendeFigure::TItem& item : l.items) {
        const QPointF o = coin + item.position;
        DessineMarque(p, item, o, o.y() + fm.ascent() / 2 + 1);
        // Set after the mark, because a dashed mark leaves its own pen on the painter.
        p.setPen(item.couleur);
        p.drawText(o + QPointF(kMarque + 4, fm.ascent()), item.texte);
    }
}

QStringList PartiesSource(const QString& instrument, const QString& fichier, const QDateTime& date,
                          const QString& quoi)
{
    QStringList parties;
    if (!instrument.isEmpty()) parties << instrument;
    const QString quand =
        date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy à HH:mm:ss")) : QString();
    // With no valid date a file is named alone, and quoi is left out altogether.
    if (!fichier.isEmpty())
        parties << (quand.isEmpty() ? fichier : QStringLiteral("%1 du %2").arg(fichier, quand));
    else if (!quand.isEmpty())
        parties << QStringLiteral("%1 du %2").arg(quoi, quand);
    return parties;
}
