#pragma once

#include <QString>
#include <array>

// The SI prefix table shared by the number writers of this folder and the
// number reader of the link: index i stands for the factor 10^(3(i - 9)).
// Index 9 is no prefix; 0 and 18 are the ends of the range and carry neither
// letter nor exponent, so a value scaled onto them is shown as zero.
struct TPrefixeSI {
    char16_t lettre;      // u'\0' where the entry has none
    const char* exposant; // "E-24" .. "E+24" in ASCII, "" where the entry has none
};

inline constexpr int IndiceSansPrefixe = 9;
inline constexpr int IndicePrefixeMax = 18;

inline constexpr std::array<TPrefixeSI, IndicePrefixeMax + 1> PrefixesSI = {{
    {u'\0', ""},    {u'y', "E-24"}, {u'z', "E-21"},     {u'a', "E-18"}, {u'f', "E-15"},
    {u'p', "E-12"}, {u'n', "E-9"},  {u'\u00B5', "E-6"}, // the micro sign, not the Greek mu
    {u'm', "E-3"},  {u'\0', ""},    {u'k', "E+3"},      {u'M', "E+6"},  {u'G', "E+9"},
    {u'T', "E+12"}, {u'P', "E+15"}, {u'E', "E+18"},     {u'Z', "E+21"}, {u'Y', "E+24"},
    {u'\0', ""},
}};

// The letter of an index as text; empty for 9, for the ends 0 and 18 and for
// any index off the table.
QString LettrePrefixe(int indice);

// A magnitude brought between 0.999 and 999 by steps of 1000, with the index
// of its prefix. indice is 0 or 18 when the magnitude lies off the table
// (zero included), and mantisse is then meaningless.
struct TEchelleSI {
    double mantisse;
    int indice;
};

TEchelleSI EchelleSI(double magnitude);
