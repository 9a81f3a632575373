#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include "link/line_turn.h"
#include "link/link_state.h"

class TApdComPort;
class TVueLiaison;

// Reply time-outs, in ticks of 55 ms: a query's, and the identification's,
// which an instrument just switched on may need.
inline constexpr int kTicksReponse = 18;
inline constexpr int kTicksIdentification = 54;

// The text conversation with the instrument: commands, one-line replies,
// numbers and truth values, and the operation-complete wait.
//
// It borrows the serial component, the link state and the view from the
// main window, which owns them, and owns the turn on the line that every
// conversation takes before it speaks (link/line_turn.h), the reply
// time-out and the Stop flag that every wait on the line reads. Every wait
// serves the event loop, so "Stop", painting, timers and host requests run
// meanwhile; "Stop" is shown on the view while the operation-complete wait
// runs.
// Errors of the serial component (EAPDException) pass to the caller of
// EnvoieCommande, GetString and AttendFinOperation; GetFloat and GetBool
// never throw: they give NaN and false.
class TCanalCommande
{
public:
    TCanalCommande(TApdComPort& voieSerie, TEtatLiaison& etat, TVueLiaison& vue);

    void EnvoieCommande(const QByteArray& commande);
    QByteArray GetString(const QByteArray& commande);
    // The same with a reply time-out of its own (the identification's).
    QByteArray GetString(const QByteArray& commande, int ticksReponse);
    double GetFloat(const QByteArray& commande, const QString& unite);
    bool GetBool(const QByteArray& commande);
    bool AttendFinOperation();
    int DelaiReponse() const { return timeOut; } // in ticks

    // "Stop": ends the wait under way that Stop may end (the
    // operation-complete wait, a channel's block).
    void Arrete() { ArretForce = true; }
    bool ArretDemande() const { return ArretForce; }
    // Such a wait starts: a Stop pressed before it does not count.
    void OublieArret() { ArretForce = false; }

    // Discards what the instrument still sends: drops the input, waits
    // 50 ms in the event loop, and again until a pause ends with nothing
    // received (true), or until fin has passed with the line still talking
    // (false). Right after a reply that ended cleanly, with nothing sent or
    // received since, the silence that has passed since it counts, and on
    // an instrument whose line end is two bytes (CR LF) a short one will do:
    // see CalmeApresReponse.
    bool VideEntree(QDeadlineTimer fin);

    TTourLigne Tour;

private:
    bool LitReponse(QByteArray& texte, int ticks);
    bool CalmeApresReponse();

    const int timeOut = kTicksReponse;
    bool ArretForce = false;
    TApdComPort& VoieSerie;
    TEtatLiaison& etat;
    TVueLiaison& vue;
    // The last reply ended with its line end, at this traffic of the line.
    bool finPropre_ = false;
    quint64 traficFinPropre_ = 0;
};
