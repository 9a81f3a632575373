#pragma once

#include <QString>
#include <stdexcept>

// Every failure of the generator link, so a caller guards one family. The
// message is French and names the generator and the command; a wait that
// Stop ended carries none (arret).
class EGenerateur : public std::runtime_error
{
public:
    explicit EGenerateur(const QString& texte, bool arrete = false)
        : std::runtime_error(texte.toStdString()), message(texte), arret(arrete)
    {
    }

    QString message;
    bool arret;
};
