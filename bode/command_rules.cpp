#include "bode/command_rules.h"

#include "bode/channel.h"

bool TimerActif(int nbrePoints, bool offerte, bool miseAJourContinue)
{
    return offerte && miseAJourContinue && nbrePoints < kPointsMax;
}

TEtatCommandes EtatCommandes(int n, bool offerte, bool miseAJourContinue)
{
    const bool timer = TimerActif(n, offerte, miseAJourContinue);
    return {n<kPointsMax, n> 0, n > 1, n > 5, timer,
            timer ? QStringLiteral("Enregistrer le point courant")
                  : QStringLiteral("Acquérir et enregistrer")};
}
