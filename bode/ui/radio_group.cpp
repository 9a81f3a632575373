#include "bode/ui/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& titre, int colonnes, const QStringList& items,
                         QWidget* parent)
    : QGroupBox(titre, parent), colonnes_(colonnes), grille_(new QGridLayout(this)),
      groupe_(new QButtonGroup(this))
{
    grille_->setContentsMargins(6, 2, 6, 2);
    for (const QString& item : items) AddItem(item);
}

void TRadioGroup::AddItem(const QString& texte)
{
    auto* bouton = new QRadioButton(texte, this);
    const int n = Count();
    // Filled column by column, as the toolkit the dialogs were drawn with does.
    const int lignes = (n + colonnes_) / colonnes_;
    groupe_->addButton(bouton, n);
    boutons_.push_back(bouton);
    // Laying the whole grid out again keeps the columns even as items come.
    for (int i = 0; i <= n; ++i) grille_->removeWidget(boutons_[static_cast<std::size_t>(i)]);
    for (int i = 0; i <= n; ++i)
        grille_->addWidget(boutons_[static_cast<std::size_t>(i)], i % lignes, i / lignes);
}

int TRadioGroup::ItemIndex() const
{
    return groupe_->checkedId();
}

bool TRadioGroup::SetItemIndex(int index)
{
    if (index < 0 || index >= Count()) return false;
    boutons_[static_cast<std::size_t>(index)]->setChecked(true);
    return true;
}
