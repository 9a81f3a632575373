#include "acq/tool_link.h"

#include <unistd.h>

#include "acq/report.h"
#include "link/line_turn.h"
#include "link/settings_store.h"
#include "platform/com_ports.h"
#include "sim/demo.h"

namespace
{

constexpr int kDernierPortCherche = 50;

// The number of the port whose device is chemin, or fallback when none.
int NumeroDuChemin(const QString& chemin, int fallback)
{
    const int n = ComNumberOfDevice(chemin, kDernierPortCherche);
    return n ? n : fallback;
}

} // namespace

TLiaisonOutil::TLiaisonOutil(const TOptionsOutil& o) : barre_(stderr, ::isatty(STDERR_FILENO) == 1)
{
    const TParametres p = LitParametres();
    VoieSerie.SetComNumber(p.numero);
    VoieSerie.SetBaud(o.vitesse.value_or(o.simule ? sim::kDemoBaud : p.vitesse));
    etat.withCLS = p.withCLS;
    etat.HandShake = o.flux.value_or(p.handshake);
    ChoisitPort(o);
    vue.connexion = &connexion;
}

TLiaisonOutil::~TLiaisonOutil()
{
    VoieSerie.SetOpen(false);
    ClearComPortTable();
}

void TLiaisonOutil::ChoisitPort(const TOptionsOutil& o)
{
    if (o.simule) {
        simulateur_ = sim::DemoInstrument(*o.simule);
        SetComPortTable({{VoieSerie.ComNumber(), QString::fromStdString(simulateur_->TtyPath())}});
    } else if (!o.chemin.isEmpty()) {
        VoieSerie.SetComNumber(NumeroDuChemin(o.chemin, VoieSerie.ComNumber()));
        SetComPortTable({{VoieSerie.ComNumber(), o.chemin}});
    } else if (o.port) {
        VoieSerie.SetComNumber(*o.port);
        SetComPortTable({{*o.port, ComDevicePath(*o.port)}});
    }
}

bool TLiaisonOutil::Connecte()
{
    const TTour tour(canal.Tour, cvConnexion);
    vue.retenue = true;
    connexion.ConnecteOscillo(false);
    vue.retenue = false;
    if (!etat.OscilloNonBranche) return true;
    const QString chemin = ComDevicePath(VoieSerie.ComNumber());
    Signale(chemin.isEmpty() ? vue.statut : QStringLiteral("%1 (%2)").arg(vue.statut, chemin));
    // What the user can do about it: join dialout, close the program holding the port.
    if (!connexion.DernierRemede().isEmpty()) Signale(connexion.DernierRemede());
    return false;
}
