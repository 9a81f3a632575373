/*
 * Checks the text that goes to the clipboard, for oscilloscope records and for tables of measured
 * points, down to tabs and line ends. TexteOscillo gets a graph and the page options, gives the
 * channels their typed names in that graph and returns the text with the window of samples it
 * covers; TexteMult needs only a table whose columns write their own cells. Renaming and the
 * parameter block are also tested alone, with tables of cases. The decimal separator is shared by
 * the tests, so one that sets it must undo that.
 */
#include <gtest/gtest.h>

#include "export/mult_payload.h"
#include "export/osc_payload.h"
#include "support/test_env.h"
#include "util/decimal_separator.h"
#include "worked_example.h"

namespace
{

// The names and meanings typed in the window, and the page information.
TExportOsc OptionsExemple(TgrapheOsc& g)
{
    // The typed names go into the graph and the page into the returned options, so TexteOscillo
    // has to be given this same graph.
    g.voie[1].NomSaisi = QStringLiteral("Ue");
    g.voie[1].SignifSaisi = QStringLiteral("entrée");
    g.voie[2].NomSaisi = QStringLiteral("Us");
    g.voie[2].SignifSaisi = QStringLiteral("sortie");
    TExportOsc o;
    o.page = {QStringLiteral("R"), QStringLiteral("ohm"), QStringLiteral("1k"),
              QStringLiteral("filtre RC"), false};
    o.identiteScope = "KOVALT,OX8042,0,V1.10";
    return o;
}

QStringList Lignes(const QString& texte)
{
    // The final line end leaves an empty piece after the split, which is dropped so that the size
    // is the number of lines. EXPECT is used because ASSERT cannot appear in a function that
    // returns a value.
    EXPECT_TRUE(texte.endsWith(QStringLiteral("\r\n")));
    QStringList l = texte.split(QStringLiteral("\r\n"));
    l.removeLast();
    return l;
}

TEST(OscPayload, WorkedExampleComesOutLineForLineAndRenamesTheChannels)
{
    TContexteExemple contexte;
    TgrapheOsc g;
    ExempleTravail(g);
    const TPayloadOsc p = TexteOscillo(g, OptionsExemple(g), DecimalSeparator());
    EXPECT_EQ(p.texte, QString::fromUtf8(
                           testenv::ReadFile(KOVALT_FIXTURES "/worked_example_clipboard.txt")));
    // Both bounds are inclusive: 0 to 3 covers the four samples.
    EXPECT_EQ(p.fenetre.debutOsc, 0);
    EXPECT_EQ(p.fenetre.finOsc, 3);
    EXPECT_EQ(g.voie[1].Nom, "Ue");
    EXPECT_EQ(g.voie[2].Signif, "sortie");
    EXPECT_EQ(g.NbreData, 4);
}

TEST(OscPayload, NewPageLeavesLineTwoEmptyAndAnEmptyRecordHasNoRow)
{
    TContexteExemple contexte;
    TgrapheOsc g;
    ExempleTravail(g);
    // With no sample, the text stops after names, units and meanings. Clearing NomConst below also
    // removes the parameter block, which leaves six lines, the second one empty.
    g.NbreData = 0;
    TExportOsc o = OptionsExemple(g);
    o.page.NouvellePage = true;
    o.page.NomConst.clear();
    const QStringList l = Lignes(TexteOscillo(g, o, DecimalSeparator()).texte);
    EXPECT_EQ(l, (QStringList{"C:\\Kovalt\\kovalt.exe", "", "filtre RC", "t\tUe\tUs\t", "s\tV\tV\t",
                              "temps\tentrée\tsortie\t"}));
}

// A channel whose read failed keeps its former samples for the screen only.
TEST(OscPayload, ChannelsTheLastAcquisitionDidNotReadAreLeftOut)
{
    TContexteExemple contexte;
    TgrapheOsc g;
    ExempleTravail(g);
    g.voie[1].Lue = false;
    TExportOsc o = OptionsExemple(g);
    o.page.NomConst.clear();
    QStringList l = Lignes(TexteOscillo(g, o, DecimalSeparator()).texte);
    // Three lines of page text, three of headers and four samples. Index 3 is therefore the names
    // and index 6 the first row, where two tabs mean time and one channel.
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l[3], "t\tUs\t");
    EXPECT_EQ(l[6].count(u'\t'), 2);
    g.voie[2].Lue = false;
    l = Lignes(TexteOscillo(g, o, DecimalSeparator()).texte);
    EXPECT_EQ(l.mid(3), (QStringList{"t\t", "s\t", "temps\t"})) << "no channel read: no row";
}

TEST(OscPayload, RenamingKeepsColumnsApart)
{
    const struct {
        std::array<const char*, 5> saisis;
        std::array<bool, 5> actives;
        std::array<const char*, 5> anciens; // names the channels hold before
        std::array<const char*, 5> attendus;
    } cas[] = {
        {{"", "U", "U", "", ""},
         {1, 1, 1, 0, 0},
         {"t", "CH1", "CH2", "CH3", "CH4"},
         {"t", "U", "U2", "CH3", "CH4"}},
        {{"", "", "", "", ""},
         {1, 1, 1, 1, 1},
         {"t", "CH1", "CH2", "CH3", "CH4"},
         {"t", "V1", "V2", "V3", "V4"}},
        // A stale name of an inactive channel of lower number counts too.
        {{"", "", "Ue", "", ""},
         {1, 0, 1, 0, 0},
         {"t", "Ue", "CH2", "CH3", "CH4"},
         {"t", "Ue", "Ue2", "CH3", "CH4"}},
        // Each match appends again, against the name as it has grown.
        {{"", "U", "U3", "U", ""},
         {1, 1, 1, 1, 0},
         {"t", "CH1", "CH2", "CH3", "CH4"},
         {"t", "U", "U3", "U33", "CH4"}},
        {{"", "V2", "", "", ""},
         {1, 1, 1, 0, 0},
         {"t", "CH1", "CH2", "CH3", "CH4"},
         {"t", "V2", "V22", "CH3", "CH4"}},
    };
    for (const auto& c : cas) {
        TgrapheOsc g;
        for (int i = 1; i <= 4; ++i) {
            g.voie[i].Active = c.actives[i];
            g.voie[i].Nom = QString::fromUtf8(c.anciens[i]);
            g.voie[i].NomSaisi = QString::fromUtf8(c.saisis[i]);
            g.voie[i].SignifSaisi = QStringLiteral("s%1").arg(i);
        }
        // In the fourth case channel 3 asks for U, which channel 1 holds, and becomes U3; channel
        // 2 holds that, so it becomes U33. In the last case channel 2 has no typed name, starts
        // from V2 and ends as V22. Channel 0 is not filled by the loop above and keeps what a new
        // graph gives it.
        RenommeVoies(g);
        for (int i = 0; i <= 4; ++i) {
            EXPECT_EQ(g.voie[i].Nom, QString::fromUtf8(c.attendus[i])) << c.attendus[i];
            const QString avant = i == 0 ? QStringLiteral("temps") : QStringLiteral("tension");
            // An inactive channel keeps its former meaning even though one was typed for it.
            EXPECT_EQ(g.voie[i].Signif, i > 0 && c.actives[i] ? g.voie[i].SignifSaisi : avant)
                << i << " " << c.attendus[i];
        }
    }
}

TEST(OscPayload, ParameterNeedsANameAndAReadableValue)
{
    SetDecimalSeparator(u',');
    const struct {
        const char* nom;
        const char* valeur;
        const char* attendu;
    } cas[] = {
        {"R", "1k", "\r\nR\t\r\nohm\t\r\n1000\t\r\n"},
        {"C", "2,2 k", "\r\nC\t\r\nohm\t\r\n2200\t\r\n"},
        {"C", "2.2 k", "\r\nC\t\r\nohm\t\r\n2200\t\r\n"},
        {"f", "1234567", "\r\nf\t\r\nohm\t\r\n1,23457E06\t\r\n"},
        {"R", "abc", ""},
        {"R", "", ""},
        {"", "1k", ""},
    };
    // Reading takes a comma or a point, so both spellings of 2.2 k give 2200, while writing uses
    // the comma. 1234567 is cut to six significant digits, 1,23457E06. An unreadable or empty
    // value, or an empty name, adds nothing, not even the leading line end.
    for (const auto& c : cas) {
        QString texte;
        AjouteParametre(texte,
                        {QString::fromUtf8(c.nom),
                         QStringLiteral("ohm"),
                         QString::fromUtf8(c.valeur),
                         {},
                         false},
                        DecimalSeparator());
        EXPECT_EQ(texte, QString::fromUtf8(c.attendu)) << c.nom << " " << c.valeur;
    }
    // Reached even after a failed case, since EXPECT does not leave the function; otherwise the
    // comma would stay in force for the following tests.
    SetDecimalSeparator(QChar());
}

TEST(MultPayload, HeaderLinesOnlyWithoutPointsAndIdentificationWhateverThePage)
{
    TContexteExemple contexte;
    TTableNommee t;
    t.EnTetes = {{"f", "Hz", "fréquence"}, {"Ve", "V", "efficace"}};
    // Row 0 writes 100 and row 1 writes 200. The second column shows that NAN passes through as
    // text.
    t.Valeurs = {[](QString& texte, qint32 r, QChar) { texte += QString::number(100 * (r + 1)); },
                 [](QString& texte, qint32, QChar) { texte += QStringLiteral("NAN"); }};
    t.Lignes = 0;
    EXPECT_EQ(TexteMult("KOVALT,MTX3352", t, DecimalSeparator()),
              QStringLiteral("C:\\Kovalt\\kovalt.exe\r\nAcquisition par oscillo KOVALT,MTX3352\r\n"
                             "f\tVe\t\r\nHz\tV\t\r\nfréquence\tefficace\t\r\n"));
    t.Lignes = 2;
    EXPECT_TRUE(TexteMult("", t, DecimalSeparator())
                    .endsWith(QStringLiteral("\r\n100\tNAN\t\r\n200\tNAN\t\r\n")));
}

} // namespace
