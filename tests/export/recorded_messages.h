#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

#include "export/ui/host_link_form.h"

// The message boxes a form would have shown, in order, instead of showing them.
struct TMessagesVus {
    struct TMessage {
        QMessageBox::Icon icone;
        QString titre;
        QString texte;
    };
    explicit TMessagesVus(TFormDDE& form)
    {
        form.MontreMessage = [this](QMessageBox::Icon i, const QString& t, const QString& m) {
            vus.append({i, t, m});
        };
    }
    QStringList Textes() const
    {
        QStringList t;
        for (const TMessage& m : vus) t.append(m.texte);
        return t;
    }
    QList<TMessage> vus;
};
