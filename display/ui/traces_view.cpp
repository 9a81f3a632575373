/*
 * Shows the traces and turns mouse and key events into changes of the view. A press picks the
 * gesture, moves carry it out and the release ends it; geste_, depart_ and courant_ hold it in
 * between. A handler that needs the grid computes it afresh with Repere, from the same traces,
 * view and rectangle as the paint, so a hit matches what is on screen. Changes of the view or a
 * cursor end in Modifie, which repaints and signals.
 */
#include "display/ui/traces_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "display/traces_paint.h"

namespace
{

constexpr int kPrise = 5;    // pixels within which a cursor is taken
constexpr int kBoiteMin = 5; // a smaller box is a click
constexpr double kPas = 0.1; // of the view, for an arrow key
constexpr int kCranRoue = 120;

} // namespace

TVueTraces::TVueTraces(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without it no move arrives while the buttons are up, and the pointer's shape would not
    // follow the cursors.
    setMouseTracking(true);
    setMinimumSize(320, 240);
    ::ToutAfficher(traces_, cadrage_);
}

void TVueTraces::Montre(const TTraces& traces)
{
    traces_ = traces;
    if (cadrage_.selection >= int(traces_.voies.size())) cadrage_.selection = 0;
    ToutAfficher();
}

void TVueTraces::ToutAfficher()
{
    ::ToutAfficher(traces_, cadrage_);
    Modifie();
}

void TVueTraces::Modifie()
{
    update();
    emit Change();
}

void TVueTraces::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DessineTraces(p, rect(), traces_, cadrage_);
    if (geste_ == gBoite) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 0, Qt::DashLine));
        p.drawRect(QRect(depart_, courant_).normalized());
    }
}

void TVueTraces::wheelEvent(QWheelEvent* event)
{
    if (traces_.Vide()) return;
    const TRepere r = Repere(traces_, cadrage_, rect());
    // Where the pointer stands across the grid, from 0 to 1: at 260, over a grid that starts at 60
    // and is 800 wide, 0.25.
    const double ancre =
        std::clamp((event->position().x() - r.grille.left()) / r.grille.width(), 0.0, 1.0);
    // Integer division: 240 gives 2 notches, -120 gives -1, and less than one notch gives 0, which
    // changes nothing.
    const int crans = event->angleDelta().y() / kCranRoue;
    if (crans == 0) return;
    ZoomeCrans(traces_, cadrage_, crans, ancre);
    Modifie();
}

TVueTraces::TGeste TVueTraces::CurseurSous(QPoint p) const
{
    if (!cadrage_.curseurs || traces_.Vide()) return gAucun;
    const TRepere r = Repere(traces_, cadrage_, rect());
    const auto proche = [](double a, double b) { return std::fabs(a - b) <= kPrise; };
    const TCourbe* x = CourbeHorizontaleXY(traces_);
    const auto enX = [&](const TNiveau& n) { return r.X(EnDivisions(*x, n.valeur)); };
    const std::vector<double>& t = traces_.abscisse.colonne.Valeurs;
    // The first match wins: where cursors cross or lie together, the vertical ones come before the
    // horizontal ones, and the first before the second.
    if (proche(p.x(), x ? enX(cadrage_.x1) : r.X(t[std::size_t(cadrage_.t1)]))) return gT1;
    if (proche(p.x(), x ? enX(cadrage_.x2) : r.X(t[std::size_t(cadrage_.t2)]))) return gT2;
    const TCourbe& y = *CourbeVerticale(traces_, cadrage_);
    if (proche(p.y(), r.Y(EnDivisions(y, cadrage_.v1.valeur)))) return gV1;
    if (proche(p.y(), r.Y(EnDivisions(y, cadrage_.v2.valeur)))) return gV2;
    return gAucun;
}

void TVueTraces::PlaceCurseur(TGeste curseur, QPoint p)
{
    const TRepere r = Repere(traces_, cadrage_, rect());
    const double pixelX = (r.droite - r.gauche) / r.grille.width();
    // What one pixel is worth in divisions: 8 over 400 pixels make 0.02, and at 2 V per division
    // Niveau is given 0.04 V.
    const double pixelY = (r.haut - r.bas) / r.grille.height();
    if (curseur == gT1 || curseur == gT2) {
        // Held to the grid, so a drag beyond it leaves the cursor at the edge.
        const double x = r.ValeurX(std::clamp(double(p.x()), r.grille.left(), r.grille.right()));
        if (const TCourbe* cx = CourbeHorizontaleXY(traces_)) {
            (curseur == gT1 ? cadrage_.x1 : cadrage_.x2) =
                Niveau(*cx, DeDivisions(*cx, x), pixelX * cx->parDivision);
        } else {
            (curseur == gT1 ? cadrage_.t1 : cadrage_.t2) = EchantillonProche(traces_, x);
        }
    } else {
        const TCourbe& y = *CourbeVerticale(traces_, cadrage_);
        const double d = r.DivisionsY(std::clamp(double(p.y()), r.grille.top(), r.grille.bottom()));
        (curseur == gV1 ? cadrage_.v1 : cadrage_.v2) =
            Niveau(y, DeDivisions(y, d), pixelY * y.parDivision);
    }
    Modifie();
}

void TVueTraces::mousePressEvent(QMouseEvent* event)
{
    depart_ = courant_ = event->position().toPoint();
    if (event->button() == Qt::MiddleButton) {
        geste_ = gPan;
    } else if (event->button() == Qt::LeftButton && !traces_.Vide()) {
        const TGeste curseur = CurseurSous(depart_);
        geste_ = curseur == gAucun ? gBoite : curseur;
    } else {
        QWidget::mousePressEvent(event);
    }
}

void TVueTraces::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (geste_ == gAucun) {
        const TGeste sous = CurseurSous(p);
        setCursor(sous == gT1 || sous == gT2 ? Qt::SizeHorCursor
                  : sous == gAucun           ? Qt::CrossCursor
                                             : Qt::SizeVerCursor);
        return;
    }
    if (geste_ == gPan) {
        const TRepere r = Repere(traces_, cadrage_, rect());
        // Minus across and plus up, as y grows downwards: the traces follow the pointer. courant_
        // then moves on, so each event adds only its own step.
        Decale(cadrage_, -(p.x() - courant_.x()) / r.grille.width(),
               (p.y() - courant_.y()) / r.grille.height());
        courant_ = p;
        Modifie();
    } else if (geste_ == gBoite) {
        courant_ = p;
        // The view is unchanged until the release, so this repaints without signalling.
        update();
    } else {
        PlaceCurseur(geste_, p);
    }
}

void TVueTraces::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared first, so that each way out below leaves no gesture running.
    const TGeste geste = std::exchange(geste_, gAucun);
    courant_ = event->position().toPoint();
    if (geste != gBoite) return;
    const QRect boite = QRect(depart_, courant_).normalized();
    // The repaint removes the box already on screen.
    if (boite.width() < kBoiteMin || boite.height() < kBoiteMin) return update();
    const TRepere r = Repere(traces_, cadrage_, rect());
    // The box's bottom gives the lower bound, y growing downwards.
    ZoomeBoite(traces_, cadrage_, r.ValeurX(boite.left()), r.ValeurX(boite.right()),
               r.DivisionsY(boite.bottom()), r.DivisionsY(boite.top()));
    Modifie();
}

void TVueTraces::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Returns at once, as ToutAfficher already ends in Modifie.
        return ToutAfficher();
    case Qt::Key_Left:
        Decale(cadrage_, -kPas, 0);
        break;
    case Qt::Key_Right:
        Decale(cadrage_, kPas, 0);
        break;
    case Qt::Key_Up:
        Decale(cadrage_, 0, kPas);
        break;
    case Qt::Key_Down:
        Decale(cadrage_, 0, -kPas);
        break;
    case Qt::Key_Plus:
        ZoomeCrans(traces_, cadrage_, 1, 0.5);
        break;
    case Qt::Key_Minus:
        ZoomeCrans(traces_, cadrage_, -1, 0.5);
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    Modifie();
}
