#pragma once

#include <QTimer>

class QWidget;

// Brings a window forward when the host asks, at most once per kIntervalleMs
// however often it asks: every activation costs the window manager a round
// of work, and a host that asks in a loop would keep it busy for minutes.
// A request after a quiet interval acts at once; those that come within the
// interval make one activation more at its end, so the last one still counts.
class TMiseAuPremierPlan
{
public:
    explicit TMiseAuPremierPlan(QWidget& fenetre);

    void Demande();

    static constexpr int kIntervalleMs = 250;

private:
    void Amene();
    void FinIntervalle();

    QWidget& fenetre_;
    QTimer intervalle_;
    bool enAttente_ = false;
};
