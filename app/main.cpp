#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "app/windows.h"
#include "platform/com_ports.h"
#include "platform/ini_file.h"
#include "sim/demo.h"
#include "util/decimal_separator.h"
#include "util/folders.h"
#include "util/program_path.h"

namespace
{

const char kAide[] = "Utilisation : kovalt [options]\n"
                     "Acquisition avec oscilloscope Kovalt.\n"
                     "\n"
                     "Options :\n"
                     "  --simulate [MODELE]  travaille avec un oscilloscope simulé au lieu de la\n"
                     "                       voie série configurée ; MODELE : ox2, ox4, ox6, mtx2\n"
                     "                       ou mtx4 (mtx4 par défaut)\n"
                     "  --start-only         démarre, se connecte à l'oscilloscope puis quitte\n"
                     "                       (pour mesurer le démarrage)\n"
                     "  -h, --help           affiche cette aide et quitte\n";

struct TOptions {
    bool aide = false;
    bool demarrageSeul = false;
    std::optional<sim::Model> simule;
    const char* erreur = nullptr;
};

// Read before any window exists, so --help works without a display.
TOptions LitOptions(int argc, char** argv)
{
    TOptions o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            o.aide = true;
        } else if (std::strcmp(argv[i], "--start-only") == 0) {
            o.demarrageSeul = true;
        } else if (std::strcmp(argv[i], "--simulate") == 0) {
            const bool nomme = i + 1 < argc && argv[i + 1][0] != '-';
            o.simule = sim::ModelFromName(nomme ? argv[++i] : "mtx4");
            if (!o.simule) o.erreur = "modèle simulé inconnu (ox2, ox4, ox6, mtx2 ou mtx4)";
        }
    }
    return o;
}

void ChargeTraductions(QTranslator& traduction)
{
    if (traduction.load(QStringLiteral("qtbase_fr"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduction);
}

// The simulated instrument answers on a pty that stands for the configured
// port, at whatever speed the program sets on it: the program cannot tell.
std::unique_ptr<sim::Simulator> BrancheSimulateur(sim::Model modele, TApdComPort& port)
{
    auto instrument = sim::DemoInstrument(modele);
    SetComPortTable({{port.ComNumber(), QString::fromStdString(instrument->TtyPath())}});
    std::printf("Oscilloscope simulé %s sur %s (COM%d), identification : %s\n",
                std::string(sim::ModelName(modele)).c_str(), instrument->TtyPath().c_str(),
                port.ComNumber(), instrument->Identity().c_str());
    std::fflush(stdout);
    return instrument;
}

// The update page of the About box: "MiseAJour" of section "APropos" in the
// settings file, when the site has one of its own.
QString AdresseMiseAJour()
{
    try {
        return TIniFile(SettingsFilePath())
            .ReadString(QStringLiteral("APropos"), QStringLiteral("MiseAJour"), {});
    } catch (const EIniFileException&) {
        return {};
    }
}

} // namespace

int main(int argc, char** argv)
{
    const TOptions options = LitOptions(argc, argv);
    if (options.aide) {
        std::fputs(kAide, stdout);
        return 0;
    }
    if (options.erreur) {
        std::fprintf(stderr, "kovalt : %s\n", options.erreur);
        return 2;
    }

    QApplication app(argc, argv);
    PinNumericLocale();
    QTranslator traductionQt;
    ChargeTraductions(traductionQt);
    QFont police = QApplication::font();
    police.setFamily(QStringLiteral("Calibri"));
    QApplication::setFont(police);
    CreeDossiersTracelia();

    TFenetres fenetres;
    TOscilloForm& OscilloForm = fenetres.OscilloForm;
    TApdComPort& port = OscilloForm.VoieSerie;

    const QString adresse = AdresseMiseAJour();
    if (!adresse.isEmpty()) fenetres.AboutBox.SetAdresseMiseAJour(adresse);

    std::unique_ptr<sim::Simulator> simulateur;
    if (options.simule) simulateur = BrancheSimulateur(*options.simule, port);

    QObject::connect(&OscilloForm, &TOscilloForm::Fermee, &app, &QCoreApplication::quit);
    OscilloForm.show();
    // Queued after the first activation, which the first show has queued.
    if (options.demarrageSeul) QTimer::singleShot(0, &OscilloForm, &QWidget::close);
    return app.exec();
}
