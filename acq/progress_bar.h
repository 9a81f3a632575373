#pragma once

#include <cstdio>

// One progress bar per channel read, drawn over itself on a terminal while
// the channel's block comes in:
//   CH2 [##############----------------]  47 %
// and kept on its line once the channel is over. Drawn again only when what
// it shows changes. On anything but a terminal it draws nothing.
class TBarreProgression
{
public:
    TBarreProgression(std::FILE* flux, bool terminal) : flux_(flux), terminal_(terminal) {}

    void Debut(int voie);
    void Maximum(int maximum); // the sample count, once the block header gives it
    void Position(int position);
    // Ends the bar being drawn, so that what follows starts its own line.
    void Fin();

private:
    void Dessine();

    std::FILE* flux_;
    bool terminal_;
    int voie_ = 0;
    int maximum_ = 0;
    int position_ = 0;
    int dessine_ = -1; // what the drawn line shows: a percentage, or a count
    bool ouverte_ = false;
};
