#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include "link/line_turn.h"
#include "link/link_state.h"

class TApdComPort;

// The text conversation with the instrument: commands, one-line replies,
// numbers and truth values, and the operation-complete wait.
//
// It borrows the serial component and the link state from the main window,
// which owns both, and owns the turn on the line that every conversation
// takes before it speaks (link/line_turn.h). Every wait serves the event
// loop, so "Stop", painting, timers and host requests run meanwhile.
// Errors of the serial component (EAPDException) pass to the caller of
// EnvoieCommande, GetString and AttendFinOperation; GetFloat and GetBool
// never throw: they give NaN and false.
class TCanalCommande : public QObject
{
    Q_OBJECT
public:
    TCanalCommande(TApdComPort& voieSerie, TEtatLiaison& etat, QObject* parent = nullptr);

    void EnvoieCommande(const QByteArray& commande);
    QByteArray GetString(const QByteArray& commande);
    double GetFloat(const QByteArray& commande, const QString& unite);
    bool GetBool(const QByteArray& commande);
    bool AttendFinOperation();

    bool LitReponse(QByteArray& texte);

    // Discards what the instrument still sends: drops the input, waits
    // 50 ms in the event loop, and again until a pause ends with nothing
    // received (true), or until fin has passed with the line still talking
    // (false).
    bool VideEntree(QDeadlineTimer fin);

    TTourLigne Tour;

signals:
    // "Stop" is shown while the operation-complete wait runs.
    void MontreStop(bool visible);

private:
    bool FinDeLigne(char c, int& finsVues) const;

    TApdComPort& VoieSerie;
    TEtatLiaison& etat;
};
