#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <functional>
#include <memory>

#include "acquisition/channel_set.h"
#include "acquisition/state_survey.h"
#include "link/block_receiver.h"
#include "link/line_turn.h"

class QElapsedTimer;
class TApdComPort;
class TCanalCommande;
class TConnexion;
class TVueAcquisition;
struct TEtatLiaison;

// One acquisition: checks the link (connecting, and else letting the user
// set up the port, when no instrument is recognised), refuses uncalibrated
// inputs, locks the keyboard (OX family), selects the integer format,
// surveys the instrument, reads every active channel as one "#" block with
// its scaling, puts the instrument back as it was found, then announces
// that it has ended (AcquisitionTerminee); whoever listens redraws or sends
// to the host.
//
// A failed channel read (Stop, time-out, refused header) keeps that
// channel's previous samples and the previous sample count, so a faulty
// line never loses the last good traces; the channel is not marked read,
// so no export presents them as new. The sequence is one conversation on
// the line: "Acquérir" waits for a reading of the frequency-response
// window and is dropped while another long conversation holds the line; a
// host request waits for whatever holds it.
//
// The main window (or kovalt-acq) owns it and lends it the serial
// component, the link state, the command channel, the connection, the
// channel set and the view. reglePort lets the user set up the port (the
// port dialog) before the second connection attempt; kovalt-acq has none,
// and stops after the first.
class TAcquisition : public QObject
{
    Q_OBJECT
public:
    TAcquisition(TApdComPort& port, TEtatLiaison& etat, TCanalCommande& canal,
                 TConnexion& connexion, TgrapheOsc& graphe, TVueAcquisition& vue,
                 std::function<void()> reglePort = {}, QObject* parent = nullptr);

    // "Acquérir" (and kovalt-acq's acquire): runs the sequence now, or once
    // a short conversation is over; dropped behind a long one.
    void DemandeAcquisition();
    // The host asked for data: runs the sequence with AppelTracelia now, or
    // once the line is free.
    void DemandeHote();
    // Ends the channel being read as Stop does, and reads no channel after
    // it; the instrument is put back as at the end of every acquisition.
    void Interrompt();

    bool AcqFaite() const { return recepteur.Etat().AcqFaite; }
    // The block of the channel being read, or of the last one read.
    const TReception& Reception() const { return recepteur.Etat(); }

signals:
    // An acquisition has run to its end, whatever became of its channels:
    // pourHote, the host asked for it and its result goes back to the host;
    // unCycle, the check box "Acquisition d'un cycle" for the exports. Not
    // after a refusal (no instrument, uncalibrated inputs, a line still
    // talking) or a failed line.
    void AcquisitionTerminee(bool pourHote, bool unCycle);

private:
    void Lance(TConversation c);
    void Sequence();
    bool DecalibrageOX();
    void LitVoie(int n);
    bool AttendBloc(int n, const QElapsedTimer& depuis);
    void AttendFinDeBloc();
    void VideBloc(int n, const QElapsedTimer& depuis);
    bool LibereLigne(QDeadlineTimer fin);
    bool LigneCalme();
    qint64 MsLimite() const;
    qint64 MsReponse() const;
    void FinLecture();
    void Rend(TvoieOscillo& v); // a failed read gives back the samples and count it found
    void LitCalibre(int n);
    void Restaure(bool modeAnalogique);
    void ProblemeVoieSerie();

    TRecepteurBloc recepteur;
    TReleveEtat releve;
    // The acquisition under way was asked for by the host: its result goes there.
    bool AppelTracelia = false;

    TApdComPort& VoieSerie;
    TEtatLiaison& etat;
    TCanalCommande& canal;
    TConnexion& connexion;
    TgrapheOsc& graphe;
    TVueAcquisition& vue;
    std::function<void()> reglePort_;

    bool ligneBavarde_ = false; // the line kept talking after a failed block, until it is quiet
    qint64 octetsDus_ = 0;      // what an abandoned block still owes
    bool interrompue_ = false;  // no further channel is read
    qint32 nbreDataBon_ = 0;    // the sample count of the last good read
    TVecteurOsc sauvegarde_;    // the samples a failed read gives back
};
