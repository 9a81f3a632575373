#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "link/link_state.h"

class TApdComPort;

// The text conversation with the instrument: commands, one-line replies,
// numbers and truth values, and the operation-complete wait.
//
// It borrows the serial component and the link state from the main window,
// which owns both. Every wait serves the event loop (so "Stop", painting,
// timers and host requests run meanwhile) except the input drain before a
// query. Errors of the serial component (EAPDException) pass to the caller;
// conversions never throw: they give NaN, false or 0.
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

    // Discards what the instrument still sends: drops the input, pauses
    // 50 ms, and again until a pause ends with nothing received.
    void VideEntree();

signals:
    // "Stop" is shown while the operation-complete wait runs.
    void MontreStop(bool visible);

private:
    bool FinDeLigne(char c, int& finsVues) const;

    TApdComPort& VoieSerie;
    TEtatLiaison& etat;
};
