#include "platform/ui/dialog_owner.h"

#include <QDialog>
#include <QScreen>
#include <QStyle>

void CentreSurEcran(QWidget& fenetre)
{
    const QWidget* proprietaire =
        fenetre.parentWidget() ? fenetre.parentWidget()->window() : &fenetre;
    const QScreen* ecran = proprietaire->screen();
    if (!ecran) return;
    // The client area, not the frame: a frame not yet known, or known only
    // after the window was shown once, would move it each time.
    fenetre.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fenetre.size(),
                                            ecran->availableGeometry()));
}

int ExecutePour(QDialog& dialogue, QWidget* fenetre)
{
    QWidget* proprietaire = dialogue.parentWidget();
    const Qt::WindowFlags drapeaux = dialogue.windowFlags();
    if (fenetre && fenetre != proprietaire) dialogue.setParent(fenetre, drapeaux);
    const int resultat = dialogue.exec();
    if (dialogue.parentWidget() != proprietaire) dialogue.setParent(proprietaire, drapeaux);
    return resultat;
}
