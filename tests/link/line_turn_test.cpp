// The rules of the line's owner by themselves: who runs now, who waits and
// runs once, who is dropped, and what is announced.

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

#include "link/line_turn.h"
#include "platform/message_loop.h"

namespace
{

// A line, the long conversations it announced ("+" took, "-" gave back)
// and what ran, in order, with whether the line was held meanwhile.
struct Ligne {
    Ligne()
    {
        QObject::connect(&tour, &TTourLigne::LigneLongue,
                         [this](bool longue) { annonces += longue ? '+' : '-'; });
    }
    std::function<void()> Note(const std::string& qui)
    {
        return [this, qui] { ran += qui + (tour.Libre() ? "(free) " : " "); };
    }
    TTourLigne tour;
    std::string annonces, ran;
};

// Runs the event loop until what was posted has run.
void Boucle()
{
    for (int i = 0; i < 3; ++i) ProcessMessages();
}

} // namespace

TEST(TourLigne, AFreeLineRunsAtOnceHeldAndIsGivenBackOnEveryWayOut)
{
    Ligne l;
    QObject demandeur;
    l.tour.Demande(cvAcquisition, &demandeur, l.Note("acq"));
    EXPECT_TRUE(l.tour.Essaie(cvTick, l.Note("tick")));
    EXPECT_EQ(l.ran, "acq tick ");
    EXPECT_EQ(l.annonces, "+-") << "only the long one is announced";

    EXPECT_THROW(l.tour.Essaie(cvConnexion, [] { throw std::runtime_error("line gone"); }),
                 std::runtime_error);
    EXPECT_TRUE(l.tour.Libre());
    EXPECT_EQ(l.annonces, "+-+-");
}

TEST(TourLigne, WhatArrivesWhileTheLineIsHeldFollowsTheRules)
{
    const struct {
        const char* cas;
        TConversation detenteur;
        const char* apres; // what ran once the holder returned
    } table[] = {
        {"behind a tick, the user's actions and the host wait", cvTick, "lecture acq host "},
        {"behind an acquisition, only the host waits", cvAcquisition, "host "},
        {"behind a connection attempt, only the host waits", cvConnexion, "host "},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.cas);
        Ligne l;
        QObject demandeur;
        bool tickPris = true;
        l.tour.Essaie(c.detenteur, [&] {
            tickPris = l.tour.Essaie(cvTick, l.Note("tick"));
            l.tour.Demande(cvLecture, &demandeur, l.Note("lecture"));
            l.tour.Demande(cvAcquisition, &demandeur, l.Note("acq"));
            l.tour.Demande(cvHote, &demandeur, l.Note("host"));
            // The holder's own waits serve the event loop: nothing runs inside them.
            Boucle();
            EXPECT_EQ(l.ran, "");
        });
        EXPECT_FALSE(tickPris) << "a tick never waits";
        EXPECT_EQ(l.ran, "") << "what waited runs from the event loop, after the holder";
        Boucle();
        EXPECT_EQ(l.ran, c.apres);
    }
}

// The de-duplication is by requester: the host's requests that come while
// one waits make one, but two windows asking each get their reading.
TEST(TourLigne, TheSameRequestFromTheSameRequesterWhileItWaitsRunsOnce)
{
    Ligne l;
    QObject serveur, fenetre, autreFenetre;
    auto partie = std::make_unique<QObject>();
    l.tour.Essaie(cvTick, [&] {
        for (int i = 0; i < 3; ++i) l.tour.Demande(cvHote, &serveur, l.Note("host"));
        l.tour.Demande(cvLecture, &fenetre, l.Note("lecture1"));
        l.tour.Demande(cvLecture, &fenetre, l.Note("lecture1bis"));
        l.tour.Demande(cvLecture, &autreFenetre, l.Note("lecture2"));
        l.tour.Demande(cvAcquisition, &serveur, l.Note("acq"));
        l.tour.Demande(cvLecture, partie.get(), l.Note("gone"));
    });
    partie.reset();
    Boucle();
    EXPECT_EQ(l.ran, "host lecture1 lecture2 acq ");
    EXPECT_EQ(l.annonces, "+-+-") << "the host's and the acquisition's turns";
}

// A long conversation lets the host's waiting requests through at a quiet
// moment of its own, and goes on holding the line after them.
TEST(TourLigne, ALongConversationCedesTheLineToTheHostAndGoesOn)
{
    Ligne l;
    QObject serveur, fenetre;
    bool tenueApres = false;
    l.tour.Essaie(cvAcquisition, [&] {
        l.tour.Demande(cvHote, &serveur, l.Note("host"));
        l.tour.Demande(cvLecture, &fenetre, l.Note("lecture")); // dropped: its button is off
        l.tour.Cede();
        tenueApres = !l.tour.Libre() && l.tour.Longue();
        l.ran += "point ";
        l.tour.Cede();
    });
    EXPECT_EQ(l.ran, "host point ");
    EXPECT_TRUE(tenueApres);
    EXPECT_EQ(l.annonces, "+-") << "the buttons stay off throughout";
    Boucle();
    EXPECT_EQ(l.ran, "host point ");
}
