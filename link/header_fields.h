#pragma once

#include <QByteArray>

// Numeric fields of a block header (the text an instrument sends before the
// "#" of a block): the number after the blank that follows the num-th
// occurrence of titre, as the longest run of + - . 0-9 E e.
QByteArray ExtraitChampEnTete(const QByteArray& enTete, const QByteArray& titre, int num);
// NaN when the field is empty or not a number.
double ExtraitReelEnTete(const QByteArray& enTete, const QByteArray& titre, int num);
// 0 when the field is empty or not a decimal integer.
int ExtraitEntierEnTete(const QByteArray& enTete, const QByteArray& titre, int num);
