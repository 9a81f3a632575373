#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

#include "platform/ui/file_dialog.h"
#include "support/test_env.h"

namespace
{

// Picks the filters in turn in the open dialog as a user does, with the
// keys on its filter list, then types a bare name and confirms.
void ChoisitEtTape(const std::vector<int>& filtres, const QString& nom)
{
    auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogue, nullptr);
    auto* liste = dialogue->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(liste, nullptr);
    for (const int filtre : filtres) {
        while (liste->currentIndex() != filtre) {
            QKeyEvent touche(QEvent::KeyPress,
                             liste->currentIndex() < filtre ? Qt::Key_Down : Qt::Key_Up,
                             Qt::NoModifier);
            QApplication::sendEvent(liste, &touche);
        }
    }
    dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(nom);
    QMetaObject::invokeMethod(dialogue, "accept");
}

} // namespace

// A bare name takes the extension of the filter it was typed under, which
// decides what a save writes.
TEST(DialogueFichier, ABareNameTakesTheExtensionOfTheChosenFilter)
{
    const QString dossier = testenv::FreshDir("dialogue");
    const struct {
        const char* extension;
        std::vector<int> filtres;
        const char* attendu;
    } cas[] = {{"RW3", {}, "mesures.RW3"},
               {"RW3", {1}, "mesures.txt"},
               {"rw3", {1}, "mesures.txt"},
               {"RW3", {1, 0}, "mesures.RW3"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        QTimer::singleShot(0, [&] { ChoisitEtTape(c.filtres, dossier + "/mesures"); });
        const QString nom = ExecuteDialogueFichier(
            nullptr, {true,
                      QStringLiteral("Sauvegarde"),
                      {QStringLiteral("Tracelia (*.rw3)"), QStringLiteral("Tableur ASCII (*.txt)")},
                      QString::fromUtf8(c.extension)});
        EXPECT_EQ(nom, dossier + "/" + c.attendu);
    }
}
