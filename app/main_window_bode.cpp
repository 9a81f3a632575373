// A saved frequency response opened from the command line.

#include "app/main_window.h"
#include "bode/ui/bode_window.h"
#include "platform/own_files.h"

void TOscilloForm::OuvreDiagramme(TTableLue table, const QString& nomFichier)
{
    if (!BodeFichier) {
        // The model the teacher last set in the "Multimètre", as its set-up
        // keeps it; what is changed here is not written back.
        ModeleFichier = ReglageDuFichier(OwnFilePath(QStringLiteral(".KV")));
        BodeFichier = std::make_unique<TBodeForm>(ModeleFichier, this);
    }
    if (!BodeFichier->Montre(std::move(table), nomFichier)) return;
    BodeFichier->show();
    BodeFichier->raise();
    BodeFichier->activateWindow();
}
