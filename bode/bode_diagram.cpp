/*
 * Turns the optional model kind into an optional shape before the cut-offs are read.
 */
#include "bode/bode_diagram.h"

TCoupures CoupuresPour(const TReponseFrequence& reponse, std::optional<TGenreFiltre> genre)
{
    return Coupures(reponse, genre ? std::optional(FormeDuGenre(*genre)) : std::nullopt);
}
