/*
 * Sends a command's bytes to standard output when the name is "-", otherwise to the named file
 * through EcritFichier, and turns a failure into a false return.
 */
#include "acq/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "acq/report.h"
#include "export/named_table.h"

namespace
{

bool EcritSortieStandard(const QByteArray& octets)
{
    const std::size_t n = std::fwrite(octets.constData(), 1, std::size_t(octets.size()), stdout);
    // The flush is part of the test: bytes fwrite accepted may still sit in the stdio buffer and
    // fail only there.
    if (n == std::size_t(octets.size()) && std::fflush(stdout) == 0) return true;
    // A reader that left (a pipe into head) wants no more: nothing to tell it.
    if (errno != EPIPE)
        Signale(QStringLiteral("Écriture impossible sur la sortie standard : %1")
                    .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return false;
}

} // namespace

bool EcritSortie(const QString& sortie, const QByteArray& octets)
{
    if (sortie == u"-") return EcritSortieStandard(octets);
    QString erreur;
    if (EcritFichier(sortie, octets, &erreur)) return true;
    // Signale prints one line, so a message of several lines is joined.
    Signale(erreur.replace(u'\n', QStringLiteral(" : ")));
    return false;
}
