#pragma once

class QGroupBox;
class QString;
class QWidget;

// A captioned box holding one edit and, on its right, what goes with it (a
// unit, up-down arrows), with the tight margins of this mode's dialogs.
QGroupBox* GroupeEdition(const QString& titre, QWidget* edition, QWidget* voisin, QWidget* parent);

// The title and the face of this mode's dialogs: "Calibri", 13 pixels.
void PrepareDialogue(QWidget& dialogue, const QString& titre);
