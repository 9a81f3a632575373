#pragma once

#include <QSize>

class QToolButton;
class QWidget;

// The three export buttons both windows' tool bars show, in this order:
// "Enregistrer" (a file), "Copier" (the clipboard) and "Tracelia" (the
// host), with their hints and images. Each window gives its buttons' size,
// and their images' when not the style's own, and connects them.
struct TBoutonsExport {
    QToolButton* FileSaveBtn;
    QToolButton* ClipSaveBtn;
    QToolButton* TraceliaSaveBtn;
};

TBoutonsExport AjouteBoutonsExport(QWidget* barre, QSize taille, QSize image = {});
