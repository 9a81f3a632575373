/*
 * Exercises the frequency range dialog without user input: its text and 1-2-5 grid helpers first,
 * then its arrows, its scale box and its size. Each dialog test points the dialog at a channel and
 * calls FormActivate, which loads positions and bounds from it. Arrow clicks write to that channel
 * at once, while the scale box waits for OK, so the tests read the channel back after each step.
 */
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "bode/channel.h"
#include "bode/frequency_steps.h"
#include "bode/ui/frequency_dialog.h"
#include "bode/ui/up_down.h"

TEST(FrequencyDialog, TexteFrequenceRoundsHalvesToEvenInItsUnit)
{
    const struct {
        double f;
        // The unit is chosen before rounding, so 999999 shows as 1000 kHz and not 1 MHz. Halves go
        // to the even digit: 2.5 gives 2, and so does 1.5.
        const char* texte;
    } cas[] = {{2500, "2 kHz"},      {1500, "2 kHz"}, {999.4, "999 Hz"},
               {999999, "1000 kHz"}, {100, "100 Hz"}, {2.5, "2 Hz"},
               {1e6, "1 MHz"},       {5e6, "5 MHz"},  {300, "300 Hz"}};
    for (const auto& c : cas) EXPECT_EQ(TexteFrequence(c.f), QString(c.texte)) << c.f;
}

TEST(FrequencyDialog, GridPositionsAreOneTwoFive)
{
    const double grille[] = {1,   2,   5,   10,  20,  50,  100, 200, 500, 1e3, 2e3,
                             5e3, 1e4, 2e4, 5e4, 1e5, 2e5, 5e5, 1e6, 2e6, 5e6};
    for (int p = 0; p <= 20; ++p) {
        EXPECT_DOUBLE_EQ(FrequencePosition(p), grille[p]) << p;
        EXPECT_EQ(PositionFrequence(grille[p]), p);
    }
    // 300 falls between 200 at position 7 and 500 at position 8, and is nearer to 200.
    EXPECT_EQ(PositionFrequence(300), 7);
    EXPECT_EQ(PositionFrequence(0), 0); // no logarithm: no crash either
    EXPECT_EQ(PositionFrequence(-5), 0);
}

TEST(FrequencyDialog, ArrowsChangeTheChannelAtOnceAndNarrowEachOther)
{
    TVoieXDlg dlg;
    Tvoie f;
    f.mini = 100;
    f.maxi = 10000;
    dlg.voieLue = &f;
    dlg.FormActivate();
    EXPECT_EQ(dlg.MiniSpin->Position(), 6);
    EXPECT_EQ(dlg.MaxiSpin->Position(), 12);
    // Each bound stays one position away from the other end: 6 + 1 = 7 here, 12 - 1 = 11 below.
    EXPECT_EQ(dlg.MaxiSpin->Min(), 7);
    EXPECT_EQ(dlg.MiniSpin->Max(), 11);
    dlg.MaxiSpin->ClickHaut();
    EXPECT_EQ(f.maxi, 20000);
    EXPECT_EQ(dlg.EditMaxi->text(), "20 kHz");
    EXPECT_EQ(dlg.MiniSpin->Max(), 12);
    dlg.MiniSpin->ClickBas();
    EXPECT_EQ(f.mini, 50);
    EXPECT_EQ(dlg.EditMini->text(), "50 Hz");
    // Cancelling keeps what the arrows did.
    dlg.reject();
    EXPECT_EQ(f.mini, 50);

    // The maximum cannot reach the minimum.
    f.mini = 1000;
    f.maxi = 2000;
    dlg.FormActivate();
    // 1000 is position 9 and 2000 position 10, already the lowest allowed, so the click changes
    // nothing.
    dlg.MaxiSpin->ClickBas();
    EXPECT_EQ(f.maxi, 2000);
}

TEST(FrequencyDialog, OffGridRangeShowsItsValueAndStepsFromTheNearestPosition)
{
    TVoieXDlg dlg;
    Tvoie f;
    f.mini = 100;
    f.maxi = 300;
    dlg.voieLue = &f;
    dlg.FormActivate();
    EXPECT_EQ(dlg.MaxiSpin->Position(), 7);
    EXPECT_EQ(dlg.EditMaxi->text(), "300 Hz");
    dlg.MaxiSpin->ClickHaut();
    EXPECT_EQ(f.maxi, 500);

    f.mini = 10;
    f.maxi = 300;
    dlg.FormActivate();
    dlg.MaxiSpin->ClickBas();
    EXPECT_EQ(f.maxi, 100); // position 6
}

TEST(FrequencyDialog, ARangeLoadedAfterAnOpeningIsNotClampedByItsBounds)
{
    TVoieXDlg dlg;
    Tvoie f;
    f.mini = 100;
    f.maxi = 1000; // Mini may go up to 8 only
    dlg.voieLue = &f;
    dlg.FormActivate();
    f.mini = 50000;
    f.maxi = 1e6;
    // The second activation has to replace the old bounds before it sets positions: held to the
    // earlier limit of 8, Mini could not reach 14.
    dlg.FormActivate();
    EXPECT_EQ(dlg.MiniSpin->Position(), 14);
    EXPECT_EQ(dlg.MaxiSpin->Position(), 18);
}

TEST(FrequencyDialog, SourceAndScaleAreTakenOnOkOnly)
{
    TVoieXDlg dlg;
    Tvoie f;
    f.mini = 100;
    f.maxi = 10000;
    f.AxeLog = true;
    dlg.voieLue = &f;
    dlg.FormActivate();
    dlg.logCB->setChecked(false);
    dlg.reject();
    EXPECT_TRUE(f.AxeLog);
    dlg.FormActivate();
    dlg.logCB->setChecked(false);
    dlg.OKBtnClick();
    EXPECT_FALSE(f.AxeLog);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(FrequencyDialog, KeepsItsSizeWithRoomForItsControls)
{
    TVoieXDlg dlg;
    Tvoie f;
    dlg.voieLue = &f;
    dlg.show();
    dlg.layout()->activate();
    EXPECT_EQ(dlg.size(), QSize(254, 223));
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    // The window cannot be resized, so a layout that needs more than this would have its controls
    // squeezed or cut.
    const QSize place = dlg.layout()->minimumSize();
    EXPECT_LE(place.width(), 254);
    EXPECT_LE(place.height(), 223);
}
