#pragma once

#include <QByteArray>

struct TFamille;

// Numeric fields of a block header (the text an instrument sends before the
// "#" of a block): the number after the blank that follows the num-th
// occurrence of titre, as the longest run of + - . 0-9 E e.
QByteArray ExtraitChampEnTete(const QByteArray& enTete, const QByteArray& titre, int num);
// NaN when the field is empty or not a number.
double ExtraitReelEnTete(const QByteArray& enTete, const QByteArray& titre, int num);
// 0 when the field is empty or not a decimal integer.
int ExtraitEntierEnTete(const QByteArray& enTete, const QByteArray& titre, int num);

// The raw value that stands for zero on a channel: the first "OFFS", the
// family's own origin when that is 0, plus half the second "SIZE" on the
// families that add it. Worked out in 64 bits, so that a header whose
// origin no 32-bit sample arithmetic can take is seen for what it is.
qint64 OrigineEnTete(const QByteArray& enTete, const TFamille& famille);
