#pragma once

#include <QString>
#include <array>
#include <memory>

#include "link/block_receiver.h"
#include "util/colour.h"

// Index of an oscilloscope channel: 0 is time, 1..4 are CH1..CH4.
using indiceVoieOsc = int;

// One channel of an acquisition: raw samples exactly as the instrument sent
// them and the scaling that turns them into physical values when a value is
// needed, and the name and meaning the user gave it. The main window binds
// its gauge and its "Nom" and "Signif." boxes to the channel: the boxes
// write NomSaisi and SignifSaisi, the gauge shows what the acquisition
// reports.
class TvoieOscillo
{
public:
    TvoieOscillo();

    // The physical value of sample j: (Valeur[j] - origine) x increment -
    // offsetAna, in extended precision.
    long double Volts(int j) const;
    // Appends its text with precision significant digits and the decimal
    // separator of the form it goes to.
    void AjouteVolt(QString& texte, int j, QChar separateur) const;

    QString Nom = QStringLiteral("CH");
    QString Unite = QStringLiteral("V");
    QString Signif = QStringLiteral("tension");
    bool Active = true;
    // Read by the last acquisition. A channel that failed keeps its former
    // trace on screen, but is exported as an inactive one.
    bool Lue = true;
    // What the user typed in the channel's "Nom" and "Signif." boxes: every
    // export (files, clipboard, host) renames the channel with them.
    QString NomSaisi = Nom;
    QString SignifSaisi = Signif;
    TVecteurOsc Valeur;
    qint32 origine = 0;
    double offsetAna = 0;
    double increment = 0;
    qint32 precision = 5;
    TCouleur couleur = 0;
};

// The channel set of the acquisition: the time channel and CH1..CH4, with
// what the last acquisition read and the names the user gave; nothing else
// lives here. Created once with the main window (or kovalt-acq) and kept for
// the run: the acquisition writes the samples and scaling, the window's
// boxes the names, and an export's steps (export/osc_steps) rename and
// compact it before they copy it; everyone else reads.
class TgrapheOsc
{
public:
    TgrapheOsc();

    std::array<TvoieOscillo, 5> voie;
    qint32 NbreData = 0;

    // The channels and samples the exports hold: the time channel always,
    // the others when active and read; no sample when no channel was read.
    bool Exportee(indiceVoieOsc i) const { return i == 0 || (voie[i].Active && voie[i].Lue); }
    qint32 NbreExporte() const
    {
        for (int i = 1; i <= 4; ++i)
            if (Exportee(i)) return NbreData;
        return 0;
    }
    // A two-channel instrument has no CH3 or CH4: they are made inactive,
    // so nothing reads, shows or exports them.
    void AdapteAuxVoies(bool quatreVoies)
    {
        if (!quatreVoies) voie[3].Active = voie[4].Active = false;
    }
};

// Significant digits for a time step and for a vertical step.
qint32 PrecisionTemps(double increment);
qint32 PrecisionVoie(double increment);
