/*
 * Gives the line to one conversation at a time, with a held flag and a queue. Demande runs an
 * action at once or queues it; Execute marks the line held, and when the action ends it frees the
 * line and posts Distribue, which starts the waiting actions in order of arrival. Cede lets a long
 * holder serve the queued host requests ahead of the others. The state is plain members without a
 * lock, so the calls belong on one thread.
 */
#include "link/line_turn.h"

#include <algorithm>

namespace
{

bool EstLongue(TConversation c)
{
    return c == cvConnexion || c == cvAcquisition || c == cvHote || c == cvBalayage;
}

} // namespace

bool TTourLigne::Longue() const
{
    return tenue_ && EstLongue(detenteur_);
}

void TTourLigne::Execute(TConversation c, const std::function<void()>& action)
{
    tenue_ = true;
    detenteur_ = c;
    if (EstLongue(c)) emit LigneLongue(true);
    // Given back on every way out, a serial error's included.
    struct TRend {
        TTourLigne& ligne;
        ~TRend()
        {
            // Freed before the signal, so a slot that asks Libre() already sees the line free.
            ligne.tenue_ = false;
            if (EstLongue(ligne.detenteur_)) emit ligne.LigneLongue(false);
            ligne.PosteDistribution();
        }
    } rend{*this};
    action();
}

bool TTourLigne::Essaie(TConversation c, const std::function<void()>& action)
{
    if (!Libre()) return false;
    Execute(c, action);
    return true;
}

void TTourLigne::Demande(TConversation c, QObject* demandeur, std::function<void()> action)
{
    // The queue must be empty too, or a newcomer would overtake those already waiting.
    if (Libre() && attentes_.empty()) {
        Execute(c, action);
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

void TTourLigne::Cede()
{
    if (!Longue()) return;
    const TConversation detenteur = detenteur_;
    struct TReprend {
        TTourLigne& ligne;
        TConversation detenteur;
        ~TReprend() { ligne.detenteur_ = detenteur; }
    } reprend{*this, detenteur};
    for (;;) {
        const auto hote = std::find_if(attentes_.begin(), attentes_.end(),
                                       [](const TAttente& a) { return a.conversation == cvHote; });
        if (hote == attentes_.end()) return;
        // Moved out and erased before it runs: the action may queue more requests, which can
        // invalidate hote. The search then starts again from the front.
        TAttente a = std::move(*hote);
        attentes_.erase(hote);
        detenteur_ = cvHote;
        if (a.demandeur) a.action();
    }
}

void TTourLigne::PosteDistribution()
{
    // From the event loop: the holder may itself run inside someone's wait.
    if (attentes_.empty() || distributionPostee_) return;
    distributionPostee_ = true;
    QMetaObject::invokeMethod(this, &TTourLigne::Distribue, Qt::QueuedConnection);
}

void TTourLigne::Distribue()
{
    // Cleared first, so that an Execute below can post a new distribution for what remains if this
    // loop stops early.
    distributionPostee_ = false;
    while (Libre() && !attentes_.empty()) {
        TAttente a = std::move(attentes_.front());
        attentes_.erase(attentes_.begin());
        if (a.demandeur) Execute(a.conversation, a.action);
    }
}
