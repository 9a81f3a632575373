#include "display/trace_view.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "acquisition/channel_set.h"

namespace
{

// The pixels a painter sets, when a dot can be written straight into them
// exactly as the painter would set it: a 32-bit image behind the painter (a
// widget's backing store, a pixmap's or an image's pixels) that nothing
// else shares, reached through a whole-pixel translation, with no clip of
// the painter's own and plain painting. A painter on anything else draws
// the dots itself.
struct TPixels {
    QImage* image;
    QPoint decalage; // device pixel of the view's (0, 0)
    QRect zone;      // device pixels the painter may set
};

std::optional<TPixels> Pixels(QPainter& canvas)
{
    QPaintEngine* moteur = canvas.paintEngine();
    if (!moteur || moteur->type() != QPaintEngine::Raster || !moteur->paintDevice() ||
        moteur->paintDevice()->devType() != QInternal::Image)
        return std::nullopt;
    auto* image = static_cast<QImage*>(moteur->paintDevice());
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
        f != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    if (!image->isDetached() || canvas.hasClipping() || canvas.opacity() != 1.0 ||
        canvas.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    const QTransform t = canvas.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::trunc(t.dx()) ||
        t.dy() != std::trunc(t.dy()))
        return std::nullopt;
    // A widget's paint may set only its exposed part: one rectangle, as a
    // widget uncovered usually has it, or the painter draws.
    QRect zone = image->rect();
    const QRegion systeme = moteur->systemClip();
    if (!systeme.isEmpty()) {
        if (systeme.rectCount() != 1) return std::nullopt;
        zone &= systeme.boundingRect();
    }
    return TPixels{image, QPoint(int(t.dx()), int(t.dy())), zone};
}

// Halves to even, as std::nearbyint in the default rounding mode, in one
// instruction where the processor has it (the library call costs more than
// the dot). Far off the view a coordinate stops at half the int range, so
// that the dot's row and its place on the surface still add up.
int Arrondi(double v)
{
#if defined(__SSE2__)
    const qint64 r = _mm_cvtsd_si64(_mm_set_sd(v)); // INT64_MIN for NaN and out of range
#else
    const double e = std::nearbyint(v);
    const qint64 r = std::isfinite(e) && std::fabs(e) < 9e18 ? qint64(e) : INT64_MIN;
#endif
    return int(std::clamp<qint64>(r, INT_MIN / 2, INT_MAX / 2));
}

} // namespace

void OscilloPaint(QPainter& canvas, QSize taille, const TgrapheOsc& graphe, double pleineEchelle)
{
    const int n = graphe.NbreData;
    if (n < 2) return;
    const int h = taille.height();
    const double pasX = double(taille.width()) / n;
    const double echelle = h / pleineEchelle;

    std::vector<QPoint> points;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    const std::optional<TPixels> pixels = Pixels(canvas);
    for (int v = 1; v <= 4; ++v) {
        const TvoieOscillo& voie = graphe.voie[v];
        if (!voie.Active) continue;
        const vecteurOsc& valeur = *voie.Valeur;
        const auto point = [&](int j) {
            return QPoint(Arrondi(j * pasX), h - Arrondi(valeur[j] * echelle));
        };
        if (pixels) {
            uchar* const bits = pixels->image->bits(); // the image is ours alone: no copy
            const qsizetype ligne = pixels->image->bytesPerLine();
            const QRect& z = pixels->zone;
            const QRgb couleur = QColor(voie.couleur).rgb();
            for (int j = 0; j < n; ++j) {
                const QPoint d = point(j) + pixels->decalage;
                if (d.x() < z.left() || d.x() > z.right() || d.y() < z.top() || d.y() > z.bottom())
                    continue;
                reinterpret_cast<QRgb*>(bits + d.y() * ligne)[d.x()] = couleur;
            }
            continue;
        }
        points.resize(std::size_t(n));
        for (int j = 0; j < n; ++j) points[std::size_t(j)] = point(j);
        canvas.setPen(QPen(QColor(voie.couleur), 0)); // cosmetic: exactly one pixel
        canvas.drawPoints(points.data(), n);
    }
    canvas.restore();
}
