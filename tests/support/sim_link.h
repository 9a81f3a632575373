#pragma once

#include <QElapsedTimer>
#include <memory>

#include "link/command_channel.h"
#include "link/link_state.h"
#include "platform/apd_com_port.h"
#include "platform/com_ports.h"
#include "sim/simulator.h"

// A simulated instrument on a pty mapped as COM1 (the only port), the serial
// component and a command channel on it, with the model flags set as the
// identification would set them.
struct SimLink {
    explicit SimLink(sim::Model model, int baud = 57600) : instrument(model, baud)
    {
        instrument.Start();
        SetComPortTable({{1, QString::fromStdString(instrument.TtyPath())}});
        etat.isMTX =
            model == sim::Model::MTX2 || model == sim::Model::MTX4 || model == sim::Model::OX6;
        port.SetBaud(baud);
    }
    ~SimLink()
    {
        try {
            port.SetOpen(false);
        } catch (...) {
        }
        ClearComPortTable();
    }
    void Ouvre() { port.SetOpen(true); }

    sim::Simulator instrument;
    TApdComPort port;
    TEtatLiaison etat;
    TCanalCommande canal{port, etat};
};

inline qint64 MsDepuis(const QElapsedTimer& t)
{
    return t.elapsed();
}
