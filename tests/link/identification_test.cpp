/*
 * Runs a table of identification replies through Reconnait and compares the family, the
 * four-channel flag and the name it returns.
 */
#include <gtest/gtest.h>
#include <optional>

#include "link/identification.h"

TEST(Reconnait, ClassifiesEveryReplyInTheRuleOrder)
{
    struct Cas {
        const char* reponse;
        std::optional<TNomFamille> famille; // none: not recognised
        bool quatreVoies;
        const char* nom;
    };
    // The replies ending in V1.03 and V1.04 differ only in that last digit yet expect false and
    // true, so in this family the flag does not follow the model name alone.
    const Cas cas[] = {
        {"KOVALT,OX8050,SN012357,V2.1", fOX, false, "KOVALT,OX8050,SN012357,V2.1"},
        {"KOVALT,OX8104-4,SN1,V2", fOX, true, "KOVALT,OX8104-4,SN1,V2"},
        {"KOVALT,OX8104,SN4,V4", fOX, false, "KOVALT,OX8104,SN4,V4"},
        {"KOVALT,OX6062,SN012357,V1.0", fOX6, false, "KOVALT,OX6062,SN012357,V1.0"},
        {"KOVALT,OX6044,SN4,V4", fOX6, false, "KOVALT,OX6044,SN4,V4"}, // four only with "4-"
        {"KOVALT,MTX3352,SN012357,V1.03", fMTX, false, "MTX3352"},
        {"KOVALT,MTX3352,SN012357,V1.04", fMTX, true, "MTX3352"},
        {"KOVALT,MTX3354,SN1,V1", fMTX, true, "MTX3354"},
        {"OX MTX3352", fOX, false, "OX MTX3352"}, // OX is looked for first
        {"MTX33", fMTX, false, "MTX33"},
        {"", std::nullopt, false, ""},
        {"HP54600B", std::nullopt, false, "HP54600B"},
        {"ox8050", std::nullopt, false, "ox8050"},
    };
    for (const Cas& c : cas) {
        const TIdentification id = Reconnait(c.reponse);
        // Families are compared by address, so FamilleDe must return the same object each time for
        // a given name. An unrecognised reply gives a null family but keeps its text as the name.
        EXPECT_EQ(id.famille, c.famille ? &FamilleDe(*c.famille) : nullptr) << c.reponse;
        EXPECT_EQ(id.quatreVoies, c.quatreVoies) << c.reponse;
        EXPECT_EQ(id.NomOscillo, QByteArray(c.nom)) << c.reponse;
    }
}
