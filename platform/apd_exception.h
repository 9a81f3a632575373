#pragma once

#include <stdexcept>
#include <string>

// Why a port that exists would not open, when the system says so: this
// user may not open it, or another program holds it.
enum TCauseEchec { ceAutre, ceDroits, ceOccupe };

// Every error of the serial component, so a caller guards one family.
// The text is French and names the port.
class EAPDException : public std::runtime_error
{
public:
    explicit EAPDException(const std::string& what, TCauseEchec why = ceAutre)
        : std::runtime_error(what), cause(why)
    {
    }

    TCauseEchec cause;
};
