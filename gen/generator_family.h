#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// The command families of the programmable generators the sweep drives.
enum TNomFamilleGen : quint8 { fgScpi, fgRigol, fgSiglent, fgFeeltech };

// How a family writes a frequency: in hertz with ten significant digits, or
// in microhertz on fourteen digits.
enum TEcritureFrequence : quint8 { efHertz, efMicroHertz14 };

// Where the family's read-back gives the frequency: the whole reply is the
// number, or the "FRQ" field of the list of settings, whose "AMP" field
// gives the amplitude too.
enum TLectureFrequence : quint8 { lfNombre, lfListe };

// What differs between the families, one row each, as the user chooses
// them. Every command goes out with a line feed; every reply line ends with
// one. A command that holds no "?" gets no reply, unless the family
// acknowledges each command (a bare line feed).
struct TFamilleGen {
    TNomFamilleGen nom;
    const char* cle; // the name the user chooses it by

    const char* identification;
    // Sent once before the amplitude, in this order; null ends the list.
    std::array<const char*, 4> miseEnPlace;
    const char* frequence; // followed by the frequency's text
    TEcritureFrequence ecriture;
    double frequenceMax;   // in hertz: the highest the family can write
    const char* amplitude; // followed by the peak-to-peak volts
    const char* sortie;    // switches the output on

    const char* frequenceLue;
    TLectureFrequence lecture;
    // The read-backs of the waveform, the amplitude and the output; null:
    // the family has none, and its acknowledgement is all that is checked.
    const char* formeLue;
    const char* amplitudeLue;
    const char* sortieLue;
    // The error queue, empty when it answers 0; null: the family has none.
    const char* erreurs;
    bool acquitte;  // each command is answered by a bare line feed
    qint32 vitesse; // the serial speed the family's instruments come set to
};

inline constexpr std::array<TFamilleGen, 4> kFamillesGen{{
    {.nom = fgScpi,
     .cle = "scpi",
     .identification = "*IDN?",
     .miseEnPlace = {"*CLS", "FUNC SIN", "VOLT:UNIT VPP", nullptr},
     .frequence = "FREQ ",
     .ecriture = efHertz,
     .frequenceMax = 1e12,
     .amplitude = "VOLT ",
     .sortie = "OUTP ON",
     .frequenceLue = "FREQ?",
     .lecture = lfNombre,
     .formeLue = "FUNC?",
     .amplitudeLue = "VOLT?",
     .sortieLue = "OUTP?",
     .erreurs = "SYST:ERR?",
     .acquitte = false,
     .vitesse = 9600},
    {.nom = fgRigol,
     .cle = "rigol",
     .identification = "*IDN?",
     .miseEnPlace = {"*CLS", ":SOUR1:FUNC SIN", ":SOUR1:VOLT:UNIT VPP", nullptr},
     .frequence = ":SOUR1:FREQ ",
     .ecriture = efHertz,
     .frequenceMax = 1e12,
     .amplitude = ":SOUR1:VOLT ",
     .sortie = ":OUTP1 ON",
     .frequenceLue = ":SOUR1:FREQ?",
     .lecture = lfNombre,
     .formeLue = ":SOUR1:FUNC?",
     .amplitudeLue = ":SOUR1:VOLT?",
     .sortieLue = ":OUTP1?",
     .erreurs = ":SYST:ERR?",
     .acquitte = false,
     .vitesse = 9600},
    {.nom = fgSiglent,
     .cle = "siglent",
     .identification = "*IDN?",
     .miseEnPlace = {"C1:BSWV WVTP,SINE", nullptr, nullptr, nullptr},
     .frequence = "C1:BSWV FRQ,",
     .ecriture = efHertz,
     .frequenceMax = 1e12,
     .amplitude = "C1:BSWV AMP,",
     .sortie = "C1:OUTP ON",
     .frequenceLue = "C1:BSWV?",
     .lecture = lfListe,
     .formeLue = "C1:BSWV?",
     .amplitudeLue = "C1:BSWV?",
     .sortieLue = "C1:OUTP?",
     .erreurs = nullptr,
     .acquitte = false,
     .vitesse = 9600},
    {.nom = fgFeeltech,
     .cle = "feeltech",
     .identification = "UMO",
     .miseEnPlace = {"WMW00", nullptr, nullptr, nullptr},
     .frequence = "WMF",
     .ecriture = efMicroHertz14,
     .frequenceMax = 99'999'999.999999,
     .amplitude = "WMA",
     .sortie = "WMN1",
     .frequenceLue = "RMF",
     .lecture = lfNombre,
     .formeLue = nullptr,
     .amplitudeLue = nullptr,
     .sortieLue = nullptr,
     .erreurs = nullptr,
     .acquitte = true,
     .vitesse = 115200},
}};

inline constexpr const TFamilleGen& FamilleGen(TNomFamilleGen nom)
{
    return kFamillesGen[nom];
}

// The family of that name ("scpi", "rigol", "siglent", "feeltech"), in any case.
std::optional<TNomFamilleGen> FamilleGenDeNom(const QString& cle);
// The names, in table order, for a list to choose from.
QString NomsFamillesGen();
