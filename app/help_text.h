#pragma once

#include <QString>

// What `kovalt --help` prints: every option, the files the program uses with
// the folders they are in for this run, and the environment it reads. Needs
// the application object (the program's own path decides the folders).
QString TexteAide();
