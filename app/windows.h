#pragma once

#include "app/about_box.h"
#include "app/main_window.h"
#include "bode/channel_dialog.h"
#include "bode/frequency_dialog.h"
#include "export/host_link_form.h"
#include "export/page_info_dialog.h"
#include "link/port_dialog.h"

// The program's windows, made in the order the program has always made them
// (the order of the members) and wired to one another. The main window comes
// first; every other window is its child, so closing it ends them all.
struct TFenetres {
    TFenetres();

    TOscilloForm OscilloForm;
    TAboutBox AboutBox{OscilloForm.etat, &OscilloForm};
    TFormDDE FormDDE{&OscilloForm};
    TComCfgDlg ComCfgDlg;
    TVoiesDlg VoiesDlg{OscilloForm.etat, &OscilloForm};
    TVoieXDlg VoieXDlg{&OscilloForm};
    TConstanteDlg ConstanteDlg{&OscilloForm};
};
