#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// A file dialog as a window asks for it.
struct TChoixFichier {
    bool enregistrer; // a save dialog, else an open dialog
    QString titre;
    QStringList filtres; // "Name (*.ext ...)", the first one chosen at first
    QString extension;   // given to a name typed without one
};

// Runs the dialog modally over parent; the chosen file, empty when
// cancelled. The extension given to a bare name follows the filter the user
// picks (its first pattern's): the extension alone decides what a save
// writes. A filter whose pattern is the given extension gives it as it was
// asked for (so "RW3" stays in capitals). The filter chosen last goes to
// *filtreChoisi when given.
QString ExecuteDialogueFichier(QWidget* parent, const TChoixFichier& choix,
                               QString* filtreChoisi = nullptr);
