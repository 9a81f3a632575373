#pragma once

#include <QString>
#include <memory>

#include "acq/console_view.h"
#include "acq/options.h"
#include "acq/progress_bar.h"
#include "link/command_channel.h"
#include "link/connection.h"
#include "link/link_settings.h"
#include "link/link_state.h"
#include "platform/apd_com_port.h"

namespace sim
{
class GeneratorSimulator;
class Simulator;
} // namespace sim

// The program's link as kovalt-acq makes it: the serial component, the link
// state and settings, the command channel and the connection of the window,
// set from the program's settings and then from the command line. A port named on the
// command line is the only one tried, and one given by its path is named by
// it; without one the configured port is tried, or when it is missing the
// lowest present one, as the window does. With --simulate the port is the
// simulated instrument's pty, and a simulated generator feeds its circuit;
// the link owns both.
class TLiaisonOutil
{
public:
    // Throws std::runtime_error when a simulated instrument gets no pty.
    explicit TLiaisonOutil(const TOptionsOutil& options);
    ~TLiaisonOutil();
    TLiaisonOutil(const TLiaisonOutil&) = delete;
    TLiaisonOutil& operator=(const TLiaisonOutil&) = delete;

    // Opens the port and identifies the instrument, as the window's first
    // activation does, as a conversation on the line. False when no known
    // instrument answered: the connection's message has been reported, with
    // the device it was looking at.
    bool Connecte();

    // The simulated generator's pty, with --simulate; empty otherwise.
    QString PortGenerateurSimule() const;

private:
    void ChoisitPort(const TOptionsOutil& options);

    std::unique_ptr<sim::Simulator> simulateur_; // outlives the port open on it
    std::unique_ptr<sim::GeneratorSimulator> generateurSimule_;
    TBarreProgression barre_;

public:
    // What the link and the acquisition show, on standard error.
    TVueConsole vue{barre_};
    TApdComPort VoieSerie;
    TEtatLiaison etat;
    TReglagesLiaison reglages;
    TCanalCommande canal{VoieSerie, etat, vue};
    TConnexion connexion{VoieSerie, etat, reglages, canal, vue};
};
