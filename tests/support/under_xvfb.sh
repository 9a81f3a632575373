#!/bin/sh
# Runs a test binary on a private X display, so another process can read
# the clipboard it fills. Exit code 77 tells CTest the test was skipped.
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run absent (paquet xvfb) : test du presse-papiers ignoré"
    exit 77
fi
exec xvfb-run -a env QT_QPA_PLATFORM=xcb "$@"
