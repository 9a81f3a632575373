/*
 * Appends the channels' current values as one point, and sorts the recorded points by frequency.
 * The channels hold parallel arrays sharing one index and one count, NbrePoints, so a point has to
 * move in all of them together.
 */
#include "bode/graph.h"
#include "bode/phase.h"

#include <cmath>

bool Tgraphe::EnregistrePointCourant()
{
    // The vectors end at 256 points; a caller that forgot the limit must
    // not write past them.
    if (ErreurLecture || NbrePoints >= kPointsMax) return false;
    for (Tvoie& v : voie) {
        if (!v.Active) continue;
        if (std::isnan(v.valeurCourante)) return false;
        v.valeur[NbrePoints] = v.valeurCourante;
        v.incertitude[NbrePoints] = v.incertitudeCourante;
    }
    // Counted last: when a later channel is NaN the method has already returned, and the next
    // point overwrites what was written at this index.
    ++NbrePoints;
    return true;
}

void Tgraphe::tri()
{
    // Insertion sort: equal frequencies keep their recording order.
    for (int i = 1; i < NbrePoints; ++i) {
        std::array<double, 5> valeurs, incertitudes;
        for (std::size_t c = 0; c < voie.size(); ++c) {
            valeurs[c] = voie[c].valeur[i];
            incertitudes[c] = voie[c].incertitude[i];
        }
        int j = i - 1;
        for (; j >= 0 && voie[0].valeur[j] > valeurs[0]; --j) {
            for (Tvoie& v : voie) {
                v.valeur[j + 1] = v.valeur[j];
                v.incertitude[j + 1] = v.incertitude[j];
            }
        }
        for (std::size_t c = 0; c < voie.size(); ++c) {
            voie[c].valeur[j + 1] = valeurs[c];
            voie[c].incertitude[j + 1] = incertitudes[c];
        }
    }
    // Unwrapping needs the sorted order, and takes each phase against its already corrected
    // neighbour: 170, -175, -160 becomes 170, 185, 200.
    for (std::size_t c = 1; c < voie.size(); ++c) {
        Tvoie& v = voie[c];
        if (!v.Active || !VoieDePhase(v)) continue;
        for (int i = 1; i < NbrePoints; ++i)
            v.valeur[i] = PhaseDeroulee(v.valeur[i], v.valeur[i - 1]);
    }
}
