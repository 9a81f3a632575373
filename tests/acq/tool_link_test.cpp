#include <gtest/gtest.h>

#include "acq/tool_link.h"

// A simulated instrument runs the line at 57 600 bit/s unless --baud says
// otherwise; a real line takes the settings' speed (9600 bit/s here).
TEST(LiaisonOutil, TheSpeedOfASimulatedLineAndOfTheConfiguredOne)
{
    const struct {
        std::optional<sim::Model> simule;
        std::optional<qint32> vitesse;
        qint32 attendue;
    } cas[] = {
        {sim::Model::MTX2, {}, 57600},
        {sim::Model::OX2, 19200, 19200},
        {{}, {}, 9600},
        {{}, 38400, 38400},
    };
    for (const auto& c : cas) {
        TOptionsOutil o;
        o.simule = c.simule;
        o.vitesse = c.vitesse;
        const TLiaisonOutil liaison(o);
        EXPECT_EQ(liaison.VoieSerie.Baud(), c.attendue) << c.attendue;
    }
}
