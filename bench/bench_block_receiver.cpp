/*
 * Measures how fast TRecepteurBloc takes in a whole trace reply fed byte by byte, against a plain
 * loop that assembles the same samples from memory. Both benchmarks run on the output of Bloc, at
 * one and three bytes a sample, and store into the same type of array. The closing report divides
 * their times, pairing them by benchmark name and argument.
 */
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include "bench_support.h"

#include "link/block_receiver.h"
#include "link/instrument_family.h"

namespace
{

constexpr double kOctetsParSecondeLigne = 5760; // 57 600 bit/s, 10 bits a byte

// A whole 60 000-sample trace reply, header included.
QByteArray Bloc(int largeur)
{
    const QByteArray enTete = largeur == 1 ? "TRAC:SCAL 2E-5,SCAL 4E-2,OFFS 128;\r\n"
                                           : "SIZE 60000;SCAL 2E-6;SCAL 2E-6;OFFS 0;SIZE 256;";
    QByteArray donnees(60000 * largeur, Qt::Uninitialized);
    // As 7 is odd, the low byte runs through all 256 values, '#' and line ends included, before it
    // repeats.
    for (qsizetype i = 0; i < donnees.size(); ++i) donnees[i] = char(i * 7);
    // The data is preceded by '#', the number of digits, then the byte count: "#560000" at one
    // byte a sample, "#6180000" at three.
    const QByteArray n = QByteArray::number(donnees.size());
    return enTete + '#' + QByteArray::number(n.size()) + n + donnees;
}

void BM_RecepteurBloc(benchmark::State& state)
{
    const int largeur = int(state.range(0));
    const QByteArray flux = Bloc(largeur);
    auto valeur = std::make_unique<vecteurOsc>();
    qint32 nbreData = 0;
    TRecepteurBloc r;
    for (auto _ : state) {
        r.Prepare(1, *valeur, nbreData, FamilleDe(largeur > 1 ? fMTX : fOX));
        for (char b : flux) r.Recoit(b);
        benchmark::DoNotOptimize(r.Etat().AcqFaite);
    }
    const double octets = double(state.iterations()) * double(flux.size());
    state.SetBytesProcessed(int64_t(octets));
    // At one byte a sample the reply is 60043 bytes, about 10.4 s on the line, so a pass of 1 ms
    // shows as roughly 10400.
    state.counters["x_line_rate"] =
        benchmark::Counter(octets / kOctetsParSecondeLigne, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecepteurBloc)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// The baseline: the same block's samples copied into the same array from
// the bytes all at hand, most significant first, with the family's mask,
// as the best code with the whole reply in memory would do.
void BM_CopieSimple(benchmark::State& state)
{
    const int largeur = int(state.range(0));
    const QByteArray flux = Bloc(largeur);
    // Located from the end, because the header's length differs between the two widths.
    const auto* donnees =
        reinterpret_cast<const quint8*>(flux.constData()) + (flux.size() - 60000 * largeur);
    const quint32 masque = FamilleDe(largeur > 1 ? fMTX : fOX).masqueEchantillon;
    auto valeur = std::make_unique<vecteurOsc>();
    for (auto _ : state) {
        for (int j = 0; j < 60000; ++j) {
            quint32 v = 0;
            // The first three bytes are 0, 7 and 14, so at width 3 v goes 0, 7, then 0x70E before
            // the mask.
            for (int k = 0; k < largeur; ++k) v = v << 8 | donnees[j * largeur + k];
            (*valeur)[std::size_t(j)] = qint32(v & masque);
        }
        benchmark::DoNotOptimize(valeur->data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(flux.size()));
}
BENCHMARK(BM_CopieSimple)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::map<std::string, double> temps = LanceEtMesure(argc, argv);
    for (const char* largeur : {"1", "3"}) {
        const std::string suffixe = std::string("/") + largeur;
        const double copie = temps["BM_CopieSimple" + suffixe];
        // The map yields 0 for a benchmark that did not run, such as one filtered out, and
        // dividing by it would be meaningless.
        if (copie <= 0) continue;
        const std::string nom = std::string("block receiver / plain copy, ") + largeur +
                                (largeur[0] == '1' ? " byte" : " bytes") + " a sample";
        RapportRatio(nom.c_str(), temps["BM_RecepteurBloc" + suffixe] / copie,
                     "the receiver takes the bytes one at a time as the serial line hands them "
                     "over, split anywhere, checking the header and counting every byte for the "
                     "transfer's limits; it still keeps up with tens of thousands of lines at "
                     "57 600 bit/s (x_line_rate)");
    }
    return 0;
}
