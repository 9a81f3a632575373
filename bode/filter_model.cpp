/*
 * Computes the complex ratio of the theory filters, builds their values from components and
 * converts between a genre and its command-line name. In each switch one genre breaks out to the
 * return after it.
 */
#include "bode/filter_model.h"

#include <array>
#include <cmath>

namespace
{

// GenreNomme searches this list alone, so a genre left out of it could not be chosen by name.
constexpr std::array<TGenreFiltre, 5> kGenres = {gfPasseBas1, gfPasseHaut1, gfPasseBas2,
                                                 gfPasseBande2, gfPasseHaut2};

} // namespace

bool SecondOrdre(TGenreFiltre genre)
{
    return genre != gfPasseBas1 && genre != gfPasseHaut1;
}

TFormeReponse FormeDuGenre(TGenreFiltre genre)
{
    switch (genre) {
    case gfPasseBas1:
    case gfPasseBas2:
        return frPasseBas;
    case gfPasseHaut1:
    case gfPasseHaut2:
        return frPasseHaut;
    case gfPasseBande2:
        break;
    }
    return frPasseBande;
}

std::complex<double> Transmittance(const TModeleFiltre& m, double f)
{
    const std::complex<double> jx(0, f / m.f0);
    const std::complex<double> amorti = jx / m.Q;
    // jx squared is -x², which gives 1 - x² + jx/Q. At f = f0 only j/Q is left: the low-pass is
    // then K·Q at -90° and the band-pass exactly K.
    const std::complex<double> second = 1.0 + jx * jx + amorti;
    switch (m.genre) {
    case gfPasseBas1:
        return m.K / (1.0 + jx);
    case gfPasseHaut1:
        return m.K * jx / (1.0 + jx);
    case gfPasseBas2:
        return m.K / second;
    case gfPasseBande2:
        return m.K * amorti / second;
    case gfPasseHaut2:
        break;
    }
    return m.K * jx * jx / second;
}

TModeleFiltre ModeleRC(TGenreFiltre genre, double R, double C, double K)
{
    // Q is not given and keeps its default, which no first-order formula uses. 1 kΩ and 100 nF
    // give about 1592 Hz.
    return {genre, K, 1 / (2 * std::numbers::pi * R * C)};
}

TModeleFiltre ModeleRLC(TGenreFiltre genre, double R, double L, double C, double K)
{
    // With 100 Ω, 10 mH and 1 µF, f0 is about 1592 Hz and Q is 1.
    return {genre, K, 1 / (2 * std::numbers::pi * std::sqrt(L * C)), std::sqrt(L / C) / R};
}

QStringView NomDuGenre(TGenreFiltre genre)
{
    switch (genre) {
    case gfPasseBas1:
        return u"lowpass1";
    case gfPasseHaut1:
        return u"highpass1";
    case gfPasseBas2:
        return u"lowpass2";
    case gfPasseBande2:
        return u"bandpass2";
    case gfPasseHaut2:
        break;
    }
    return u"highpass2";
}

std::optional<TGenreFiltre> GenreNomme(QStringView nom)
{
    // The comparison is exact, case included: "Lowpass1" gives nullopt.
    for (TGenreFiltre g : kGenres)
        if (NomDuGenre(g) == nom) return g;
    return std::nullopt;
}
