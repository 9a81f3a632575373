#pragma once

// Whether the traces are drawn as dots rather than lines: section "Traces",
// key "Points" of the settings file, for the traces window, the figures of
// the main window and those of kovalt-acq. A file that cannot be read gives
// lines; one that cannot be written keeps the choice for this run only.
bool TracesEnPoints();
void EcritTracesEnPoints(bool points);
