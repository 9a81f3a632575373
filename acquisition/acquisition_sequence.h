#pragma once

#include <QObject>
#include <memory>

#include "acquisition/channel_set.h"
#include "acquisition/state_survey.h"
#include "link/block_receiver.h"

class TApdComPort;
class TCanalCommande;
class TVueAcquisition;
struct TEtatLiaison;

// One acquisition: checks the link, refuses uncalibrated inputs, locks the
// keyboard (OX family), selects the integer format, surveys the instrument,
// reads every active channel as one "#" block with its scaling, puts the
// instrument back as it was found, then redraws or sends to the host.
//
// A failed channel read (Stop, time-out, refused header) keeps that
// channel's previous samples and the previous sample count, so a faulty
// line never loses the last good traces. A host request that arrives while
// an acquisition runs waits for its end; two sequences never nest.
//
// The main window owns it and lends it the serial component, the link
// state, the command channel, the channel set and the view.
class TAcquisition : public QObject
{
    Q_OBJECT
public:
    TAcquisition(TApdComPort& port, TEtatLiaison& etat, TCanalCommande& canal, TgrapheOsc& graphe,
                 TVueAcquisition& vue, QObject* parent = nullptr);

    void EnregistreBtnClick();
    // The host asked for data: runs the sequence now, or after the one running.
    void DemandeHote();

    bool AcqFaite() const { return recepteur.AcqFaite; }
    bool DonneesSauvees = false;
    bool AppelTracelia = false;
    int IndexData = 0;

    TRecepteurBloc recepteur;
    TReleveEtat releve;

private:
    void Sequence();
    bool DecalibrageOX();
    void LitVoie(int n);
    bool AttendBloc(int n, double debut);
    void FinLecture();
    void Rend(TvoieOscillo& v); // a failed read gives back the samples and count it found
    void LitCalibre(int n);
    void EchecVoie(bool arrete, bool tempsDepasse);
    void Restaure(bool modeAnalogique);
    void ProblemeVoieSerie();

    TApdComPort& VoieSerie;
    TEtatLiaison& etat;
    TCanalCommande& canal;
    TgrapheOsc& graphe;
    TVueAcquisition& vue;

    bool enCours_ = false;
    bool hoteEnAttente_ = false;
    qint32 nbreDataBon_ = 0;                 // the sample count of the last good read
    std::unique_ptr<vecteurOsc> sauvegarde_; // the samples a failed read gives back
};
