#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "app/help_text.h"
#include "app/program_icon.h"
#include "app/windows.h"
#include "platform/com_ports.h"
#include "platform/ini_file.h"
#include "platform/own_files.h"
#include "sim/demo.h"
#include "util/decimal_separator.h"
#include "util/folders.h"

namespace
{

struct TOptions {
    bool aide = false;
    bool version = false;
    bool demarrageSeul = false;
    QString reglages; // --settings: the folder of this run's settings
    QString fichier;  // a saved acquisition to open in the traces window
    std::optional<sim::Model> simule;
    const char* erreur = nullptr;
};

// Read before any window exists, so --help and --version work without a display.
TOptions LitOptions(int argc, char** argv)
{
    TOptions o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            o.aide = true;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            o.version = true;
        } else if (std::strcmp(argv[i], "--settings") == 0) {
            if (i + 1 < argc)
                o.reglages = QString::fromLocal8Bit(argv[++i]);
            else
                o.erreur = "--settings demande un dossier";
        } else if (std::strcmp(argv[i], "--start-only") == 0) {
            o.demarrageSeul = true;
        } else if (std::strcmp(argv[i], "--simulate") == 0) {
            const bool nomme = i + 1 < argc && argv[i + 1][0] != '-';
            o.simule = sim::ModelFromName(nomme ? argv[++i] : "mtx4");
            if (!o.simule) o.erreur = "modèle simulé inconnu (ox2, ox4, ox6, mtx2 ou mtx4)";
        } else if (argv[i][0] != '-') {
            o.fichier = QString::fromLocal8Bit(argv[i]);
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

// The folders of the help are those of this run, which the program's own
// path decides: that needs the application object, not a display.
int AfficheAide(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::fputs(TexteAide().toLocal8Bit().constData(), stdout);
    return 0;
}

// What an installed program needs before its windows: its own files in the
// user's folder, its icon and its name for the desktop.
void PrepareInstallation()
{
    SeedOwnFiles();
    QApplication::setWindowIcon(IconeProgramme());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kIdentifiantBureau));
}

} // namespace

int main(int argc, char** argv)
{
    const TOptions options = LitOptions(argc, argv);
    if (options.erreur) {
        std::fprintf(stderr, "kovalt : %s (kovalt --help liste les options)\n", options.erreur);
        return 2;
    }
    if (options.version) {
        std::puts("kovalt " KOVALT_VERSION);
        return 0;
    }
    SetSettingsFolder(options.reglages);
    if (options.aide) return AfficheAide(argc, argv);

    QApplication app(argc, argv);
    PinNumericLocale();
    QTranslator traductionQt;
    ChargeTraductions(traductionQt);
    QFont police = QApplication::font();
    police.setFamily(QStringLiteral("Calibri"));
    QApplication::setFont(police);
    CreeDossiersTracelia();
    PrepareInstallation();

    TFenetres fenetres;
    TOscilloForm& OscilloForm = fenetres.OscilloForm;
    TApdComPort& port = OscilloForm.VoieSerie;

    const QString adresse = AdresseMiseAJour();
    if (!adresse.isEmpty()) fenetres.AboutBox.SetAdresseMiseAJour(adresse);

    std::unique_ptr<sim::Simulator> simulateur;
    if (options.simule) simulateur = BrancheSimulateur(*options.simule, port);

    QObject::connect(&OscilloForm, &TOscilloForm::Fermee, &app, &QCoreApplication::quit);
    OscilloForm.show();
    if (!options.fichier.isEmpty())
        QTimer::singleShot(0, &OscilloForm, [&] { OscilloForm.OuvreFichier(options.fichier); });
    // Queued after the first activation, which the first show has queued.
    if (options.demarrageSeul) QTimer::singleShot(0, &OscilloForm, &QWidget::close);
    return app.exec();
}
