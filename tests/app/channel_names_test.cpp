#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "app/windows.h"
#include "support/program_windows.h"
#include "support/test_env.h"
#include "util/cp1252.h"
#include "util/decimal_separator.h"
#include "util/program_path.h"

namespace
{

// Four samples on CH1 and CH2, as an acquisition leaves them.
void Acquisition(TgrapheOsc& g)
{
    g.NbreData = 4;
    g.voie[0].increment = 0.0005;
    for (int n = 1; n <= 2; ++n) {
        g.voie[n].increment = 0.04;
        for (int j = 0; j < 4; ++j) (*g.voie[n].Valeur)[j] = j;
    }
    g.AdapteAuxVoies(/*quatreVoies=*/false);
}

// Typed over what the box held, a key for each character (accents too).
void Tape(QLineEdit* boite, const QString& texte)
{
    boite->selectAll();
    QTest::keyClick(boite, Qt::Key_Delete);
    for (const QChar c : texte) {
        QKeyEvent touche(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(boite, &touche);
    }
}

QStringList Lignes(const QString& texte)
{
    return texte.split(QStringLiteral("\r\n"));
}

} // namespace

// What a student types in "Nom" and "Signif." heads the saved files as it
// heads the clipboard, by the one rule: the same name twice gets the
// channel number, an empty meaning stays empty. No "Copier" is needed first.
TEST(NomsDesVoies, TheBoxesNameTheColumnsOfTheFilesAsOfTheClipboard)
{
    SetDecimalSeparator(u'.');
    const QString dossier = testenv::FreshDir("noms");
    SetProgramFilePath(dossier + "/kovalt");
    ReglagesAvecCatalogue();
    TFenetres f;
    TOscilloForm& form = f.OscilloForm;
    Acquisition(form.grapheOsc);
    Tape(form.Nom1Edit, QStringLiteral("Ue"));
    Tape(form.SignifEdit1, QStringLiteral("tension d'entrée"));
    Tape(form.Nom2Edit, QStringLiteral("Ue"));
    Tape(form.SignifEdit2, QString());

    form.SaveData(dossier + "/mesure.rw3");
    form.SaveData(dossier + "/mesure.txt");
    const QString rw3 = FromCp1252(testenv::ReadFile(dossier + "/mesure.rw3"));
    const QStringList txt = Lignes(FromCp1252(testenv::ReadFile(dossier + "/mesure.txt")));
    form.ClipSaveBtnClick();
    const QStringList copie = Lignes(QGuiApplication::clipboard()->text());
    SetDecimalSeparator(QChar());
    SetProgramFilePath(testenv::Home() + "/prog/kovalt");

    EXPECT_TRUE(rw3.contains(QStringLiteral("£3 NOM VAR\r\nt\r\nUe\r\nUe2\r\n£3 UNITE VAR\r\n")))
        << rw3.toStdString();
    EXPECT_TRUE(rw3.contains(QStringLiteral("£3 SIGNIF VAR\r\ntemps\r\ntension d'entrée\r\n\r\n")));
    ASSERT_GT(txt.size(), 3);
    ASSERT_GT(copie.size(), 5);
    EXPECT_EQ(txt[1], QStringLiteral("t\tUe\tUe2\t"));
    EXPECT_EQ(txt[3], QStringLiteral("temps\ttension d'entrée\t\t"));
    EXPECT_EQ(copie[3], txt[1]);
    EXPECT_EQ(copie[5], txt[3]);
}
