/*
 * Assembles a tool bar inside a plain widget. RangeeOutil must come first: it installs the row
 * that BoutonOutil and SeparateurOutil append to, so items stand in the order of the calls. The
 * bar is the parent of all that is made here and deletes it.
 */
#include "platform/ui/tool_bar.h"

#include <QBoxLayout>
#include <QFrame>
#include <QToolButton>

#include "platform/ui/hint.h"

QHBoxLayout* RangeeOutil(QWidget* barre)
{
    // Passing the bar as parent also installs the row as its layout, which barre->layout() then
    // returns.
    auto* rangee = new QHBoxLayout(barre);
    rangee->setContentsMargins(2, 2, 2, 2);
    rangee->setSpacing(0);
    return rangee;
}

QToolButton* BoutonOutil(QWidget* barre, const QString& titre, const QString& hint,
                         QStyle::StandardPixmap image, QSize taille)
{
    auto* bouton = new QToolButton(barre);
    bouton->setText(titre);
    bouton->setIcon(barre->style()->standardIcon(image));
    bouton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bouton->setAutoRaise(true);
    bouton->setFixedSize(taille);
    if (!hint.isEmpty()) SetHint(bouton, hint);
    barre->layout()->addWidget(bouton);
    return bouton;
}

void SeparateurOutil(QWidget* barre)
{
    auto* trait = new QFrame(barre);
    trait->setFrameShape(QFrame::VLine);
    trait->setFrameShadow(QFrame::Sunken);
    barre->layout()->addWidget(trait);
}
