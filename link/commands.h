#pragma once

#include <QByteArray>

// Every text the program sends to the instrument, in one place. The command
// channel appends the carriage return, except to the two commands that carry
// their own.
namespace cmd
{

// Identification and synchronisation.
inline constexpr char CLS[] = "*CLS\r"; // sent as it is, terminator included
inline constexpr char IDN[] = "*IDN?";
inline constexpr char OPC[] = "*OPC?\r"; // sent as it is, terminator included

// State survey, OX family.
inline constexpr char MODE[] = "MODE?";
inline constexpr char MODE_NUM[] = "MODE NUM";
inline constexpr char MODE_AN[] = "MODE AN";
inline constexpr char ACQ_MODE[] = "ACQ:MODE?";
inline constexpr char INIT_CONT[] = "INIT:CONT?";
inline constexpr char ABOR[] = "ABOR";
inline constexpr char DISP_MODE[] = "DISP:MODE?";

// State survey, MTX family.
inline constexpr char TRAC_CAT[] = "TRAC:CAT?";
inline constexpr char TRIG_RUN_STAT[] = "TRIG:RUN:STAT?";
inline constexpr char TRIG_RUN_STAT_OFF[] = "TRIG:RUN:STAT OFF";
inline constexpr char INIT_NAME[] = "INIT:NAME";
inline constexpr char DISP_TRAC_FORM[] = "DISP:TRAC:FORM?";

// Single-shot acquisition, both families.
inline constexpr char ACQ_MODE_SING[] = "ACQ:MODE SING";
inline constexpr char INIT[] = "INIT";

// Acquisition sequence.
inline constexpr char TRAC_LIM_OX6[] = "TRAC:LIM 0,2499,1";
inline constexpr char TRAC_LIM_MTX[] = "TRAC:LIM 0,49999,10";
inline constexpr char INP1_VERN[] = "INP1:VERN?";
inline constexpr char INP2_VERN[] = "INP2:VERN?";
inline constexpr char SYST_KLOCK_ON[] = "SYST:KLOCK ON";
inline constexpr char SYST_KLOCK_OFF[] = "SYST:KLOCK OFF";
inline constexpr char FORM_INT_MTX[] = "FORM INT";
inline constexpr char FORM_DATA_INT_OX[] = "FORM:DATA INT";
inline constexpr char FORM_DINT_ON[] = "FORM:DINT ON";
inline constexpr char INIT_CONT_NAME_ON[] = "INIT:CONT:NAME ON";
inline constexpr char TRIG_RUN_STAT_ON[] = "TRIG:RUN:STAT ON";
inline constexpr char INIT_CONT_ON[] = "INIT:CONT ON";

// "TRAC? INT" and the channel digit (MTX family).
QByteArray TraceMTX(int voie);
// "TRAC? S" and the trace code (OX family).
QByteArray TraceOX(char code);
// "VOLT" n ":RANG:OFFS?": the analogue offset of channel n, in volts.
QByteArray OffsetVoie(int voie);

// Automatic measurements: "MEAS:" kw "? INT" n, with ",INT" ref when kw is
// exactly "PHAS" (MTX family); "MEAS:" kw "? (@" n ")" (OX family).
QByteArray MesureMTX(const QByteArray& commandeMTX, int voie, int voieRef);
QByteArray MesureOX(const QByteArray& commande, int voie);

} // namespace cmd
