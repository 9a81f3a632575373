#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <memory>
#include <optional>

#include "gen/generator_address.h"
#include "gen/generator_family.h"

class TLigneGen;

// A programmable generator on its own line, spoken to in its family's
// commands. Every setting is checked before it counts: the frequency read
// back within 0.1 %, the sine, the amplitude within 1 % and the output on
// where the family reads them back, and on the families that have one the error
// queue empty after each command. A refusal, a read-back that disagrees, a reply
// that does not read, a lost line or a generator silent for delaiMs throws
// EGenerateur with a French message naming the generator and the command.
//
// Every wait serves the event loop; Arrete (Stop) ends the wait in
// progress at once, with an EGenerateur that carries arret and no message.
// Lives on the UI thread; owns its line while open.
class TGenerateur
{
public:
    // vitesse 0: the speed the family's instruments come set to (serial only).
    TGenerateur(TNomFamilleGen famille, const TAdresseGen& adresse, qint32 vitesse = 0);
    ~TGenerateur();
    TGenerateur(const TGenerateur&) = delete;
    TGenerateur& operator=(const TGenerateur&) = delete;

    void Ouvre(); // the line; nothing when open
    void Ferme();
    bool Ouvert() const { return ligne_ != nullptr; }

    // The identification ("*IDN?", or "UMO"), as the generator writes it.
    QString Identifie();
    // Sine wave, amplitude in peak-to-peak volts, output on.
    void Prepare(double amplitudeVpp);
    // Sets the frequency and returns the one the generator reads back.
    double RegleFrequence(double hz);
    // When the last frequency command had reached the generator: what its
    // circuit settles from.
    QDeadlineTimer FrequenceRecue() const { return frequenceRecue_; }

    // Stop: the wait in progress ends; so does every later one, until Reprend.
    void Arrete() { arret_ = true; }
    void Reprend() { arret_ = false; }

    // "générateur rigol sur tcp://192.168.1.20:5025", for messages.
    QString Nom() const;
    const TFamilleGen& Famille() const { return famille_; }

    int delaiMs = 2000; // how long a silent generator is waited for

    // What a read-back checks: the value the family's reply gives, the
    // share of the value set it may stray by, and for messages its unit and
    // what a reply without it is.
    struct TRelecture {
        std::optional<double> (*lecture)(const TFamilleGen&, const QByteArray&);
        double ecart;
        const char* unite;
        const char* absente;
    };

private:
    // Envoie, Commande and Reglage give when the command reached the generator.
    QDeadlineTimer Commande(const QByteArray& commande);
    QByteArray Question(const QByteArray& commande);
    QDeadlineTimer Envoie(const QByteArray& commande);
    QByteArray Ligne(const QByteArray& commande);
    void VerifieErreurs(const QByteArray& commande);
    // The value the read-back relecture gives after commande, which must agree
    // with the one set within the read-back's share.
    double Relit(const char* relecture, const QByteArray& commande, double voulue,
                 const TRelecture& r);
    void RelitForme();
    void RelitSortie();
    // A command and its check: the error queue where the family has one.
    QDeadlineTimer Reglage(const QByteArray& commande);

    const TFamilleGen& famille_;
    TAdresseGen adresse_;
    qint32 vitesse_;
    std::unique_ptr<TLigneGen> ligne_;
    QByteArray recus_; // what came after the last line
    bool arret_ = false;
    QDeadlineTimer frequenceRecue_;
};
