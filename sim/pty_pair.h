#pragma once

#include <string>

namespace sim
{

// A pseudo-terminal pair in raw mode. The master side is the instrument's
// end of the cable; the slave device is what the program opens as its serial
// port. The pair keeps a slave descriptor of its own open, so the master
// never sees a hang-up while the program has its port closed, and the line
// stays raw between the program's opens. Owns both descriptors.
//
// That slave descriptor also keeps the pty's number taken until the pair is
// destroyed, even after a hang-up: the serial component closes its device
// before it removes its lock file, and a pty number handed out again in that
// moment would find the port "already used".
class PtyPair
{
public:
    PtyPair(); // throws std::runtime_error when no pty can be had
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    int Master() const { return master_; }
    // Closes the instrument's end only; the program's port sees a hang-up.
    void HangUp();
    const std::string& SlavePath() const { return slavePath_; }
    // The speed the program set on its end of the line, in bits per second.
    int LineSpeed() const;

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

} // namespace sim
