#pragma once

#include <stdexcept>

// Every error of the serial component, so a caller guards one family.
// The text is French and names the port.
class EAPDException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
