#pragma once

#include <string>

namespace sim
{

// A number as the instrument writes it: four significant digits and an
// upper-case exponent, e.g. 2.000E-05. Independent of the process locale,
// since the simulator may run inside a program that sets one.
std::string Scientific(double value);

// The value the program reads back from Scientific(value).
double AsWritten(double value);

} // namespace sim
