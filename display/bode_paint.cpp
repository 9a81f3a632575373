/*
 * Draws a Bode diagram: gain above, phase below, on a common logarithmic frequency axis, with the
 * cut-off marks and a legend. DessineBode first has RepereBode settle the layout and the scales,
 * then places curves, points and marks through the X, YGain and YPhase of the result, so that they
 * agree. The model curves are computed twice, coarsely to choose the scales and then finely enough
 * for the device. A missing phase travels as NaN and is skipped by the steps that meet it.
 */
#include "display/bode_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "bode/bode_diagram.h"
#include "bode/bode_texts.h"
#include "bode/phase.h"
#include "display/caption.h"
#include "display/figure_style.h"
#include "display/graduation.h"
#include "display/traces.h"
#include "util/number_format.h"

namespace
{

// The legend explains the plots by these colours, so a drawing function and Legende must use the
// same constant for the same thing. The cut-off colour has no legend entry: its marks are labelled
// in place.
const QColor kGain(220, 0, 0);
const QColor kPhase(0, 0, 220);
const QColor kTheorie(0, 128, 0);
const QColor kAjustement(230, 120, 0);
const QColor kCoupure(128, 0, 128);
constexpr double kMarge = 6;
// Half the side of a point's square, which is thus 4 units wide.
constexpr double kDemiPoint = 2;
// On a wider axis the lines at 2 to 9 times each decade are left out, as they would run together.
constexpr double kDecadesSousGrille = 6;
// Up to this many decades, the 2 and the 5 of each one are labelled too.
constexpr double kDecadesEtiquettes125 = 3;

// NaN for a frequency that is zero, negative or itself NaN. It passes through TRepereBode::X,
// where DessineCoupure finds it and draws nothing.
double Log(double f)
{
    return f > 0 ? std::log10(f) : std::numeric_limits<double>::quiet_NaN();
}

// The largest 1-2-5 step (1, 2 or 5 times a power of ten) not above x > 0.
double Pas125Dessous(double x)
{
    // For 300 the decade is 100; 500 is too large and 200 fits, so 200 is returned. For 150
    // neither fits and the decade itself is the answer. The 1e-9 keeps a value such as 50 on its
    // own step despite rounding.
    const double decade = std::pow(10.0, std::floor(std::log10(x)));
    for (const double m : {5.0, 2.0})
        if (m * decade <= x * (1 + 1e-9)) return m * decade;
    return decade;
}

// A phase step dividing 90°, so the quarter turns fall on lines.
double PasDegres(double etendue, int divisions)
{
    // Takes the first step whose divisions cover the extent: for 135° in 4 divisions, 30 covers
    // 120 and is too small, 45 covers 180. Past the list the step stays at 90, even if that makes
    // more divisions than asked.
    for (const double pas : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 45.0})
        if (pas * divisions >= etendue) return pas;
    return 90;
}

// The model's response sampled across the axis: gain in dB and phase in
// degrees, unwrapped along the curve.
struct TCourbeBode {
    // Three parallel arrays: one index is one sample, by rising frequency.
    std::vector<double> f, gain, phase;
};

// Needs 0 < fMin < fMax and n of at least 2, since the spacing divides by n - 1.
TCourbeBode Echantillonne(const TModeleFiltre& m, double fMin, double fMax, int n)
{
    TCourbeBode c;
    double precedente = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < n; ++i) {
        // Equal ratios give equal distances on the logarithmic axis: from 10 to 1000 in 3 samples,
        // the frequencies are 10, 100 and 1000.
        const double f = fMin * std::pow(fMax / fMin, i / double(n - 1));
        const std::complex<double> h = Transmittance(m, f);
        double phase = std::arg(h) * 180 / std::numbers::pi;
        // std::arg stays within half a turn of zero, so a phase passing -180° would jump to +180°
        // and draw a vertical stroke. Each sample is unwrapped from the one before it.
        if (!std::isnan(precedente)) phase = PhaseDeroulee(phase, precedente);
        precedente = phase;
        c.f.push_back(f);
        // A response of exactly zero gives minus infinity, which TEtendue::Ajoute keeps out of the
        // scale.
        c.gain.push_back(20 * std::log10(std::abs(h)));
        c.phase.push_back(phase);
    }
    return c;
}

// The model's phase is known to a turn; the points' one, unwrapped from the
// first, may lie a turn away. The curve takes the turn of the first point
// that has a phase.
void RamenePhase(TCourbeBode& c, const TReponseFrequence& r)
{
    for (const TPointReponse& p : r.points) {
        if (std::isnan(p.phase)) continue;
        const auto pres = std::lower_bound(c.f.begin(), c.f.end(), p.f);
        // A point beyond the last sample makes lower_bound return the end, hence the cap on the
        // last index. The search relies on c.f being sorted.
        const std::size_t i = std::min(std::size_t(pres - c.f.begin()), c.f.size() - 1);
        // Only whole turns are added, so the curve keeps its shape: with a point at 170° and the
        // curve at -185°, 355 / 360 rounds to 1 and the curve moves up to 175°.
        const double decalage = 360 * std::nearbyint((p.phase - c.phase[i]) / 360);
        for (double& v : c.phase) v += decalage;
        return;
    }
}

// The order matters: the theoretical curve comes first when there is one, then the fit if it
// converged. DessineBode relies on it to give each curve its colour.
std::vector<TCourbeBode> Courbes(const TDiagrammeBode& d, double fMin, double fMax, int n)
{
    std::vector<TCourbeBode> courbes;
    if (const std::optional<TModeleFiltre> m = ModeleTheorique(d.reglage)) {
        courbes.push_back(Echantillonne(*m, fMin, fMax, n));
        RamenePhase(courbes.back(), d.reponse);
    }
    if (d.ajustement && d.ajustement->converge) {
        courbes.push_back(Echantillonne(d.ajustement->modele, fMin, fMax, n));
        RamenePhase(courbes.back(), d.reponse);
    }
    return courbes;
}

// An interval that grows with each value. It starts inverted, from plus to minus infinity, so the
// first finite value sets both ends and Vide can tell that none came.
struct TEtendue {
    double bas = std::numeric_limits<double>::infinity();
    double haut = -std::numeric_limits<double>::infinity();

    void Ajoute(double v)
    {
        // Missing phases and infinite gains stop here; one of them would spoil the whole scale.
        if (!std::isfinite(v)) return;
        bas = std::min(bas, v);
        haut = std::max(haut, v);
    }
    bool Vide() const { return bas > haut; }
};

// What an axis holds at least, and its step.
struct TAxe {
    double auDela;     // how far past the points the curves may take it
    double etendueMin; // a flat response is not blown up into noise
    double defautBas, defautHaut;
    bool degres;
};
constexpr TAxe kAxeGain{20, 6, -20, 0, false};
constexpr TAxe kAxePhase{45, 10, -90, 0, true};

// bas, haut and pas of an axis holding the points and, near them, the rest.
void Echelle(const TEtendue& points, const TEtendue& reste, const TAxe& axe, int divisions,
             double& bas, double& haut, double& pas)
{
    TEtendue tout = points;
    if (points.Vide()) {
        tout = reste;
    } else {
        // The points decide and the curves stretch the axis only so far: with points from -30 to 0
        // dB and a curve down to -120, the axis stops at -50. Without curves, reste holds
        // infinities that Ajoute ignores.
        tout.Ajoute(std::max(reste.bas, points.bas - axe.auDela));
        tout.Ajoute(std::min(reste.haut, points.haut + axe.auDela));
    }
    if (tout.Vide()) tout = {axe.defautBas, axe.defautHaut};
    double etendue = tout.haut - tout.bas;
    // Widened around the middle: readings all at -3 dB get an axis from -6 to 0.
    if (etendue < axe.etendueMin) {
        const double milieu = (tout.haut + tout.bas) / 2;
        tout = {milieu - axe.etendueMin / 2, milieu + axe.etendueMin / 2};
        etendue = axe.etendueMin;
    }
    pas = axe.degres ? PasDegres(etendue, divisions) : Pas125(etendue / divisions);
    // Both ends move outward to multiples of the step, so a whole number of divisions fits: -47 to
    // 3 with a step of 10 gives -50 to 10. The 1e-9 keeps an end already on a multiple from
    // gaining a step through rounding.
    bas = std::floor(tout.bas / pas + 1e-9) * pas;
    haut = std::ceil(tout.haut / pas - 1e-9) * pas;
    // YGain and YPhase divide by haut - bas, which must not be zero.
    if (haut <= bas) haut = bas + pas;
}

// Room for a long phase label with a margin on each side. The layout, the axis titles and the
// legend width all rest on this value.
double MargeGauche(const QFontMetricsF& fm)
{
    return fm.horizontalAdvance(QStringLiteral("-180,0")) + 2 * kMarge;
}

QString LigneSource(const TDiagrammeBode& d)
{
    QStringList parties = PartiesSource(d.instrument, d.fichier, d.date, QStringLiteral("points"));
    parties << TextePoints(int(d.reponse.points.size()), d.reponse.ecartes);
    return parties.join(kEntreParties);
}

// Called once for its height and once to be drawn; both calls must pass the same width, or the
// text would wrap differently from the room kept for it.
TLegendeFigure Legende(const TDiagrammeBode& d, double largeur, const QFontMetricsF& fm)
{
    QStringList lignes = {LigneSource(d), TexteCoupures(d.coupures).join(kEntreParties)};
    std::vector<TLegendeFigure::TItem> items = {
        {QStringLiteral("G = 20·log(%1/%2)").arg(d.nomVs, d.nomVe), kGain, mlPoint}};
    if (!d.nomPhase.isEmpty())
        items.push_back(
            {d.nomPhase == u"φ" ? QStringLiteral("φ") : QStringLiteral("φ : %1").arg(d.nomPhase),
             kPhase, mlPoint});
    const QString theorie = TexteTheorie(d.reglage);
    if (!theorie.isEmpty())
        items.push_back({QStringLiteral("Théorie, ") + theorie, kTheorie, mlTrait});
    // A fit that failed has no curve to show, so it becomes a line of text instead of an item with
    // a colour.
    if (d.ajustement) {
        const QStringList a = TexteAjustement(*d.ajustement);
        if (d.ajustement->converge)
            items.push_back({QStringLiteral("Ajustement : ") + a.join(QStringLiteral(", ")),
                             kAjustement, mlTirets});
        else
            lignes << QStringLiteral("Ajustement impossible : ") + a.join(QStringLiteral(" "));
    }
    return PlaceLegende(lignes, std::move(items), largeur, fm);
}

void DessineGrille(QPainter& p, const TRepereBode& r, const QRectF& g, double bas, double haut,
                   double pas, const TGrilleLog& grille)
{
    // The dotted lines go first, so that the solid decades and then the frame cover them where
    // they meet.
    p.setPen(TraitFigure(kDivisionFigure, Qt::DotLine));
    for (const double f : grille.sousGrille)
        p.drawLine(QPointF(r.X(f), g.top()), QPointF(r.X(f), g.bottom()));
    // Echelle made the extent a whole number of steps, but the division may give 5.9999: rounding,
    // not truncation, finds the 6.
    const int n = int(std::lround((haut - bas) / pas));
    // Both ends are skipped, as the frame draws them.
    for (int i = 1; i < n; ++i) {
        const double y = g.bottom() - g.height() * i / n;
        p.drawLine(QPointF(g.left(), y), QPointF(g.right(), y));
    }
    p.setPen(TraitFigure(kDivisionFigure));
    for (const double f : grille.decades)
        p.drawLine(QPointF(r.X(f), g.top()), QPointF(r.X(f), g.bottom()));
    p.setPen(TraitFigure(kCadreFigure));
    p.drawRect(g);
}

void DessineAxeY(QPainter& p, const QRectF& g, double bas, double haut, double pas,
                 const QString& titre, const QString& unite, const QFontMetricsF& fm)
{
    const TGraduation gr = Graduation(bas, haut, pas, unite, false);
    p.setPen(kTexteFigure);
    const int n = int(std::lround((haut - bas) / pas));
    for (int i = 0; i <= n; ++i) {
        const QString texte = gr.Texte(bas + pas * i);
        const double y = g.bottom() - g.height() * i / n;
        // Aligned on the right against the axis, with the baseline lowered by about half the
        // ascent to centre the text on its line.
        p.drawText(
            QPointF(g.left() - kMarge - fm.horizontalAdvance(texte), y + fm.ascent() / 2 - 1),
            texte);
    }
    p.drawText(QPointF(g.left() - MargeGauche(fm) + kMarge, g.top() - fm.height() * 0.5),
               QStringLiteral("%1 (%2)").arg(titre, unite));
}

void DessineAxeX(QPainter& p, const TRepereBode& r, const TGrilleLog& grille,
                 const QFontMetricsF& fm)
{
    const QRectF& g = r.phase;
    p.setPen(kTexteFigure);
    double libre = -1e9; // labels that would overlap the one before are left out
    // Dropping overlaps in one pass works because GrilleLog returns the labels sorted.
    for (const double f : grille.etiquettes) {
        const QString texte = TexteHertz(f);
        const double w = fm.horizontalAdvance(texte);
        const double gauche = r.X(f) - w / 2;
        if (gauche < libre) continue;
        p.drawText(QPointF(gauche, g.bottom() + 3 + fm.ascent()), texte);
        libre = gauche + w + 6;
    }
}

void DessinePoints(QPainter& p, const TRepereBode& r, const TReponseFrequence& reponse)
{
    QPainterPath gain, phase;
    for (const TPointReponse& pt : reponse.points) {
        const double x = r.X(pt.f);
        gain.addRect(x - kDemiPoint, r.YGain(pt.gain) - kDemiPoint, 2 * kDemiPoint, 2 * kDemiPoint);
        // A point without a phase keeps its gain square alone.
        if (!std::isnan(pt.phase))
            phase.addRect(x - kDemiPoint, r.YPhase(pt.phase) - kDemiPoint, 2 * kDemiPoint,
                          2 * kDemiPoint);
    }
    p.fillPath(gain, kGain);
    p.fillPath(phase, kPhase);
}

void DessineCourbe(QPainter& p, const TRepereBode& r, const TCourbeBode& c, const QColor& couleur,
                   Qt::PenStyle style)
{
    QPainterPath gain, phase;
    for (std::size_t i = 0; i < c.f.size(); ++i) {
        const QPointF g(r.X(c.f[i]), r.YGain(c.gain[i]));
        const QPointF ph(r.X(c.f[i]), r.YPhase(c.phase[i]));
        if (i == 0) {
            gain.moveTo(g);
            phase.moveTo(ph);
        } else {
            gain.lineTo(g);
            phase.lineTo(ph);
        }
    }
    QPen pen = TraitFigure(couleur, style);
    p.save();
    // Echelle may cut a curve off beyond the points, so it can leave its plot. Intersecting
    // respects a clip the painter already has, and the restore between the two plots is needed:
    // both clips together would leave nothing.
    p.setClipRect(r.gain, Qt::IntersectClip);
    p.strokePath(gain, pen);
    p.restore();
    p.save();
    p.setClipRect(r.phase, Qt::IntersectClip);
    p.strokePath(phase, pen);
    p.restore();
}

void Marque(QPainter& p, QPointF centre)
{
    p.setPen(TraitFigure(kCoupure));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 4, 4);
}

// A label beside x on the line y: to its right, or to its left near the
// right edge.
void Etiquette(QPainter& p, const QRectF& g, double x, double y, const QString& texte,
               const QFontMetricsF& fm)
{
    const double w = fm.horizontalAdvance(texte);
    // The text flips to the left of the line when its end would reach the right edge.
    const double gauche = x + 4 + w < g.right() ? x + 4 : x - 4 - w;
    p.setPen(kCoupure);
    p.drawText(QPointF(gauche, y), texte);
}

void DessineCoupure(QPainter& p, const TRepereBode& r, double f, double niveau, double phase,
                    const QString& nom, int rang, const QFontMetricsF& fm)
{
    const double x = r.X(f);
    // A cut-off that was not found on this side has no usable frequency, and nothing is drawn for
    // it.
    if (!std::isfinite(x)) return;
    p.setPen(TraitFigure(kCoupure, Qt::DashLine));
    p.drawLine(QPointF(x, r.gain.top()), QPointF(x, r.gain.bottom()));
    p.drawLine(QPointF(x, r.phase.top()), QPointF(x, r.phase.bottom()));
    Marque(p, {x, r.YGain(niveau)});
    // rang shifts the label down by one line, so that f1 and f2 of a narrow band do not write over
    // each other.
    const double haut = r.gain.top() + fm.ascent() + 2 + rang * fm.height();
    Etiquette(p, r.gain, x, haut, QStringLiteral("%1 = %2").arg(nom, TexteHertz(f)), fm);
    // Without a phase the dashed line still crosses both plots, but only the gain gets a circle.
    if (std::isnan(phase)) return;
    const double y = r.YPhase(phase);
    Marque(p, {x, y});
    // Kept inside the plot when the phase lies near its top or bottom.
    Etiquette(p, r.phase, x, std::clamp(y - 4, r.phase.top() + fm.ascent(), r.phase.bottom() - 2),
              TextePhase(phase), fm);
}

void DessineCoupures(QPainter& p, const TRepereBode& r, const TCoupures& c, const QFontMetricsF& fm)
{
    if (!c.Trouvee()) return;
    // RepereBode adds this same level to the gain scale, so the line falls within the plot.
    const double niveau = c.gainReference + kNiveauCoupureDb;
    const double y = r.YGain(niveau);
    p.setPen(TraitFigure(kCoupure, Qt::DashLine));
    p.drawLine(QPointF(r.gain.left(), y), QPointF(r.gain.right(), y));
    p.setPen(kCoupure);
    p.drawText(QPointF(r.gain.left() + 4, y - 3), QStringLiteral("-3 dB"));
    // A band-pass has two cut-offs and a centre; the other shapes have fc alone.
    if (c.forme != frPasseBande) {
        DessineCoupure(p, r, c.fc, niveau, c.phaseFc, QStringLiteral("fc"), 0, fm);
        return;
    }
    DessineCoupure(p, r, c.f1, niveau, c.phaseF1, QStringLiteral("f1"), 0, fm);
    DessineCoupure(p, r, c.f2, niveau, c.phaseF2, QStringLiteral("f2"), 1, fm);
    const double x0 = r.X(c.f0);
    if (!std::isfinite(x0)) return;
    p.setPen(TraitFigure(kCoupure, Qt::DotLine));
    p.drawLine(QPointF(x0, r.gain.top()), QPointF(x0, r.gain.bottom()));
    // Written at the bottom, away from the f1 and f2 labels at the top.
    Etiquette(p, r.gain, x0, r.gain.bottom() - 4, QStringLiteral("f0 = %1").arg(TexteHertz(c.f0)),
              fm);
}

// What the gain plot says when it has nothing to mark.
void DessineAvis(QPainter& p, const TRepereBode& r, const TDiagrammeBode& d,
                 const QFontMetricsF& fm)
{
    QString avis;
    // The lack of points is tested first, as it also explains the lack of a cut-off.
    if (d.reponse.points.empty())
        avis = QStringLiteral("Aucun point à tracer");
    else if (!d.coupures.Trouvee())
        avis = kPasDeCoupure;
    if (avis.isEmpty()) return;
    p.setPen(kTexteFigure);
    p.drawText(QPointF(r.gain.left() + kMarge, r.gain.top() + fm.ascent() + 4), avis);
}

} // namespace

double TRepereBode::X(double f) const
{
    // Needs fMin and fMax positive and distinct. On an axis from 10 to 1000, 100 gives (2 - 1) /
    // (3 - 1) and falls in the middle.
    return gain.left() + (Log(f) - Log(fMin)) / (Log(fMax) - Log(fMin)) * gain.width();
}

double TRepereBode::YGain(double db) const
{
    // Measured up from the bottom, because y grows downward on a painter.
    return gain.bottom() - (db - gainBas) / (gainHaut - gainBas) * gain.height();
}

double TRepereBode::YPhase(double degres) const
{
    return phase.bottom() - (degres - phaseBas) / (phaseHaut - phaseBas) * phase.height();
}

TGrilleLog GrilleLog(double fMin, double fMax)
{
    TGrilleLog g;
    // The decades that enclose the axis: for 20 to 5000 the exponents run from 1 to 4, and dedans
    // then discards 10 and 10000. Both frequencies must be positive.
    const int d1 = int(std::floor(Log(fMin) + 1e-9));
    const int d2 = int(std::ceil(Log(fMax) - 1e-9));
    const double decades = Log(fMax) - Log(fMin);
    const auto dedans = [&](double f) { return f >= fMin * (1 - 1e-9) && f <= fMax * (1 + 1e-9); };
    for (int d = d1; d <= d2; ++d) {
        const double decade = std::pow(10.0, d);
        if (dedans(decade)) {
            g.decades.push_back(decade);
            g.etiquettes.push_back(decade);
        }
        for (int k = 2; k <= 9; ++k) {
            const double f = k * decade;
            if (!dedans(f)) continue;
            if (decades <= kDecadesSousGrille) g.sousGrille.push_back(f);
            if (decades <= kDecadesEtiquettes125 && (k == 2 || k == 5)) g.etiquettes.push_back(f);
        }
    }
    // The ends are labelled when they are no decade: the axis reads whole.
    if (g.etiquettes.empty() || g.etiquettes.front() > fMin * (1 + 1e-9))
        g.etiquettes.push_back(fMin);
    if (g.etiquettes.back() < fMax * (1 - 1e-9)) g.etiquettes.push_back(fMax);
    // fMin may have been appended after larger values, and DessineAxeX needs rising order.
    std::sort(g.etiquettes.begin(), g.etiquettes.end());
    // Once fMin has been appended, back() is fMin, so fMax is added even if it was there already.
    // This removes the exact repeat.
    g.etiquettes.erase(std::unique(g.etiquettes.begin(), g.etiquettes.end()), g.etiquettes.end());
    return g;
}

TRepereBode RepereBode(const TDiagrammeBode& d, const QRectF& zone)
{
    const QFontMetricsF fm(PoliceFigure());
    const double gauche = MargeGauche(fm);
    const double h = fm.height();
    // The legend comes first because its height is taken from the plots.
    const TLegendeFigure l = Legende(d, zone.width() - gauche, fm);
    const double haut = 1.6 * h + kMarge, entre = 2.2 * h;
    const double bas = h + 8 + l.hauteur + kMarge;
    // What remains is shared 55 to 45 between gain and phase: 400 gives 220 and 180. In a zone too
    // small it is zero, and DessineBode gives up on the plots.
    const double libre = std::max(0.0, zone.height() - haut - entre - bas);
    // The last frequency label is centred on the right edge.
    const double droite = fm.horizontalAdvance(QStringLiteral("100 kHz")) / 2 + kMarge;
    const double largeur = zone.width() - gauche - droite;
    TRepereBode r;
    r.gain = QRectF(zone.left() + gauche, zone.top() + haut, largeur, libre * 0.55);
    r.phase = QRectF(r.gain.left(), r.gain.bottom() + entre, largeur, libre * 0.45);
    r.legende = r.phase.bottom() + h + 8;

    TEtendue f, gains, phases, gainsCourbes, phasesCourbes;
    for (const TPointReponse& p : d.reponse.points) {
        f.Ajoute(p.f);
        gains.Ajoute(p.gain);
        phases.Ajoute(p.phase);
    }
    // Without points, the axis keeps the limits TRepereBode starts with.
    if (!f.Vide()) {
        r.fMin = Pas125Dessous(f.bas);
        r.fMax = Pas125(f.haut);
        // A lone frequency sitting on a step gives two equal limits, and X would divide by zero.
        // Nudging each by 1% reaches the next step: the low end goes from 100 to 50.
        if (r.fMax <= r.fMin * (1 + 1e-9)) {
            r.fMin = Pas125Dessous(r.fMin * 0.99);
            r.fMax = Pas125(r.fMax * 1.01);
        }
    }
    if (d.coupures.Trouvee()) {
        // The marks count as points here, so that they are not left outside the scale; absent
        // phases are ignored by Ajoute.
        gains.Ajoute(d.coupures.gainReference + kNiveauCoupureDb);
        for (const double p : {d.coupures.phaseFc, d.coupures.phaseF1, d.coupures.phaseF2})
            phases.Ajoute(p);
    }
    // Must follow the choice of fMin and fMax. 64 samples are enough for an extent, as nothing is
    // drawn from them.
    for (const TCourbeBode& c : Courbes(d, r.fMin, r.fMax, 64)) {
        for (const double g : c.gain) gainsCourbes.Ajoute(g);
        for (const double p : c.phase) phasesCourbes.Ajoute(p);
    }
    // About one division per 28 units of height: a plot 220 high gets 7. The minimum of 2 also
    // keeps Echelle from dividing by zero.
    const auto divisions = [](const QRectF& g) { return std::clamp(int(g.height() / 28), 2, 8); };
    Echelle(gains, gainsCourbes, kAxeGain, divisions(r.gain), r.gainBas, r.gainHaut, r.pasGain);
    Echelle(phases, phasesCourbes, kAxePhase, divisions(r.phase), r.phaseBas, r.phaseHaut,
            r.pasPhase);
    return r;
}

void DessineBode(QPainter& p, const QRectF& zone, const TDiagrammeBode& d)
{
    p.save();
    p.fillRect(zone, kFondFigure);
    // The font RepereBode measured with; another one would not fit the margins it chose.
    p.setFont(PoliceFigure());
    p.setRenderHint(QPainter::Antialiasing, true);
    const QFontMetricsF fm(p.font());
    const TRepereBode r = RepereBode(d, zone);
    // In a zone this small only the background is painted, and the painter must still get its
    // state back.
    if (r.gain.width() < 40 || r.gain.height() < 20 || r.phase.height() < 20) return p.restore();
    const TGrilleLog grille = GrilleLog(r.fMin, r.fMax);
    DessineGrille(p, r, r.gain, r.gainBas, r.gainHaut, r.pasGain, grille);
    DessineGrille(p, r, r.phase, r.phaseBas, r.phaseHaut, r.pasPhase, grille);
    DessineAxeY(p, r.gain, r.gainBas, r.gainHaut, r.pasGain, QStringLiteral("G"),
                QStringLiteral("dB"), fm);
    DessineAxeY(p, r.phase, r.phaseBas, r.phaseHaut, r.pasPhase, QStringLiteral("φ"),
                QStringLiteral("°"), fm);
    DessineAxeX(p, r, grille, fm);

    // About one sample for every two device columns: 800 units at one column each give 400. The
    // bounds keep a small plot smooth and a high-resolution page affordable.
    const int n = std::clamp(int(r.gain.width() * ColonnesParUnite(p) / 2), 64, 2000);
    const std::vector<TCourbeBode> courbes = Courbes(d, r.fMin, r.fMax, n);
    std::size_t k = 0;
    // The theory is looked up again to know whether the first curve is its own or the fit's.
    if (ModeleTheorique(d.reglage)) DessineCourbe(p, r, courbes[k++], kTheorie, Qt::SolidLine);
    if (k < courbes.size()) DessineCourbe(p, r, courbes[k], kAjustement, Qt::DashLine);
    DessinePoints(p, r, d.reponse); // the scales hold every point
    DessineCoupures(p, r, d.coupures, fm);
    DessineAvis(p, r, d, fm);

    // The same width as in RepereBode, so that the legend takes the height reserved under the
    // plots.
    const TLegendeFigure l = Legende(d, zone.width() - MargeGauche(fm), fm);
    DessineLegende(p, l, QPointF(r.gain.left(), r.legende), fm);
    p.restore();
}
