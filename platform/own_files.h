#pragma once

#include <QString>

// Where the program keeps its own files: the settings file and the
// frequency-response set-up, named after the program file (kovalt.ini,
// kovalt.KV). Every caller asks here, and the answer is worked out at each
// call from ProgramFilePath(), so a test that moves the program moves them.
//
// - Run from a folder the user can write that holds no installed copy (a
//   build tree, a copy in the user's folder), they stay next to the program.
// - An installed program (its shipped defaults in share/kovalt beside its
//   bin folder), or one in a folder the user cannot write, keeps them in
//   UserConfigFolder(), beside the registry stand-in. An installed copy never
//   writes next to itself, even for root or under a prefix the user owns.
// - SetSettingsFolder (the --settings option) puts them and the registry
//   stand-in in a folder of the user's choice for the whole run.

// $XDG_CONFIG_HOME/Kovalt (by default ~/.config/Kovalt), or the folder given
// to SetSettingsFolder. Without a trailing "/".
QString UserConfigFolder();
// An empty folder name gives the default back.
void SetSettingsFolder(const QString& folder);

// The shipped defaults of an installed program (<prefix>/share/kovalt for
// <prefix>/bin/kovalt); empty when the program is not installed.
QString ShippedDefaultsFolder();

// The folder of the program's own files, without a trailing "/".
QString OwnFilesFolder();
// The own file with that extension: OwnFilesFolder()/kovalt.KV for ".KV".
QString OwnFilePath(const QString& extension);
// The settings file: OwnFilePath(".ini").
QString SettingsFilePath();

// Start-up step: when the own files live away from the program, makes their
// folder and copies into it each shipped default it lacks. A file already
// there is the user's and is never overwritten.
void SeedOwnFiles();
