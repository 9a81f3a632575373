#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "link/command_channel.h"
#include "link/connection.h"
#include "link/identification.h"
#include "link/link_settings.h"
#include "link/link_state.h"
#include "link/link_view.h"
#include "platform/apd_com_port.h"
#include "platform/com_ports.h"
#include "sim/simulator.h"

// What the link shows, recorded: the window a test or a benchmark does not
// have.
struct VueLiaisonEnregistree : TVueLiaison {
    void Alerte(const QString& t, bool v) override
    {
        statut = t;
        visible = v;
    }
    void Remede(const QString& t) override { remede = t; }
    void Titre(const QString& t) override { titre = t; }
    void MontreStop(bool v) override
    {
        stopVisible = v;
        ++(v ? stopsMontres : stopsCaches);
    }
    void MetAJourBoutons() override { ++boutons; }

    QString statut, remede, titre;
    bool visible = false, stopVisible = false;
    int boutons = 0, stopsMontres = 0, stopsCaches = 0;
};

// The family the identification finds for a simulated model.
inline TNomFamille Famille(sim::Model model)
{
    if (model == sim::Model::OX6) return fOX6;
    return sim::SpeaksMtx(model) ? fMTX : fOX;
}

// A simulated instrument on a pty mapped as COM1 (the only port), the serial
// component, a command channel and a connection on it, with the family flag set as the
// identification would set it; what the link shows goes to vue. Tests and
// benchmarks share it.
struct SimLink {
    explicit SimLink(sim::Model model, int baud = 57600) : instrument(model, baud)
    {
        instrument.Start();
        port.SetPorts(TComPortTable({{1, QString::fromStdString(instrument.TtyPath())}}));
        etat.famille = &FamilleDe(Famille(model));
        port.SetBaud(baud);
    }
    ~SimLink() { port.SetOpen(false); }
    void Ouvre() { port.SetOpen(true); }
    // The link state as the connection leaves it once this instrument has
    // answered: recognised, with its channel count and name.
    void Reconnu()
    {
        const TIdentification id = Reconnait(QByteArray::fromStdString(instrument.Identity()));
        etat.OscilloNonBranche = false;
        etat.quatreVoies = id.quatreVoies;
        etat.NomOscillo = id.NomOscillo;
    }
    // The instrument shows this one fault from now on.
    void Defaut(bool sim::Faults::*defaut)
    {
        sim::Faults f;
        f.*defaut = true;
        instrument.SetFaults(f);
    }

    sim::Simulator instrument;
    TApdComPort port;
    TEtatLiaison etat;
    TReglagesLiaison reglages;
    VueLiaisonEnregistree vue;
    TCanalCommande canal{port, etat, vue};
    TConnexion connexion{port, etat, reglages, canal, vue};
};
