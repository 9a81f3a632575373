#pragma once

#include <QString>
#include <sys/types.h>

// Where the program and its host meet: folders only the user can reach, so
// no other account can serve a conversation in our name, read what passes or
// take the host's running lock.

// A real folder (not a link) owned by uid, with no group or other bits.
bool IsPrivateFolder(const QString& path, uid_t uid);

// The user's runtime folder: $XDG_RUNTIME_DIR when it is private, else
// /tmp/kovalt-dde-<uid>, made with mode 0700 when missing. Empty when no
// private folder can be had, with the reason in *error.
QString RuntimeFolder(QString* error = nullptr);

// The folder of the conversation sockets: "kovalt-dde" in $XDG_RUNTIME_DIR
// when that is private, else /tmp/kovalt-dde-<uid>; made 0700, refused when
// it is not private. Empty on refusal, with the reason in *error.
QString ConversationFolder(QString* error = nullptr);

// The socket of a service and topic: "<service in lower case>.<topic>" in the
// conversation folder. Empty when that folder is refused.
QString ConversationPath(const QString& service, const QString& topic, QString* error = nullptr);
