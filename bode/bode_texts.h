#pragma once

#include <QString>
#include <QStringList>

#include "bode/cutoff.h"
#include "bode/filter_fit.h"
#include "bode/model_setup.h"

// The Bode diagram's results as the window and the figures write them for a
// reader: SI prefixes, the user's decimal separator, and a fitted value
// with its standard uncertainty to two significant digits.

// "passe-bas du 1er ordre", ..., "passe-haut du 2e ordre".
QString NomDuModele(TGenreFiltre genre);

// "1,592 kHz".
QString TexteHertz(double f);
// "-45,0°".
QString TextePhase(double degres);
// A value and its standard uncertainty on one prefix, the value rounded to
// the uncertainty's last digit: "(1,605 ± 0,012) kHz", "0,998 ± 0,004";
// the value alone, to four digits, without an uncertainty.
QString TexteIncertain(double valeur, double incertitude, const QString& unite);

// One line per cut-off found ("fc = 1,592 kHz (φ = -45,0°)"; f1 and f2,
// then f0 and the band), or kPasDeCoupure.
QStringList TexteCoupures(const TCoupures& coupures);

// The frequencies of a model: "fc = 1,592 kHz" for a first-order one,
// "f0 = 1,592 kHz, Q = 0,7071" for a second-order one.
QString TexteFrequences(const TModeleFiltre& modele);

// The theory model of the set-up: its kind and values, and with the
// components the frequencies they give: "passe-bas du 1er ordre : R = 1 kΩ,
// C = 100 nF, K = 1 (fc = 1,592 kHz)". Empty without a kind.
QString TexteTheorie(const TReglageBode& reglage);

// The fitted values with their uncertainties, then the residuals' RMS; the
// reason alone when the fit did not converge.
QStringList TexteAjustement(const TAjustement& ajustement);

// The points of the diagram and those left out: "24 points, 2 écartés
// (fréquence, Ve ou Vs nul ou manquant)".
QString TextePoints(int points, int ecartes);
