#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "acq/commands.h"
#include "acq/figure_module.h"
#include "acq/options.h"
#include "acq/report.h"
#include "acq/tool_link.h"
#include "platform/own_files.h"
#include "util/decimal_separator.h"
#include "util/program_path.h"

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const TOptionsOutil options = LitOptions(args);
    if (options.aide) {
        std::fputs(kAideOutil, stdout);
        return ssReussite;
    }
    if (options.version) {
        std::puts("kovalt-acq " KOVALT_VERSION);
        return ssReussite;
    }
    if (!options.erreur.isEmpty()) {
        Signale(options.erreur + QStringLiteral(" (voir kovalt-acq --help)"));
        return ssUsage;
    }

    // Qt Gui is loaded for a figure only: the plain tool starts without it.
    TModuleFigure module;
    if (!options.image.isEmpty()) {
        QString erreur;
        if (!module.Charge(&erreur)) {
            Signale(erreur);
            return ssEchec;
        }
    }
    const std::unique_ptr<QCoreApplication> app =
        options.image.isEmpty() ? std::make_unique<QCoreApplication>(argc, argv)
                                : module.Application(argc, argv);
    PinNumericLocale();
    // The program's own files (settings, catalogue) are those of the
    // program beside this tool, found where it finds them.
    SetProgramFilePath(QCoreApplication::applicationDirPath() + QStringLiteral("/kovalt"));
    SetSettingsFolder(options.reglages);
    SeedOwnFiles();
    // A file's points need no line.
    if (options.commande == coBode)
        return Bode(options, options.image.isEmpty() ? nullptr : &module);
    try {
        TLiaisonOutil liaison(options);
        switch (options.commande) {
        case coIdentifie:
            return Identifie(liaison);
        case coAcquiert:
            return Acquiert(liaison, options, options.image.isEmpty() ? nullptr : &module);
        case coMesure:
            return Mesure(liaison, options);
        case coBalaie:
            return Balaie(liaison, options);
        case coBode:
        case coAucune:
            break;
        }
    } catch (const std::runtime_error& e) {
        // No pty for the simulated instrument, or a line that failed outside
        // the conversations that deal with it.
        Signale(QString::fromLocal8Bit(e.what()));
        return ssEchec;
    }
    return ssUsage;
}
