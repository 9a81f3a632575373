#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "link/line_turn.h"

class TCanalCommande;
class Tgraphe;
class Tvoie;
struct TEtatLiaison;

// The measurement query of one channel: "MEAS:FREQ? INT1" and, for the
// phase, "MEAS:PHAS? INT1,INT2" in the MTX dialect; "MEAS:FREQ? (@1)" in
// the OX dialect.
QByteArray RequeteMesure(const Tvoie& v, bool isMTX);

// What a reading of v that gave no value suggests: fewer than two periods on
// screen for a time, a frequency or a phase; a saturated input otherwise.
QString CauseEchecLecture(const Tvoie& v);

// What the measurement cycle shows; the window draws it, a test records it.
class TVueMesure
{
public:
    virtual ~TVueMesure() = default;

    // "Mesure en cours", the hourglass, the record button disabled.
    virtual void DebutMesure() = 0;
    // "Stop" enabled, the two red error labels hidden.
    virtual void DebutTick() = 0;
    virtual void LegendeVoie(int voie, const QString& legende) = 0;
    virtual void HintVoie(int voie, const QString& hint) = 0;
    virtual void Panneau(int numero, const QString& texte) = 0;
    // The red "Données incorrectes (calibre ?)".
    virtual void MontreErreur() = 0;
    // A one-shot reading failed: a message box without text.
    virtual void MessageVide() = 0;
    // A recording was refused because the last reading failed (true):
    // "Données incorrectes" in its panel; the next one asked for clears it.
    virtual void ErreurEnregistrement(bool refuse) = 0;
    // The graph area is repainted at once: after a recorded point, and
    // after each tick of the continuous update.
    virtual void Redessine() = 0;
    virtual void MetAJourCommandes() = 0;
    virtual void FocusClavier() = 0;
    // The box "active" of the continuous update is checked.
    virtual bool MiseAJourContinue() const = 0;
};

// The frequency-response window's conversation with the instrument: one
// reading of every active channel, either to record a point at once or, on
// the MTX family, every second without recording. The values go into the
// graph's channels; what the user sees goes to the view.
//
// The cycle borrows the command channel, the link state, the graph and the
// view; their owners keep them alive. A reading is a conversation on the
// line: a tick that finds the line taken is skipped; the record action
// waits for the tick or reading holding it, so a recorded point is always
// one whole reading. While an acquisition or a connection attempt holds the
// line, a one-shot reading is dropped, but the last tick of the continuous
// update, which needs no line, is recorded at once. A failed line reads as
// failed readings.
class TCycleMesure : public QObject
{
public:
    TCycleMesure(TCanalCommande& canal, const TEtatLiaison& etat, Tgraphe& graphe, TVueMesure& vue);

    // The record button and the Space key: the values of the last complete
    // tick during continuous update on the MTX family, a one-shot reading
    // otherwise.
    void ActionEnregistre();
    void MesureEtEnregistre();
    // The timer's event.
    void TimerTimer();

    // A point of an automatic sweep, which holds the line as its own long
    // conversation: one reading of every active channel, as a one-shot
    // reading makes it, showing no message box; true when every channel
    // gave a value, else *raison (when given) says why the first that
    // failed did. EnregistreLecture then records it as the record action
    // does. Between two points, CedeLigne lets the host requests that wait
    // have the line.
    bool LitPoint(QString* raison);
    void EnregistreLecture();
    void CedeLigne();

    // "Stop" was pressed: the tick in progress ends at its next failed reading.
    bool arretLecture = false;

private:
    // NaN when the channel has no value; *repondu false when the
    // instrument said nothing at all.
    double LitVoie(const Tvoie& v, bool* repondu = nullptr);
    // The continuous update runs: the record action stores the last tick
    // rather than reading.
    bool EnContinu() const;
    void Enregistre();
    void EnregistreDernierTick();
    void EnregistrePoint();
    void Mesure();
    void Tick();

    TCanalCommande& canal_;
    const TEtatLiaison& etat_;
    Tgraphe& graphe_;
    TVueMesure& vue_;
};
