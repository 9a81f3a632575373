#include <gtest/gtest.h>

#include "acq/output_form.h"

namespace
{

// CH1 and CH2 of 30 samples where the instrument left every third one
// empty (raw 0), as some records hold them.
TgrapheOsc AcquisitionTrouee()
{
    TgrapheOsc g;
    g.NbreData = 30;
    g.AdapteAuxVoies(/*quatreVoies=*/false);
    g.voie[0].increment = 1e-3;
    for (int c = 1; c <= 2; ++c) {
        g.voie[c].origine = 128;
        g.voie[c].increment = 0.04;
        g.voie[c].precision = 3;
        for (qint32 i = 0; i < g.NbreData; ++i)
            (*g.voie[c].Valeur)[i] = i % 3 == 2 ? 0 : 128 + c * 10;
    }
    return g;
}

} // namespace

// The empty samples would read as -5.12 V. The clipboard leaves them out,
// and so does the CSV; the files of "Enregistrer" keep every sample but the
// last, as they always have.
TEST(FormeSortie, OnlyTheCsvLeavesOutTheSamplesTheInstrumentLeftEmpty)
{
    const struct {
        TFormeSortie forme;
        const char* plein; // a row's values after its time, as this form writes them
        const char* vide;
        qsizetype pleins, vides; // rows of each
    } cas[] = {
        {fsCsv, ",0.4,0.8\n", ",-5.12,-5.12\n", 9, 0},
        {fsTableau, "\t0.4\t0.8\t\r\n", "\t-5.12\t-5.12\t\r\n", 20, 9},
        {fsAnalyse, " 0.4 0.8 \r\n", " -5.12 -5.12 \r\n", 20, 9},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(int(c.forme));
        TgrapheOsc g = AcquisitionTrouee();
        const QString texte = QString::fromLatin1(OctetsAcquisition(g, "MTX3354", c.forme, u'.'));
        EXPECT_EQ(texte.count(c.plein), c.pleins) << texte.toStdString();
        EXPECT_EQ(texte.count(c.vide), c.vides);
    }
    // Whatever separator the files take, the CSV keeps the point.
    TgrapheOsc g = AcquisitionTrouee();
    const QStringList csv =
        QString::fromLatin1(OctetsAcquisition(g, "MTX3354", fsCsv, u',')).split(u'\n');
    ASSERT_GT(csv.size(), 3);
    EXPECT_EQ(csv[1], "0,0.4,0.8");
    EXPECT_EQ(csv[2], "0.003,0.4,0.8"); // one kept sample every three
    g = AcquisitionTrouee();
    EXPECT_TRUE(QString::fromLatin1(OctetsAcquisition(g, "MTX3354", fsTableau, u','))
                    .contains("\t0,4\t0,8\t\r\n"));
}
