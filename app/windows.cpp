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
    : ComCfgDlg(ReglagesDe(OscilloForm.VoieSerie), OscilloForm.reglages, &OscilloForm)
{
    FormDDE.grapheOsc = &OscilloForm.grapheOsc;
    FormDDE.etat = &OscilloForm.etat;
    FormDDE.ConstanteDlg = &ConstanteDlg;
    // Queued: the host's transaction ends before the acquisition asks for the line.
    QObject::connect(&FormDDE, &TFormDDE::AcquisitionDemandee, &OscilloForm.acquisition,
                     &TAcquisition::DemandeHote, Qt::QueuedConnection);
    QObject::connect(&FormDDE, &TFormDDE::FocusDemande, &OscilloForm,
                     [this] { PremierPlan.Demande(); });
    QObject::connect(&FormDDE, &TFormDDE::OuvertureDemandee, &OscilloForm,
                     &TOscilloForm::OuvreFichier, Qt::QueuedConnection);
}
