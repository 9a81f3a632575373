#pragma once

// What the benchmark programs share: the process's CPU time, a simulated
// instrument on a pty mapped as COM1 with the serial component and the
// command channel on it, and a main that runs the benchmarks inside a Qt
// application.

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "link/command_channel.h"
#include "link/link_state.h"
#include "platform/apd_com_port.h"
#include "platform/com_ports.h"
#include "sim/simulator.h"

inline double SecondesProcesseur()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct TLigneSimulee {
    TLigneSimulee(sim::Model modele, int baud) : instrument(modele, baud)
    {
        instrument.Start();
        SetComPortTable({{1, QString::fromStdString(instrument.TtyPath())}});
        port.SetBaud(baud);
        port.SetOpen(true);
        etat.OscilloNonBranche = false;
        etat.isMTX = modele != sim::Model::OX2 && modele != sim::Model::OX4;
    }
    ~TLigneSimulee()
    {
        port.SetOpen(false);
        ClearComPortTable();
    }

    sim::Simulator instrument;
    TApdComPort port;
    TEtatLiaison etat;
    TCanalCommande canal{port, etat};
};

template <class TApplication> int LanceBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
