/*
 * Steps a bounded position with two arrow buttons. Both arrows go through Deplace, which emits
 * Click only if the position changed, while SetPosition emits nothing.
 */
#include "bode/ui/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TUpDown::TUpDown(int min, int max, int position, QWidget* parent)
    : QWidget(parent), min_(min), max_(max), position_(position)
{
    auto* haut = new QToolButton(this);
    haut->setArrowType(Qt::UpArrow);
    auto* bas = new QToolButton(this);
    bas->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {haut, bas}) b->setFixedSize(17, 11);
    auto* pile = new QVBoxLayout(this);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);
    pile->addWidget(haut);
    pile->addWidget(bas);
    connect(haut, &QToolButton::clicked, this, &TUpDown::ClickHaut);
    connect(bas, &QToolButton::clicked, this, &TUpDown::ClickBas);
}

void TUpDown::SetPosition(int position)
{
    // std::clamp needs its bounds in order: with min_ 5 and max_ 3, the upper bound becomes 5 and
    // so does the position.
    position_ = std::clamp(position, min_, std::max(min_, max_));
}

void TUpDown::Deplace(int pas)
{
    const int avant = position_;
    position_ = std::clamp(position_ + pas, min_, std::max(min_, max_));
    if (position_ != avant) emit Click();
}
