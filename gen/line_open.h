#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QtGlobal>

// The descriptors of the three ways to a generator, opened without blocking
// the UI thread beyond a name lookup. Each throws EGenerateur with the
// reason, naming the line as nom; the caller owns what it gets.

// A tty, raw at vitesse bit/s, 8 data bits, no parity, one stop bit, no
// flow control, held in exclusive use while open.
int OuvreTty(const QString& chemin, qint32 vitesse, const QString& nom);
// A device read and written as a file (a USB test-and-measurement device).
int OuvreFichier(const QString& chemin, const QString& nom);
// A TCP connection, waited for in the event loop until fin, or until arret.
int ConnecteTcp(const QString& hote, quint16 port, const QString& nom, QDeadlineTimer fin,
                const bool& arret);
