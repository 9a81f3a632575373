#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class TVueLiaison;

// The conversations that take the serial line. A connection attempt, an
// acquisition and a host request are long: seconds to minutes. A reading of
// the frequency-response window and a continuous-update tick are short.
enum TConversation { cvConnexion, cvAcquisition, cvHote, cvLecture, cvTick };

// Who has the serial line. One conversation holds it at a time, from its
// first command to its last reply; nobody else sends meanwhile. Every wait
// on the line serves the event loop, so the others arrive in the middle of
// the one holding it, and are dealt with here:
// - a tick does not wait: it is skipped (Prend refuses it);
// - a host request waits for any conversation, and the requests that come
//   while it waits make one;
// - a user's action waits for a short conversation, and is dropped while a
//   long one holds the line (its button is disabled then: see Longue).
// Whatever waited runs from the event loop once the holder has returned,
// never inside its wait.
//
// The command channel owns the one instance; the conversations reach it
// there and give the line back on every path out (TTour). It tells the
// channel's view when a long conversation takes or gives back the line.
class TTourLigne : public QObject
{
    Q_OBJECT
public:
    explicit TTourLigne(TVueLiaison& vue) : vue_(vue) {}

    // Takes the free line; false when it is held.
    bool Prend(TConversation c);
    void Rend();

    bool Libre() const { return !tenue_; }
    // A connection attempt, an acquisition or a host request holds the
    // line, or an automatic sweep runs.
    bool Longue() const;

    // An automatic sweep runs: for the user's actions it is a long
    // conversation (their buttons are off, a tick has no turn), but it takes
    // the line point by point, so a host request has its turn between two.
    void Balayage(bool enCours);

    // Runs action now when the line is free and nobody waits, else when its
    // turn comes, as the rules above say for c. The same conversation asked
    // again by the same requester while it waits runs once; a requester
    // destroyed meanwhile drops its action.
    void Demande(TConversation c, QObject* demandeur, std::function<void()> action);

private:
    struct TAttente {
        TConversation conversation;
        QPointer<QObject> demandeur;
        std::function<void()> action;
    };

    void PosteDistribution();
    void Distribue();

    TVueLiaison& vue_;
    bool tenue_ = false;
    bool balayage_ = false;
    TConversation detenteur_ = cvTick;
    std::vector<TAttente> attentes_;
    bool distributionPostee_ = false;
};

// The line for the length of one scope: taken when free, given back on
// every way out. A guard that did not get the line does nothing.
class TTour
{
public:
    TTour(TTourLigne& ligne, TConversation c) : ligne_(ligne), tenu_(ligne.Prend(c)) {}
    ~TTour()
    {
        if (tenu_) ligne_.Rend();
    }
    TTour(const TTour&) = delete;
    TTour& operator=(const TTour&) = delete;

    bool Tenu() const { return tenu_; }

private:
    TTourLigne& ligne_;
    bool tenu_;
};
