#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

// The conversations that take the serial line. A connection attempt, an
// acquisition, a host request and an automatic sweep of the
// frequency-response window are long: seconds to minutes. A reading of that
// window and a continuous-update tick are short.
enum TConversation { cvConnexion, cvAcquisition, cvHote, cvLecture, cvTick, cvBalayage };

// Who has the serial line. A conversation is an action run with the line
// held, from its first command to its last reply; nobody else sends
// meanwhile, and the line is given back when the action returns or throws,
// so callers do no locking of their own. Every wait on the line serves the
// event loop, so the others arrive in the middle of the one holding it, and
// are dealt with here:
// - a tick does not wait: Essaie runs it now or not at all;
// - a host request waits for any conversation, and the requests that come
//   while it waits make one;
// - a user's action waits for a short conversation, and is dropped while a
//   long one holds the line (its button is disabled then: see LigneLongue).
// Whatever waited runs from the event loop once the holder has returned,
// never inside its wait.
//
// The command channel owns the one instance; the conversations reach it
// there. It announces when a long conversation takes or gives back the
// line, and each window that disables buttons for it follows LigneLongue.
class TTourLigne : public QObject
{
    Q_OBJECT
public:
    bool Libre() const { return !tenue_; }
    // A connection attempt, an acquisition, a host request or a sweep holds
    // the line.
    bool Longue() const;

    // Runs action with the line held as c: now when the line is free and
    // nobody waits, else when its turn comes, as the rules above say for c.
    // The same conversation asked again by the same requester while it waits
    // runs once; a requester destroyed meanwhile drops its action.
    void Demande(TConversation c, QObject* demandeur, std::function<void()> action);
    // Runs action with the line held as c if the line is free now; false,
    // with nothing run, when it is held.
    bool Essaie(TConversation c, const std::function<void()>& action);
    // For the holder of a long conversation, at a moment its line is quiet
    // (between two points of a sweep): the host requests that wait run now,
    // one after the other, each with the line as its own; then the line is
    // the holder's again. The buttons stay as a long conversation has them.
    void Cede();

signals:
    // A long conversation took the line (true) or gave it back (false); the
    // short ones say nothing, so buttons do not blink with the ticks.
    void LigneLongue(bool longue);

private:
    struct TAttente {
        TConversation conversation;
        QPointer<QObject> demandeur;
        std::function<void()> action;
    };

    void Execute(TConversation c, const std::function<void()>& action);
    void PosteDistribution();
    void Distribue();

    bool tenue_ = false;
    TConversation detenteur_ = cvTick;
    std::vector<TAttente> attentes_;
    bool distributionPostee_ = false;
};
