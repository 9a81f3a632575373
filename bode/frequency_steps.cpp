#include "bode/frequency_steps.h"

#include <algorithm>
#include <cmath>

#include "util/number_format.h"

double FrequencePosition(int p)
{
    static constexpr double kMantisses[] = {1, 2, 5};
    const int decade = p >= 0 ? p / 3 : -((2 - p) / 3); // rounded down for negative p
    return std::pow(10.0, decade) * kMantisses[p - 3 * decade];
}

int PositionFrequence(double f)
{
    const double p = std::nearbyint(3 * std::log10(f));
    if (!std::isfinite(p)) return 0;
    // Far beyond any spin range, and still an int.
    return static_cast<int>(std::clamp(p, -1000.0, 1000.0));
}

QString TexteFrequence(double f)
{
    const auto texte = [](double v, const char* unite) {
        // Fifteen digits keep every whole number of a real range exact.
        return FormatGeneral(std::nearbyint(v), 15, 0) + QLatin1String(unite);
    };
    if (f < 1000) return texte(f, " Hz");
    if (f < 1000000) return texte(f / 1000, " kHz");
    return texte(f / 1000000, " MHz");
}
