// kovalt-sim: the simulated oscilloscope on its own, for trying the program
// (or a terminal) against it. Runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sim/generator_simulator.h"
#include "sim/model.h"
#include "sim/simulator.h"
#include "sim/sweep.h"

namespace
{

// Filled by Parse and read by main. The delays are in milliseconds and 0 leaves them off;
// generatorLagMs is read only when a generator is asked for.
struct Options {
    sim::Model model = sim::Model::MTX4;
    int baud = 9600;
    bool sweep = false;
    int sweepEveryMs = 0; // 0: one step at each frequency reading
    int delayMs = 0;      // each reply this much later: an instrument slow to answer
    std::optional<sim::GeneratorFamily> generator;
    int generatorLagMs = 0;
    bool help = false;
    bool version = false;
};

// The stream is a parameter because the same text goes to stdout for --help and to stderr after a
// bad command line.
void PrintUsage(std::ostream& out)
{
    out << "Utilisation : kovalt-sim [--model ox2|ox4|ox6|mtx2|mtx4] [--baud N] [--sweep]\n"
           "                        [--sweep-every S] [--slow MS]\n"
           "                        [--generator scpi|rigol|siglent|feeltech [--generator-lag "
           "MS]]\n"
           "                        [--version] [--help]\n"
           "  --model M         modèle simulé (mtx4 par défaut)\n"
           "  --baud N          vitesse de la ligne en bit/s (9600 par défaut)\n"
           "  --sweep           le générateur balaie de 100 Hz à 10 kHz (1-2-5),\n"
           "                    une fréquence de plus à chaque mesure de fréquence\n"
           "  --sweep-every S   balayage d'une fréquence toutes les S secondes\n"
           "  --slow MS         instrument lent : chaque réponse part MS millisecondes\n"
           "                    après la question (de 1 à 10000)\n"
           "  --generator F     un générateur programmable simulé, de la famille F, sur\n"
           "                    un second pseudo-terminal (115200 bit/s) : il alimente\n"
           "                    le circuit, le balayage 1-2-5 ne sert plus\n"
           "  --generator-lag MS  l'oscilloscope voit chaque réglage du générateur\n"
           "                    MS millisecondes plus tard (de 1 à 10000)\n"
           "  --version         affiche la version et quitte\n"
           "  --help            affiche cette aide et quitte\n";
}

// Reads a whole number above zero. Text that is not a number and a value too large for int both
// make stoi throw, and both end as nullopt, like zero and negative values.
std::optional<int> Positive(const std::string& text)
{
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        // stoi stops at the first character it cannot use, so the length check is what refuses
        // trailing text: "96k" reads 96 with used at 2 out of 3.
        if (used == text.size() && value > 0) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Returns the options, or nothing after reporting what was wrong.
std::optional<Options> Parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but comes last matches none of its branches and falls to
        // the final else, where it is reported as an incorrect option.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--model" && hasValue) {
            // The increment consumes the value, so argv[i] in the message below is the value and
            // no longer the option's name.
            const auto model = sim::ModelFromName(argv[++i]);
            if (!model) {
                std::cerr << "kovalt-sim : modèle inconnu « " << argv[i] << " »\n";
                return std::nullopt;
            }
            o.model = *model;
        } else if (arg == "--baud" && hasValue) {
            const auto baud = Positive(argv[++i]);
            if (!baud) {
                std::cerr << "kovalt-sim : vitesse incorrecte « " << argv[i] << " »\n";
                return std::nullopt;
            }
            o.baud = *baud;
        } else if (arg == "--sweep") {
            o.sweep = true;
        } else if (arg == "--sweep-every" && hasValue) {
            const auto seconds = Positive(argv[++i]);
            // The limit of one hour also keeps the conversion to milliseconds far inside int: 3600
            // gives 3600000.
            if (!seconds || *seconds > 3600) {
                std::cerr << "kovalt-sim : durée incorrecte « " << argv[i] << " »\n";
                return std::nullopt;
            }
            // Giving a period is enough to turn the sweep on; --sweep need not be there too.
            o.sweep = true;
            o.sweepEveryMs = *seconds * 1000;
        } else if (arg == "--slow" && hasValue) {
            const auto ms = Positive(argv[++i]);
            if (!ms || *ms > 10000) {
                std::cerr << "kovalt-sim : retard incorrect « " << argv[i] << " »\n";
                return std::nullopt;
            }
            o.delayMs = *ms;
        } else if (arg == "--generator" && hasValue) {
            // An empty optional means "no generator asked for" to the rest of the program, so an
            // unknown name must be caught here or it would pass for a missing option.
            o.generator = sim::GeneratorFamilyFromName(argv[++i]);
            if (!o.generator) {
                std::cerr << "kovalt-sim : famille de générateur inconnue « " << argv[i] << " »\n";
                return std::nullopt;
            }
        } else if (arg == "--generator-lag" && hasValue) {
            const auto ms = Positive(argv[++i]);
            if (!ms || *ms > 10000) {
                std::cerr << "kovalt-sim : retard incorrect « " << argv[i] << " »\n";
                return std::nullopt;
            }
            o.generatorLagMs = *ms;
        } else {
            std::cerr << "kovalt-sim : option incorrecte « " << arg << " »\n";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options are refused together in whichever order they
    // came.
    if (o.sweep && o.generator) {
        std::cerr << "kovalt-sim : --sweep et --generator s'excluent (le générateur règle la "
                     "fréquence)\n";
        return std::nullopt;
    }
    return o;
}

std::string GeneratorLines(const sim::GeneratorSimulator& generator)
{
    return "Générateur simulé " + std::string(sim::GeneratorFamilyName(generator.Family())) +
           " sur " + generator.TtyPath() +
           " à 115200 bit/s\nIdentification du générateur : " + generator.Identity() + "\n";
}

} // namespace

// Exit codes: 0 after help, version or a stop signal, 1 when the start fails, 2 for a bad command
// line. The sweep and the faults are set before Start, and the signals are blocked before that.
int main(int argc, char** argv)
{
    const auto options = Parse(argc, argv);
    if (!options) {
        PrintUsage(std::cerr);
        return 2;
    }
    if (options->help) {
        PrintUsage(std::cout);
        return 0;
    }
    if (options->version) {
        // KOVALT_VERSION has to be a string literal macro: it is joined to its neighbours at
        // compile time.
        std::cout << "kovalt-sim " KOVALT_VERSION "\n";
        return 0;
    }

    // Blocked before the simulator's thread exists, so only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask. A thread started before it could still take SIGINT with the
    // default action, which ends the process without running the destructors.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sim::Simulator simulator(options->model, options->baud);
    if (options->sweep) {
        sim::Sweep sweep = sim::OneTwoFiveSweep(100, 10000);
        // A period of 0 is passed on as it is and keeps the sweep at one step for each frequency
        // reading.
        sweep.stepEveryMs = options->sweepEveryMs;
        simulator.SetSweep(sweep);
    }
    if (options->delayMs > 0) {
        sim::Faults lent;
        lent.replyDelayMs = options->delayMs;
        simulator.SetFaults(lent);
    }
    // Declared outside the try block so that it lives until main returns, and after the simulator,
    // so it is destroyed before it.
    std::optional<sim::GeneratorSimulator> generator;
    try {
        // Either Start may throw, and the catch below serves both. When the generator fails, the
        // simulator that is already running is destroyed as main returns.
        simulator.Start();
        if (options->generator) {
            generator.emplace(*options->generator);
            generator->Start();
            simulator.ConnectGenerator(generator->Signal(), options->generatorLagMs);
        }
    } catch (const std::runtime_error& e) {
        std::cerr << "kovalt-sim : impossible d'ouvrir un pseudo-terminal (" << e.what() << ")\n";
        return 1;
    }
    // The final endl flushes as well as ending the line. Without it, a program reading this output
    // through a pipe could wait for the tty path while main already sleeps in sigwait.
    std::cout << "Oscilloscope simulé " << sim::ModelName(options->model) << " sur "
              << simulator.TtyPath() << " à " << options->baud << " bit/s\n"
              << "Identification : " << simulator.Identity() << "\n"
              << (options->sweep ? "Balayage du générateur de 100 Hz à 10 kHz\n" : "")
              << (options->delayMs > 0 ? "Chaque réponse part " + std::to_string(options->delayMs) +
                                             " ms après la question\n"
                                       : "")
              << (generator ? GeneratorLines(*generator) : "") << "Ctrl+C pour arrêter."
              << std::endl;

    int signal = 0;
    // A signal that arrived since the mask was set is still pending, so sigwait returns at once
    // for it. Returning from main then runs the destructors of the generator and the simulator.
    sigwait(&stopSignals, &signal);
    return 0;
}
