#pragma once

#include "app/about_box.h"
#include "app/bring_forward.h"
#include "app/main_window.h"
#include "bode/ui/channel_dialog.h"
#include "bode/ui/frequency_dialog.h"
#include "export/ui/host_link_form.h"
#include "export/ui/page_info_dialog.h"
#include "link/ui/port_dialog.h"

// The program's windows, made in the order the program has always made them
// (the order of the members) and wired to one another. The main window comes
// first; every other window is its child, so closing it ends them all.
struct TFenetres {
    TFenetres();

    // Made first, it is given the windows made after it, which it uses only
    // once shown.
    TOscilloForm OscilloForm{{AboutBox, FormDDE, ComCfgDlg, VoiesDlg, VoieXDlg, ConstanteDlg}};
    TAboutBox AboutBox{OscilloForm.etat, &OscilloForm};
    TFormDDE FormDDE{&OscilloForm};
    TComCfgDlg ComCfgDlg;
    TVoiesDlg VoiesDlg{OscilloForm.etat, &OscilloForm};
    TVoieXDlg VoieXDlg{&OscilloForm};
    TConstanteDlg ConstanteDlg{&OscilloForm};
    // Where the host's FOCUS and page commands bring the main window forward.
    TMiseAuPremierPlan PremierPlan{OscilloForm};
};
