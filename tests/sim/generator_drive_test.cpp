#include <gtest/gtest.h>
#include <thread>

#include "sim/generator_simulator.h"
#include "tty_client.h"

using sim::Model;

namespace
{

std::string Ask(TtyClient& tty, const std::string& command, std::string_view end)
{
    tty.Send(command);
    return tty.ReadUntil(end, 1000);
}

} // namespace

// The scope's circuit follows the generator it is connected to, a lag
// later, instead of its own 1-2-5 sweep; with the output off it sees a flat
// line and measures nothing.
TEST(GenerateurSimule, DrivesTheScopesCircuitALagAfterEachChange)
{
    SimLine scope(Model::MTX2);
    scope.sim.SetSweep(sim::OneTwoFiveSweep(100, 10000));
    sim::GeneratorSimulator generateur(sim::GeneratorFamily::Siglent);
    generateur.Start();
    scope.sim.ConnectGenerator(generateur.Signal(), 400);
    TtyClient gen(generateur.TtyPath());

    EXPECT_EQ(Ask(scope.tty, Cmd("MEAS:FREQ? INT1"), "\r\n"), "1.000E+03 Hz\r\n");
    EXPECT_EQ(Ask(scope.tty, Cmd("MEAS:FREQ? INT1"), "\r\n"), "1.000E+03 Hz\r\n");
    gen.Send("C1:BSWV FRQ,2500\nC1:BSWV AMP,1\n");
    ASSERT_TRUE(generateur.WaitForCommands(2, 1000));
    EXPECT_EQ(Ask(scope.tty, Cmd("MEAS:FREQ? INT1"), "\r\n"), "1.000E+03 Hz\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    EXPECT_EQ(Ask(scope.tty, Cmd("MEAS:FREQ? INT1"), "\r\n"), "2.500E+03 Hz\r\n");
    EXPECT_EQ(Ask(scope.tty, Cmd("MEAS:VPP? INT1"), "\r\n"), "1.000E+00 V\r\n");

    gen.Send("C1:OUTP OFF\n");
    ASSERT_TRUE(generateur.WaitForCommands(3, 1000));
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    EXPECT_EQ(Ask(scope.tty, Cmd("MEAS:FREQ? INT1"), "\r\n"), "--\r\n");
    EXPECT_TRUE(Ask(gen, "C1:BSWV?\n", "\n").starts_with("C1:BSWV WVTP,SINE,FRQ,2500HZ,"));
}
