/*
 * Scans a block header for the num-th occurrence of a title and takes the number after it. The
 * real and integer readers convert that same text, and the channel origin is built on the integer
 * one.
 */
#include "link/header_fields.h"

#include <QString>

#include "link/instrument_family.h"
#include "link/number_reader.h"

QByteArray ExtraitChampEnTete(const QByteArray& enTete, const QByteArray& titre, int num)
{
    QByteArrayView reste = enTete;
    for (int i = 0; i < num; ++i) {
        const qsizetype p = reste.indexOf(titre);
        if (p < 0) return {};
        reste = reste.sliced(p + titre.size());
    }
    // Searched from the end of the title, so in "SIZE 8,OFFS 12" the title "OFFS" gives "12". A
    // second blank in a row leaves the field empty.
    const qsizetype blanc = reste.indexOf(' ');
    if (blanc < 0) return {};
    reste = reste.sliced(blanc + 1);
    qsizetype fin = 0;
    while (fin < reste.size() && QByteArrayView("+-.0123456789Ee").contains(reste[fin])) ++fin;
    return reste.first(fin).toByteArray();
}

double ExtraitReelEnTete(const QByteArray& enTete, const QByteArray& titre, int num)
{
    return LitReel(QString::fromLatin1(ExtraitChampEnTete(enTete, titre, num)));
}

int ExtraitEntierEnTete(const QByteArray& enTete, const QByteArray& titre, int num)
{
    bool ok = false;
    const int n = ExtraitChampEnTete(enTete, titre, num).toInt(&ok, 10);
    return ok ? n : 0;
}

qint64 OrigineEnTete(const QByteArray& enTete, const TFamille& famille)
{
    const qint64 offs = ExtraitEntierEnTete(enTete, "OFFS", 1);
    const qint64 origine = offs == 0 ? famille.origineSiNulle : offs;
    if (!famille.origineDemiTaille) return origine;
    // Integer half: on fMTX, "OFFS" 0 and a second "SIZE" of 1000 give 393216 + 500 = 393716.
    // Without a second "SIZE" nothing is added.
    return origine + ExtraitEntierEnTete(enTete, "SIZE", 2) / 2;
}
