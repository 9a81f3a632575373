#pragma once

#include <QString>

class QWidget;

// The plain message box of the program: its title, the text, an OK button;
// returns once the user closed it.
void ShowMessage(const QString& texte, QWidget* parent = nullptr);
