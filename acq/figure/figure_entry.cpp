// kovalt-figure.so: the figure writer of kovalt-acq, loaded by TModuleFigure
// only when --image is given.
#include <QDateTime>
#include <QGuiApplication>

#include "acq/figure_module.h"
#include "display/bode_figure.h"
#include "display/trace_settings.h"
#include "display/traces_figure.h"
#include "platform/own_files.h"
#include "util/decimal_separator.h"
#include "util/program_path.h"

extern "C" {

// Creates the application object, which the caller owns. Qt keeps using argc and argv, so both
// must outlive it. The platform variable has to be set before the constructor, which chooses the
// platform plugin.
__attribute__((visibility("default"))) QCoreApplication* kovalt_figure_application(int& argc,
                                                                                   char** argv)
{
    // A figure needs fonts, not a screen: never a window, whatever the desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
}

__attribute__((visibility("default"))) bool kovalt_figure_ecrit(const TDemandeFigure& d,
                                                                QString* erreur)
{
    // The module has its own copy of the core's settings, so these three calls come before
    // anything that formats a number or reads a setting.
    SetDecimalSeparator(d.separateur);
    SetProgramFilePath(d.programme);
    SetSettingsFolder(d.reglages);
    const std::optional<TFormeImage> forme = FormeImage(d.fichier);
    if (d.bode && forme) return EcritFigure(d.fichier, *forme, FigureBode(*d.bode), erreur);
    const TTraces traces =
        TracesAcquisition(*d.graphe, *d.famille, d.nomOscillo, QDateTime::currentDateTime(), d.xy);
    // Past this test forme holds a value, which the dereference in the last call relies on.
    if (traces.Vide() || !forme) {
        if (erreur) *erreur = QStringLiteral("Aucune trace à dessiner dans %1").arg(d.fichier);
        return false;
    }
    return EcritFigure(d.fichier, *forme, FigurePleineVue(traces, TracesEnPoints()), erreur);
}
}
