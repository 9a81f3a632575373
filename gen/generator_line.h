#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <memory>

#include "gen/generator_address.h"

class QSocketNotifier;
class TLecteurMessages;

// The bytes to and from one generator, over a file descriptor: a tty, a LAN
// socket, or a USB test-and-measurement device read through a
// TLecteurMessages. One kind of line for the three ways, watched by the
// event loop: what arrives is taken into its buffer there, so waiting for a
// reply is waiting in the event loop (WaitMessage), which Stop and the
// window's events interrupt. Owns its descriptors; lives on the UI thread.
//
// Every failure throws EGenerateur with a French message naming the line.
class TLigneGen : public QObject
{
public:
    // Opens the way to the generator: the tty at vitesse bit/s (8 data bits,
    // no parity, one stop bit, no flow control), the device as a file, or
    // the socket, whose connection waits until fin unless arret becomes true.
    static std::unique_ptr<TLigneGen> Ouvre(const TAdresseGen& adresse, qint32 vitesse,
                                            QDeadlineTimer fin, const bool& arret);
    ~TLigneGen() override;

    // Sends everything, waiting in the event loop while the line is full.
    void Envoie(const QByteArray& octets, QDeadlineTimer fin, const bool& arret);
    // A reply is due now: a device read message by message is asked for it.
    void ReponseAttendue();
    // What arrived since the last call, up to now.
    QByteArray Prend();
    // The other end hung up, or the device went away.
    bool Perdue() const { return perdue_; }
    // "COM5 (/dev/ttyUSB0)", "/dev/usbtmc0", "tcp://192.168.1.20:5025".
    const QString& Nom() const { return nom_; }

private:
    TLigneGen(int fd, std::unique_ptr<TLecteurMessages> lecteur, QString nom);
    void Recoit();

    int fd_;
    std::unique_ptr<TLecteurMessages> lecteur_;
    QString nom_;
    QSocketNotifier* avis_ = nullptr;
    QByteArray recus_;
    bool perdue_ = false;
};
