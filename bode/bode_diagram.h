#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "bode/cutoff.h"
#include "bode/filter_fit.h"
#include "bode/frequency_response.h"
#include "bode/model_setup.h"

// What a Bode diagram shows, on screen, in a figure or from kovalt-acq:
// plain data, copied when it is made, so new points never change it under
// a drawing.
struct TDiagrammeBode {
    TReponseFrequence reponse;
    TCoupures coupures;
    // The theory curve, when the set-up has a kind.
    TReglageBode reglage;
    // "Ajuster": its values and curve when it converged, its reason when not.
    std::optional<TAjustement> ajustement;
    // The channels' names, for the axes and the caption.
    QString nomVe = QStringLiteral("Ve");
    QString nomVs = QStringLiteral("Vs");
    QString nomPhase; // empty: no phase chosen
    // The caption: the instrument (empty when the source does not say), when
    // the points were taken (or the file last changed), the file.
    QString instrument;
    QDateTime date;
    QString fichier;
};

// The cut-offs of a response, read for the kind of the model when one is
// chosen, else for the shape the ends show.
TCoupures CoupuresPour(const TReponseFrequence& reponse, std::optional<TGenreFiltre> genre);
