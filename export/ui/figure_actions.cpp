/*
 * Offers copying, saving and printing of a graph's figure, from a surface's menu and keys or from
 * tool bar buttons. Both ways ask the caller's function for the figure at the moment of use, and
 * do nothing when it gives none. They end in the same CopieImage, EnregistreImage and Imprime,
 * which work on a finished TFigure and know nothing of the graph.
 */
#include "export/ui/figure_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>

#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/tool_bar.h"

namespace
{

// In the same order as Filtres: EcritImageChoisie uses a filter's index there to find the form
// here, so a new form must be added to both at the same place.
constexpr std::array<TFormeImage, 3> kFormes = {fiPng, fiSvg, fiPdf};

const QStringList& Filtres()
{
    static const QStringList filtres = {QStringLiteral("Image PNG (*.png)"),
                                        QStringLiteral("Image vectorielle SVG (*.svg)"),
                                        QStringLiteral("Document PDF (*.pdf)")};
    return filtres;
}

QAction* Action(QWidget& surface, const QString& texte, QKeySequence touches,
                std::function<void()> faire)
{
    auto* action = new QAction(texte, &surface);
    action->setShortcut(touches);
    // The key works only while the surface or one of its children has the focus, so several graphs
    // in one window can each have their own Ctrl+C.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(action, &QAction::triggered, &surface, std::move(faire));
    surface.addAction(action);
    return action;
}

} // namespace

void OffreFigure(QWidget& surface, std::function<std::optional<TFigure>()> figure)
{
    // Shared by the three actions and the menu handler, which outlive this call; they all ask the
    // same function object, not copies with a state of their own.
    auto donne = std::make_shared<std::function<std::optional<TFigure>()>>(std::move(figure));
    QWidget* s = &surface;
    const auto avec = [donne](std::function<void(const TFigure&)> faire) {
        return [donne, faire] {
            if (const std::optional<TFigure> f = (*donne)()) faire(*f);
        };
    };
    const std::array<QAction*, 3> actions = {
        Action(surface, QStringLiteral("Copier l'image"), QKeySequence::Copy,
               avec([](const TFigure& f) { CopieImage(f); })),
        Action(surface, QStringLiteral("Enregistrer l'image…"), QKeySequence::Save,
               avec([s](const TFigure& f) { EnregistreImage(s, f); })),
        Action(surface, QStringLiteral("Imprimer…"), QKeySequence::Print,
               avec([s](const TFigure& f) { Imprime(s, f); }))};
    surface.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&surface, &QWidget::customContextMenuRequested, &surface,
                     [s, donne, actions](const QPoint& ou) {
                         const bool montre = (*donne)().has_value();
                         for (QAction* a : actions) a->setEnabled(montre);
                         QMenu menu(s);
                         // Lists all the surface's actions in the order they were added, so those
                         // it had before this call come first.
                         menu.addActions(s->actions());
                         menu.exec(s->mapToGlobal(ou));
                         // Enabled again once the menu closes, because a disabled action ignores
                         // its key too. A figure that appears later could not be copied with
                         // Ctrl+C until the menu was next opened.
                         for (QAction* a : actions) a->setEnabled(true);
                     });
}

TBoutonsFigure BoutonsFigure(QWidget* barre, QWidget* fenetre,
                             std::function<std::optional<TFigure>()> figure)
{
    const auto bouton = [&](const QString& titre, const QString& hint, QStyle::StandardPixmap image,
                            int largeur, std::function<void(const TFigure&)> faire) {
        QToolButton* b = BoutonOutil(barre, titre, hint, image, QSize(largeur, 42));
        // Copies, since figure and faire are gone by the time the button is clicked.
        QObject::connect(b, &QToolButton::clicked, fenetre, [figure, faire] {
            if (const std::optional<TFigure> f = figure()) faire(*f);
        });
        return b;
    };
    return {bouton(QStringLiteral("Copier l'image"),
                   QStringLiteral("|L'image dans le presse-papiers (Ctrl+C)"),
                   QStyle::SP_FileDialogDetailedView, 96, [](const TFigure& f) { CopieImage(f); }),
            bouton(QStringLiteral("Enregistrer l'image…"),
                   QStringLiteral("|L'image en PNG, SVG ou PDF (Ctrl+S)"),
                   QStyle::SP_DialogSaveButton, 124,
                   [fenetre](const TFigure& f) { EnregistreImage(fenetre, f); }),
            bouton(QStringLiteral("Imprimer…"), QStringLiteral("|Aperçu avant impression (Ctrl+P)"),
                   QStyle::SP_FileIcon, 96, [fenetre](const TFigure& f) { Imprime(fenetre, f); })};
}

void CopieImage(const TFigure& figure)
{
    auto* donnees = new QMimeData;
    // Both forms are made now, so the clipboard does not depend on the figure afterwards.
    donnees->setData(QStringLiteral("image/png"), OctetsFigure(figure, fiPng));
    donnees->setData(QStringLiteral("image/svg+xml"), OctetsFigure(figure, fiSvg));
    // The clipboard takes ownership of donnees.
    QApplication::clipboard()->setMimeData(donnees);
}

bool EnregistreImage(QWidget* parent, const TFigure& figure)
{
    QString filtre;
    const QString nom = ExecuteDialogueFichier(
        parent, {true, QStringLiteral("Enregistrer l'image"), Filtres(), QStringLiteral("png")},
        &filtre);
    // An empty name means that no file was chosen; it is not an error and shows no message.
    if (nom.isEmpty()) return false;
    return EcritImageChoisie(parent, nom, filtre, figure);
}

bool EcritImageChoisie(QWidget* parent, QString nom, const QString& filtre, const TFigure& figure)
{
    std::optional<TFormeImage> forme = FormeImage(nom);
    if (!forme) {
        // An unknown filter gives -1, raised to 0, hence PNG. With the PDF filter the index is 2,
        // so the name "courbe" is written as fiPdf with that form's extension added.
        const qsizetype i = std::max<qsizetype>(0, Filtres().indexOf(filtre));
        forme = kFormes[std::size_t(i)];
        nom += u'.' + ExtensionImage(*forme);
    }
    QString erreur;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ecrit = EcritFigure(nom, *forme, figure, &erreur);
    // Restored before the message, so that the wait cursor does not stay over the box.
    QApplication::restoreOverrideCursor();
    if (!ecrit) ShowMessage(erreur, parent);
    return ecrit;
}

void PrepareImprimante(QPrinter& printer)
{
    printer.setPageLayout(MiseEnPageFigure());
}

void PeintImpression(QPrinter& printer, const TFigure& figure)
{
    QPainter p(&printer);
    // The size is read from the printer at each call, so the figure follows a page changed in the
    // preview.
    PeintPage(p, QRectF(QPointF(0, 0), QSizeF(printer.width(), printer.height())), figure);
}

void Imprime(QWidget* parent, const TFigure& figure)
{
    QPrinter printer(QPrinter::HighResolution);
    PrepareImprimante(printer);
    printer.setDocName(figure.nom);
    QPrintPreviewDialog apercu(&printer, parent);
    apercu.setWindowTitle(QStringLiteral("Aperçu avant impression"));
    // Called again for each redraw and for the print itself. The reference to figure holds because
    // exec returns only when the dialog is closed.
    QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, &apercu,
                     [&figure](QPrinter* p) { PeintImpression(*p, figure); });
    apercu.exec();
}
