#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A captioned group of exclusive choices laid out in columns, addressed by
// position as the dialogs of this mode read and set them. The group owns
// its buttons.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QString& titre, int colonnes, const QStringList& items,
                QWidget* parent = nullptr);

    void AddItem(const QString& texte);
    int Count() const { return static_cast<int>(boutons_.size()); }
    // -1 when nothing is selected.
    int ItemIndex() const;
    // False, and the selection unchanged, for a position off the list.
    bool SetItemIndex(int index);
    QRadioButton* Item(int index) const { return boutons_.at(static_cast<std::size_t>(index)); }

private:
    int colonnes_;
    QGridLayout* grille_;
    QButtonGroup* groupe_;
    std::vector<QRadioButton*> boutons_;
};
