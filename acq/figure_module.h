#pragma once

#include <QByteArray>
#include <QChar>
#include <QLibrary>
#include <QString>
#include <memory>

class QCoreApplication;
class TgrapheOsc;
struct TDiagrammeBode;
struct TFamille;

// What kovalt-acq asks of its figure writer: the acquisition's traces, or a
// Bode diagram, and what the writer's own copy of the program's settings
// must be told, since the module carries its own copy of the core.
struct TDemandeFigure {
    const TgrapheOsc* graphe = nullptr;
    const TFamille* famille = nullptr;
    QByteArray nomOscillo;
    bool xy = false;                      // the instrument displayed XY
    QString fichier;                      // .png, .svg or .pdf
    QChar separateur;                     // the decimal separator of the figure's numbers
    QString programme;                    // the program's path, which the settings follow
    QString reglages;                     // --settings, or empty
    const TDiagrammeBode* bode = nullptr; // given: this diagram, not the traces above
};

// The module's two entry points, by these names.
using TCreeApplication = QCoreApplication* (*)(int& argc, char** argv);
using TEcritFigure = bool (*)(const TDemandeFigure& demande, QString* erreur);
inline constexpr char kCreeApplication[] = "kovalt_figure_application";
inline constexpr char kEcritFigure[] = "kovalt_figure_ecrit";

// kovalt-acq's figure writer (--image): the same figures as the traces
// window and the Bode diagram window, drawn by a small module of ours, kovalt-figure.so, loaded
// only when a figure is asked for. So the tool starts as before, without Qt Gui, whenever it is
// not. The module is looked for beside the program (a build tree) and where the package installs
// it.
class TModuleFigure
{
public:
    // False, with the reason in French, when it cannot be loaded.
    bool Charge(QString* erreur);
    // The application object drawing needs (Qt Gui on its screenless
    // platform), for the whole run, in place of a QCoreApplication.
    std::unique_ptr<QCoreApplication> Application(int& argc, char** argv) const;
    bool Ecrit(const TDemandeFigure& demande, QString* erreur) const;

private:
    QLibrary bibliotheque_;
    TCreeApplication cree_ = nullptr;
    TEcritFigure ecrit_ = nullptr;
};
