/*
 * Gives the channels their default names, colours and time ramp, and turns raw samples into
 * physical values and text.
 */
#include "acquisition/channel_set.h"

#include <cmath>

#include "util/number_format.h"

TvoieOscillo::TvoieOscillo() : Valeur(NouveauVecteurOsc()) {}

long double TvoieOscillo::Volts(int j) const
{
    // With origine 128, increment 0.5 and offsetAna 1, a raw 138 gives 10 x 0.5 - 1 = 4.
    const qint32 d = (*Valeur)[j] - origine;
    return static_cast<long double>(d) * increment - offsetAna;
}

void TvoieOscillo::AjouteVolt(QString& texte, int j, QChar separateur) const
{
    AjouteFormatGeneral(texte, Volts(j), precision, 1, separateur);
}

TgrapheOsc::TgrapheOsc()
{
    static constexpr std::array<TCouleur, 5> couleurs = {0x000000, 0x008000, 0xff0000, 0x0000ff,
                                                         0xff00ff};
    for (int i = 0; i < 5; ++i) {
        voie[i].couleur = couleurs[i];
        voie[i].Nom = voie[i].NomSaisi = QStringLiteral("CH%1").arg(i);
    }
    TvoieOscillo& t = voie[0];
    t.Nom = t.NomSaisi = QStringLiteral("t");
    t.Signif = t.SignifSaisi = QStringLiteral("temps");
    t.Unite = QStringLiteral("s");
    // Each raw time sample is its own index, so Volts(j) on this channel is j x increment.
    for (int i = 0; i <= kEchantillonsMax; ++i) (*t.Valeur)[i] = i;
}

qint32 PrecisionTemps(double increment)
{
    // A step of 0.00001 gives 5 + 2 = 7 digits; 0.01 gives 4, raised to 6.
    return std::max(6, qint32(std::nearbyint(std::fabs(std::log10(increment)))) + 2);
}

qint32 PrecisionVoie(double increment)
{
    return std::max(3, qint32(std::nearbyint(std::fabs(std::log10(increment)))) + 1);
}
