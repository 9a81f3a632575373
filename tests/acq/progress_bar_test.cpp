/*
 * Plays one sequence of channel reads into a temporary file and compares, character by character,
 * what the bar wrote there with and without a terminal.
 */
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "acq/progress_bar.h"

namespace
{

std::string Contenu(std::FILE* f)
{
    // A stream last written needs a flush or a reposition before it is read.
    std::fflush(f);
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s += char(c);
    return s;
}

// What a channel read draws: count first, then the bar, a line per channel.
std::string Dessin(bool terminal)
{
    std::FILE* f = std::tmpfile();
    TBarreProgression barre(f, terminal);
    barre.Debut(1);
    barre.Position(500);
    barre.Maximum(2500);
    // Eleven calls give five drawings: 610 of 2500 is 24.4 %, still shown as 24, so nothing is
    // written.
    for (int p = 600; p <= 700; p += 10) barre.Position(p); // 24 % to 28 %
    barre.Position(2500);
    barre.Fin();
    // A second Fin adds nothing: the expected text has one line end after CH1.
    barre.Fin();
    barre.Debut(2);
    barre.Maximum(4999);
    barre.Fin();
    const std::string s = Contenu(f);
    std::fclose(f);
    return s;
}

} // namespace

TEST(BarreProgression, DrawsOnATerminalOnlyWhenWhatItShowsChanges)
{
    // Cells are cut, not rounded: 26 % of 30 is 7.8 and fills 7.
    const std::string bar20 = "[######------------------------]  20 %";
    const std::string attendu = "\rCH1 0 échantillons\rCH1 500 échantillons\rCH1 " + bar20 +
                                "\rCH1 [#######-----------------------]  24 %" +
                                "\rCH1 [#######-----------------------]  25 %" +
                                "\rCH1 [#######-----------------------]  26 %" +
                                "\rCH1 [########----------------------]  27 %" +
                                "\rCH1 [########----------------------]  28 %" +
                                "\rCH1 [##############################] 100 %\n" +
                                "\rCH2 0 échantillons" +
                                "\rCH2 [------------------------------]   0 %\n";
    EXPECT_EQ(Dessin(true), attendu);
    EXPECT_EQ(Dessin(false), "");
}
