#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

// File access of an ordinary user for the scope, on the calling thread only:
// a test run as root takes the file-system identity of "nobody", and with it
// loses the power to pass over file modes; any other user has no such power
// to lose. So a folder or device without its permission bits refuses the test
// as it refuses a user, with the kernel's own answer.
class TUtilisateurOrdinaire
{
public:
    TUtilisateurOrdinaire()
    {
        if (::geteuid() != 0) return;
        ::setfsuid(kNobody);
        change_ = ::setfsuid(static_cast<uid_t>(-1)) == kNobody;
    }
    ~TUtilisateurOrdinaire()
    {
        if (change_) ::setfsuid(0);
    }
    TUtilisateurOrdinaire(const TUtilisateurOrdinaire&) = delete;
    TUtilisateurOrdinaire& operator=(const TUtilisateurOrdinaire&) = delete;

    // False only for root without the right to change its identity.
    bool Ordinaire() const { return change_ || ::geteuid() != 0; }

private:
    static constexpr uid_t kNobody = 65534;
    bool change_ = false;
};
