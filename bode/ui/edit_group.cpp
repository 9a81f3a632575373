/*
 * Gives dialogs a common look: one function sets the title and font, the other boxes an edit with
 * an optional neighbour.
 */
#include "bode/ui/edit_group.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>

void PrepareDialogue(QWidget& dialogue, const QString& titre)
{
    dialogue.setWindowTitle(titre);
    QFont police(QStringLiteral("Calibri"));
    // In pixels, not points, so the text keeps its height in dialogs of fixed size.
    police.setPixelSize(13);
    dialogue.setFont(police);
}

QGroupBox* GroupeEdition(const QString& titre, QWidget* edition, QWidget* voisin, QWidget* parent)
{
    auto* groupe = new QGroupBox(titre, parent);
    auto* ligne = new QHBoxLayout(groupe);
    ligne->setContentsMargins(6, 2, 6, 4);
    // The layout moves the edit into the box, whatever parent it had; the stretch gives it the
    // width its neighbour leaves.
    ligne->addWidget(edition, 1);
    if (voisin) ligne->addWidget(voisin);
    return groupe;
}
