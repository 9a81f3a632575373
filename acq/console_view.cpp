#include "acq/console_view.h"

#include "acq/report.h"

void TVueConsole::Dit(const QString& texte)
{
    barre_.Fin();
    messages << texte;
    Signale(texte);
}

void TVueConsole::Alerte(const QString& texte, bool visible)
{
    statut = visible ? texte : QString();
    if (visible && !retenue) Dit(texte);
}

void TVueConsole::Message(const QString& texte)
{
    Dit(texte);
}

// A channel read (and the operation-complete wait) shows Stop while it
// lasts; the gauges move only during a channel read.
void TVueConsole::MontreStop(bool visible)
{
    enLecture_ = visible;
    voie_ = 0;
    if (!visible) barre_.Fin();
}

void TVueConsole::Jauge(int voie, int maximum, int position)
{
    if (!enLecture_) return;
    if (voie != voie_) {
        voie_ = voie;
        barre_.Debut(voie);
    }
    if (maximum >= 0) barre_.Maximum(maximum);
    barre_.Position(position);
}
