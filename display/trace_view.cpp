#include "display/trace_view.h"

#include <QPainter>
#include <QPen>
#include <cmath>
#include <vector>

#include "acquisition/channel_set.h"

void OscilloPaint(QPainter& canvas, QSize taille, const TgrapheOsc& graphe, double pleineEchelle)
{
    const int n = graphe.NbreData;
    if (n < 2) return;
    const int h = taille.height();
    const double pasX = double(taille.width()) / n;
    const double echelle = h / pleineEchelle;

    std::vector<QPoint> points(static_cast<std::size_t>(n));
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    for (int v = 1; v <= 4; ++v) {
        const TvoieOscillo& voie = graphe.voie[v];
        if (!voie.Active) continue;
        const vecteurOsc& valeur = *voie.Valeur;
        for (int j = 0; j < n; ++j) {
            const int x = int(std::nearbyint(j * pasX));
            const int c = int(std::nearbyint(valeur[j] * echelle));
            points[std::size_t(j)] = QPoint(x, h - c);
        }
        canvas.setPen(QPen(QColor(voie.couleur), 0)); // cosmetic: exactly one pixel
        canvas.drawPoints(points.data(), n);
    }
    canvas.restore();
}
