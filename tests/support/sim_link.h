#pragma once

#include "link/command_channel.h"
#include "link/link_state.h"
#include "platform/apd_com_port.h"
#include "platform/com_ports.h"
#include "sim/simulator.h"

// A simulated instrument on a pty mapped as COM1 (the only port), the serial
// component and a command channel on it, with the family flag set as the
// identification would set it. Tests and benchmarks share it.
struct SimLink {
    explicit SimLink(sim::Model model, int baud = 57600) : instrument(model, baud)
    {
        instrument.Start();
        SetComPortTable({{1, QString::fromStdString(instrument.TtyPath())}});
        etat.isMTX = sim::SpeaksMtx(model);
        port.SetBaud(baud);
    }
    ~SimLink()
    {
        port.SetOpen(false);
        ClearComPortTable();
    }
    void Ouvre() { port.SetOpen(true); }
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
    TCanalCommande canal{port, etat};
};
