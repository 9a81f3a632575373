/*
 * Shows a modal box under the application's title and waits for the user.
 */
#include "platform/ui/message_box.h"

#include <QMessageBox>

#include "util/app_title.h"

void ShowMessage(const QString& texte, QWidget* parent)
{
    QMessageBox boite(QMessageBox::NoIcon, TitreApplication(), texte, QMessageBox::Ok, parent);
    boite.exec();
}
