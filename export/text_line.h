#pragma once

#include <QString>
#include <QStringView>

// Every line of what leaves the program as text (files, clipboard, host)
// ends with CR LF, as the Windows programs that read it expect.
inline constexpr QStringView kFinLigne = u"\r\n";

inline void AjouteLigne(QString& texte, QStringView ligne)
{
    texte += ligne;
    texte += kFinLigne;
}
