/*
 * Prefixes a message, encodes it in UTF-8 and flushes it to standard error.
 */
#include "acq/report.h"

#include <cstdio>

void Signale(const QString& message)
{
    const QByteArray ligne = QStringLiteral("kovalt-acq : %1\n").arg(message).toUtf8();
    std::fwrite(ligne.constData(), 1, std::size_t(ligne.size()), stderr);
    std::fflush(stderr);
}
