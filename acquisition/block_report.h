#pragma once

#include <QString>
#include <QtGlobal>

// What had come for one channel's block when its time limit ran out.
struct TBilanBloc {
    int voie = 1;
    qint32 limite = 0;          // the seconds allowed
    qint64 octetsRecus = 0;     // since the trace request, header included
    qint64 octetsAnnonces = -1; // the data bytes the block announced; -1 before its length
    qint64 octetsDonnees = 0;   // of those, the ones received
    qint64 msEcoulees = 0;      // since the trace request
    qint64 msSilence = 0;       // since the last byte
};

// The message of a channel whose block did not complete in time, in the
// words of what arrived: nothing, bytes that make no block, a block that
// stopped coming, or a block coming too slowly.
QString TexteTempsDepasse(const TBilanBloc& b);
