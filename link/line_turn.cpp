#include "link/line_turn.h"

#include <algorithm>

#include "link/link_view.h"

namespace
{

bool EstLongue(TConversation c)
{
    return c == cvConnexion || c == cvAcquisition || c == cvHote;
}

} // namespace

bool TTourLigne::Prend(TConversation c)
{
    if (tenue_ || (balayage_ && c == cvTick)) return false;
    tenue_ = true;
    detenteur_ = c;
    if (EstLongue(c)) vue_.LigneLongue(true);
    return true;
}

void TTourLigne::Rend()
{
    if (!tenue_) return;
    tenue_ = false;
    if (EstLongue(detenteur_)) vue_.LigneLongue(false);
    PosteDistribution();
}

void TTourLigne::PosteDistribution()
{
    // From the event loop: the holder may itself run inside someone's wait.
    if (attentes_.empty() || distributionPostee_) return;
    distributionPostee_ = true;
    QMetaObject::invokeMethod(this, &TTourLigne::Distribue, Qt::QueuedConnection);
}

bool TTourLigne::Longue() const
{
    return balayage_ || (tenue_ && EstLongue(detenteur_));
}

void TTourLigne::Balayage(bool enCours)
{
    if (balayage_ == enCours) return;
    balayage_ = enCours;
    vue_.LigneLongue(enCours);
}

void TTourLigne::Demande(TConversation c, QObject* demandeur, std::function<void()> action)
{
    if (Libre() && attentes_.empty()) {
        action();
        return;
    }
    // A user's action behind a long conversation: its button was disabled.
    if (c != cvHote && Longue()) return;
    const bool dejaLa = std::any_of(attentes_.begin(), attentes_.end(), [&](const TAttente& a) {
        return a.conversation == c && a.demandeur == demandeur;
    });
    if (!dejaLa) attentes_.push_back({c, demandeur, std::move(action)});
    if (Libre()) PosteDistribution();
}

void TTourLigne::Distribue()
{
    distributionPostee_ = false;
    while (Libre() && !attentes_.empty()) {
        TAttente a = std::move(attentes_.front());
        attentes_.erase(attentes_.begin());
        if (a.demandeur) a.action();
    }
}
