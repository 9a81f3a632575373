#pragma once

#include <QString>
#include <memory>

// Reads a device that answers message by message, a USB test-and-measurement
// device: each read asks the device for its reply and blocks until the
// reply or the driver's time-out, so a read must never be made when no
// reply is due (the device would count a query it never got) and never on
// the UI thread. A thread of its own reads once per Demande, until a line
// feed ends the reply, and hands the bytes to a socket the event loop
// watches (Sortie).
//
// Owns the descriptor it is given (a duplicate of the one the line writes
// to) from construction. The thread outlives the
// object while a read is blocked (a device that never answers keeps it
// until the driver's time-out); it then closes what is left and ends.
class TLecteurMessages
{
public:
    // Throws EGenerateur when no socket pair can be had.
    TLecteurMessages(int peripherique, const QString& nom);
    ~TLecteurMessages();
    TLecteurMessages(const TLecteurMessages&) = delete;
    TLecteurMessages& operator=(const TLecteurMessages&) = delete;

    int Sortie() const { return sortie_; }
    void Demande();

private:
    struct TEtat;
    std::shared_ptr<TEtat> etat_;
    int sortie_ = -1;
};
