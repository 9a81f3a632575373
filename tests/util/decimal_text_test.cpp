#include <gtest/gtest.h>

#include "util/decimal_separator.h"
#include "util/decimal_text.h"

// The digits a sample was written with stay as they were; only the decimal
// point moves under the prefix.
TEST(TexteDecimalAvecPrefixe, MovesThePointNotTheDigits)
{
    SetDecimalSeparator(u',');
    const struct {
        double v;
        int chiffres;
        const char* unite;
        const char* attendu;
    } cas[] = {
        {0.96, 2, "V", "960 mV"},
        {2e-5, 1, "s", "20 µs"},
        {-0.0015, 2, "s", "-1,5 ms"},
        {123460, 5, "Hz", "123,46 kHz"},
        {0.1 + 0.2, 1, "V", "300 mV"},
        {2.38, 3, "V", "2,38 V"},
        {1000, 1, "Hz", "1 kHz"},
        {999.999, 6, "V", "999,999 V"},
        {0, 3, "V", "0 V"},
        {1.25e-30, 3, "V", "1,25E-30 V"},
        {0.123456789012, 12, "s", "123,456789012 ms"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TexteDecimalAvecPrefixe(c.v, c.chiffres, QString::fromUtf8(c.unite)),
                  QString::fromUtf8(c.attendu))
            << c.attendu;
    SetDecimalSeparator(QChar());
}
