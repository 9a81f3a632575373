/*
 * Builds the three export buttons with one lambda, in braces evaluated left to right, so the order
 * of the calls is both the order of creation and that of the struct's fields.
 */
#include "export/ui/export_buttons.h"

#include <QToolButton>

#include "platform/ui/tool_bar.h"

TBoutonsExport AjouteBoutonsExport(QWidget* barre, QSize taille, QSize image)
{
    const auto bouton = [&](const QString& titre, const QString& hint,
                            QStyle::StandardPixmap pixmap) {
        QToolButton* b = BoutonOutil(barre, titre, hint, pixmap, taille);
        // The default QSize is invalid, which leaves the icon size as BoutonOutil made it.
        if (image.isValid()) b->setIconSize(image);
        return b;
    };
    return {bouton(QStringLiteral("Enregistrer"),
                   QStringLiteral("|Sauvegarde de l'acquisition dans un fichier"),
                   QStyle::SP_DialogSaveButton),
            bouton(QStringLiteral("Copier"),
                   QStringLiteral("|Copier le résulltat de l'acquisition"),
                   QStyle::SP_FileDialogContentsView),
            bouton(QStringLiteral("Tracelia"),
                   QStringLiteral("|Envoie du résultat de l'acquisition vers Tracelia"),
                   QStyle::SP_ArrowForward)};
}
