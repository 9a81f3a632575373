#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/simulator.h"

// The program's end of the cable in the simulator's tests: the pty slave,
// opened raw with plain POSIX calls. Reads wait in poll until a deadline.
class TtyClient
{
public:
    explicit TtyClient(const std::string& path);
    ~TtyClient();
    TtyClient(const TtyClient&) = delete;
    TtyClient& operator=(const TtyClient&) = delete;

    void Send(std::string_view bytes);
    // Reads until `count` bytes came or timeoutMs passed.
    std::string Read(std::size_t count, int timeoutMs);
    // Reads until the text ends with `end` or timeoutMs passed.
    std::string ReadUntil(std::string_view end, int timeoutMs);
    std::string ReadUntil(const std::function<bool(const std::string&)>& done, int timeoutMs);
    // Everything that comes within ms.
    std::string ReadFor(int ms);
    // Everything until nothing came for quietMs (or timeoutMs passed).
    std::string ReadUntilQuiet(int quietMs, int timeoutMs);
    // Whether the other end hung up within timeoutMs (POLLHUP, EOF or EIO).
    bool SeesHangUp(int timeoutMs);

    // When each byte of the last read arrived, in ms after that read began.
    const std::vector<double>& ArrivalMs() const { return arrivalMs_; }

private:
    // Reads until done(got), timeoutMs passed, or (quietMs > 0) nothing came for quietMs.
    template <typename Done> std::string ReadWhile(Done done, int timeoutMs, int quietMs = 0);

    int fd_ = -1;
    std::vector<double> arrivalMs_;
};

// A command as the program sends it.
inline std::string Cmd(std::string_view c)
{
    return std::string(c) + "\r";
}

// A started simulator and the program's end of its line.
struct SimLine {
    sim::Model model;
    sim::Simulator sim;
    TtyClient tty;
    explicit SimLine(sim::Model m, int baud = 57600)
        : model(m), sim(m, baud), tty((sim.Start(), sim.TtyPath()))
    {
    }
};
