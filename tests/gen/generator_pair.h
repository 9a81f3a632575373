#pragma once

#include <QString>
#include <chrono>
#include <memory>

#include "gen/generator.h"
#include "sim/generator_simulator.h"

// A simulated generator of one family on its pty, and the program's
// generator on it through the serial line.
struct GenerateurSimule {
    explicit GenerateurSimule(TNomFamilleGen f, int delaiMs = 2000)
        : famille(f), sim(static_cast<sim::GeneratorFamily>(f))
    {
        sim.Start();
        generateur = std::make_unique<TGenerateur>(famille, Adresse());
        generateur->delaiMs = delaiMs;
    }
    TAdresseGen Adresse() const
    {
        return {vgSerie, QString::fromStdString(sim.TtyPath()), {}, kPortReseauGen};
    }
    void Defauts(const sim::GeneratorFaults& f) { sim.SetFaults(f); }

    TNomFamilleGen famille;
    sim::GeneratorSimulator sim;
    std::unique_ptr<TGenerateur> generateur;
};

inline double MsDepuis(std::chrono::steady_clock::time_point debut)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
        .count();
}
