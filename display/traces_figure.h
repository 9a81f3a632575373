#pragma once

#include <QSize>

#include "display/figure.h"
#include "display/trace_frame.h"
#include "display/traces.h"

// The size of a figure of a whole record, as on a screen of the usual
// resolution: its PNG is twice that.
inline constexpr QSize kTailleFigure{960, 600};

// The traces as the view shows them (cadrage), as a figure of taille. The
// figure keeps its own copy of both.
TFigure FigureTraces(const TTraces& traces, const TCadrage& cadrage, QSize taille);

// The whole record without cursors, lines or dots as the setting says: the
// figure of the main window's trace view and of kovalt-acq.
TFigure FigurePleineVue(const TTraces& traces, bool points);
