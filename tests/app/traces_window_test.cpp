#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "display/traces_paint.h"
#include "display/ui/traces_view.h"
#include "display/ui/traces_window.h"
#include "export/worked_example.h"
#include "platform/com_ports.h"
#include "platform/ui/paint_box.h"
#include "support/program_windows.h"
#include "support/test_env.h"

namespace
{

// The main window after the worked example's acquisition on an OX.
class TracesWindow : public ::testing::Test
{
protected:
    TracesWindow()
    {
        form.MontreMessage = [this](const QString& t) { messages << t; };
        AcquisitionReelle(form);
        form.etat.famille = &FamilleDe(fOX);
        form.etat.NomOscillo = "OX8042";
        Acquiert(128);
    }
    static void SetUpTestSuite()
    {
        SetComPortTable({});
        ReglagesAvecCatalogue();
    }
    static void TearDownTestSuite() { ClearComPortTable(); }

    // An acquisition that read CH1 and CH2, its first CH1 sample premier:
    // the worked example in place of what the instrument sent.
    void Acquiert(qint32 premier)
    {
        ExempleTravail(form.grapheOsc);
        (*form.grapheOsc.voie[1].Valeur)[0] = premier;
        emit form.acquisition.AcquisitionTerminee(false, false);
    }
    TTracesForm& Fenetre()
    {
        EXPECT_TRUE(form.TracesForm);
        form.TracesForm->MontreMessage = [this](const QString& t) { messages << t; };
        return *form.TracesForm;
    }
    QString Fichier(const QString& nom, const QByteArray& octets)
    {
        return testenv::WriteFile(testenv::FreshDir(QStringLiteral("traces")) + u'/' + nom, octets);
    }

    TFenetres fenetres;
    TOscilloForm& form = fenetres.OscilloForm;
    QStringList messages;
};

} // namespace

TEST_F(TracesWindow, OpensOnADoubleClickAndFollowsEachAcquisition)
{
    QTest::mouseDClick(form.Oscillo, Qt::LeftButton);
    TTracesForm& f = Fenetre();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), u"Traces");
    EXPECT_EQ(f.VoieCB->count(), 2);
    EXPECT_EQ(f.Vue->Traces().voies[0].colonne.Valeurs[0], 0);
    EXPECT_TRUE(f.Lectures->text().contains(u"t1 ="));
    Acquiert(153);
    EXPECT_EQ(f.Vue->Traces().voies[0].colonne.Valeurs[0], 1); // (153 - 128) x 0.04
    f.resize(1200, 800);                                       // a window the user may stretch
    EXPECT_EQ(f.size(), QSize(1200, 800));
    EXPECT_EQ(form.size(), QSize(898, 471));
}

// An opened file is the traces window's alone: the acquisition, and so what
// the main window saves and copies, stay those of the last acquisition. A
// file that does not read is said, and nothing changes.
TEST_F(TracesWindow, AnOpenedFileLeavesTheAcquisitionAlone)
{
    const QString avant = testenv::FreshDir(QStringLiteral("avant")) + QStringLiteral("/a.rw3");
    const QString apres = testenv::FreshDir(QStringLiteral("apres")) + QStringLiteral("/a.rw3");
    form.SaveData(avant);
    const QString bon = Fichier(QStringLiteral("mesure.txt"),
                                "Kovalt MTX3354\r\nt\tUe\tUs\tI\t\r\ns\tV\tV\tA\t\r\n"
                                "temps\tentrée\tsortie\tcourant\t\r\n0\t1\t2\t0,001\t\r\n"
                                "0,001\t2\t3\t0,002\t\r\n");
    form.OuvreFichier(bon);
    TTracesForm& f = Fenetre();
    EXPECT_EQ(f.windowTitle(), u"Traces - mesure.txt");
    EXPECT_EQ(f.VoieCB->count(), 3);
    form.SaveData(apres);
    EXPECT_EQ(testenv::ReadFile(apres), testenv::ReadFile(avant));
    EXPECT_EQ(form.grapheOsc.NbreData, 4);

    const QString mauvais =
        Fichier(QStringLiteral("mauvais.txt"), "Kovalt\r\nt\tU\t\r\ns\tV\t\r\n"
                                               "temps\ttension\t\r\n0\tdeux\t\r\n");
    EXPECT_FALSE(f.Ouvre(mauvais));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Lecture impossible du fichier %1\nLigne 5 : « deux » "
                                          "n'est pas un nombre.")
                               .arg(mauvais));
    EXPECT_EQ(f.windowTitle(), u"Traces - mesure.txt");
    EXPECT_EQ(f.VoieCB->count(), 3);
}

// Ctrl+C on the traces (the main window's or the window's) puts the figure
// on the clipboard, as a PNG at twice the view's size and as an SVG.
TEST_F(TracesWindow, CopiesTheFigureFromTheKeyboard)
{
    form.show();
    QApplication::setActiveWindow(&form);
    form.Oscillo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form.Oscillo);
    QApplication::clipboard()->clear();
    QTest::keyClick(form.Oscillo, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* d = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(d);
    EXPECT_EQ(QImage::fromData(d->data(QStringLiteral("image/png")), "PNG").size(),
              QSize(1920, 1200));
    EXPECT_TRUE(d->data(QStringLiteral("image/svg+xml")).contains("<svg"));

    form.AgrandirClick();
    TTracesForm& f = Fenetre();
    QApplication::setActiveWindow(&f);
    f.Vue->setFocus();
    QTest::keyClick(f.Vue, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(
        QImage::fromData(QApplication::clipboard()->mimeData()->data("image/png"), "PNG").size(),
        f.Vue->size() * 2);
}

TEST_F(TracesWindow, TheMouseAndKeysMoveTheViewAndTheCursors)
{
    QByteArray texte = "Kovalt\r\nt\tU\t\r\ns\tV\t\r\ntemps\ttension\t\r\n";
    for (int j = 0; j < 200; ++j)
        texte += QByteArray::number(j) + "E-6\t" + QByteArray::number(j % 7) + "\t\r\n";
    form.OuvreFichier(Fichier(QStringLiteral("rampe.txt"), texte));
    TTracesForm& f = Fenetre();
    TVueTraces& v = *f.Vue;
    v.setFocus();
    const TCadrage pleine = v.Cadrage();
    QTest::keyClick(&v, Qt::Key_Plus);
    EXPECT_LT(v.Cadrage().droite - v.Cadrage().gauche, pleine.droite - pleine.gauche);
    QTest::keyClick(&v, Qt::Key_Right);
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_EQ(v.Cadrage().gauche, pleine.gauche);
    EXPECT_EQ(v.Cadrage().droite, pleine.droite);
    // A cursor taken where it stands and dropped at the far right stands on the last sample.
    const TRepere r = Repere(v.Traces(), v.Cadrage(), v.rect());
    const int x1 = int(r.X(v.Traces().abscisse.colonne.Valeurs[std::size_t(v.Cadrage().t1)]));
    const int y = int(r.grille.center().y()) + 7;
    QTest::mousePress(&v, Qt::LeftButton, {}, QPoint(x1, y));
    QTest::mouseMove(&v, QPoint(int(r.grille.right()) - 2, y));
    QTest::mouseRelease(&v, Qt::LeftButton, {}, QPoint(int(r.grille.right()) - 2, y));
    EXPECT_EQ(v.Cadrage().t1, 199);
    EXPECT_TRUE(f.Lectures->text().startsWith(u"t1 = 199 µs")) << f.Lectures->text().toStdString();
}
