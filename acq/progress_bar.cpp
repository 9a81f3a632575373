/*
 * Draws a channel's progress on one terminal line. Debut opens the line, Maximum and Position
 * update the numbers through Dessine, which writes only when the number shown changes, and Fin
 * closes it.
 */
#include "acq/progress_bar.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int kLargeur = 30;
}

void TBarreProgression::Debut(int voie)
{
    Fin();
    voie_ = voie;
    maximum_ = 0;
    position_ = 0;
    dessine_ = -1;
    ouverte_ = true;
    Dessine();
}

void TBarreProgression::Maximum(int maximum)
{
    // A count of 40 and 40 % are the same number to Dessine, which would then skip the redraw.
    if ((maximum > 0) != (maximum_ > 0)) dessine_ = -1; // a count becomes a bar
    maximum_ = maximum;
    Dessine();
}

void TBarreProgression::Position(int position)
{
    position_ = position;
    Dessine();
}

void TBarreProgression::Fin()
{
    // Debut calls this even with no bar open, which must not print a stray newline.
    if (!ouverte_) return;
    ouverte_ = false;
    if (terminal_) std::fputc('\n', flux_);
    std::fflush(flux_);
}

void TBarreProgression::Dessine()
{
    if (!terminal_ || !ouverte_) return;
    // Before the header gives the sample count, the samples are counted.
    const int montre = maximum_ > 0 ? std::clamp(position_ * 100 / maximum_, 0, 100) : position_;
    if (montre == dessine_) return;
    dessine_ = montre;
    std::string ligne = "\rCH" + std::to_string(voie_) + ' ';
    if (maximum_ > 0) {
        // At 47, 47 * 30 / 100 gives 14 '#', leaving 16 '-'.
        const int plein = montre * kLargeur / 100;
        ligne += '[' + std::string(std::size_t(plein), '#') +
                 std::string(std::size_t(kLargeur - plein), '-') + "] ";
        // Right-aligned on three digits, so the bar does not move.
        const std::string pourcent = std::to_string(montre);
        ligne += std::string(3 - pourcent.size(), ' ') + pourcent + " %";
    } else {
        ligne += std::to_string(montre) + " échantillons";
    }
    std::fputs(ligne.c_str(), flux_);
    std::fflush(flux_);
}
