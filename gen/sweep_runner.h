#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <vector>

#include "gen/sweep_plan.h"

class TGenerateur;

// One point of a sweep: its place, the frequency asked for and the one the
// generator read back.
struct TPointBalayage {
    int numero = 0; // from 1
    int nombre = 0; // of the plan
    double frequence = 0;
    double frequenceGenerateur = 0;
};

// A reading of the oscilloscope for a point; raison says why it failed
// ("Moins de deux périodes ?", "CH2 saturée ?", no reply...).
struct TLectureBalayage {
    bool reussie = false;
    QString raison;
};

// What the sweep asks of whoever runs it: the window or the tool.
class TVueBalayage
{
public:
    virtual ~TVueBalayage() = default;

    // Point p is about to be set on the generator.
    virtual void Progression(const TPointBalayage& p) = 0;
    // One reading of the oscilloscope at the point (the same cycle and the
    // same turn on the scope's line as a recording by hand), not recorded yet.
    virtual TLectureBalayage Lit(const TPointBalayage& p) = 0;
    // The last reading is a whole one: record it as a recording by hand does.
    virtual void Enregistre(const TPointBalayage& p) = 0;
    // The point failed twice and is not recorded.
    virtual void PointEchoue(const TPointBalayage& p, const QString& raison) = 0;
    // Before each point, while the scope's line is quiet: whoever waits for
    // that line (a host request) may have it now.
    virtual void EntrePoints() {}
};

enum TFinBalayage {
    fbTermine, // every point went through (some may have failed: see echoues)
    fbArrete,  // Stop
    fbRefuse,  // the plan was refused before anything was sent
    fbErreur,  // the generator failed: message
};

struct TEchecPoint {
    TPointBalayage point;
    QString raison;
};

struct TIssueBalayage {
    TFinBalayage fin = fbTermine;
    QString message;  // fbRefuse, fbErreur
    QString identite; // the generator's identification, once it answered
    int enregistres = 0;
    std::vector<TEchecPoint> echoues;
};

// An automatic frequency sweep: the generator identified, its amplitude set
// and its output on, then for each frequency of the plan: set and checked,
// a settling wait (AttenteMs, counted from when the frequency's command
// reached the generator, so the checks run within it), one reading; a
// failed reading is taken again once after another settling wait, and a
// point that fails twice is reported and not recorded. A generator that fails stops the sweep with
// its message; what was recorded stays.
//
// Stop (Arrete) ends the sweep after the exchange in progress: a generator
// wait or the settling wait ends at once, a reading of the oscilloscope
// runs to its end and is then not recorded, so no half point is ever
// recorded; the generator keeps its last frequency. Runs on the UI thread,
// every wait serving the event loop; borrows the generator and the view.
class TBalayage
{
public:
    TBalayage(TGenerateur& generateur, TVueBalayage& vue);

    // The whole sweep; opens the generator's line and closes it after.
    TIssueBalayage Execute(const TPlanBalayage& plan, int dejaEnregistres = 0);
    void Arrete();
    bool EnCours() const { return enCours_; }

private:
    void Points(const TPlanBalayage& plan, TIssueBalayage& issue);
    // false when Stop came first.
    bool Attend(QDeadlineTimer fin);

    TGenerateur& generateur_;
    TVueBalayage& vue_;
    bool enCours_ = false;
    bool arret_ = false;
};

// "Point 3/21 : f = 158,5 Hz", the status during a sweep.
QString TexteProgression(const TPointBalayage& p);
// "Point 3/21 (f = 158,5 Hz) non enregistré : Moins de deux périodes ?"
QString TexteEchec(const TEchecPoint& e);
// How the sweep ended, in one line: "Balayage terminé : 21 points
// enregistrés", the failed points named by their frequency and reason.
QString TexteIssue(const TIssueBalayage& issue);
