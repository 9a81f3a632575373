/*
 * Flattens cut-offs and an optional fit into one list of named values. Values are gathered without
 * testing each one, and a single pass at the end removes those that are NaN. The order of
 * insertion is therefore the order of the output.
 */
#include "bode/bode_results.h"

#include <cmath>

std::vector<TResultatBode> ResultatsBode(const TCoupures& c, const TAjustement* a)
{
    const QString hz = QStringLiteral("Hz"), degres = QStringLiteral("°");
    std::vector<TResultatBode> tous = {
        {"fc", c.fc, hz},
        {"f1", c.f1, hz},
        {"f2", c.f2, hz},
        {"bandwidth", c.bande, hz},
        {"f0", c.f0, hz},
        {"phase_fc", c.phaseFc, degres},
        {"phase_f1", c.phaseF1, degres},
        {"phase_f2", c.phaseF2, degres},
    };
    if (a && a->converge) {
        const TModeleFiltre& m = a->modele;
        // The model keeps its frequency in f0 for both orders; only the printed name changes, and
        // Q is added for the second order.
        if (SecondOrdre(m.genre))
            tous.insert(tous.end(), {{"fit_f0", m.f0, hz},
                                     {"fit_f0_u", a->uF0, hz},
                                     {"fit_Q", m.Q, {}},
                                     {"fit_Q_u", a->uQ, {}}});
        else
            tous.insert(tous.end(), {{"fit_fc", m.f0, hz}, {"fit_fc_u", a->uF0, hz}});
        tous.insert(tous.end(), {{"fit_K", m.K, {}},
                                 {"fit_K_u", a->uK, {}},
                                 {"fit_rms_dB", a->rmsDb, QStringLiteral("dB")},
                                 {"fit_rms_deg", a->rmsDeg, degres}});
    }
    // erase_if keeps the remaining entries in order, so a missing f1 does not move f2 after the
    // bandwidth.
    std::erase_if(tous, [](const TResultatBode& r) { return std::isnan(r.valeur); });
    return tous;
}
