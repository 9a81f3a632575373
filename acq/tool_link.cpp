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

// The device a failure of port n was about, when its status does not name it.
QString Precision(const QString& statut, const TComPortTable& ports, int n)
{
    const QString chemin = ports.DevicePath(n);
    if (chemin.isEmpty())
        return QStringLiteral("%1 : aucun périphérique, voir la section [Ports] de kovalt.ini")
            .arg(ports.Name(n));
    return statut.contains(chemin) ? QString() : chemin;
}

} // namespace

TLiaisonOutil::TLiaisonOutil(const TOptionsOutil& o) : barre_(stderr, ::isatty(STDERR_FILENO) == 1)
{
    QString illisible;
    const TParametres p = LitParametres(&illisible);
    // Not in silence: the port and speed below are then the registry's or the defaults.
    if (!illisible.isEmpty()) Signale(illisible);
    VoieSerie.SetComNumber(p.numero);
    VoieSerie.SetBaud(o.vitesse.value_or(o.simule ? sim::kDemoBaud : p.vitesse));
    reglages = p.liaison;
    if (o.flux) reglages.HandShake = *o.flux;
    ChoisitPort(o);
}

TLiaisonOutil::~TLiaisonOutil()
{
    VoieSerie.SetOpen(false);
}

void TLiaisonOutil::ChoisitPort(const TOptionsOutil& o)
{
    if (o.simule) {
        simulateur_ = sim::DemoInstrument(*o.simule);
        generateurSimule_ = sim::DemoGenerator(
            *simulateur_, static_cast<sim::GeneratorFamily>(o.generateur.value_or(fgScpi)));
        VoieSerie.SetPorts(TComPortTable(
            {{VoieSerie.ComNumber(), QString::fromStdString(simulateur_->TtyPath())}}));
    } else if (!o.chemin.isEmpty()) {
        VoieSerie.SetComNumber(NumeroDuChemin(o.chemin, VoieSerie.ComNumber()));
        VoieSerie.SetPorts(TComPortTable::ByPath(VoieSerie.ComNumber(), o.chemin));
    } else if (o.port) {
        VoieSerie.SetComNumber(*o.port);
        VoieSerie.SetPorts(TComPortTable({{*o.port, ComDevicePath(*o.port)}}));
    }
}

QString TLiaisonOutil::PortGenerateurSimule() const
{
    return generateurSimule_ ? QString::fromStdString(generateurSimule_->TtyPath()) : QString();
}

bool TLiaisonOutil::Connecte()
{
    vue.retenue = true;
    canal.Tour.Essaie(cvConnexion, [this] { connexion.ConnecteOscillo(); });
    vue.retenue = false;
    if (!etat.OscilloNonBranche) return true;
    const QString precision = Precision(vue.statut, VoieSerie.Ports(), VoieSerie.ComNumber());
    Signale(precision.isEmpty() ? vue.statut
                                : QStringLiteral("%1 (%2)").arg(vue.statut, precision));
    // What the user can do about it: what the device allows, the program holding it.
    if (!connexion.DernierRemede().isEmpty()) Signale(connexion.DernierRemede());
    return false;
}
