/*
 * Questions the instrument before its traces are read and records the answers for the reading that
 * follows. LitEtatOX and LitEtatMTX are the two ways in: each reports analogue mode through its
 * reference argument, sets the Active flags of the graph's channels and passes the XY state to the
 * view. The OX path settles the analogue question first, since LitModeOX runs only in digital
 * mode, then derives Balayage and CodeVoie from one display reply.
 */
#include "acquisition/state_survey.h"

#include "acquisition/acquisition_view.h"
#include "link/block_receiver.h"
#include "link/command_channel.h"
#include "link/commands.h"
#include "link/link_state.h"
#include "platform/message_loop.h"

namespace
{
constexpr int kMsPauseSortieAnalogique = 500;
}

TReleveEtat::TReleveEtat(TCanalCommande& c, TEtatLiaison& e, TgrapheOsc& g, TRecepteurBloc& r,
                         TVueAcquisition& v)
    : canal(c), etat(e), graphe(g), recepteur(r), vue(v)
{
}

Tbalayage BalayageDeReponse(const QByteArray& reponse)
{
    if (reponse == "CH2") return bCH2;
    if (reponse == "XY") return bXY;
    if (reponse == "DUAL" || reponse == "ALT" || reponse == "CHOP") return bCH12;
    // An empty or unlisted reply ends here as CH1; the comparisons are case-sensitive, so "dual"
    // does too.
    return bCH1;
}

bool TReleveEtat::AcquisitionSimple()
{
    canal.EnvoieCommande(cmd::ACQ_MODE_SING);
    canal.EnvoieCommande(cmd::INIT);
    recepteur.Abandonne();
    return canal.AttendFinOperation();
}

void TReleveEtat::LitModeOX()
{
    const QByteArray acq = canal.GetString(cmd::ACQ_MODE);
    // Stays when the reply holds neither REFR nor ROLL, an empty reply included.
    ModeOscillo = ModeSingle;
    if (acq.contains("REFR")) {
        if (canal.GetString(cmd::INIT_CONT).contains("ON")) {
            ModeOscillo = refreshOn;
            AcquisitionSimple();
        } else {
            ModeOscillo = refreshOff;
        }
    }
    if (acq.contains("ROLL")) {
        ModeOscillo = ModeRoll;
        canal.EnvoieCommande(cmd::ABOR);
        vue.Message(QStringLiteral("Arrêt de l'acquisition avec défilement (ROLL)"));
    }
}

void TReleveEtat::LitEtatOX(bool& modeAnalogique)
{
    modeAnalogique = canal.GetString(cmd::MODE).contains("AN");
    vue.Alerte(QStringLiteral("Capture numérique en mode analogique ! => problèmes possibles."),
               modeAnalogique);
    if (modeAnalogique) {
        canal.EnvoieCommande(cmd::MODE_NUM);
        AcquisitionSimple();
        Sleep(kMsPauseSortieAnalogique);
    } else {
        LitModeOX();
    }
    const QByteArray affichage = canal.GetString(cmd::DISP_MODE);
    vue.MontreXY(affichage == "XY");
    // Codes from an earlier reading are reset first. A channel shown alone has code 1, whichever
    // it is: "CH2" leaves CodeVoie[2] at '1', while "DUAL" or "XY" makes it '2'.
    CodeVoie[1] = CodeVoie[2] = '1';
    Balayage = BalayageDeReponse(affichage);
    graphe.voie[1].Active = Balayage == bCH1 || Balayage == bXY || Balayage == bCH12;
    graphe.voie[2].Active = Balayage == bCH2 || Balayage == bXY || Balayage == bCH12;
    if (Balayage == bXY || Balayage == bCH12) CodeVoie[2] = '2';
}

void TReleveEtat::LitEtatMTX(bool& modeAnalogique)
{
    modeAnalogique = false;
    const QByteArray catalogue = canal.GetString(cmd::TRAC_CAT);
    const int voies = etat.quatreVoies ? 4 : 2;
    // With four channels, a catalogue holding INT1 and INT3 activates 1 and 3 and clears 2 and 4.
    // With two, the flags of 3 and 4 are left as they were.
    for (int n = 1; n <= voies; ++n)
        graphe.voie[n].Active = catalogue.contains("INT" + QByteArray::number(n));
    if (canal.GetBool(cmd::TRIG_RUN_STAT)) {
        ModeOscillo = refreshOn;
        canal.EnvoieCommande(cmd::TRIG_RUN_STAT_OFF);
        canal.EnvoieCommande(cmd::INIT_NAME);
        recepteur.Abandonne();
        canal.AttendFinOperation();
    } else {
        ModeOscillo = ModeSingle;
    }
    vue.MontreXY(canal.GetString(cmd::DISP_TRAC_FORM) == "XY");
}
