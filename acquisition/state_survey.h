#pragma once

#include <array>

#include "acquisition/channel_set.h"

class TCanalCommande;
class TRecepteurBloc;
class TVueAcquisition;
struct TEtatLiaison;

// How the instrument was running before the reading: decides what is restored.
enum TModeOscillo { ModeSingle, refreshOn, refreshOff, ModeRoll };
// What an OX-family instrument displays: decides which of CH1 and CH2 are read.
enum Tbalayage { bCH1, bCH2, bXY, bCH12 };

// Asks the instrument how it runs and what it shows before its traces are
// read: stops a running acquisition, leaves analogue mode for the reading,
// chooses the channels read and their trace codes, and records what has to
// be restored. Borrows everything from the acquisition that owns it.
class TReleveEtat
{
public:
    TReleveEtat(TCanalCommande& canal, TEtatLiaison& etat, TgrapheOsc& graphe,
                TRecepteurBloc& recepteur, TVueAcquisition& vue);

    void LitEtatOX(bool& modeAnalogique);
    void LitEtatMTX(bool& modeAnalogique);
    bool AcquisitionSimple();

    TModeOscillo ModeOscillo = ModeSingle;
    Tbalayage Balayage = bCH1;
    // Trace code per channel in "TRAC? S" (OX family). Four-channel OX
    // instruments name their third and fourth traces S3 and S4.
    std::array<char, 5> CodeVoie{0, '1', '1', '3', '4'};

private:
    void LitModeOX();

    TCanalCommande& canal;
    TEtatLiaison& etat;
    TgrapheOsc& graphe;
    TRecepteurBloc& recepteur;
    TVueAcquisition& vue;
};

// The display mode named by the reply to "DISP:MODE?"; only exact replies count.
Tbalayage BalayageDeReponse(const QByteArray& reponse);
