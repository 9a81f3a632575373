#include "bode/command_rules.h"

#include "bode/channel.h"

bool TimerActif(int nbrePoints, bool offerte, bool miseAJourContinue)
{
    return offerte && miseAJourContinue && nbrePoints < kPointsMax;
}

TEtatCommandes EtatCommandes(int n, bool offerte, bool miseAJourContinue)
{
    // One field a line: in a braced list, clang-format reads "n < a, n > b"
    // as a template.
    TEtatCommandes e{};
    e.enregistre = n < kPointsMax;
    e.defaire = n > 0;
    e.raz = n > 1;
    e.exports = n > 5;
    e.timer = TimerActif(n, offerte, miseAJourContinue);
    e.hintEnregistre = e.timer ? QStringLiteral("Enregistrer le point courant")
                               : QStringLiteral("Acquérir et enregistrer");
    return e;
}
