#pragma once

#include <QtGlobal>
#include <array>

#include "link/commands.h"

// The instrument families the program speaks to. The MTX dialect is spoken
// by the MTX models and by the OX 6xxx models; the other OX models speak the
// OX dialect.
enum TNomFamille : quint8 { fOX, fOX6, fMTX };

// What differs between the families, fact by fact. The identification
// chooses one entry of kFamilles for the instrument on the line; the link,
// the acquisition, the trace view and the frequency-response window read
// their facts there instead of asking which family it is.
struct TFamille {
    TNomFamille nom;

    // Identification: the reply to "*IDN?" names a four-channel model when
    // it contains this text.
    const char* marqueQuatreVoies;

    // The dialect: the state survey, the trace requests and the measurement
    // queries of the MTX family (isMTX).
    bool dialecteMTX;
    // CR or LF bytes that close a reply line: 1, or 2 when lines end with CR LF.
    int finsDeLigne;

    // Acquisition.
    const char* limiteTrace;  // sets the record length before a reading; none when null
    qint32 longueurTrace;     // samples of that record, the gauges' range until a block
                              // gives its own; 0 when the record length is not set
    qint32 dureeLecture;      // seconds a channel may take until its block gives its length
    bool verifieCalibrage;    // uncalibrated inputs ("UNCAL" lamp) are refused
    bool verrouClavier;       // the front panel is locked for the time of the reading
    const char* formatEntier; // selects integer samples
    // Restarts an acquisition that was running continuously; a second
    // command when not null.
    std::array<const char*, 2> relance;

    // The block and its scaling.
    bool largeurEnTete;        // bytes per sample from the header's "SIZE"; one otherwise
    quint32 masqueEchantillon; // the bits of an assembled sample that hold its value
    qint32 origineSiNulle;     // the origin taken for an "OFFS" of 0
    bool origineDemiTaille;    // half the second "SIZE" is added to the origin

    // The trace view: the raw values across its height.
    double pleineEchelle;
    // The raw values in one of the instrument screen's eight vertical
    // divisions, around the middle of the full scale: the volts per
    // division the instrument shows are this many steps of a channel.
    qint32 codesParDivision;

    // The frequency-response window.
    bool miseAJourContinue; // the readings can be refreshed every second
    int entreesMesure;      // the inputs a measurement may be taken on
    bool referencePhase;    // the phase is measured against an input of the user's choice
    const char* titreMultimetre;
};

inline constexpr std::array<TFamille, 3> kFamilles{{
    {.nom = fOX,
     .marqueQuatreVoies = "4-",
     .dialecteMTX = false,
     .finsDeLigne = 1,
     .limiteTrace = nullptr,
     .longueurTrace = 0,
     .dureeLecture = 5,
     .verifieCalibrage = true,
     .verrouClavier = true,
     .formatEntier = cmd::FORM_DATA_INT_OX,
     .relance = {cmd::INIT_CONT_ON, nullptr},
     .largeurEnTete = false,
     .masqueEchantillon = 0xFF,
     .origineSiNulle = 0,
     .origineDemiTaille = false,
     .pleineEchelle = 256,
     .codesParDivision = 32,
     .miseAJourContinue = false,
     .entreesMesure = 2,
     .referencePhase = false,
     .titreMultimetre = "Diagramme de Bode avec oscillo Kovalt 80xx"},
    {.nom = fOX6,
     .marqueQuatreVoies = "4-",
     .dialecteMTX = true,
     .finsDeLigne = 2,
     .limiteTrace = cmd::TRAC_LIM_OX6,
     .longueurTrace = 2499,
     .dureeLecture = 20,
     .verifieCalibrage = false,
     .verrouClavier = false,
     .formatEntier = cmd::FORM_INT_MTX,
     .relance = {cmd::INIT_CONT_NAME_ON, cmd::TRIG_RUN_STAT_ON},
     .largeurEnTete = true,
     .masqueEchantillon = 0xFFFFF,
     .origineSiNulle = 393216,
     .origineDemiTaille = true,
     .pleineEchelle = 1000000,
     .codesParDivision = 100000,
     .miseAJourContinue = true,
     .entreesMesure = 4,
     .referencePhase = true,
     .titreMultimetre = "Diagramme de Bode avec oscillo Kovalt MTX 3352"},
    {.nom = fMTX,
     .marqueQuatreVoies = "4",
     .dialecteMTX = true,
     .finsDeLigne = 2,
     .limiteTrace = cmd::TRAC_LIM_MTX,
     .longueurTrace = 4999,
     .dureeLecture = 36,
     .verifieCalibrage = false,
     .verrouClavier = false,
     .formatEntier = cmd::FORM_INT_MTX,
     .relance = {cmd::INIT_CONT_NAME_ON, cmd::TRIG_RUN_STAT_ON},
     .largeurEnTete = true,
     .masqueEchantillon = 0xFFFFF,
     .origineSiNulle = 393216,
     .origineDemiTaille = true,
     .pleineEchelle = 1000000,
     .codesParDivision = 100000,
     .miseAJourContinue = true,
     .entreesMesure = 4,
     .referencePhase = true,
     .titreMultimetre = "Diagramme de Bode avec oscillo Kovalt MTX 3352"},
}};

inline constexpr const TFamille& FamilleDe(TNomFamille nom)
{
    return kFamilles[nom];
}

// Counts in finsVues the CR and LF bytes c of a line; true once they close
// it: at the first on the OX, at the second on the MTX (CR LF).
inline bool FinDeLigne(const TFamille& famille, char c, int& finsVues)
{
    if (c != '\r' && c != '\n') return false;
    return ++finsVues >= famille.finsDeLigne;
}
