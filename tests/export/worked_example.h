#pragma once

#include <QChar>
#include <QString>
#include <initializer_list>

#include "acquisition/channel_set.h"
#include "util/decimal_separator.h"
#include "util/program_path.h"

// The acquisition the exports are described with: CH1 and CH2 active, four
// samples, a time step of 0.5 ms.
inline void ExempleTravail(TgrapheOsc& g)
{
    g.NbreData = 4;
    g.voie[0].increment = 0.0005;
    g.voie[0].precision = 6;
    const auto voie = [&](int n, double increment, std::initializer_list<qint32> bruts) {
        TvoieOscillo& v = g.voie[n];
        v.origine = 128;
        v.increment = increment;
        v.precision = 3;
        int j = 0;
        for (const qint32 b : bruts) (*v.Valeur)[j++] = b;
    };
    voie(1, 0.04, {128, 153, 178, 203});
    voie(2, 0.08, {140, 116, 128, 128});
    g.voie[3].Active = false;
    g.voie[4].Active = false;
}

// The program path and the decimal separator of the examples, for one test.
class TContexteExemple
{
public:
    TContexteExemple() : chemin_(ProgramFilePath())
    {
        SetProgramFilePath(QStringLiteral("C:\\Kovalt\\kovalt.exe"));
        SetDecimalSeparator(u',');
    }
    ~TContexteExemple()
    {
        SetProgramFilePath(chemin_);
        SetDecimalSeparator(QChar());
    }
    TContexteExemple(const TContexteExemple&) = delete;
    TContexteExemple& operator=(const TContexteExemple&) = delete;

private:
    QString chemin_;
};
