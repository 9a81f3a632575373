/*
 * Connects to the instrument: finds a present port, sets the flow control, opens the port, asks
 * for the identity and records the result in the shared link state. ConnecteOscillo drives this
 * and hands the opening to Essaie, which turns an EAPDException into a closed port, an alert and,
 * where one is known, a remedy. OscilloNonBranche starts true on each attempt and turns false only
 * when Identifie recognises a family; ConnecteOscillo reads it afterwards to decide which port
 * number to keep.
 */
#include "link/connection.h"

#include "link/command_channel.h"
#include "link/commands.h"
#include "link/identification.h"
#include "link/link_view.h"
#include "link/port_probe.h"
#include "platform/apd_com_port.h"
#include "platform/apd_exception.h"
#include "platform/message_loop.h"
#include "platform/port_access.h"
#include "platform/port_lock.h"
#include "util/cp1252.h"

namespace
{

constexpr int kDernierPortCherche = 50;
constexpr int kMsPauseCLS = 500;

QString NomPort(const TApdComPort& port)
{
    return port.Ports().Name(port.ComNumber());
}

// The device's real rights, and the dialout group only where joining it
// opens the device: a device of that group, which the group may use, and a
// user outside it.
QString TexteAccesRefuse(const QString& voie, const std::optional<TDroitsPort>& droits)
{
    if (!droits)
        return QStringLiteral("Accès refusé à %1 : demandez à l'administrateur de la machine de "
                              "vous donner accès à ce périphérique.")
            .arg(voie);
    const QString qui = QStringLiteral("Accès refusé à %1, propriétaire %2, groupe %3, droits %4")
                            .arg(voie, droits->proprietaire, droits->groupe, droits->mode);
    if (droits->groupe == u"dialout" && droits->groupeLitEcrit && !droits->membreDuGroupe)
        return qui + QStringLiteral(" : votre compte doit faire partie du groupe dialout (sudo "
                                    "adduser $USER dialout, puis fermez la session et "
                                    "reconnectez-vous).");
    return qui + QStringLiteral(" : demandez à l'administrateur de la machine de vous donner "
                                "accès à ce périphérique.");
}

// What the user can do about a port that is there but would not open; empty
// when the system gave no reason the user can act on.
QString TexteRemede(TCauseEchec cause, const TApdComPort& port)
{
    const QString voie = port.Ports().Label(port.ComNumber());
    const QString appareil = port.Ports().DevicePath(port.ComNumber());
    switch (cause) {
    case ceDroits:
        return TexteAccesRefuse(voie, DroitsPort(appareil));
    case ceOccupe: {
        // Said by the window and by kovalt-acq alike: no button named here.
        const TVerrou verrou = LitVerrou(appareil);
        // The holder is named only when the lock reads as held; otherwise qui is empty and the
        // sentence still reads properly without it.
        const QString qui = verrou.etat == evTenu
                                ? QStringLiteral(" (%1)").arg(TexteDetenteur(verrou.detenteur))
                                : QString();
        // Both texts go in through one arg call, so a "%1" inside the holder's name is not taken
        // for a place marker.
        return QStringLiteral("%1 est occupé par un autre programme%2 : fermez-le, puis "
                              "réessayez.")
            .arg(voie, qui);
    }
    case ceAutre:
        break;
    }
    return {};
}

} // namespace

TConnexion::TConnexion(TApdComPort& voieSerie, TEtatLiaison& etatLiaison,
                       const TReglagesLiaison& reglagesLiaison, TCanalCommande& canalCmd,
                       TVueLiaison& vueLiaison)
    : VoieSerie(voieSerie), etat(etatLiaison), reglages(reglagesLiaison), canal(canalCmd),
      vue(vueLiaison)
{
}

bool TConnexion::ChoisitPort()
{
    const TComPortTable& ports = VoieSerie.Ports();
    // A configured port that is present is kept even if a lower one exists; the search from 1
    // upwards runs only when it is missing.
    if (PortComPresent(ports, VoieSerie.ComNumber())) return true;
    for (int n = 1; n <= kDernierPortCherche; ++n) {
        if (PortComPresent(ports, n)) {
            VoieSerie.SetComNumber(n);
            return true;
        }
    }
    return false;
}

void TConnexion::ReglageFlux()
{
    // Each case sets both kinds of flow control, so nothing from an earlier handshake stays in
    // force.
    switch (reglages.HandShake) {
    case hXON:
        VoieSerie.SetSWFlowOptions(swfBoth);
        VoieSerie.SetHWFlowOptions(0);
        break;
    case hDTR:
        VoieSerie.SetSWFlowOptions(swfNone);
        VoieSerie.SetHWFlowOptions(hwfUseDTR | hwfUseRTS | hwfRequireDSR | hwfRequireCTS);
        break;
    case hNone:
        VoieSerie.SetSWFlowOptions(swfNone);
        VoieSerie.SetHWFlowOptions(0);
        break;
    }
}

void TConnexion::RetablitFluxLogiciel()
{
    // The other handshakes run with software flow control off already, so there is nothing to put
    // back.
    if (reglages.HandShake == hXON) VoieSerie.SetSWFlowOptions(swfBoth);
}

void TConnexion::Identifie()
{
    // GetString finds the end of the reply through etat.famille, so that pointer must be set
    // before this call; the family found here serves the replies that follow.
    etat.IdentiteScope = canal.GetString(cmd::IDN, kTicksIdentification);

    const TIdentification id = Reconnait(etat.IdentiteScope);
    etat.OscilloNonBranche = !id.famille;
    etat.NomOscillo = id.NomOscillo;
    // An unrecognised instrument gets the OX family, so code that dereferences etat.famille keeps
    // a valid pointer; OscilloNonBranche tells that nothing was recognised.
    etat.famille = id.famille ? id.famille : &FamilleDe(fOX);
    etat.quatreVoies = id.quatreVoies;
}

void TConnexion::Trace()
{
    if (traceDemandee_) {
        VoieSerie.SetTracing(tlOn);
        VoieSerie.SetLogging(tlOn);
    } else {
        EcritTrace();
    }
}

void TConnexion::EcritTrace()
{
    // Trace switches tracing and logging on together, so testing one is enough.
    if (VoieSerie.Tracing() != tlOn) return;
    VoieSerie.SetTracing(tlDump);
    VoieSerie.SetLogging(tlDump);
}

void TConnexion::FermePort()
{
    VoieSerie.SetOpen(false);
}

void TConnexion::Deconnecte()
{
    FermePort();
    etat.OscilloNonBranche = true;
}

void TConnexion::Reconnecte(const std::function<void()>& reglePort)
{
    FermePort();
    reglePort();
    ConnecteOscillo();
}

void TConnexion::ConnecteOscillo()
{
    dernierRemede_.clear();
    etat.OscilloNonBranche = true;
    vue.Alerte(QStringLiteral("Connection à l'oscilloscope en cours ..."), true);
    // Taken before ChoisitPort can change it: if port 3 is missing and port 1 is tried without an
    // answer, 3 is put back.
    const int configure = VoieSerie.ComNumber();
    if (!ChoisitPort()) {
        vue.Alerte(QStringLiteral("Aucune voie série active"), true);
        return;
    }
    Essaie();
    // Another port tried in place of a missing one is kept only when the
    // instrument answered there: a cable pulled for a moment must not cost
    // the user the port they chose.
    if (etat.OscilloNonBranche) VoieSerie.SetComNumber(configure);
}

void TConnexion::Essaie()
{
    try {
        ReglageFlux();
        VoieSerie.SetOpen(true);
        if (reglages.withCLS) {
            VoieSerie.PutString(cmd::CLS);
            Sleep(kMsPauseCLS);
        }
        Identifie();
        if (etat.OscilloNonBranche) {
            FermePort();
            // The alert names the port just tried, because ConnecteOscillo restores the configured
            // number only after this method returns.
            vue.Alerte(QStringLiteral("Oscilloscope non détecté sur ") + NomPort(VoieSerie), true);
        } else {
            vue.Titre(FromCp1252(etat.NomOscillo) + QStringLiteral(" vers Tracelia"));
            vue.Alerte(QString(), false);
            Trace();
        }
        vue.MetAJourBoutons();
    } catch (const EAPDException& e) {
        // The exception may come before or after the opening, so the port is closed and the flag
        // set again whatever Identifie had written.
        FermePort();
        etat.OscilloNonBranche = true;
        vue.Alerte(QStringLiteral("Problème voie série sur ") + NomPort(VoieSerie), true);
        dernierRemede_ = TexteRemede(e.cause, VoieSerie);
        if (!dernierRemede_.isEmpty()) vue.Remede(dernierRemede_);
    }
}
