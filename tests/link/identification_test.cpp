#include <gtest/gtest.h>

#include "link/identification.h"

TEST(Reconnait, ClassifiesEveryReplyInTheRuleOrder)
{
    struct Cas {
        const char* reponse;
        bool reconnu, isMTX, isOX6, quatreVoies;
        const char* nom;
    };
    const Cas cas[] = {
        {"KOVALT,OX8050,SN012357,V2.1", true, false, false, false, "KOVALT,OX8050,SN012357,V2.1"},
        {"KOVALT,OX8104-4,SN1,V2", true, false, false, true, "KOVALT,OX8104-4,SN1,V2"},
        {"KOVALT,OX8104,SN4,V4", true, false, false, false, "KOVALT,OX8104,SN4,V4"},
        {"KOVALT,OX6062,SN012357,V1.0", true, true, true, false, "KOVALT,OX6062,SN012357,V1.0"},
        {"KOVALT,MTX3352,SN012357,V1.03", true, true, false, false, "MTX3352"},
        {"KOVALT,MTX3352,SN012357,V1.04", true, true, false, true, "MTX3352"},
        {"KOVALT,MTX3354,SN1,V1", true, true, false, true, "MTX3354"},
        {"OX MTX3352", true, false, false, false, "OX MTX3352"}, // OX is looked for first
        {"MTX33", true, true, false, false, "MTX33"},
        {"", false, false, false, false, ""},
        {"HP54600B", false, false, false, false, "HP54600B"},
        {"ox8050", false, false, false, false, "ox8050"},
    };
    for (const Cas& c : cas) {
        const TIdentification id = Reconnait(c.reponse);
        EXPECT_EQ(id.reconnu, c.reconnu) << c.reponse;
        EXPECT_EQ(id.isMTX, c.isMTX) << c.reponse;
        EXPECT_EQ(id.isOX6, c.isOX6) << c.reponse;
        EXPECT_EQ(id.quatreVoies, c.quatreVoies) << c.reponse;
        EXPECT_EQ(id.NomOscillo, QByteArray(c.nom)) << c.reponse;
    }
}
