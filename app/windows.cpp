#include "app/windows.h"

namespace
{

// The port dialog edits the live settings of the main window's serial
// component, and offers the ports of its table.
TReglagesPort ReglagesDe(TApdComPort& port)
{
    return {[&port] { return port.ComNumber(); }, [&port](int n) { port.SetComNumber(n); },
            [&port] { return port.Baud(); }, [&port](qint32 v) { port.SetBaud(v); },
            [&port] { return port.Ports(); }};
}

} // namespace

TFenetres::TFenetres()
    : ComCfgDlg(ReglagesDe(OscilloForm.VoieSerie), OscilloForm.etat, &OscilloForm)
{
    OscilloForm.AboutBox = &AboutBox;
    OscilloForm.FormDDE = &FormDDE;
    OscilloForm.ComCfgDlg = &ComCfgDlg;
    OscilloForm.VoiesDlg = &VoiesDlg;
    OscilloForm.VoieXDlg = &VoieXDlg;
    OscilloForm.ConstanteDlg = &ConstanteDlg;

    FormDDE.grapheOsc = &OscilloForm.grapheOsc;
    FormDDE.etat = &OscilloForm.etat;
    FormDDE.ConstanteDlg = &ConstanteDlg;
    QObject::connect(&FormDDE, &TFormDDE::AcquisitionDemandee, &OscilloForm,
                     &TOscilloForm::PosteDemandeAcquisition);
    QObject::connect(&FormDDE, &TFormDDE::FocusDemande, &OscilloForm,
                     [this] { PremierPlan.Demande(); });
    OscilloForm.EnvoieVersHote = [this](bool unCycle) { FormDDE.EnvoieDonneesOsc(true, unCycle); };
}
