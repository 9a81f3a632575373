// The Bode diagram of the frequency-response window's points.

#include "bode/ui/bode_window.h"
#include "bode/ui/multimeter_window.h"
#include "link/link_state.h"
#include "util/cp1252.h"

void TMultimetreForm::BodeBtnClick()
{
    // Created and connected once, so later clicks do not connect Actualise again; Suit runs on
    // each click and passes the oscilloscope name of that moment.
    if (!BodeForm) {
        BodeForm = new TBodeForm(ModeleBode, this);
        connect(this, &TMultimetreForm::GrapheChange, BodeForm, &TBodeForm::Actualise);
    }
    BodeForm->Suit(graphe, FromCp1252(liens_.etat.NomOscillo));
    BodeForm->show();
    BodeForm->raise();
    BodeForm->activateWindow();
}
