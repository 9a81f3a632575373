/*
 * Finds out whether a serial device can be opened and who has the right to. AccesPort tries the
 * open and sorts the error; DroitsPort only calls stat, so it can describe a device this user may
 * not open. The two are independent and keep no state.
 */
#include "platform/port_access.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

QString Mode(mode_t m)
{
    char texte[] = "----------";
    if (S_ISCHR(m))
        texte[0] = 'c';
    else if (S_ISBLK(m))
        texte[0] = 'b';
    else if (S_ISDIR(m))
        texte[0] = 'd';
    else if (S_ISFIFO(m))
        texte[0] = 'p';
    // The shift walks the nine permission bits from owner read to others execute: 0660 on a
    // character device gives "crw-rw----".
    for (int i = 0; i < 9; ++i)
        if (m & (S_IRUSR >> i)) texte[i + 1] = "rwxrwxrwx"[i];
    return QString::fromLatin1(texte);
}

bool DansLeGroupe(gid_t gid)
{
    // Tested apart because getgroups need not list the effective group.
    if (::getegid() == gid) return true;
    // With size 0, getgroups only returns the number of groups, which sizes the vector for the
    // second call.
    const int n = ::getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> groupes(static_cast<std::size_t>(n));
    const int m = ::getgroups(n, groupes.data());
    for (int i = 0; i < m; ++i)
        if (groupes[static_cast<std::size_t>(i)] == gid) return true;
    return false;
}

} // namespace

TAccesPort AccesPort(const QString& path)
{
    // O_NONBLOCK keeps the open from waiting for a carrier; O_NOCTTY keeps the device from
    // becoming the controlling terminal.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return apLibre;
    }
    switch (errno) {
    case EACCES:
    case EPERM:
        return apRefuse;
    case EBUSY: // a tty another program put in exclusive mode
        return apOccupe;
    default:
        return apAbsent;
    }
}

std::optional<TDroitsPort> DroitsPort(const QString& path)
{
    struct stat st {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    TDroitsPort d;
    const passwd* pw = ::getpwuid(st.st_uid);
    d.proprietaire = pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(st.st_uid);
    const group* gr = ::getgrgid(st.st_gid);
    d.groupe = gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(st.st_gid);
    d.mode = Mode(st.st_mode);
    // Both bits are needed: a mode of 0640 gives false.
    d.groupeLitEcrit = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    d.membreDuGroupe = DansLeGroupe(st.st_gid);
    return d;
}
