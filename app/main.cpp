#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/command_line.h"
#include "app/display_open.h"
#include "app/help_text.h"
#include "app/program_icon.h"
#include "app/run_line.h"
#include "app/running_copy.h"
#include "app/windows.h"
#include "platform/ini_file.h"
#include "platform/own_files.h"
#include "util/decimal_separator.h"
#include "util/folders.h"

namespace
{

// One line on standard error, for the user who started the program from a terminal.
void Signale(const QString& message)
{
    std::fputs(QStringLiteral("kovalt : %1\n").arg(message).toLocal8Bit().constData(), stderr);
}

// True when a copy running with these settings was asked to bring its window
// forward: this one has nothing left to do.
bool CopieAmenee(TCopieEnMarche& autre, const QString& fichier)
{
    autre = AmeneCopieEnMarche(fichier);
    if (autre.etat != cpAmenee) return false;
    std::puts(fichier.isEmpty()
                  ? "kovalt : déjà en marche avec ces réglages : sa fenêtre passe au premier plan"
                  : "kovalt : déjà en marche avec ces réglages : le fichier s'ouvre dans sa "
                    "fenêtre");
    return true;
}

void ChargeTraductions(QTranslator& traduction)
{
    if (traduction.load(QStringLiteral("qtbase_fr"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduction);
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
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const TOptionsProgramme options = LitOptionsProgramme(args);
    if (options.aide) {
        SetSettingsFolder(options.reglages);
        return AfficheAide(argc, argv);
    }
    if (options.version) {
        std::puts("kovalt " KOVALT_VERSION);
        return 0;
    }
    if (!options.erreur.isEmpty()) {
        Signale(options.erreur);
        std::fputs(kUsageProgramme, stderr);
        return 2;
    }
    SetSettingsFolder(options.reglages);

    const std::unique_ptr<QApplication> affichage = OuvreAffichage(argc, argv);
    if (!affichage) return 1;
    QApplication& app = *affichage;
    PinNumericLocale();
    QTranslator traductionQt;
    ChargeTraductions(traductionQt);
    QFont police = QApplication::font();
    police.setFamily(QStringLiteral("Calibri"));
    QApplication::setFont(police);
    CreeDossiersTracelia();
    PrepareInstallation();

    // Before any window, which could open a box of its own.
    TCopieEnMarche autre;
    if (CopieAmenee(autre, options.fichier)) return 0;
    TFenetres fenetres;
    TOscilloForm& OscilloForm = fenetres.OscilloForm;
    if (fenetres.FormDDE.ServeurDDE.IsOpen()) {
        AnnonceReglages();
    } else {
        // A copy started along with this one has taken the service meanwhile.
        if (autre.etat == cpAucune && CopieAmenee(autre, options.fichier)) return 0;
        if (autre.etat == cpAutresReglages)
            Signale(QStringLiteral("un autre kovalt (réglages %1) sert déjà les commandes de "
                                   "Tracelia : celui-ci n'en recevra pas")
                        .arg(autre.reglages));
    }

    const QString adresse = AdresseMiseAJour();
    if (!adresse.isEmpty()) fenetres.AboutBox.SetAdresseMiseAJour(adresse);

    TSimulation simulation;
    try {
        simulation = PrepareLigne(options, OscilloForm);
    } catch (const std::runtime_error& e) {
        Signale(QStringLiteral("oscilloscope simulé impossible : %1")
                    .arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }

    QObject::connect(&OscilloForm, &TOscilloForm::Fermee, &app, &QCoreApplication::quit);
    OscilloForm.show();
    if (!options.fichier.isEmpty())
        QTimer::singleShot(0, &OscilloForm, [&] { OscilloForm.OuvreFichier(options.fichier); });
    // Queued after the first activation, which the first show has queued.
    if (options.demarrageSeul) QTimer::singleShot(0, &OscilloForm, &QWidget::close);
    return app.exec();
}
