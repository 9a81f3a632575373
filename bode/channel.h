#pragma once

#include <QByteArray>
#include <QString>
#include <array>

#include "util/colour.h"

// Uncertainty kind carried with a definition; nothing computes it.
enum TCalculIncertitude : quint8 {
    ciNone,
    ciFreq,
    ciTemps,
    ciTension,
    ciDuty,
    ciPhase,
    ciTensionEff
};

// Instrument input: 1..2, and 3..4 on the MTX family.
using TNumeroVoie = quint8;

inline constexpr int kPointsMax = 256;
using vecteurMult = std::array<double, kPointsMax + 1>;

// The definition of one measured quantity of the frequency-response mode.
class TvoieHP
{
public:
    virtual ~TvoieHP() = default;

    double mini = 0;
    double maxi = 1.0;
    QString Nom;
    QByteArray Command;    // measurement keyword for the OX family
    QByteArray CommandMTX; // measurement keyword for the MTX family
    QString Unite;
    QString Signif;
    QString Commentaire;
    bool Active = false;
    bool Positive = true;
    TCalculIncertitude CalculIncertitude = ciNone;
    TNumeroVoie NumVoie = 1;
    TNumeroVoie NumVoieRef = 1;
    qint32 duree = 0;
};

// One channel of the frequency-response graph: its definition, whether its
// axis is logarithmic, the value last read and the values recorded point by
// point. The window shows it in a panel of its own; the measurement cycle
// tells the window what to show there. Where it lies on screen is the
// drawing's (display/graph_layout).
class Tvoie : public TvoieHP
{
public:
    Tvoie();

    // The value with an SI prefix and the unit; empty for NaN.
    QString StrValeur(double nombre) const;

    double valeurCourante;
    double oldValeur = 0;
    double incertitudeCourante = 0;
    vecteurMult valeur{};
    vecteurMult incertitude{};
    bool AxeLog = false;
};

// The record form of a definition, for the table of defaults.
struct TvoieRecord {
    double mini, maxi;
    const char16_t* Nom;
    const char* Command;
    const char* CommandMTX;
    const char16_t* Unite;
    const char16_t* Signif;
    bool Active, Positive;
    TCalculIncertitude CalculIncertitude;
    TNumeroVoie NumVoie;
    qint32 duree;
};

extern const std::array<TvoieRecord, 5> VoiesDefaut;
extern const std::array<TCouleur, 5> CouleurVoie;
