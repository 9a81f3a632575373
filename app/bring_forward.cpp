#include "app/bring_forward.h"

#include <QWidget>

TMiseAuPremierPlan::TMiseAuPremierPlan(QWidget& fenetre) : fenetre_(fenetre)
{
    intervalle_.setSingleShot(true);
    intervalle_.setTimerType(Qt::PreciseTimer); // a coarse one may end 5 % early
    intervalle_.setInterval(kIntervalleMs);
    QObject::connect(&intervalle_, &QTimer::timeout, [this] { FinIntervalle(); });
}

void TMiseAuPremierPlan::Demande()
{
    if (intervalle_.isActive()) {
        enAttente_ = true;
        return;
    }
    Amene();
}

void TMiseAuPremierPlan::Amene()
{
    // A minimized window takes no focus: it comes back first.
    fenetre_.setWindowState(fenetre_.windowState() & ~Qt::WindowMinimized);
    fenetre_.raise();
    fenetre_.activateWindow();
    intervalle_.start();
}

void TMiseAuPremierPlan::FinIntervalle()
{
    if (!enAttente_) return;
    enAttente_ = false;
    Amene();
}
